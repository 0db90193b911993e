/*
 * Opens and closes the focus window and passes its actions on to the main window. The caller's
 * label and the action are checked on the calling thread; the window work and its reply are then
 * queued through run_on_main. Each window accepts only its own command: main switches the widget,
 * focus sends actions.
 */
#include "focus/focus_window_commands.h"

#include <utility>

namespace orvel {
namespace {

constexpr const char* focus_label = "focus";
constexpr const char* main_label = "main";

bool is_relayed_action(const std::string& action) { return action == "open" || action == "seal" || action == "abort"; }

}  // namespace

FocusWindowCommands::FocusWindowCommands(WindowControl& windows) : windows_(windows) {}

void FocusWindowCommands::set_focus_widget(const CommandCaller& caller, bool active, CommandReply reply) {
  if (caller.window_label != main_label) return reply(CommandOutcome::fail("Denied"));
  // The queued task captures this, so the object must still exist when the main loop runs it. The
  // reply moves into the task and is called there once.
  windows_.run_on_main([this, active, reply = std::move(reply)] { reply(set_focus_widget_on_main(active)); });
}

void FocusWindowCommands::focus_widget_action(const CommandCaller& caller, std::string action, CommandReply reply) {
  if (caller.window_label != focus_label) return reply(CommandOutcome::fail("Denied"));
  if (action != "hide" && !is_relayed_action(action)) return reply(CommandOutcome::fail("Unknown action"));
  windows_.run_on_main(
      [this, action = std::move(action), reply = std::move(reply)] { reply(relay_action_on_main(action)); });
}

// Brings the window to the requested state, so repeating a request succeeds without doing
// anything. Existence is read here, on the main loop, rather than when the command arrived.
CommandOutcome FocusWindowCommands::set_focus_widget_on_main(bool active) {
  const bool open = windows_.window_exists(focus_label);
  if (open && !active) {
    windows_.close_window(focus_label);
    // The result of closing is judged by looking for the window again.
    if (windows_.window_exists(focus_label)) return CommandOutcome::fail("Could not close the focus window");
  } else if (!open && active) {
    // An open strip is left where it is: it is neither moved nor raised.
    if (windows_.create_focus_window(main_label)) return CommandOutcome::fail("Could not open the focus window");
  }
  return CommandOutcome::ok();
}

CommandOutcome FocusWindowCommands::relay_action_on_main(const std::string& action) {
  // Here "hide" closes the window, and it is not relayed to main. It also succeeds if the window
  // is already gone.
  if (action == "hide") {
    windows_.close_window(focus_label);
    if (windows_.window_exists(focus_label)) return CommandOutcome::fail("Could not close the focus window");
    return CommandOutcome::ok();
  }
  // A truthy result means failure here, whereas emit_to below returns true on success. If main
  // cannot be brought forward, the action is not sent.
  if (windows_.bring_main_window_forward()) return CommandOutcome::fail("Could not reopen orvel");
  if (!windows_.emit_to(main_label, "focus-widget:action", action)) {
    return CommandOutcome::fail("Could not deliver the action");
  }
  return CommandOutcome::ok();
}

}  // namespace orvel
