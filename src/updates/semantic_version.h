// Semantic versions (MAJOR.MINOR.PATCH[-PRERELEASE][+BUILD]) and their precedence.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers; build metadata is dropped

  static std::optional<SemanticVersion> parse(std::string_view text);
};

// Precedence: build metadata is ignored and a prerelease ranks below its release.
std::strong_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b);
bool operator==(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace orvel
