// What the bridge calls once a command has passed the capability check and argument validation.
// Each handler checks the caller's label again itself and answers through `reply` exactly once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "main/command_outcome.h"

namespace orvel {

struct CommandCaller {
  std::string window_label;  // taken from the web view that sent the message, never from the message
};

class HostCommandHandlers {
 public:
  virtual ~HostCommandHandlers() = default;

  // The seven host commands.
  virtual void read_session(const CommandCaller&, CommandReply) = 0;
  virtual void write_session(const CommandCaller&, std::string value, CommandReply) = 0;
  virtual void delete_session(const CommandCaller&, CommandReply) = 0;
  virtual void set_focus_widget(const CommandCaller&, bool active, CommandReply) = 0;
  virtual void focus_widget_action(const CommandCaller&, std::string action, CommandReply) = 0;
  virtual void schedule_focus(const CommandCaller&, std::optional<std::uint64_t> deadline_ms, CommandReply) = 0;
  virtual void restart_app(const CommandCaller&, CommandReply) = 0;

  // Shell services of the notification and update plugins.
  virtual void notification_permission(const CommandCaller&, CommandReply) = 0;   // true/false
  virtual void notification_request(const CommandCaller&, CommandReply) = 0;      // "granted"|"denied"|"default"
  virtual void notification_show(const CommandCaller&, std::string title, std::string body, CommandReply) = 0;
  virtual void update_check(const CommandCaller&, CommandReply) = 0;              // null or {rid, version, currentVersion, date, body, rawJson}
  virtual void update_download_and_install(const CommandCaller&, std::uint32_t rid, CommandReply) = 0;
  virtual void resource_close(const CommandCaller&, std::uint32_t rid, CommandReply) = 0;
};

}  // namespace orvel
