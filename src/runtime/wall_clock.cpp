/*
 * Converts the system clock's time to whole milliseconds.
 */
#include "runtime/wall_clock.h"

#include <chrono>

namespace orvel {

std::uint64_t SystemWallClock::now_ms() {
  auto since_epoch =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // Without the clamp, -1 would wrap to 18446744073709551615.
  return since_epoch > 0 ? static_cast<std::uint64_t>(since_epoch) : 0;
}

}  // namespace orvel
