// A shell that keeps windows as records and monitors as settable values, for the portable
// code above the platform.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace orvel::testing {

// Tests set the public fields to steer the answers and read the lists to see what was asked. The
// windows map holds what is open now, while created keeps each successful creation even after its
// window is closed.
class FakeShell final : public platform::Shell {
 public:
  std::optional<std::string> create_window(const platform::WindowOptions& options) override {
    // A refused creation returns before anything is recorded, so neither list shows it.
    if (fail_creation) return "cannot create";
    created.push_back(options);
    // A second window with the same label replaces the first here, while created keeps both.
    windows[options.label] = options;
    return std::nullopt;
  }
  bool window_exists(const std::string& label) override { return windows.contains(label); }
  void close_window(const std::string& label) override { windows.erase(label); }
  void present_window(const std::string& label) override { presented.push_back(label); }
  // The label is ignored: each window is on the same monitor, or on none until a test sets one.
  std::optional<platform::MonitorWorkArea> monitor_of(const std::string&) override { return window_monitor; }
  std::optional<platform::MonitorWorkArea> primary_monitor() override { return primary; }
  bool evaluate_script(const std::string& label, const std::string& script) override {
    // Recorded even when the window is missing; only the returned false tells the caller.
    scripts.emplace_back(label, script);
    return windows.contains(label);
  }
  void ask(const std::string& label, const std::string& question, std::function<void(bool)> done) override {
    questions.emplace_back(label, question);
    // Nothing is answered here. The test calls the stored function with true or false when it
    // wants the reply.
    pending_answers.push_back(std::move(done));
  }
  std::optional<std::string> begin_drag(const std::string& label) override {
    dragged.push_back(label);
    return std::nullopt;
  }
  // The task has finished by the time this returns, on the calling thread.
  void run_on_main(std::function<void()> task) override { task(); }
  void run() override {}
  void quit() override { quit_called = true; }

  bool fail_creation = false;
  bool quit_called = false;
  std::optional<platform::MonitorWorkArea> window_monitor;
  std::optional<platform::MonitorWorkArea> primary;
  std::map<std::string, platform::WindowOptions> windows;
  std::vector<platform::WindowOptions> created;
  std::vector<std::string> presented;
  std::vector<std::string> dragged;
  std::vector<std::pair<std::string, std::string>> scripts;
  std::vector<std::pair<std::string, std::string>> questions;
  std::vector<std::function<void(bool)>> pending_answers;
};

}  // namespace orvel::testing
