// Wall-clock time in milliseconds since the Unix epoch; replaceable where tests control time.
#pragma once

#include <cstdint>

namespace orvel {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // 0 when the clock is set before the epoch.
  virtual std::uint64_t now_ms() = 0;
};

class SystemWallClock final : public WallClock {
 public:
  std::uint64_t now_ms() override;
};

}  // namespace orvel
