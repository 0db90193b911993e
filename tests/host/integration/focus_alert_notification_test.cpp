// Focus alerts and the notification services against a real notification daemon (python3-dbusmock)
// on a bus of the test's own.
#include <gtest/gtest.h>

#include <thread>

#include "focus/focus_alert_scheduler.h"
#include "focus/notification_commands.h"
#include "platform/notifier.h"
#include "support/command_probe.h"
#include "support/private_session_bus.h"

namespace orvel {
namespace {

using testing::answer_of;

// Reads the whole log again on each call, so it can serve as the condition of a wait. It matches
// any substring, so callers need text that nothing else in the log contains.
bool logged(const testing::services::PrivateSessionBus& bus, const std::string& text) {
  return testing::services::read_text_file(bus.notification_log()).find(text) != std::string::npos;
}

// Member order matters: the bus is built before the notifier that connects through it and
// destroyed after it, and the alert, clock and sleeper exist before the scheduler that is given
// them. The members are built before SetUp runs, so the notifier is created while no daemon is on
// the bus yet.
class FocusAlertOnNotificationDaemon : public ::testing::Test {
 protected:
  void SetUp() override { bus.start_notification_daemon(); }

  testing::services::PrivateSessionBus bus;
  const platform::NotificationSender sender{"orvel", "orvel", "pro.corvanelle.desktop"};
  std::shared_ptr<platform::Notifier> notifier = platform::create_system_notifier();
  FocusAlert alert;
  SystemWallClock clock;
  DetachedThreadSleeper sleeper;
  FocusAlertScheduler scheduler{alert, clock, sleeper, notifier, focus_end_notification(sender)};
  TaskPool pool{1};
  NotificationCommands notifications{notifier, pool, sender, "orvel"};
};

TEST_F(FocusAlertOnNotificationDaemon, TheAlertArrivesWithItsTitleAndBody) {
  // The null answer only confirms the scheduling. The notification itself comes about 200 ms
  // later, which is why the log is polled next.
  EXPECT_COMMAND_ANSWERS(scheduler.schedule({"main"}, clock.now_ms() + 200), nullptr);
  ASSERT_TRUE(testing::services::wait_until([&] { return logged(bus, "Notify"); }));
  const std::string log = testing::services::read_text_file(bus.notification_log());
  // Shown under the program's name and icon, tied to its desktop entry by the identifier.
  EXPECT_NE(log.find("\"orvel\" 0 \"orvel\" \"Sessão de foco\" \"Seu tempo de foco terminou.\""), std::string::npos)
      << log;
  EXPECT_NE(log.find("pro.corvanelle.desktop"), std::string::npos) << log;
}

TEST_F(FocusAlertOnNotificationDaemon, ACancelledAlertNeverArrives) {
  EXPECT_COMMAND_ANSWERS(scheduler.schedule({"main"}, clock.now_ms() + 200), nullptr);
  // A call without a deadline cancels the pending one. It is sent right after the first, well
  // within the 200 ms.
  EXPECT_COMMAND_ANSWERS(scheduler.schedule({"main"}, std::nullopt), nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // well past the cancelled deadline
  // The daemon handles calls in order, so a later marker shows that everything before it was seen.
  answer_of([&](CommandReply r) { notifications.show({"main"}, "marker", "after the deadline", std::move(r)); });
  // Without this wait the check below could pass merely because the daemon had not written its log
  // yet.
  ASSERT_TRUE(testing::services::wait_until([&] { return logged(bus, "marker"); }));
  EXPECT_FALSE(logged(bus, "Sessão de foco"));
}

// Asks for the permission state, then requests it, then shows a notification. Both permission
// answers depend on a server being there, which SetUp has arranged.
TEST_F(FocusAlertOnNotificationDaemon, PermissionIsGrantedWhileAServerAnswers) {
  EXPECT_COMMAND_ANSWERS(answer_of([&](CommandReply r) { notifications.permission({"main"}, std::move(r)); }), true);
  EXPECT_COMMAND_ANSWERS(answer_of([&](CommandReply r) { notifications.request({"main"}, std::move(r)); }), "granted");
  EXPECT_COMMAND_ANSWERS(
      answer_of([&](CommandReply r) { notifications.show({"main"}, "Nova tarefa", "Quadro", std::move(r)); }), nullptr);
  EXPECT_TRUE(testing::services::wait_until([&] { return logged(bus, "\"Nova tarefa\" \"Quadro\""); }));
}

// Uses no fixture, since the fixture would start a daemon. With an empty bus, show must report
// false and not throw or hang.
TEST(NotificationsWithoutServer, AreDeniedAndAlertsFailQuietly) {
  testing::services::PrivateSessionBus bus;
  auto notifier = platform::create_system_notifier();
  EXPECT_FALSE(notifier->server_available());
  EXPECT_FALSE(notifier->show(focus_end_notification({"orvel", "orvel", "pro.corvanelle.desktop"})));
}

}  // namespace
}  // namespace orvel
