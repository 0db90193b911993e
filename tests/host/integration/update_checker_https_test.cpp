// The update checker over real HTTPS (libcurl against a local server trusted through a test
// authority), releases signed with the minisign tool, and a real install over a test executable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/http_transport.h"
#include "platform/program_installer.h"
#include "support/https_update_server.h"
#include "support/service_processes.h"
#include "updates/update_checker.h"

namespace orvel {
namespace {

using ::testing::ElementsAre;

// Both programs are shell scripts, so running the target shows by its output which of the two is
// in place.
const std::string old_program = "#!/bin/sh\necho old program\n";
const std::string new_program = "#!/bin/sh\necho new program 1.0.15\n";

// Members are initialised in the order they are declared, and that order matters here: the target
// needs its directory, the transport needs the server's authority file, and the checker calls
// settings(), which reads both the server and the key. The checker also works on the transport and
// installer by dereferencing them, so it comes last.
class UpdateCheckerOverHttps : public ::testing::Test {
 protected:
  UpdateCheckerSettings settings() {
    UpdateCheckerSettings s{{server.url("/first/api/desktop-updates"), server.url("/second/api/desktop-updates")},
                            key.public_key_setting(),
                            "1.0.14",
                            platform::update_platform_key()};
    // The timeout test depends on this limit running out before its delayed answer arrives.
    s.check_timeout = std::chrono::milliseconds(1500);
    return s;
  }
  // Only the version and the Linux signature vary. The download address stays at orvel-1.0.15
  // whatever version is passed, so tests register their release bytes there.
  std::string manifest(const std::string& version, const std::string& signature) {
    return nlohmann::json{{"version", version},
                          {"notes", "Novidades"},
                          {"pub_date", "2026-12-01T10:00:00Z"},
                          {"platforms",
                           {{"linux-x86_64", {{"url", server.url("/releases/orvel-1.0.15")}, {"signature", signature}}},
                            {"windows-x86_64", {{"url", server.url("/releases/orvel.msi")}, {"signature", "x"}}}}}}
        .dump();
  }
  // Runs after the members exist, so the target path is ready. The file needs its executable bit
  // because tests start it directly to see which program it holds.
  void SetUp() override {
    testing::services::write_text_file(target, old_program);
    ::chmod(target.c_str(), 0755);
  }

