// Host command handlers that record each call and answer it with {"command", "window"}, so
// tests can see whether (and how) a call got past the bridge.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "main/command_handlers.h"

namespace orvel::testing {

struct RecordedCall {
  std::string command;
  std::string window;
  nlohmann::json args;
};

class RecordingCommandHandlers final : public HostCommandHandlers {
 public:
  ~RecordingCommandHandlers() override { release_worker_replies(); }

  std::vector<RecordedCall> calls() const;

  // From now on each call is answered from a thread of its own, which then keeps its copy of the
  // reply, as a pool task does, until release_worker_replies() lets those threads end.
  void answer_on_workers() { on_workers_ = true; }
  void release_worker_replies();

  void read_session(const CommandCaller& c, CommandReply r) override { record(c, "read_session", {}, r); }
  void write_session(const CommandCaller& c, std::string value, CommandReply r) override {
    record(c, "write_session", {{"value", value}}, r);
  }
  void delete_session(const CommandCaller& c, CommandReply r) override { record(c, "delete_session", {}, r); }
  void set_focus_widget(const CommandCaller& c, bool active, CommandReply r) override {
    record(c, "set_focus_widget", {{"active", active}}, r);
  }
  void focus_widget_action(const CommandCaller& c, std::string action, CommandReply r) override {
    record(c, "focus_widget_action", {{"action", action}}, r);
  }
  void schedule_focus(const CommandCaller& c, std::optional<std::uint64_t> deadline, CommandReply r) override {
    record(c, "schedule_focus", {{"deadline", deadline ? nlohmann::json(*deadline) : nlohmann::json()}}, r);
  }
  void restart_app(const CommandCaller& c, CommandReply r) override { record(c, "restart_app", {}, r); }
  void notification_permission(const CommandCaller& c, CommandReply r) override {
    record(c, "notification_permission", {}, r);
  }
  void notification_request(const CommandCaller& c, CommandReply r) override { record(c, "notification_request", {}, r); }
  void notification_show(const CommandCaller& c, std::string title, std::string body, CommandReply r) override {
    record(c, "notification_show", {{"title", title}, {"body", body}}, r);
  }
  void update_check(const CommandCaller& c, CommandReply r) override { record(c, "update_check", {}, r); }
  void update_download_and_install(const CommandCaller& c, std::uint32_t rid, CommandReply r) override {
    record(c, "update_download_and_install", {{"rid", rid}}, r);
  }
  void resource_close(const CommandCaller& c, std::uint32_t rid, CommandReply r) override {
    record(c, "resource_close", {{"rid", rid}}, r);
  }

 private:
  void record(const CommandCaller& caller, const std::string& command, nlohmann::json args, const CommandReply& reply);

  mutable std::mutex mutex_;
  std::vector<RecordedCall> calls_;
  bool on_workers_ = false;
  bool released_ = false;
  std::condition_variable release_;
  std::vector<std::thread> workers_;
};

}  // namespace orvel::testing
