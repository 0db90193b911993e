/*
 * Carries out window requests through the shell, taking window options, placement and event
 * scripts from their own helpers. Failures to create a window come back as a text, and an empty
 * optional means success.
 */
#include "main/shell_window_control.h"

#include "main/bridge_scripts.h"
#include "main/focus_placement.h"
#include "main/window_options.h"

namespace orvel {

std::optional<std::string> ShellWindowControl::create_focus_window(const std::string& reference_label) {
  std::optional<platform::MonitorWorkArea> monitor = shell_.monitor_of(reference_label);
  // Falls back to the primary monitor; with neither known, the options are built without a
  // position.
  if (!monitor) monitor = shell_.primary_monitor();
  std::optional<platform::WindowPosition> position;
  if (monitor) position = focus_window_position(*monitor);
  return shell_.create_window(focus_window_options(position));
}

std::optional<std::string> ShellWindowControl::bring_main_window_forward() {
  const std::string label = main_window_options().label;
  // The main window may have been closed while another keeps the loop running, so it is created
  // again when absent.
  if (!shell_.window_exists(label)) {
    if (auto error = shell_.create_window(main_window_options())) return error;
  }
  shell_.present_window(label);
  return std::nullopt;
}

bool ShellWindowControl::emit_to(const std::string& label, const std::string& event, const nlohmann::json& payload) {
  return shell_.evaluate_script(label, event_dispatch_script(event_token_, event, payload));
}

void ShellWindowControl::quit(std::function<void()> after_loop) {
  // Stored before the shell is told to quit, so it is in place when the loop ends. A later call
  // replaces an earlier one.
  after_loop_ = std::move(after_loop);
  shell_.quit();
}

}  // namespace orvel
