// The window operations of the host commands, carried out by the shell.
#pragma once

#include <functional>
#include <string>

#include "main/window_control.h"
#include "platform/shell.h"

namespace orvel {

class ShellWindowControl final : public WindowControl {
 public:
  // `event_token` is the one the page-side bridge script accepts host events with.
  ShellWindowControl(platform::Shell& shell, std::string event_token)
      : shell_(shell), event_token_(std::move(event_token)) {}

  void run_on_main(std::function<void()> task) override { shell_.run_on_main(std::move(task)); }
  bool window_exists(const std::string& label) override { return shell_.window_exists(label); }
  // Placed on the reference window's monitor, else on the primary one, else by the window system.
  std::optional<std::string> create_focus_window(const std::string& reference_label) override;
  void close_window(const std::string& label) override { shell_.close_window(label); }
  std::optional<std::string> bring_main_window_forward() override;
  bool emit_to(const std::string& label, const std::string& event, const nlohmann::json& payload) override;
  void quit(std::function<void()> after_loop) override;

  // What quit asked to run once the event loop has returned (empty when nothing).
  std::function<void()> take_after_loop() { return std::exchange(after_loop_, {}); }

 private:
  platform::Shell& shell_;
  std::string event_token_;
  std::function<void()> after_loop_;
};

}  // namespace orvel
