/*
 * Tests the condition before looking at the steady-clock deadline, so even a zero limit gives it
 * one try, then sleeps 20 ms between tries.
 */
#include "support/wait_until.h"

#include <thread>

namespace orvel::testing::services {

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace orvel::testing::services
