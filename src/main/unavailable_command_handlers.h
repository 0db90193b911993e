// Handlers that answer every command with "not available yet": what the program runs until the
// real host commands are built in.
#pragma once

#include "main/command_handlers.h"

namespace orvel {

// Holds no state, so calls may come in any order and repeating one gives the same failure. Each
// override takes its reply by value and has used it by the time it returns, never keeping it for
// later. The other parameters are unnamed because they do not affect the answer. A pure virtual
// command added to the base must be overridden here as well, or this class becomes abstract and
// can no longer be created.
class UnavailableCommandHandlers final : public HostCommandHandlers {
 public:
  void read_session(const CommandCaller&, CommandReply reply) override;
  void write_session(const CommandCaller&, std::string, CommandReply reply) override;
  void delete_session(const CommandCaller&, CommandReply reply) override;
  void set_focus_widget(const CommandCaller&, bool, CommandReply reply) override;
  void focus_widget_action(const CommandCaller&, std::string, CommandReply reply) override;
  void schedule_focus(const CommandCaller&, std::optional<std::uint64_t>, CommandReply reply) override;
  void restart_app(const CommandCaller&, CommandReply reply) override;
  void notification_permission(const CommandCaller&, CommandReply reply) override;
  void notification_request(const CommandCaller&, CommandReply reply) override;
  void notification_show(const CommandCaller&, std::string, std::string, CommandReply reply) override;
  void update_check(const CommandCaller&, CommandReply reply) override;
  void update_download_and_install(const CommandCaller&, std::uint32_t, CommandReply reply) override;
  void resource_close(const CommandCaller&, std::uint32_t, CommandReply reply) override;
};

}  // namespace orvel
