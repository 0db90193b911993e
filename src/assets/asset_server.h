// Answers the web view's requests for interface files from the asset table, completing the
// security policy of every HTML response with fresh nonces.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/asset_table.h"
#include "config/content_security_policy.h"

namespace orvel {

struct AssetResponse {
  std::string media_type;
  std::string body;  // decompressed: the web view does not decode a brotli Content-Encoding
  std::vector<std::pair<std::string, std::string>> headers;
  // When set, the body is this entry, decoded chunk by chunk as it is sent (AssetDecoder), so
  // that large scripts do not wait for their whole decoding; `body` is then empty.
  const AssetEntry* streamed = nullptr;
};

inline constexpr std::string_view script_nonce_placeholder = "__ORVEL_SCRIPT_NONCE__";
inline constexpr std::string_view style_nonce_placeholder = "__ORVEL_STYLE_NONCE__";

class AssetServer {
 public:
  using TokenSource = std::function<std::string()>;

  AssetServer(const AssetTable& table, ContentSecurityPolicy policy, TokenSource nonces);

  // Nothing when not even the application document exists or an entry cannot be decompressed.
  std::optional<AssetResponse> serve(std::string_view request_path) const;

 private:
  const AssetEntry* resolve(std::string_view request_path) const;
  AssetResponse complete_document(const AssetEntry& entry, std::string body) const;

  const AssetTable& table_;
  ContentSecurityPolicy policy_;
  TokenSource nonces_;
};

// "%2F" → "/", leaving malformed escapes as they are.
std::string percent_decode(std::string_view text);

}  // namespace orvel
