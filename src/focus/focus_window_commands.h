// set_focus_widget and focus_widget_action: opening and closing the focus window and relaying its
// actions to the main window. Window work always runs on the main loop.
#pragma once

#include <string>

#include "main/command_handlers.h"
#include "main/window_control.h"

namespace orvel {

class FocusWindowCommands {
 public:
  explicit FocusWindowCommands(WindowControl& windows);

  void set_focus_widget(const CommandCaller& caller, bool active, CommandReply reply);
  void focus_widget_action(const CommandCaller& caller, std::string action, CommandReply reply);

 private:
  CommandOutcome set_focus_widget_on_main(bool active);
  CommandOutcome relay_action_on_main(const std::string& action);

  WindowControl& windows_;
};

}  // namespace orvel
