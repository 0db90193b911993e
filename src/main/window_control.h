// Window operations the host commands need, implemented over the shell. Main thread only:
// code running elsewhere goes through run_on_main first.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orvel {

class WindowControl {
 public:
  virtual ~WindowControl() = default;

  virtual void run_on_main(std::function<void()> task) = 0;

  virtual bool window_exists(const std::string& label) = 0;
  // Creates the focus window placed from the reference window's monitor; the error text on failure.
  virtual std::optional<std::string> create_focus_window(const std::string& reference_label) = 0;
  virtual void close_window(const std::string& label) = 0;
  // Restores (unminimises), shows and focuses the main window, creating it when it is gone.
  virtual std::optional<std::string> bring_main_window_forward() = 0;
  // Delivers a host event to that window's page only; false when it could not be handed to it.
  virtual bool emit_to(const std::string& label, const std::string& event, const nlohmann::json& payload) = 0;
  // Ends the event loop; `after_loop` runs once the loop has returned (restart uses it).
  virtual void quit(std::function<void()> after_loop) = 0;
};

}  // namespace orvel
