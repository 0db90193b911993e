// Builds the handlers of the host commands and shell services with this platform's services.
#pragma once

#include <memory>

#include "focus/focus_alert.h"
#include "main/command_handlers.h"
#include "main/window_control.h"

namespace orvel {

std::unique_ptr<HostCommandHandlers> create_host_command_handlers(WindowControl& windows, FocusAlert& focus_alert);

}  // namespace orvel
