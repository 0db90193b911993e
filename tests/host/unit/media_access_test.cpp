#include <gtest/gtest.h>

#include "main/media_access.h"
#include "support/fake_shell.h"

namespace orvel {
namespace {

TEST(MediaAccessTest, AsksOnceAndRemembersTheAnswer) {
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    testing::FakeShell shell;
    MediaAccess access(shell);
    std::vector<bool> answers;
    const auto record = [&answers](bool answer) { answers.push_back(answer); };
    access.request("main", record);
    access.request("main", record);  // arrives while the question is open
    ASSERT_EQ(shell.questions.size(), 1u);
    EXPECT_EQ(shell.questions[0], std::make_pair(std::string("main"), std::string(media_access_question)));
    EXPECT_TRUE(answers.empty());
    shell.pending_answers[0](allowed);
    access.request("main", record);
    EXPECT_EQ(answers, std::vector<bool>(3, allowed));
    EXPECT_EQ(shell.questions.size(), 1u);
  }
}

}  // namespace
}  // namespace orvel
