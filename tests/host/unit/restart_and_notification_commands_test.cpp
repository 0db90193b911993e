/*
 * Tests the restart command and the notification commands with fakes for the windows, the process
 * start and the notifier. A successful restart starts the program again, ends the loop and leaves
 * its caller without an answer, while a failed start is answered with an error and the loop goes
 * on. The notification commands derive their permission answers from whether the notifier is
 * available. Both kinds of command refuse the focus window.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "focus/notification_commands.h"
#include "support/command_probe.h"
#include "support/host_command_fakes.h"
#include "updates/restart_command.h"

namespace orvel {
namespace {

using testing::answer_of;
using testing::CommandProbe;
using ::testing::ElementsAre;

TEST(RestartCommand, StartsTheProgramAgainThenEndsTheLoopWithoutEverAnswering) {
  testing::FakeWindowControl windows;
  auto restarter = std::make_shared<testing::FakeProcessRestarter>();
  CommandProbe probe;
  {
    // The inner block destroys the command while the probe lives on, so the check after it also
    // catches an answer sent during destruction.
    RestartCommand command(windows, restarter);
    command.restart({"main"}, probe.reply());
    EXPECT_THAT(windows.log, ElementsAre("run_on_main", "quit"));
    // The start does not appear in the window log, so it is checked by its own counter.
    EXPECT_EQ(restarter->starts, 1);
  }
  EXPECT_FALSE(probe.answered()) << "not even once the command is gone";
}

TEST(RestartCommand, WhenTheProgramCannotStartAgainSaysSoAndKeepsRunning) {
  testing::FakeWindowControl windows;
  auto restarter = std::make_shared<testing::FakeProcessRestarter>();
  restarter->fails = true;
  RestartCommand command(windows, restarter);
  EXPECT_COMMAND_FAILS(answer_of([&](CommandReply reply) { command.restart({"main"}, std::move(reply)); }),
                       "Could not restart orvel");
  // There is no quit entry: with no new process to take over, the running one must stay.
  EXPECT_THAT(windows.log, ElementsAre("run_on_main"));
}

TEST(RestartCommand, RefusesTheFocusWindow) {
  testing::FakeWindowControl windows;
  auto restarter = std::make_shared<testing::FakeProcessRestarter>();
  RestartCommand command(windows, restarter);
  EXPECT_COMMAND_FAILS(answer_of([&](CommandReply reply) { command.restart({"focus"}, std::move(reply)); }), "Denied");
  EXPECT_TRUE(windows.log.empty());
}

class NotificationCommandsTest : public ::testing::Test {
 protected:
  std::shared_ptr<testing::FakeNotifier> notifier = std::make_shared<testing::FakeNotifier>();
  TaskPool pool{1};
  // The commands are built from the notifier and the pool, so both are declared first; destruction
  // runs in reverse and removes the commands before the pool.
  NotificationCommands commands{notifier, pool, {"orvel", "orvel", "pro.corvanelle.desktop"}, "orvel"};
};

TEST_F(NotificationCommandsTest, PermissionFollowsTheServersPresence) {
  // The two commands report the same state in different forms: permission answers a boolean,
  // request answers the text granted or denied.
  for (bool available : {true, false}) {
    notifier->available = available;
    EXPECT_COMMAND_ANSWERS(answer_of([&](CommandReply r) { commands.permission({"main"}, std::move(r)); }), available);
    EXPECT_COMMAND_ANSWERS(answer_of([&](CommandReply r) { commands.request({"main"}, std::move(r)); }),
                           available ? "granted" : "denied");
  }
}

TEST_F(NotificationCommandsTest, ShowsUnderTheApplicationsNameWithTheProductAsDefaultTitle) {
  // The outcomes are dropped here, as the test looks at what the notifier recorded.
  answer_of([&](CommandReply r) { commands.show({"main"}, "Nova missão", "Abra o quadro", std::move(r)); });
  answer_of([&](CommandReply r) { commands.show({"main"}, "", "sem título", std::move(r)); });
  ASSERT_EQ(notifier->shown.size(), 2u);
  EXPECT_EQ(notifier->shown[0].sender.app_name, "orvel");
  EXPECT_EQ(notifier->shown[0].sender.desktop_entry, "pro.corvanelle.desktop");
  EXPECT_EQ(notifier->shown[0].title, "Nova missão");
  EXPECT_EQ(notifier->shown[0].body, "Abra o quadro");
  // The empty title was replaced by the last argument given to the commands in the fixture.
  EXPECT_EQ(notifier->shown[1].title, "orvel");

  // Without a notification server, show has to fail instead of dropping the message silently.
  notifier->available = false;
  EXPECT_FALSE(answer_of([&](CommandReply r) { commands.show({"main"}, "t", "b", std::move(r)); }).succeeded());
}

TEST_F(NotificationCommandsTest, RefusesTheFocusWindow) {
  EXPECT_COMMAND_FAILS(answer_of([&](CommandReply r) { commands.permission({"focus"}, std::move(r)); }), "Denied");
  EXPECT_COMMAND_FAILS(answer_of([&](CommandReply r) { commands.show({"focus"}, "t", "b", std::move(r)); }), "Denied");
  EXPECT_TRUE(notifier->shown.empty());
}

}  // namespace
}  // namespace orvel
