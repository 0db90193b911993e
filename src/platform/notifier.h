// Desktop notifications of the user's session.
#pragma once

#include <memory>
#include <string>

namespace orvel::platform {

// Who a notification comes from, as the desktop shows it.
struct NotificationSender {
  std::string app_name;       // the program's display name
  std::string icon;           // the name of its icon in the installed icon theme
  std::string desktop_entry;  // its installed desktop entry, without ".desktop"
};

struct DesktopNotification {
  NotificationSender sender;
  std::string title;
  std::string body;
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  // True when a notification server answers; may block briefly.
  virtual bool server_available() = 0;
  // True when the server accepted the notification; blocks until it answered.
  virtual bool show(const DesktopNotification& notification) = 0;
};

std::unique_ptr<Notifier> create_system_notifier();

}  // namespace orvel::platform
