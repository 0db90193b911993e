/*
 * Follows an update from the first question to the installed program. The checker asks its
 * endpoints in order, reports an update when a usable manifest names a newer version than the
 * running one, and on request downloads the program, verifies it and passes it to the installer.
 * The fake transport answers from a table keyed by address, where a missing entry plays an
 * unreachable server. The fixture's signer supplies the checker's public key, so only its
 * signatures can verify. The last test calls the manifest parser directly.
 */
#include "updates/update_checker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/host_command_fakes.h"
#include "support/test_signer.h"

namespace orvel {
namespace {

using ::testing::ElementsAre;

const std::string first = "https://updates.test/api/desktop-updates";
const std::string second = "https://mirror.test/api/desktop-updates";
const std::string download = "https://downloads.test/orvel-1.0.15";
const std::string new_program = "new program";

// The body may be left out for answers where only the status counts, such as 204.
platform::HttpResponse answer(long status, std::string body = {}) { return {status, std::move(body)}; }

class UpdateCheckerTest : public ::testing::Test {
 protected:
  // Tests that only call check() can keep the default signature, because check() reports an update
  // without verifying it.
  std::string manifest(const std::string& version, const std::string& signature = "c2ln") {
    return nlohmann::json{{"version", version},
                          {"notes", "Correções"},
                          {"pub_date", "2026-12-01T10:00:00Z"},
                          {"platforms", {{"linux-x86_64", {{"url", download}, {"signature", signature}}}}}}
        .dump();
  }

