/*
 * Checks how version texts are ordered and which texts are refused.
 */
#include "updates/semantic_version.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Reports a text that does not parse as a test failure, then returns a default version so that the
// comparison can go on without reading an empty optional.
SemanticVersion v(const char* text) {
  auto parsed = SemanticVersion::parse(text);
  EXPECT_TRUE(parsed) << text;
  return parsed.value_or(SemanticVersion{});
}

TEST(SemanticVersion, OrdersByPrecedence) {
  // Numbers compare as numbers, so 1.9.0 comes before 1.10.0 and beta.2 before beta.11. A
  // pre-release comes before its release, a numeric identifier before a word, and a shorter
  // identifier list before its extension.
  const std::pair<const char*, const char*> ascending[] = {
      {"1.0.14", "1.0.15"},
      {"1.0.15", "1.1.0"},
      {"1.9.0", "1.10.0"},
      {"1.0.15-rc.1", "1.0.15"},
      {"1.0.0-alpha", "1.0.0-alpha.1"},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta"},
      {"1.0.0-beta.2", "1.0.0-beta.11"},
      {"1.0.0-rc.1", "1.0.0"},
      {"0.9.9", "1.0.0"},
  };
  for (auto [lower, higher] : ascending) {
    EXPECT_LT(v(lower), v(higher)) << lower << " < " << higher;
    EXPECT_GT(v(higher), v(lower)) << higher << " > " << lower;
  }
  // Build metadata takes no part in the comparison.
  EXPECT_EQ(v("1.0.14"), v("1.0.14+build.7"));
}

TEST(SemanticVersion, RefusesWhatIsNotASemanticVersion) {
  // Refused forms include leading zeros, empty identifiers and a number too large to hold.
  for (const char* text : {"", "1", "1.0", "1.0.14.2", "v1.0.14", "01.0.0", "1.0.0-", "1.0.0-01", "1.0.0+", "1.0.x",
                           "1..0", " 1.0.0", "1.0.0-a..b", "99999999999999999999.0.0"}) {
    EXPECT_FALSE(SemanticVersion::parse(text)) << text;
  }
}

}  // namespace
}  // namespace orvel
