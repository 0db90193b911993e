// schedule_focus: one pending end-of-focus alert at most, cancelled by any later call from the main window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "focus/focus_alert.h"
#include "main/command_handlers.h"
#include "platform/notifier.h"
#include "runtime/detached_sleeper.h"
#include "runtime/wall_clock.h"

namespace orvel {

inline constexpr std::uint64_t max_focus_alert_delay_ms = 24ull * 60 * 60 * 1000;

platform::DesktopNotification focus_end_notification(const platform::NotificationSender& sender);

class FocusAlertScheduler {
 public:
  FocusAlertScheduler(FocusAlert& alert, WallClock& clock, Sleeper& sleeper,
                      std::shared_ptr<platform::Notifier> notifier, platform::DesktopNotification notification);

  // Answers at once; the alert itself fires later on the sleeper's thread.
  CommandOutcome schedule(const CommandCaller& caller, std::optional<std::uint64_t> deadline_ms);

 private:
  FocusAlert& alert_;
  WallClock& clock_;
  Sleeper& sleeper_;
  std::shared_ptr<platform::Notifier> notifier_;
  platform::DesktopNotification notification_;
};

}  // namespace orvel
