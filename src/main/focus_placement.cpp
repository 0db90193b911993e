/*
 * Converts a work area to logical pixels before applying the window width and margins, which are
 * already logical.
 */
#include "main/focus_placement.h"

#include <cmath>

namespace orvel {

platform::WindowPosition focus_window_position(const platform::MonitorWorkArea& work_area) {
  const double scale = work_area.scale_factor > 0 ? work_area.scale_factor : 1.0;
  // A work area at x 0, 1920 wide at scale 1.5, gives 1280 - 460 - 16 = 804.
  const double x = (work_area.x + work_area.width) / scale - focus_window_width - 16;
  const double y = work_area.y / scale + 12;
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

}  // namespace orvel
