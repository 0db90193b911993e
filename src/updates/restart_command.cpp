#include "updates/restart_command.h"

#include <cstdio>
#include <utility>

namespace orvel {

RestartCommand::RestartCommand(WindowControl& windows, std::shared_ptr<platform::ProcessRestarter> restarter)
    : windows_(windows), restarter_(std::move(restarter)) {}

void RestartCommand::restart(const CommandCaller& caller, CommandReply reply) {
  if (caller.window_label != "main") return reply(CommandOutcome::fail("Denied"));
  windows_.run_on_main([this, restarter = restarter_] {
    // The new process starts only after every window of this one has closed.
    windows_.quit([restarter] {
      if (!restarter->start_again()) std::fputs("Could not restart orvel\n", stderr);
    });
  });
}

}  // namespace orvel
