// The JSON an update endpoint answers with when a release exists.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "updates/semantic_version.h"

namespace orvel {

struct ReleaseManifest {
  std::string version;
  SemanticVersion semantic_version;
  nlohmann::json notes;     // text or null
  nlohmann::json pub_date;  // text or null
  std::string url;          // the new executable, always https
  std::string signature;    // base64 of a minisign signature file
  nlohmann::json raw;
};

// Nothing when the body is unusable: not JSON, no semantic `version`, or no https url and signature
// for `platform_key` (taken from `platforms`, else from the top level).
std::optional<ReleaseManifest> parse_release_manifest(std::string_view body, std::string_view platform_key);

}  // namespace orvel
