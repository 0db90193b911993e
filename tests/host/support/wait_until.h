// Polls until `condition` holds; false when it still does not after `limit`. Portable: the tests
// of every platform use it.
#pragma once

#include <chrono>
#include <functional>

namespace orvel::testing::services {

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(15));

}  // namespace orvel::testing::services
