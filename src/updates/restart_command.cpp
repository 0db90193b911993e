#include "updates/restart_command.h"

#include <utility>

namespace orvel {

RestartCommand::RestartCommand(WindowControl& windows, std::shared_ptr<platform::ProcessRestarter> restarter)
    : windows_(windows), restarter_(std::move(restarter)) {}

void RestartCommand::restart(const CommandCaller& caller, CommandReply reply) {
  if (caller.window_label != "main") return reply(CommandOutcome::fail("Denied"));
  windows_.run_on_main([this, reply = std::move(reply)]() mutable {
    // The new process is started first, so that a failure can still be told to the page, which
    // then keeps running.
    if (!restarter_->start_again()) return reply(CommandOutcome::fail("Could not restart orvel"));
    // Never answered: the page goes away with this process. The reply is kept, not dropped,
    // because dropping it would answer the page with a failure while its window still shows.
    new CommandReply(std::move(reply));
    windows_.quit({});
  });
}

}  // namespace orvel