  testing::services::HttpsUpdateServer server;
  testing::services::MinisignKey key;
  testing::services::TemporaryDirectory install_directory;
  std::filesystem::path target = install_directory.path() / "orvel";
  std::unique_ptr<platform::HttpTransport> transport =
      platform::create_https_transport({.ca_bundle_path = server.ca_bundle().string()});
  std::unique_ptr<platform::ProgramInstaller> installer = platform::create_program_installer(target.string());
  UpdateChecker checker{*transport, *installer, settings()};
};

TEST_F(UpdateCheckerOverHttps, NoContentEndsTheCheckAtTheFirstEndpoint) {
  server.answer("/first/api/desktop-updates", 204);
  // The second endpoint offers an update on purpose: if the check went on after the 204, both the
  // result and the list of requested paths would show it.
  server.answer("/second/api/desktop-updates", 200, manifest("1.0.15", "x"));
  auto result = checker.check();
  EXPECT_FALSE(result.update);
  EXPECT_FALSE(result.error);
  EXPECT_THAT(server.requested_paths(), ElementsAre("/first/api/desktop-updates"));
}

TEST_F(UpdateCheckerOverHttps, AServerErrorOrATimeoutMovesOnToTheSecondEndpoint) {
  server.answer("/second/api/desktop-updates", 204);
  // The first round fails by status, the second by delay. The delayed answer is a 200 with a newer
  // version, so a check that waited for it would report an update and fail the test.
  for (auto [status, delay] : {std::pair{500, 0.0}, std::pair{200, 4.0}}) {
    server.answer("/first/api/desktop-updates", status, manifest("1.0.15", "x"), delay);
    auto result = checker.check();
    EXPECT_FALSE(result.update) << status;
    EXPECT_FALSE(result.error) << status;
  }
  // Two requests per round: each check starts again at the first endpoint and does not remember
  // that it failed before.
  EXPECT_THAT(server.requested_paths(), ElementsAre("/first/api/desktop-updates", "/second/api/desktop-updates",
                                                    "/first/api/desktop-updates", "/second/api/desktop-updates"));
}

TEST_F(UpdateCheckerOverHttps, MalformedManifestsEverywhereFailTheCheck) {
  // In turn: text that is not JSON, a version that is a number, a manifest without platforms, an
  // array in place of an object, and an empty body.
  for (const std::string body : {"not json", "{\"version\": 1}", "{\"version\": \"1.0.15\"}", "[]", ""}) {
    server.answer("/first/api/desktop-updates", 200, body);
    // Both endpoints send the same body, so moving on to the second cannot rescue the check.
    server.answer("/second/api/desktop-updates", 200, body);
    auto result = checker.check();
    EXPECT_FALSE(result.update) << body;
    EXPECT_TRUE(result.error) << body;
  }
}

TEST_F(UpdateCheckerOverHttps, AServerOutsideTheTrustedAuthoritiesIsNeverBelieved) {
  // A believed 204 would end the check without an error, so the error expected below shows that
  // this answer was not accepted.
  server.answer("/first/api/desktop-updates", 204);
  auto system_trust = platform::create_https_transport();
  UpdateChecker untrusting{*system_trust, *installer, settings()};
  EXPECT_TRUE(untrusting.check().error);
}

TEST_F(UpdateCheckerOverHttps, InstallsAVerifiedReleaseOverTheProgram) {
  // Each round signs with a different value of legacy and first puts the old program back, so the
  // second round cannot pass on what the first one installed.
  for (bool legacy : {false, true}) {
    testing::services::write_text_file(target, old_program);
    server.answer(
        "/first/api/desktop-updates", 200,
        manifest("1.0.15", key.sign(new_program, "timestamp:1765700000\tfile:orvel\tversion:1.0.15", legacy)));
    server.answer("/releases/orvel-1.0.15", 200, new_program);
    auto result = checker.check();
    ASSERT_TRUE(result.update) << result.error.value_or("");
    EXPECT_EQ(result.update->version, "1.0.15");
    auto error = checker.download_and_install(*result.update);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(testing::services::run_program({target.string()}).output, "new program 1.0.15\n") << legacy;
  }
  // Only the program itself is left in its directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(install_directory.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(UpdateCheckerOverHttps, ARejectedReleaseLeavesTheProgramUntouched) {
  testing::services::MinisignKey other_key;
  struct Case {
    const char* name;
    std::string signature;
  };
  // The first two cases name the announced version in the trusted comment, so they have to fail on
  // the signature itself. The last two are signed with the right key over the right bytes, so they
  // have to fail on the version.
  const Case cases[] = {
      {"signed by another key", other_key.sign(new_program, "version:1.0.15")},
      {"signature of other bytes", key.sign(new_program + "\n", "version:1.0.15")},
      {"no version in the trusted comment", key.sign(new_program, "timestamp:1765700000\tfile:orvel")},
      {"another version in the trusted comment", key.sign(new_program, "timestamp:1765700000\tversion:1.0.16")},
  };
  // The download delivers the genuine bytes in every case, which leaves the signature text as the
  // only difference between them.
  server.answer("/releases/orvel-1.0.15", 200, new_program);
  for (const auto& c : cases) {
    server.answer("/first/api/desktop-updates", 200, manifest("1.0.15", c.signature));
    auto result = checker.check();
    // The check still offers the update, because a bad signature is refused only at the download
    // and install step.
    ASSERT_TRUE(result.update) << c.name;
    EXPECT_TRUE(checker.download_and_install(*result.update)) << c.name;
    EXPECT_EQ(testing::services::run_program({target.string()}).output, "old program\n") << c.name;
  }
}

}  // namespace
}  // namespace orvel
