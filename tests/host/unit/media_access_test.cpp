/*
 * Plays the user and the settings around MediaAccess: the fake shell collects each question with
 * the callback that answers it, and the in-memory settings hold what outlives a launch. A request
 * is either answered from what is already known or has to wait for a question, which a test
 * settles by calling a pending answer. A second MediaAccess over the same shell and settings acts
 * as the next launch, so what it knows can only have come through the settings.
 */
#include <gtest/gtest.h>

#include "main/media_access.h"
#include "support/fake_shell.h"
#include "support/memory_settings.h"

namespace orvel {
namespace {

using testing::MemorySettings;

TEST(MediaAccessTest, AsksOnceAndKeepsTheAnswerForLaterLaunches) {
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    testing::FakeShell shell;
    MemorySettings settings;
    MediaAccess access(shell, settings);
    std::vector<bool> answers;
    const auto record = [&answers](bool answer) { answers.push_back(answer); };
    access.request("main", record);
    access.request("main", record);  // arrives while the question is open
    ASSERT_EQ(shell.questions.size(), 1u);
    EXPECT_EQ(shell.questions[0], std::make_pair(std::string("main"), std::string(media_access_question)));
    EXPECT_TRUE(answers.empty());
    // One answer settles both waiting requests; with the request made afterwards that makes three
    // entries.
    shell.pending_answers[0](allowed);
    access.request("main", record);
    EXPECT_EQ(answers, std::vector<bool>(3, allowed));

    MediaAccess next_launch(shell, settings);
    next_launch.request("main", record);
    EXPECT_EQ(answers, std::vector<bool>(4, allowed));
    EXPECT_EQ(shell.questions.size(), 1u);
  }
}

TEST(MediaAccessTest, AsksAgainWhenNothingUsableIsKept) {
  // No stored text and a text that is not a usable answer must both lead to a question, so "maybe"
  // must not pass for a yes or a no.
  for (const std::optional<std::string> kept : {std::optional<std::string>(), std::optional<std::string>("maybe")}) {
    testing::FakeShell shell;
    MemorySettings settings;
    if (kept) settings.values[media_access_setting] = *kept;
    MediaAccess access(shell, settings);
    access.request("main", [](bool) {});
    EXPECT_EQ(shell.questions.size(), 1u) << kept.value_or("nothing");
  }
}

TEST(MediaAccessTest, AnAnswerThatCannotBeKeptStillHoldsForThisLaunch) {
  testing::FakeShell shell;
  MemorySettings settings;
  // The write fails here, so the second request can only be answered from memory.
  settings.writable = false;
  MediaAccess access(shell, settings);
  std::vector<bool> answers;
  access.request("main", [&answers](bool answer) { answers.push_back(answer); });
  shell.pending_answers[0](true);
  access.request("main", [&answers](bool answer) { answers.push_back(answer); });
  EXPECT_EQ(answers, std::vector<bool>({true, true}));
  EXPECT_EQ(shell.questions.size(), 1u);
}

TEST(MediaAccessTest, AForgottenAnswerIsAskedForAgainInThisLaunchAndTheNext) {
  testing::FakeShell shell;
  MemorySettings settings;
  MediaAccess access(shell, settings);
  std::vector<bool> answers;
  const auto record = [&answers](bool answer) { answers.push_back(answer); };
  access.request("main", record);
  shell.pending_answers[0](false);
  access.request("main", record);
  ASSERT_EQ(shell.questions.size(), 1u);

  access.forget();
  EXPECT_EQ(settings.values[media_access_setting], "");
  access.request("main", record);
  ASSERT_EQ(shell.questions.size(), 2u);
  shell.pending_answers[1](true);
  // The first false came from the question, the second from the kept answer, and true from the
  // question opened after forget().
  EXPECT_EQ(answers, std::vector<bool>({false, false, true}));

  access.forget();
  MediaAccess next_launch(shell, settings);
  next_launch.request("main", record);
  EXPECT_EQ(shell.questions.size(), 3u);
}

}  // namespace
}  // namespace orvel
