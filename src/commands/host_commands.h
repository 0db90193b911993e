// The seven host commands and the notification and update services, over this platform's services.
#pragma once

#include <memory>
#include <string>

#include "focus/focus_alert.h"
#include "focus/focus_alert_scheduler.h"
#include "focus/focus_window_commands.h"
#include "focus/notification_commands.h"
#include "main/command_handlers.h"
#include "main/window_control.h"
#include "platform/credential_store.h"
#include "platform/http_transport.h"
#include "platform/notifier.h"
#include "platform/process_restarter.h"
#include "platform/program_installer.h"
#include "runtime/detached_sleeper.h"
#include "runtime/task_pool.h"
#include "runtime/wall_clock.h"
#include "session_vault/session_vault.h"
#include "updates/restart_command.h"
#include "updates/update_checker.h"
#include "updates/update_commands.h"

namespace orvel {

struct HostServices {
  std::unique_ptr<platform::CredentialStore> credential_store;
  std::shared_ptr<platform::Notifier> notifier;
  std::unique_ptr<platform::HttpTransport> http;
  std::unique_ptr<platform::ProgramInstaller> installer;
  std::shared_ptr<platform::ProcessRestarter> restarter;
  std::unique_ptr<WallClock> clock;
  std::unique_ptr<Sleeper> sleeper;
};

struct HostIdentity {
  std::string app_identifier;
  std::string product_name;
  UpdateCheckerSettings updates;
  std::string icon_name = "orvel";  // as the install names it in the icon theme
};

class HostCommands final : public HostCommandHandlers {
 public:
  HostCommands(WindowControl& windows, FocusAlert& focus_alert, HostServices services, HostIdentity identity);
  // Ends transfers and credential-store waits in flight first, so the pools finish promptly.
  ~HostCommands() override;

  void read_session(const CommandCaller&, CommandReply) override;
  void write_session(const CommandCaller&, std::string value, CommandReply) override;
  void delete_session(const CommandCaller&, CommandReply) override;
  void set_focus_widget(const CommandCaller&, bool active, CommandReply) override;
  void focus_widget_action(const CommandCaller&, std::string action, CommandReply) override;
  void schedule_focus(const CommandCaller&, std::optional<std::uint64_t> deadline_ms, CommandReply) override;
  void restart_app(const CommandCaller&, CommandReply) override;

  void notification_permission(const CommandCaller&, CommandReply) override;
  void notification_request(const CommandCaller&, CommandReply) override;
  void notification_show(const CommandCaller&, std::string title, std::string body, CommandReply) override;
  void update_check(const CommandCaller&, CommandReply) override;
  void update_download_and_install(const CommandCaller&, std::uint32_t rid, CommandReply) override;
  void resource_close(const CommandCaller&, std::uint32_t rid, CommandReply) override;

 private:
  HostServices services_;
  UpdateChecker update_checker_;
  FocusWindowCommands focus_windows_;
  FocusAlertScheduler focus_alerts_;
  RestartCommand restart_;
  SessionVault session_vault_;
  NotificationCommands notifications_;
  UpdateCommands updates_;
  // The pools come last: they are destroyed first, finishing their running tasks before what
  // those tasks use goes away. The units above only keep references to them.
  TaskPool task_pool_{2};
  TaskPool blocking_pool_{2};
};

}  // namespace orvel
