// The page's notification services: permission query and request, and showing a notification.
// A reachable notification server is the permission: the desktop has no per-application grant.
#pragma once

#include <memory>
#include <string>

#include "main/command_handlers.h"
#include "platform/notifier.h"
#include "runtime/task_pool.h"

namespace orvel {

class NotificationCommands {
 public:
  NotificationCommands(std::shared_ptr<platform::Notifier> notifier, TaskPool& pool,
                       platform::NotificationSender sender, std::string default_title);

  void permission(const CommandCaller& caller, CommandReply reply);  // true or false
  void request(const CommandCaller& caller, CommandReply reply);     // "granted" or "denied"
  void show(const CommandCaller& caller, std::string title, std::string body, CommandReply reply);

 private:
  std::shared_ptr<platform::Notifier> notifier_;
  TaskPool& pool_;
  platform::NotificationSender sender_;
  std::string default_title_;
};

}  // namespace orvel
