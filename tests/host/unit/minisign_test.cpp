/*
 * Checks the three steps behind trusting a download: reading a minisign public key, verifying a
 * signature over the data, and finding the version in the signed comment. TestSigner makes
 * matching keys and signatures, and its options change a single part of a signature at a time.
 * verify_minisign returns the trusted comment on success, or no comment and an error text.
 */
#include "updates/minisign.h"

#include <gtest/gtest.h>

#include "support/test_signer.h"

namespace orvel {
namespace {

using testing::TestSigner;

// The literal is split because a hex escape takes every hex digit that follows: written in one
// piece, the E of ELF would become part of the escape.
const std::string program =
    "\x7f"
    "ELF new program bytes";

TEST(MinisignPublicKey, ReadsTheEncodedFileTheFileAndTheKeyLine) {
  TestSigner signer;
  const std::string file = "untrusted comment: minisign public key\n" + signer.key_line() + "\n";
  for (const auto& text : {signer.public_key_setting(), file, signer.key_line()}) {
    EXPECT_TRUE(MinisignPublicKey::parse(text).has_value()) << text;
  }
  // The last two are well formed on the surface: a comment line with no key after it, and valid
  // base64 that decodes to too few bytes for a key.
  for (const std::string& broken : {std::string(), std::string("not base64!"), std::string("untrusted comment: x\n"),
                                    testing::to_base64("Ed short")}) {
    EXPECT_FALSE(MinisignPublicKey::parse(broken).has_value()) << broken;
  }
}

TEST(MinisignVerify, AcceptsBothAlgorithmsAndReturnsTheTrustedComment) {
  TestSigner signer;
  auto key = *MinisignPublicKey::parse(signer.public_key_setting());
  // In minisign, ED signs a hash of the data and Ed signs the data itself; both must be accepted.
  for (std::string algorithm : {"ED", "Ed"}) {
    auto check = verify_minisign(key, signer.sign(program, {.algorithm = algorithm}), program);
    ASSERT_TRUE(check.trusted_comment) << algorithm << ": " << check.error;
    EXPECT_EQ(*check.trusted_comment, "timestamp:1700000000\tfile:orvel\tversion:1.0.15");
  }
}

TEST(MinisignVerify, RejectsEverythingThatDoesNotVerify) {
  TestSigner signer, stranger("\x88\xf9\x8cKEY\xa6\x02"), impostor;  // the impostor claims our key id with another key
  auto key = *MinisignPublicKey::parse(signer.public_key_setting());
  struct Case {
    const char* name;
    std::string signature;
    std::string data;
  };
  // Each case departs from a valid signature in one respect. The trusted comment has a signature
  // of its own, so changing it must fail even though the data still matches.
  const Case cases[] = {
      {"other data", signer.sign(program), program + "!"},
      {"other key", stranger.sign(program), program},
      {"same key id, other key", impostor.sign(program), program},
      {"key id changed", signer.sign(program, {.key_id = "\x89\xf9\x8cKEY\xa6\x01"}), program},
      {"trusted comment changed", signer.sign(program, {.signed_comment = "version:1.0.14"}), program},
      {"unknown algorithm", signer.sign(program, {.algorithm = "Xx"}), program},
      {"not base64", "%%%", program},
      {"not a signature file", testing::to_base64("hello\n"), program},
  };
  for (const auto& c : cases) {
    auto check = verify_minisign(key, c.signature, c.data);
    // A failure must show in both fields: no comment that a caller could go on to use, and a text
    // that says why.
    EXPECT_FALSE(check.trusted_comment) << c.name;
    EXPECT_FALSE(check.error.empty()) << c.name;
  }
}

TEST(SignedVersion, FindsTheTabSeparatedVersionField) {
  // The version field may stand first, last or alone, and its value ends at the next tab:
  // "version:1.0.15" followed by a tab and "hashed" gives 1.0.15.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"timestamp:1\tfile:orvel\tversion:1.0.15", "1.0.15"},
      {"version:2.0.0", "2.0.0"},
      {"version:1.0.15\thashed", "1.0.15"},
      {"timestamp:1\tfile:orvel", std::nullopt},
      {"timestamp:1 version:1.0.15", std::nullopt},  // a space does not separate fields
      {"", std::nullopt},
  };
  for (const auto& [comment, version] : cases) EXPECT_EQ(signed_version(comment), version) << comment;
}

}  // namespace
}  // namespace orvel
