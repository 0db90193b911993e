/*
 * Turns an endpoint's response body into a manifest whose required fields are present and of the
 * right type. The version comes from the top level, while the url and signature come together from
 * one source object. Problems with required fields yield nothing; missing notes or dates become
 * null.
 */
#include "updates/release_manifest.h"

namespace orvel {
namespace {

// The pointer refers into the object, so it is valid only while that object is neither changed nor
// moved from.
const nlohmann::json* text_field(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && found->is_string() ? &*found : nullptr;
}

nlohmann::json optional_text(const nlohmann::json& object, const char* name) {
  const auto* field = text_field(object, name);
  return field ? *field : nlohmann::json();
}

}  // namespace

std::optional<ReleaseManifest> parse_release_manifest(std::string_view body, std::string_view platform_key) {
  // With exceptions turned off, malformed input gives a discarded value, which the object test
  // then rejects.
  auto json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_object()) return std::nullopt;

  const auto* version = text_field(json, "version");
  if (!version) return std::nullopt;
  auto semantic_version = SemanticVersion::parse(version->get<std::string>());
  if (!semantic_version) return std::nullopt;

  const nlohmann::json* source = &json;
  if (auto platforms = json.find("platforms"); platforms != json.end() && platforms->is_object()) {
    if (auto entry = platforms->find(std::string(platform_key)); entry != platforms->end() && entry->is_object()) {
      // Once a platform entry is chosen there is no falling back per field: an entry without a url
      // fails even if the top level has one.
      source = &*entry;
    }
  }
  const auto* url = text_field(*source, "url");
  const auto* signature = text_field(*source, "signature");
  // Executables are only ever fetched over verified TLS.
  if (!url || !signature || !url->get<std::string>().starts_with("https://")) return std::nullopt;

  // Braced initialisers run from left to right, so the document must be moved last; the pointers
  // used before it refer into it.
  return ReleaseManifest{version->get<std::string>(),
                         *semantic_version,
                         optional_text(json, "notes"),
                         optional_text(json, "pub_date"),
                         url->get<std::string>(),
                         signature->get<std::string>(),
                         std::move(json)};
}

}  // namespace orvel
