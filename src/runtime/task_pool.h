// A fixed set of worker threads that run posted tasks in order of arrival; keeps blocking work
// (credential store, D-Bus, HTTPS) off the main loop.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvel {

class TaskPool {
 public:
  explicit TaskPool(std::size_t thread_count);
  ~TaskPool();  // waits for running tasks; queued ones are dropped

  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  // False when the pool no longer accepts work (it is shutting down).
  bool post(std::function<void()> task);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace orvel
