/*
 * Schedules the notification that ends a focus session. Sleeps already started are not stopped;
 * instead each call from the main window advances a shared counter, and a sleeper that wakes to a
 * different value does nothing. A call without a deadline therefore only cancels.
 */
#include "focus/focus_alert_scheduler.h"

#include <chrono>
#include <utility>

namespace orvel {

platform::DesktopNotification focus_end_notification(const platform::NotificationSender& sender) {
  return {sender, "Sessão de foco", "Seu tempo de foco terminou."};
}

FocusAlertScheduler::FocusAlertScheduler(FocusAlert& alert, WallClock& clock, Sleeper& sleeper,
                                         std::shared_ptr<platform::Notifier> notifier,
                                         platform::DesktopNotification notification)
    : alert_(alert),
      clock_(clock),
      sleeper_(sleeper),
      notifier_(std::move(notifier)),
      notification_(std::move(notification)) {}

CommandOutcome FocusAlertScheduler::schedule(const CommandCaller& caller, std::optional<std::uint64_t> deadline_ms) {
  // A refused window returns before the counter moves, so it cannot cancel the pending alert.
  if (caller.window_label != "main") return CommandOutcome::fail("Denied");
  // Every call from the main window cancels the pending alert, even one that fails below.
  const std::uint64_t generation = alert_.generation.fetch_add(1) + 1;
  if (!deadline_ms) return CommandOutcome::ok();

  const std::uint64_t now = clock_.now_ms();
  // The first test must come first, since the unsigned subtraction would wrap for a past deadline.
  // With now at 1000, a deadline of 4000 waits 3000 ms; a delay of exactly 24 hours is accepted.
  if (*deadline_ms <= now || *deadline_ms - now > max_focus_alert_delay_ms) {
    return CommandOutcome::fail("Invalid deadline");
  }
  // The task copies the notifier and notification and does not use this, but it holds alert by
  // reference, so the FocusAlert must outlive every sleep.
  sleeper_.after(std::chrono::milliseconds(*deadline_ms - now),
                 [&alert = alert_, generation, notifier = notifier_, notification = notification_] {
                   if (alert.generation.load() != generation) return;
                   notifier->show(notification);  // a failing notification server changes nothing
                 });
  return CommandOutcome::ok();
}

}  // namespace orvel
