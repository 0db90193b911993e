#include "assets/asset_server.h"

#include "assets/asset_decompression.h"
#include "assets/media_type.h"

namespace orvel {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Replaces every placeholder with its own fresh nonce and returns the nonces used.
std::vector<std::string> fill_nonces(std::string& body, std::string_view placeholder,
                                     const AssetServer::TokenSource& nonces) {
  std::vector<std::string> used;
  for (std::size_t at = body.find(placeholder); at != std::string::npos; at = body.find(placeholder, at)) {
    used.push_back(nonces());
    body.replace(at, placeholder.size(), used.back());
    at += used.back().size();
  }
  return used;
}

// Every other file gets a policy too: opened as a document of its own (a same-origin frame of
// "/build.json" or of a script), it is an inert, sandboxed realm where nothing runs.
std::pair<std::string, std::string> file_policy_header() {
  return {"Content-Security-Policy", std::string(file_content_security_policy)};
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (text[index] == '%' && index + 2 < text.size()) {
      const int high = hex_value(text[index + 1]);
      const int low = hex_value(text[index + 2]);
      if (high >= 0 && low >= 0) {
        decoded += static_cast<char>(high * 16 + low);
        index += 2;
        continue;
      }
    }
    decoded += text[index];
  }
  return decoded;
}

AssetServer::AssetServer(const AssetTable& table, ContentSecurityPolicy policy, TokenSource nonces)
    : table_(table), policy_(std::move(policy)), nonces_(std::move(nonces)) {}

const AssetEntry* AssetServer::resolve(std::string_view request_path) const {
  std::string path = percent_decode(request_path);
  if (path.starts_with('/')) path.erase(0, 1);
  if (path.empty()) path = "index.html";
  // Unknown paths end at the application document, whose hash routing takes over.
  for (const std::string& candidate : {"/" + path, "/" + path + ".html", "/" + path + "/index.html",
                                       std::string("/index.html")}) {
    if (const AssetEntry* entry = table_.find(candidate)) return entry;
  }
  return nullptr;
}

std::optional<AssetResponse> AssetServer::serve(std::string_view request_path) const {
  const AssetEntry* entry = resolve(request_path);
  if (entry == nullptr) return std::nullopt;
  const std::string_view type_by_name = media_type_for(entry->path, {});
  if (!entry->path.ends_with(".html") && type_by_name != "application/octet-stream") {
    return AssetResponse{std::string(type_by_name), {}, {file_policy_header()}, entry};
  }
  std::optional<std::string> body = decompress_asset(*entry);
  if (!body) return std::nullopt;
  if (entry->path.ends_with(".html")) return complete_document(*entry, std::move(*body));
  // Without a known extension the type comes from the content.
  return AssetResponse{std::string(media_type_for(entry->path, *body)), std::move(*body), {file_policy_header()}};
}

AssetResponse AssetServer::complete_document(const AssetEntry& entry, std::string body) const {
  PolicyAdditions additions;
  additions.script_nonces = fill_nonces(body, script_nonce_placeholder, nonces_);
  additions.style_nonces = fill_nonces(body, style_nonce_placeholder, nonces_);
  additions.script_hashes = table_.script_hashes_for(entry.path);
  return AssetResponse{"text/html",
                       std::move(body),
                       {{"Content-Security-Policy", policy_.complete(additions)},
                        // A cached document would bring back nonces that were already used.
                        {"Cache-Control", "no-store"}}};
}

}  // namespace orvel
