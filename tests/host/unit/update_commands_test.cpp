/*
 * Drives the update commands through check, install and release against an in-memory transport and
 * installer. A check answers with a handle, the rid, which later calls must present. The helpers
 * turn each reply callback into a returned outcome and use the window label "main" unless told
 * otherwise, so a test can also call as another window.
 */
#include "updates/update_commands.h"

#include <gtest/gtest.h>

#include "support/command_probe.h"
#include "support/host_command_fakes.h"
#include "support/test_signer.h"

namespace orvel {
namespace {

using testing::answer_of;

const std::string endpoint = "https://updates.test/api/desktop-updates";

class UpdateCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manifest signs the same bytes that the download address serves. Change "new" in one
    // place and the signature no longer matches the download.
    transport.answers[endpoint] = {200, nlohmann::json{{"version", "1.0.15"},
                                                       {"url", "https://downloads.test/orvel"},
                                                       {"signature", signer.sign("new")}}
                                            .dump()};
    transport.answers["https://downloads.test/orvel"] = {200, "new"};
  }
  CommandOutcome check(const std::string& label = "main") {
    return answer_of([&](CommandReply reply) { commands.check({label}, std::move(reply)); });
  }
  CommandOutcome install(std::uint32_t rid, const std::string& label = "main") {
    return answer_of([&](CommandReply reply) { commands.download_and_install({label}, rid, std::move(reply)); });
  }
  CommandOutcome release(std::uint32_t rid) {
    return answer_of([&](CommandReply reply) { commands.release({"main"}, rid, std::move(reply)); });
  }

  // Declaration order matters: checker is built from the signer's key, the transport and the
  // installer, and commands from checker and pool. Members are destroyed in reverse, so commands
  // goes before what it refers to.
  testing::TestSigner signer;
  testing::FakeHttpTransport transport;
  testing::FakeProgramInstaller installer;
  UpdateChecker checker{transport, installer, {{endpoint}, signer.public_key_setting(), "1.0.14", "linux-x86_64"}};
  TaskPool pool{1};
  UpdateCommands commands{checker, pool};
};

TEST_F(UpdateCommandsTest, ACheckHandsOutAHandleThatInstallsUntilReleased) {
  auto found = check();
  ASSERT_TRUE(found.succeeded()) << found.failure();
  const auto rid = found.value().at("rid").get<std::uint32_t>();
  const nlohmann::json raw = found.value().at("rawJson");
  EXPECT_EQ(raw.at("version"), "1.0.15") << "the handle keeps the manifest as received";
  // The raw manifest is compared with itself here, so only the version expectation above tests its
  // content. Absent date and body must appear as null, not be left out.
  EXPECT_EQ(found.value(), (nlohmann::json{{"rid", rid},
                                           {"version", "1.0.15"},
                                           {"currentVersion", "1.0.14"},
                                           {"date", nullptr},
                                           {"body", nullptr},
                                           {"rawJson", raw}}));
  EXPECT_COMMAND_ANSWERS(install(rid), nullptr);
  EXPECT_EQ(installer.installed, "new");

  EXPECT_COMMAND_ANSWERS(release(rid), nullptr);
  EXPECT_COMMAND_FAILS(install(rid), "Unknown update");
  EXPECT_COMMAND_FAILS(release(rid), "Unknown resource");
  EXPECT_NE(check().value().at("rid").get<std::uint32_t>(), rid);  // handles are never reused
}

TEST_F(UpdateCommandsTest, AnswersNullWithoutAnUpdateAndTheFailureWhenTheCheckFails) {
  transport.answers[endpoint] = {204, ""};
  EXPECT_COMMAND_ANSWERS(check(), nullptr);
  // With no answer registered even for the endpoint, the check must fail rather than answer null
  // as it does for status 204.
  transport.answers.clear();
  EXPECT_FALSE(check().succeeded());
}

TEST_F(UpdateCommandsTest, RefusesTheFocusWindow) {
  EXPECT_COMMAND_FAILS(check("focus"), "Denied");
  // The handle comes from the main window and is valid, so the refusal below can only be due to
  // the label.
  auto rid = check().value().at("rid").get<std::uint32_t>();
  EXPECT_COMMAND_FAILS(install(rid, "focus"), "Denied");
  EXPECT_FALSE(installer.installed);
}

}  // namespace
}  // namespace orvel
