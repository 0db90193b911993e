// Desktop notifications of the user's session.
#pragma once

#include <memory>
#include <string>

namespace orvel::platform {

struct DesktopNotification {
  std::string app_name;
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
