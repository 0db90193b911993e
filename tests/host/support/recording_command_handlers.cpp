/*
 * Stores each call under a mutex, then replies either on the calling thread or from a new worker
 * that lingers until released.
 */
#include "support/recording_command_handlers.h"

namespace orvel::testing {

std::vector<RecordedCall> RecordingCommandHandlers::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void RecordingCommandHandlers::record(const CommandCaller& caller, const std::string& command, nlohmann::json args,
                                      const CommandReply& reply) {
  {
    // The lock ends before the reply runs, so a reply may call calls() without deadlock.
    std::lock_guard lock(mutex_);
    calls_.push_back({command, caller.window_label, args});
  }
  CommandOutcome outcome = CommandOutcome::ok({{"command", command}, {"window", caller.window_label}});
  if (!on_workers_) return reply(std::move(outcome));
  workers_.emplace_back([this, reply, outcome = std::move(outcome)]() mutable {
    reply(std::move(outcome));
    std::unique_lock lock(mutex_);
    release_.wait(lock, [this] { return released_; });
  });  // the thread's copy of the reply goes when the thread ends
}

void RecordingCommandHandlers::release_worker_replies() {
  {
    // Set under the mutex so that a worker about to wait cannot miss the wakeup. The lock must be
    // gone before join(), since waking workers take it again.
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  release_.notify_all();
  for (auto& worker : workers_) worker.join();
  workers_.clear();
}

}  // namespace orvel::testing
