// The moment a window first reaches the screen, with the process's memory then: reported on request only, for
// the start-up benchmark, which starts the game under the environment variable below and reads the line it prints.
#pragma once

class QWidget;

namespace platform {

// The environment variable that asks for the report. Unset (as for every player) nothing is watched at all.
constexpr const char* kFirstFrameVariable = "KVAKOVISKO_REPORT_FIRST_FRAME";

// When the variable is set: once `shown` has been painted for the first time and the frame handed to the
// window system, prints one line to the standard output and ends the event loop:
//   first-frame ns=<CLOCK_MONOTONIC nanoseconds> rss_kb=<n> pss_kb=<n> anon_kb=<n> window=<width>x<height> others=<n>
// The memory comes from /proc/self/smaps_rollup (0 where it cannot be read); the size is that of the window
// holding `shown`, frame excluded; `others` counts the other windows shown then (a message box among them). Returns whether the report was asked for.
bool reportFirstFrameOnRequest(QWidget* shown);

} // namespace platform
