/*
 * Checks the scheduling of the alert that ends a focus session, using a fake clock, sleeper and
 * notifier so that no real time passes. Scheduling turns a deadline into a fixed delay and leaves
 * a task with the sleeper. Each call from the main window raises a shared generation number, and a
 * task that wakes shows its alert only if no later call has raised it again.
 */
#include "focus/focus_alert_scheduler.h"

#include <gtest/gtest.h>

#include "support/command_probe.h"
#include "support/host_command_fakes.h"

namespace orvel {
namespace {

constexpr std::uint64_t day_ms = 86'400'000;

class FocusAlertSchedulerTest : public ::testing::Test {
 protected:
  CommandOutcome schedule(std::optional<std::uint64_t> deadline, const std::string& label = "main") {
    return scheduler.schedule({label}, deadline);
  }

  // The collaborators are declared before the scheduler because its initialiser uses them.
  FocusAlert alert;
  testing::FakeWallClock clock;
  testing::FakeSleeper sleeper;
  std::shared_ptr<testing::FakeNotifier> notifier = std::make_shared<testing::FakeNotifier>();
  FocusAlertScheduler scheduler{alert, clock, sleeper, notifier, focus_end_notification({"orvel", "orvel", "pro.corvanelle.desktop"})};
};

TEST_F(FocusAlertSchedulerTest, AcceptsDeadlinesUpToOneDayAhead) {
  const std::pair<std::int64_t, bool> cases[] = {
      {-1, false},
      {0, false},
      {1, true},
      {static_cast<std::int64_t>(day_ms), true},
      {static_cast<std::int64_t>(day_ms) + 1, false},
  };
  for (auto [ahead, accepted] : cases) {
    // The loop shares one fixture, so earlier sleeps are removed to let the count below refer to
    // this case alone.
    sleeper.pending.clear();
    auto outcome = schedule(clock.now + ahead);
    if (accepted) {
      EXPECT_COMMAND_ANSWERS(outcome, nullptr) << ahead;
      ASSERT_EQ(sleeper.pending.size(), 1u);
      // The sleeper gets the time left, not the deadline: a deadline 1 ms ahead gives a delay of
      // 1.
      EXPECT_EQ(sleeper.pending[0].delay.count(), ahead);
    } else {
      EXPECT_COMMAND_FAILS(outcome, "Invalid deadline") << ahead;
      EXPECT_TRUE(sleeper.pending.empty());
    }
  }
  EXPECT_COMMAND_FAILS(schedule(0), "Invalid deadline");
}

TEST_F(FocusAlertSchedulerTest, TheAlertCarriesTheFocusTexts) {
  schedule(clock.now + 60'000);
  clock.now += 3 * day_ms;  // a clock change after scheduling moves nothing: the delay was fixed
  sleeper.wake_all();
  ASSERT_EQ(notifier->shown.size(), 1u);
  EXPECT_EQ(notifier->shown[0].sender.app_name, "orvel");
  EXPECT_EQ(notifier->shown[0].title, "Sessão de foco");
  EXPECT_EQ(notifier->shown[0].body, "Seu tempo de foco terminou.");
}

TEST_F(FocusAlertSchedulerTest, OnlyAnAlertNotFollowedByAnotherCallFires) {
  // The later calls run while the first alert still sleeps. Even a call with a null or invalid
  // deadline silences it, although it schedules nothing itself.
  struct Case {
    const char* name;
    std::vector<std::optional<std::uint64_t>> later_calls;
    std::size_t alerts;
  };
  const Case cases[] = {
      {"alone", {}, 1},
      {"then another valid one", {clock.now + 120'000}, 1},
      {"then null", {std::nullopt}, 0},
      {"then an invalid one", {clock.now}, 0},
  };
  for (const auto& c : cases) {
    sleeper.pending.clear();
    notifier->shown.clear();
    schedule(clock.now + 60'000);
    for (auto deadline : c.later_calls) schedule(deadline);
    // Wakes the superseded tasks too; they must notice for themselves that they are outdated.
    sleeper.wake_all();
    EXPECT_EQ(notifier->shown.size(), c.alerts) << c.name;
  }
}

TEST_F(FocusAlertSchedulerTest, EveryMainWindowCallMovesTheGenerationAndNoOtherDoes) {
  schedule(std::nullopt);
  schedule(clock.now);
  schedule(clock.now + 1);
  // Null, expired and valid deadlines count alike, one step each.
  EXPECT_EQ(alert.generation.load(), 3u);

  schedule(clock.now + 1'000);
  EXPECT_COMMAND_FAILS(schedule(std::nullopt, "focus"), "Denied");
  EXPECT_COMMAND_FAILS(schedule(clock.now + 1, "focus"), "Denied");
  EXPECT_EQ(alert.generation.load(), 4u);
  // Runs the task of the last accepted call, which sits behind the one from the earlier valid
  // call.
  sleeper.pending.back().task();
  EXPECT_EQ(notifier->shown.size(), 1u);  // a refused call cancels nothing
}

TEST_F(FocusAlertSchedulerTest, AFailingNotificationServerIsIgnored) {
  notifier->available = false;
  EXPECT_COMMAND_ANSWERS(schedule(clock.now + 10), nullptr);
  sleeper.wake_all();
  // The fake records the attempt even while unavailable, so one entry shows that the alert was
  // tried and its failure went no further.
  EXPECT_EQ(notifier->shown.size(), 1u);
}

}  // namespace
}  // namespace orvel
