/*
 * Checks that the user is asked about media access once and that the answer is reused, with a fake
 * shell that collects the questions and a settings store in memory. Tests fire the pending answer
 * by hand and so control what happens while the question is open. A second MediaAccess on the same
 * settings plays the next launch.
 */
#include <gtest/gtest.h>

#include <map>

#include "main/media_access.h"
#include "support/fake_shell.h"

namespace orvel {
namespace {

// With writable off, a write reports failure and leaves the map as it was, so later reads find
// nothing new.
class MemorySettings final : public platform::SettingsStore {
 public:
  std::optional<std::string> read(const std::string& name) override {
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional(found->second);
  }
  bool write(const std::string& name, const std::string& value) override {
    if (!writable) return false;
    values[name] = value;
    return true;
  }
  std::map<std::string, std::string> values;
  bool writable = true;
};

TEST(MediaAccessTest, AsksOnceAndKeepsTheAnswerForLaterLaunches) {
  // Both answers are tried, because a refusal has to be remembered just like a consent.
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
    shell.pending_answers[0](allowed);
    access.request("main", record);
    // Three answers from one question: the two requests that were waiting, and the third, made
    // after the user had decided.
    EXPECT_EQ(answers, std::vector<bool>(3, allowed));

    MediaAccess next_launch(shell, settings);
    next_launch.request("main", record);
    // The fourth answer comes from the settings, since this object has never asked.
    EXPECT_EQ(answers, std::vector<bool>(4, allowed));
    EXPECT_EQ(shell.questions.size(), 1u);
  }
}

TEST(MediaAccessTest, AsksAgainWhenNothingUsableIsKept) {
  // An unreadable stored value counts the same as none: the question is put again.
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
  settings.writable = false;
  MediaAccess access(shell, settings);
  std::vector<bool> answers;
  access.request("main", [&answers](bool answer) { answers.push_back(answer); });
  shell.pending_answers[0](true);
  access.request("main", [&answers](bool answer) { answers.push_back(answer); });
  EXPECT_EQ(answers, std::vector<bool>({true, true}));
  // The settings hold nothing here, so the second answer can only come from the MediaAccess object
  // itself.
  EXPECT_EQ(shell.questions.size(), 1u);
}

}  // namespace
}  // namespace orvel
