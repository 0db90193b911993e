/*
 * Drives the focus window commands against a fake window control and checks two things: the
 * outcome given to the caller, and the ordered log of window operations behind it. The two fixture
 * helpers wrap a call in answer_of, which supplies the reply and hands back its outcome. Tests
 * steer the fake by setting its open windows and failure flags just before a call, so the place of
 * those assignments within a test matters.
 */
#include "focus/focus_window_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/command_probe.h"
#include "support/host_command_fakes.h"

namespace orvel {
namespace {

using testing::answer_of;
using ::testing::ElementsAre;

class FocusWindowCommandsTest : public ::testing::Test {
 protected:
  // The default caller is the main window here and the focus window in action(): these are the
  // labels the two commands accept, so a test passes another label only to be refused.
  CommandOutcome set_focus_widget(bool active, const std::string& label = "main") {
    return answer_of([&](CommandReply reply) { commands.set_focus_widget({label}, active, std::move(reply)); });
  }
  CommandOutcome action(const std::string& action, const std::string& label = "focus") {
    return answer_of([&](CommandReply reply) { commands.focus_widget_action({label}, action, std::move(reply)); });
  }

  testing::FakeWindowControl windows;
  FocusWindowCommands commands{windows};
};

TEST_F(FocusWindowCommandsTest, OpensTheStripOnceAndClosesIt) {
  EXPECT_COMMAND_ANSWERS(set_focus_widget(false), nullptr);  // nothing to close
  EXPECT_COMMAND_ANSWERS(set_focus_widget(true), nullptr);
  EXPECT_COMMAND_ANSWERS(set_focus_widget(true), nullptr);  // left as it is
  EXPECT_TRUE(windows.window_exists("focus"));
  EXPECT_COMMAND_ANSWERS(set_focus_widget(false), nullptr);
  EXPECT_FALSE(windows.window_exists("focus"));
  // Four calls give four run_on_main entries but only one create and one close. The first close
  // finds no strip and the second open finds one, and both stop after run_on_main.
  EXPECT_THAT(windows.log, ElementsAre("run_on_main", "run_on_main", "create focus from main", "run_on_main",
                                       "run_on_main", "close focus"));
}

TEST_F(FocusWindowCommandsTest, ReportsWindowFailuresWithItsTexts) {
  windows.creation_fails = true;
  EXPECT_COMMAND_FAILS(set_focus_widget(true), "Could not open the focus window");
  // Creation has to work again here, because closing without an open strip succeeds and would hide
  // the closing failure tested next.
  windows.creation_fails = false;
  set_focus_widget(true);
  windows.closing_fails = true;
  EXPECT_COMMAND_FAILS(set_focus_widget(false), "Could not close the focus window");
  EXPECT_COMMAND_FAILS(action("hide"), "Could not close the focus window");
}

TEST_F(FocusWindowCommandsTest, RefusesCallersOtherThanItsWindow) {
  EXPECT_COMMAND_FAILS(set_focus_widget(true, "focus"), "Denied");
  EXPECT_COMMAND_FAILS(action("seal", "main"), "Denied");
  EXPECT_COMMAND_FAILS(action("unknown", "main"), "Denied");  // the caller is checked first
  // An empty log shows that the refusal comes even before run_on_main.
  EXPECT_TRUE(windows.log.empty());
}

TEST_F(FocusWindowCommandsTest, RelaysTheThreeActionsToTheMainWindowAfterBringingItForward) {
  for (std::string relayed : {"open", "seal", "abort"}) {
    windows.log.clear();
    // Set again for each action, so that every round starts without a main window, whatever the
    // round before left open.
    windows.open_windows = {"focus"};  // the user closed the main window
    EXPECT_COMMAND_ANSWERS(action(relayed), nullptr);
    EXPECT_THAT(windows.log, ElementsAre("run_on_main", "bring main forward",
                                         "emit focus-widget:action \"" + relayed + "\" to main"));
    // Unlike hide, a relayed action leaves the strip open.
    EXPECT_TRUE(windows.window_exists("focus"));
  }
}

TEST_F(FocusWindowCommandsTest, HideClosesTheStripAndSendsNothing) {
  windows.open_windows = {"main", "focus"};
  EXPECT_COMMAND_ANSWERS(action("hide"), nullptr);
  EXPECT_THAT(windows.log, ElementsAre("run_on_main", "close focus"));
}

TEST_F(FocusWindowCommandsTest, UnknownActionsTouchNoWindow) {
  // Names must match exactly: other case, a leading space and the empty text are all refused.
  for (std::string unknown : {"OPEN", "close", "Seal", "", " open"}) {
    EXPECT_COMMAND_FAILS(action(unknown), "Unknown action") << unknown;
  }
  EXPECT_TRUE(windows.log.empty());
}

TEST_F(FocusWindowCommandsTest, AMainWindowThatCannotBeReopenedGetsNoEvent) {
  windows.open_windows = {"focus"};
  windows.reopening_fails = true;
  EXPECT_COMMAND_FAILS(action("seal"), "Could not reopen orvel");
  // No emit entry follows, since the event is sent only after the main window came forward.
  EXPECT_THAT(windows.log, ElementsAre("run_on_main", "bring main forward"));
}

TEST_F(FocusWindowCommandsTest, AnEventThatCannotReachTheMainWindowIsReported) {
  windows.open_windows = {"focus"};
  windows.delivery_fails = true;
  EXPECT_COMMAND_FAILS(action("seal"), "Could not deliver the action");
  // The emit entry is present although delivery fails: the attempt is logged, and the failure
  // belongs to this last step.
  EXPECT_THAT(windows.log, ElementsAre("run_on_main", "bring main forward", "emit focus-widget:action \"seal\" to main"));
}

}  // namespace
}  // namespace orvel
