/*
 * Answers the page's notification commands, for the main window only. Other callers are refused at
 * once; accepted calls run on the task pool, so a slow notification server does not hold up the
 * calling thread. Permission queries and requests both ask whether the server is available, and
 * showing reports the notifier's own result.
 */
#include "focus/notification_commands.h"

#include <utility>

#include "runtime/pooled_command.h"

namespace orvel {
namespace {

constexpr const char* unreachable = "Notification service unavailable";

bool from_main(const CommandCaller& caller) { return caller.window_label == "main"; }

}  // namespace

NotificationCommands::NotificationCommands(std::shared_ptr<platform::Notifier> notifier, TaskPool& pool,
                                           platform::NotificationSender sender, std::string default_title)
    : notifier_(std::move(notifier)),
      pool_(pool),
      sender_(std::move(sender)),
      default_title_(std::move(default_title)) {}

void NotificationCommands::permission(const CommandCaller& caller, CommandReply reply) {
  if (!from_main(caller)) return reply(CommandOutcome::fail("Denied"));
  // The task captures this, so the pool must finish its tasks before this object is destroyed.
  run_command_on_pool(
      pool_, std::move(reply), [this] { return CommandOutcome::ok(notifier_->server_available()); }, unreachable);
}

// Nothing is prompted for or stored: this is the same test as permission, answered with a word
// instead of a boolean, so the answer can change between calls.
void NotificationCommands::request(const CommandCaller& caller, CommandReply reply) {
  if (!from_main(caller)) return reply(CommandOutcome::fail("Denied"));
  run_command_on_pool(
      pool_, std::move(reply),
      [this] { return CommandOutcome::ok(notifier_->server_available() ? "granted" : "denied"); }, unreachable);
}

void NotificationCommands::show(const CommandCaller& caller, std::string title, std::string body, CommandReply reply) {
  if (!from_main(caller)) return reply(CommandOutcome::fail("Denied"));
  // Built before queueing, so the task owns its texts. An empty title becomes the default one; an
  // empty body is passed on as it is.
  platform::DesktopNotification notification{sender_, title.empty() ? default_title_ : std::move(title),
                                             std::move(body)};
  run_command_on_pool(
      pool_, std::move(reply),
      [this, notification = std::move(notification)] {
        return notifier_->show(notification) ? CommandOutcome::ok() : CommandOutcome::fail(unreachable);
      },
      unreachable);
}

}  // namespace orvel
