// Where the focus window goes: the top-right corner of a monitor's work area.
#pragma once

#include "platform/shell.h"

namespace orvel {

inline constexpr int focus_window_width = 460;
inline constexpr int focus_window_height = 64;

// Right edge 16 logical pixels inside the work area, top edge 12 below its top. The work area
// is in physical pixels; the result is in logical pixels.
platform::WindowPosition focus_window_position(const platform::MonitorWorkArea& work_area);

}  // namespace orvel
