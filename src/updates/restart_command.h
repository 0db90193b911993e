// restart_app: starts the program again as a new process, then ends this one's event loop.
#pragma once

#include <memory>

#include "main/command_handlers.h"
#include "main/window_control.h"
#include "platform/process_restarter.h"

namespace orvel {

class RestartCommand {
 public:
  RestartCommand(WindowControl& windows, std::shared_ptr<platform::ProcessRestarter> restarter);

  // From the main window the call is never answered: the page goes away with the process. Only
  // when the new process cannot be started does it fail, and this process keeps running.
  void restart(const CommandCaller& caller, CommandReply reply);

 private:
  WindowControl& windows_;
  std::shared_ptr<platform::ProcessRestarter> restarter_;
};

}  // namespace orvel
