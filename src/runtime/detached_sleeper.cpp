/*
 * Each call starts its own thread, where the task runs after the sleep; an exception leaving the
 * task would end the program.
 */
#include "runtime/detached_sleeper.h"

#include <thread>

namespace orvel {

void DetachedThreadSleeper::after(std::chrono::milliseconds delay, std::function<void()> task) {
  std::thread([delay, task = std::move(task)] {
    std::this_thread::sleep_for(delay);
    task();
  }).detach();
}

}  // namespace orvel
