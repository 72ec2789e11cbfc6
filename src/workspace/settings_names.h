#pragma once

#include <QLatin1String>

namespace pelmark::workspace {

// Where the per-user settings live: on Linux ~/.config/Pelmark/Pelmark.conf, group [Settings];
// on Windows the registry, HKEY_CURRENT_USER\Software\Pelmark\Pelmark\Settings.
inline constexpr QLatin1String kSettingsOrganization{"Pelmark"};
inline constexpr QLatin1String kSettingsApplication{"Pelmark"};
inline constexpr QLatin1String kSettingsGroup{"Settings"};
// The model the receipt preview shows, by its command name ("mnuAMC100k").
inline constexpr QLatin1String kPreviewModelKey{"PreviewModel"};
// The folder of the header library; the user's documents' «Клише Pelmark» when absent.
inline constexpr QLatin1String kLibraryFolderKey{"LibraryFolder"};
// The cliche input window's size as the user left it, in twips.
inline constexpr QLatin1String kInputWidthKey{"InputWidth"};
inline constexpr QLatin1String kInputHeightKey{"InputHeight"};

} // namespace pelmark::workspace
