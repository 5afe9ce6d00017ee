// The program's start: the application title, the main window, then the hidden high-score window.
#pragma once

namespace program {

// Creates Form1 and TopListForm in that order; the caller runs the event loop.
void CreateWindows();
// Destroys both windows (tests create and destroy them many times in one process).
void DestroyWindows();

} // namespace program
