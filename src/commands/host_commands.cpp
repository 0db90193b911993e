/*
 * Binds the host's commands to the units that carry them out. The constructor takes ownership of
 * the platform services and lends them to those units, and the session vault, notification and
 * update units also receive one of the two task pools. Each command method then forwards its
 * caller, arguments and reply unchanged. No permission check is made here: the focus and
 * notification units compare the caller's window label themselves.
 */
#include "commands/host_commands.h"

#include <utility>

namespace orvel {
namespace {

// Desktops show the program's name and icon; the application identifier names its installed
// desktop entry, which ties the notification to the program.
platform::NotificationSender notification_sender(const HostIdentity& identity) {
  return {identity.product_name, identity.icon_name, identity.app_identifier};
}

}  // namespace

// Members are built in the order the header declares them, so services_ must stay first: later
// initialisers dereference its credential_store, http, installer, clock and sleeper, which must
// not be null. Only identity.updates is moved out, which leaves the names and the identifier
// readable for the units built after it. The pools are not constructed yet when their references
// are handed over, so no unit may submit work from its constructor.
HostCommands::HostCommands(WindowControl& windows, FocusAlert& focus_alert, HostServices services,
                           HostIdentity identity)
    : services_(std::move(services)),
      update_checker_(*services_.http, *services_.installer, std::move(identity.updates)),
      focus_windows_(windows),
      focus_alerts_(focus_alert, *services_.clock, *services_.sleeper, services_.notifier,
                    focus_end_notification(notification_sender(identity))),
      restart_(windows, services_.restarter),
      session_vault_(*services_.credential_store, blocking_pool_, session_slot_name(identity.app_identifier)),
      notifications_(services_.notifier, task_pool_, notification_sender(identity), identity.product_name),
      updates_(update_checker_, task_pool_) {}

HostCommands::~HostCommands() {
  // Both cancels belong in this body, while all members are alive. Left to the destructor of
  // services_, they would come too late, because the pools have by then already waited for their
  // tasks.
  services_.http->cancel();
  services_.credential_store->cancel();
}

void HostCommands::read_session(const CommandCaller& caller, CommandReply reply) {
  session_vault_.read(caller, std::move(reply));
}

void HostCommands::write_session(const CommandCaller& caller, std::string value, CommandReply reply) {
  session_vault_.write(caller, std::move(value), std::move(reply));
}

void HostCommands::delete_session(const CommandCaller& caller, CommandReply reply) {
  session_vault_.remove(caller, std::move(reply));
}

void HostCommands::set_focus_widget(const CommandCaller& caller, bool active, CommandReply reply) {
  focus_windows_.set_focus_widget(caller, active, std::move(reply));
}

void HostCommands::focus_widget_action(const CommandCaller& caller, std::string action, CommandReply reply) {
  focus_windows_.focus_widget_action(caller, std::move(action), std::move(reply));
}

void HostCommands::schedule_focus(const CommandCaller& caller, std::optional<std::uint64_t> deadline_ms,
                                  CommandReply reply) {
  // The one handler that replies itself: schedule returns its outcome directly, so the reply runs
  // before this method returns.
  reply(focus_alerts_.schedule(caller, deadline_ms));
}

void HostCommands::restart_app(const CommandCaller& caller, CommandReply reply) {
  restart_.restart(caller, std::move(reply));
}

void HostCommands::notification_permission(const CommandCaller& caller, CommandReply reply) {
  notifications_.permission(caller, std::move(reply));
}

void HostCommands::notification_request(const CommandCaller& caller, CommandReply reply) {
  notifications_.request(caller, std::move(reply));
}

void HostCommands::notification_show(const CommandCaller& caller, std::string title, std::string body,
                                     CommandReply reply) {
  notifications_.show(caller, std::move(title), std::move(body), std::move(reply));
}

void HostCommands::update_check(const CommandCaller& caller, CommandReply reply) {
  updates_.check(caller, std::move(reply));
}

void HostCommands::update_download_and_install(const CommandCaller& caller, std::uint32_t rid, CommandReply reply) {
  updates_.download_and_install(caller, rid, std::move(reply));
}

void HostCommands::resource_close(const CommandCaller& caller, std::uint32_t rid, CommandReply reply) {
  // The update unit also takes the rid in update_download_and_install, so handles are released
  // there.
  updates_.release(caller, rid, std::move(reply));
}

}  // namespace orvel
