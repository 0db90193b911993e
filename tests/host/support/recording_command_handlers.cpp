#include "support/recording_command_handlers.h"

namespace orvel::testing {

std::vector<RecordedCall> RecordingCommandHandlers::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void RecordingCommandHandlers::record(const CommandCaller& caller, const std::string& command, nlohmann::json args,
                                      const CommandReply& reply) {
  {
    std::lock_guard lock(mutex_);
    calls_.push_back({command, caller.window_label, args});
  }
  reply(CommandOutcome::ok({{"command", command}, {"window", caller.window_label}}));
}

}  // namespace orvel::testing
