// The alert generation shared by schedule_focus and its sleepers: a sleeper fires only if no later
// call has moved the counter since it was scheduled.
#pragma once

#include <atomic>
#include <cstdint>

namespace orvel {

struct FocusAlert {
  std::atomic<std::uint64_t> generation{0};
};

}  // namespace orvel
