// The program's start: the application title and the main window; the high-score window waits for its first use.
#pragma once

namespace program {

// Creates Form1; the caller runs the event loop. TopListForm is made at its first use (EnsureTopListForm).
void CreateWindows();
// Destroys the windows (tests create and destroy them many times in one process).
void DestroyWindows();

} // namespace program
