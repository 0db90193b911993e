/*
 * Asks the endpoints in turn for a manifest, and later downloads the chosen release and passes it
 * to the installer. The two steps are separate calls, joined by the manifest that the first
 * returns. The installer is reached only after the signature and the signed version have both been
 * checked.
 */
#include "updates/update_checker.h"

#include <utility>

#include "updates/minisign.h"

namespace orvel {

UpdateChecker::UpdateChecker(platform::HttpTransport& transport, platform::ProgramInstaller& installer,
                             UpdateCheckerSettings settings)
    : transport_(transport), installer_(installer), settings_(std::move(settings)) {}

UpdateCheckResult UpdateChecker::check() {
  auto running = SemanticVersion::parse(settings_.current_version);
  if (!running) return {std::nullopt, "The running version is not a semantic version"};

  for (const auto& endpoint : settings_.endpoints) {
    auto response = transport_.get({endpoint, settings_.check_timeout});
    if (!response) continue;
    // An endpoint that says there is no release ends the search without an error. Transport
    // failures, other statuses outside 200 to 299 and unusable manifests move on to the next one.
    if (response->status == 204) return {};
    if (response->status < 200 || response->status > 299) continue;
    auto manifest = parse_release_manifest(response->body, settings_.platform_key);
    if (!manifest) continue;
    // Only a newer release counts: no downgrades.
    if (manifest->semantic_version > *running) return {std::move(manifest), std::nullopt};
    // The first usable manifest decides, even when it is not newer; later endpoints are not asked.
    return {};
  }
  return {std::nullopt, "No update endpoint answered"};
}

std::optional<std::string> UpdateChecker::download_and_install(const ReleaseManifest& release) {
  auto key = MinisignPublicKey::parse(settings_.public_key);
  if (!key) return "The update public key is unusable";
  auto download = transport_.get({release.url, settings_.download_timeout, settings_.max_download_bytes});
  if (!download) return "The update could not be downloaded";
  if (download->status < 200 || download->status > 299) return "The update could not be downloaded";

  auto checked = verify_minisign(*key, release.signature, download->body);
  if (!checked.trusted_comment) return checked.error;
  auto signed_for = signed_version(*checked.trusted_comment);
  if (!signed_for) return "The signature states no version";
  auto signed_semantic = SemanticVersion::parse(*signed_for);
  // The manifest's version is not itself covered by the signature, so it must match the signed
  // one. A manifest claiming 2.0.0 with a file signed as 1.5.0 stops here.
  if (!signed_semantic || !(*signed_semantic == release.semantic_version)) {
    return "The signature was made for another version";
  }
  return installer_.install(download->body);
}

}  // namespace orvel