  testing::TestSigner signer;
  testing::FakeHttpTransport transport;
  testing::FakeProgramInstaller installer;
  // Declared last because it is built from the three members above. The running version is 1.0.14,
  // and linux-x86_64 selects the platform entry that manifest() writes.
  UpdateChecker checker{transport, installer, {{first, second}, signer.public_key_setting(), "1.0.14", "linux-x86_64"}};
};

TEST_F(UpdateCheckerTest, AsksTheEndpointsInOrderUntilOneAnswers) {
  struct Case {
    const char* name;
    // No value means that the endpoint gets no entry in the transport and so cannot be reached.
    std::optional<platform::HttpResponse> first_answer;
    std::optional<platform::HttpResponse> second_answer;
    // The addresses in the order they were asked; a missing second address shows that the checker
    // stopped early.
    std::vector<std::string> asked;
    // With both flags false, the check worked and found nothing new.
    bool update;
    bool fails;
  };
  // A 204 settles the matter: the second endpoint is not asked even though it holds a manifest.
  // Other statuses without a manifest, an unreachable server and an unusable body all lead on to
  // the next endpoint. An error results only when no endpoint gave a usable answer, so 500
  // followed by 204 is not a failure.
  const Case cases[] = {
      {"204 stops", answer(204), answer(200, manifest("1.0.15")), {first}, false, false},
      {"500 then 204", answer(500), answer(204), {first, second}, false, false},
      {"unreachable then manifest", std::nullopt, answer(200, manifest("1.0.15")), {first, second}, true, false},
      {"404 then manifest", answer(404), answer(200, manifest("1.0.15")), {first, second}, true, false},
      {"redirect status then 204", answer(302), answer(204), {first, second}, false, false},
      {"unusable body then manifest",
       answer(200, "<html>"),
       answer(200, manifest("1.0.15")),
       {first, second},
       true,
       false},
      {"manifest at once", answer(200, manifest("1.0.15")), answer(204), {first}, true, false},
      {"nobody answers", answer(503), std::nullopt, {first, second}, false, true},
      {"nothing usable", answer(200, "{}"), answer(201, "[]"), {first, second}, false, true},
  };
  for (const auto& c : cases) {
    // Answers and requests from the case before would otherwise reach a missing endpoint or
    // lengthen the list of asked addresses.
    transport.answers.clear();
    transport.requests.clear();
    if (c.first_answer) transport.answers[first] = *c.first_answer;
    if (c.second_answer) transport.answers[second] = *c.second_answer;
    auto result = checker.check();
    EXPECT_EQ(transport.asked(), c.asked) << c.name;
    EXPECT_EQ(result.update.has_value(), c.update) << c.name;
    EXPECT_EQ(result.error.has_value(), c.fails) << c.name;
  }
  // The list was cleared in each round, so this is the first request of the last case; it may take
  // at most 15 seconds.
  EXPECT_EQ(transport.requests.front().timeout, std::chrono::milliseconds(15000));
}

TEST_F(UpdateCheckerTest, OnlyANewerVersionIsAnUpdate) {
  // All are compared with the running 1.0.14. Its own pre-release 1.0.14-rc.1 is older, while
  // 2.0.0-beta counts as newer although it is a pre-release.
  const std::pair<const char*, bool> cases[] = {
      {"1.0.14", false}, {"1.0.13", false}, {"0.9.99", false},    {"1.0.14-rc.1", false},
      {"1.0.15", true},  {"1.1.0", true},   {"2.0.0-beta", true},
  };
  for (auto [version, newer] : cases) {
    transport.answers[first] = answer(200, manifest(version));
    EXPECT_EQ(checker.check().update.has_value(), newer) << version;
  }
}

TEST_F(UpdateCheckerTest, InstallsOnlyAVerifiedDownloadSignedForTheAnnouncedVersion) {
  using Options = testing::TestSigner::Options;
  testing::TestSigner stranger("KEYID-77");
  struct Case {
    const char* name;
    std::string signature;
    std::optional<platform::HttpResponse> download_answer;
    bool installs;
  };
  // An install needs a 200 answer, a signature by the configured key and a signed version equal to
  // the announced 1.0.15. A valid signature for 1.0.16 is therefore refused, so a manifest cannot
  // pass off one signed release as another. A version after a space is not a field and counts as
  // missing.
  const Case cases[] = {
      {"prehashed", signer.sign(new_program), answer(200, new_program), true},
      {"legacy", signer.sign(new_program, Options{.algorithm = "Ed"}), answer(200, new_program), true},
      {"version among other fields", signer.sign(new_program, Options{.trusted_comment = "version:1.0.15\tfile:x"}),
       answer(200, new_program), true},
      {"no version field", signer.sign(new_program, Options{.trusted_comment = "timestamp:1\tfile:orvel"}),
       answer(200, new_program), false},
      {"another version", signer.sign(new_program, Options{.trusted_comment = "timestamp:1\tversion:1.0.16"}),
       answer(200, new_program), false},
      {"version not separated", signer.sign(new_program, Options{.trusted_comment = "file:x version:1.0.15"}),
       answer(200, new_program), false},
      {"another key", stranger.sign(new_program), answer(200, new_program), false},
      {"tampered download", signer.sign(new_program), answer(200, new_program + "x"), false},
      {"download refused", signer.sign(new_program), answer(404, "missing"), false},
      {"download failed", signer.sign(new_program), std::nullopt, false},
  };
  for (const auto& c : cases) {
    // A program left from an earlier case would make a refused one look installed.
    installer.installed.reset();
    transport.answers.clear();
    transport.answers[first] = answer(200, manifest("1.0.15", c.signature));
    if (c.download_answer) transport.answers[download] = *c.download_answer;
    auto update = checker.check().update;
    // The update is found in every case, even with a bad signature, since verification waits for
    // download_and_install.
    ASSERT_TRUE(update) << c.name;
    auto error = checker.download_and_install(*update);
    // The returned optional holds the error text, so an empty one means success.
    EXPECT_EQ(!error, c.installs) << c.name << ": " << error.value_or("");
    EXPECT_EQ(installer.installed.has_value(), c.installs) << c.name;
  }
}

TEST_F(UpdateCheckerTest, AnInstallerFailureIsTheInstallsFailure) {
  installer.fails = true;
  transport.answers[first] = answer(200, manifest("1.0.15", signer.sign(new_program)));
  transport.answers[download] = answer(200, new_program);
  // The download and its signature are valid here, so this text can only come from the installer.
  EXPECT_EQ(checker.download_and_install(*checker.check().update), "disk full");
}

TEST(ReleaseManifest, TakesThePlatformEntryOrTheTopLevel) {
  const nlohmann::json platform_entry = {{"url", "https://a.test/linux"}, {"signature", "s1"}};
  struct Case {
    const char* name;
    nlohmann::json body;
    // The address tells which entry was chosen, as the platform entry and the top level use
    // different ones; no value means the manifest is refused.
    std::optional<std::string> url;
  };
  // A matching platform entry wins over the top level, and the top level serves when the entry is
  // absent. Either way the manifest needs a semantic version given as text, an https address and a
  // signature; v1.0.15, the number 15 and plain http each make it unusable.
  const Case cases[] = {
      {"platform entry",
       {{"version", "1.0.15"}, {"platforms", {{"linux-x86_64", platform_entry}}}},
       "https://a.test/linux"},
      {"platform entry wins",
       {{"version", "1.0.15"},
        {"url", "https://b.test/top"},
        {"signature", "s2"},
        {"platforms", {{"linux-x86_64", platform_entry}}}},
       "https://a.test/linux"},
      {"top level", {{"version", "1.0.15"}, {"url", "https://b.test/top"}, {"signature", "s2"}}, "https://b.test/top"},
      {"other platforms only, top level",
       {{"version", "1.0.15"},
        {"url", "https://b.test/top"},
        {"signature", "s2"},
        {"platforms", {{"windows-x86_64", platform_entry}}}},
       "https://b.test/top"},
      {"other platforms only",
       {{"version", "1.0.15"}, {"platforms", {{"windows-x86_64", platform_entry}}}},
       std::nullopt},
      {"plain http", {{"version", "1.0.15"}, {"url", "http://b.test/top"}, {"signature", "s2"}}, std::nullopt},
      {"no signature", {{"version", "1.0.15"}, {"url", "https://b.test/top"}}, std::nullopt},
      {"no version", {{"url", "https://b.test/top"}, {"signature", "s2"}}, std::nullopt},
      {"version not semantic",
       {{"version", "v1.0.15"}, {"url", "https://b.test/top"}, {"signature", "s2"}},
       std::nullopt},
      {"version a number", {{"version", 15}, {"url", "https://b.test/top"}, {"signature", "s2"}}, std::nullopt},
      {"an array", nlohmann::json::array(), std::nullopt},
  };
  for (const auto& c : cases) {
    auto manifest = parse_release_manifest(c.body.dump(), "linux-x86_64");
    EXPECT_EQ(manifest ? std::optional(manifest->url) : std::nullopt, c.url) << c.name;
  }
  // Passed as raw text because dump() can only produce complete JSON. The parser has to return
  // nothing here and not let a parse error escape.
  EXPECT_FALSE(parse_release_manifest("{\"version\": \"1.0.15\"", "linux-x86_64")) << "truncated JSON";
}

}  // namespace
}  // namespace orvel
