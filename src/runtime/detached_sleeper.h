// Runs a task after a delay on a thread of its own that nobody joins; replaceable in tests.
#pragma once

#include <chrono>
#include <functional>

namespace orvel {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // The delay runs on a monotonic clock: changing the system time does not move the task.
  virtual void after(std::chrono::milliseconds delay, std::function<void()> task) = 0;
};

class DetachedThreadSleeper final : public Sleeper {
 public:
  void after(std::chrono::milliseconds delay, std::function<void()> task) override;
};

}  // namespace orvel
