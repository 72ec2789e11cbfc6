#pragma once

namespace pelmark::workspace {

// A tool window built on a plain QWidget (the library, the models) is told to a screen reader as
// a window with its title as its name, as the windows built on QMainWindow are; Qt would tell it
// as a filler. Call before such a window is shown; calling again does nothing.
void tellToolWindowsAsWindows();

} // namespace pelmark::workspace
