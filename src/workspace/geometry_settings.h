#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

class QSettings;
class QWidget;

namespace pelmark::workspace {

// The main window's position and size in the per-user settings: group "Settings", keys
// "MainLeft", "MainTop", "MainWidth", "MainHeight", each the decimal text of a number of twips.
class GeometrySettings final {
public:
    explicit GeometrySettings(QSettings &settings) : m_settings(settings) {}

    // Reads the four values, each falling back to its default when absent or not a number, and
    // applies them in order; a window that would not lie wholly on one screen is brought onto the
    // nearest (see placedOnScreens).
    void restore(QWidget &window);
    // Once the window is shown and its frame known, gives the frame the restored outer size.
    void applyFrame(QWidget &window);
    // A window manager adds its frame some time after the window is shown: call on every move or
    // resize; the first time the frame differs from the one the restored size was given for, the
    // restored outer size is applied again, so the frame is counted once, never more.
    void frameMayHaveChanged(QWidget &window);
    // Writes the window's outer position and size, unless it is minimized. A window still where
    // it was restored stores exactly the values it was restored from.
    void store(const QWidget &window);

private:
    QSettings &m_settings;
    QRect m_restoredFrame;
    QStringList m_restoredValues; // the four values that give m_restoredFrame, as stored
    QSize m_appliedMargins;
    bool m_frameSettled = false;
};

// Where a window frame goes, given the screens' available areas: where it is when one area holds
// it whole; otherwise onto the area it overlaps most (or, overlapping none, the nearest), moved
// in and, if it is larger, shrunk to that area.
QRect placedOnScreens(QRect frame, const QList<QRect> &areas);

// Where a window of `size` opens beside `anchor` on the screen area `area`: right of it, else left
// of it, else below it, else above it, else in a corner of the area (top right first), the first
// place that fits the area and covers none of `taken`. Where none does, the first place that
// covers none of `taken` but its first (the main window, which a maximized main window makes
// unavoidable); where none does either, right of the anchor, brought into the area.
QRect placedBeside(const QRect &anchor, QSize size, const QRect &area, const QList<QRect> &taken);

// The document windows' frames in `area` for each arrangement, in the windows' order.
// Cascaded, each lies `step` right of and below the one before and stretches to the area's far
// corner, but keeps at least `minimum` (a title bar and a few lines of text): when the area has
// no room for the next step, the cascade starts again at the top left.
QList<QRect> cascadedFrames(const QRect &area, int count, int step, QSize minimum);
// Side by side (`vertical`) or one above the other, sharing the area.
QList<QRect> tiledFrames(const QRect &area, int count, bool vertical);
// A new window's frame moved, and if need be shrunk, to lie within `area`, as far as `minimum`
// allows.
QRect fittedInArea(QRect frame, const QRect &area, QSize minimum);

} // namespace pelmark::workspace
