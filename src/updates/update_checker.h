// Finds a newer signed release on the update endpoints and installs it after verifying it.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_transport.h"
#include "platform/program_installer.h"
#include "updates/release_manifest.h"

namespace orvel {

struct UpdateCheckerSettings {
  std::vector<std::string> endpoints;  // asked in order
  std::string public_key;              // minisign public key, see MinisignPublicKey::parse
  std::string current_version;
  std::string platform_key;  // this platform's entry in a manifest's `platforms` (the platform layer names it)
  std::chrono::milliseconds check_timeout{15000};
  std::chrono::milliseconds download_timeout{std::chrono::minutes(10)};
  std::size_t max_download_bytes = std::size_t{512} << 20;
};

struct UpdateCheckResult {
  std::optional<ReleaseManifest> update;  // a release newer than the running one
  std::optional<std::string> error;       // set when the check failed
};

class UpdateChecker {
 public:
  UpdateChecker(platform::HttpTransport& transport, platform::ProgramInstaller& installer,
                UpdateCheckerSettings settings);

  UpdateCheckResult check();
  // The error text on failure; nothing is installed unless the download verified.
  std::optional<std::string> download_and_install(const ReleaseManifest& release);

  const std::string& current_version() const { return settings_.current_version; }

 private:
  platform::HttpTransport& transport_;
  platform::ProgramInstaller& installer_;
  UpdateCheckerSettings settings_;
};

}  // namespace orvel
