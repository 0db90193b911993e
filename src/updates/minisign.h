// minisign detached signatures (Ed25519 over the bytes, or over their BLAKE2b-512 hash), verified with libsodium.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel {

struct MinisignPublicKey {
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 32> key{};

  // Accepts the base64 text of a whole public key file (comment line and key line), the file itself,
  // or its key line alone.
  static std::optional<MinisignPublicKey> parse(std::string_view text);
};

struct SignatureCheck {
  std::optional<std::string> trusted_comment;  // set only when everything verified
  std::string error;
};

// `signature_base64` is the base64 text of a whole signature file, as release manifests carry it.
SignatureCheck verify_minisign(const MinisignPublicKey& key, std::string_view signature_base64, std::string_view data);

// The value of the tab-separated "version:" field of a trusted comment, if there is one.
std::optional<std::string> signed_version(std::string_view trusted_comment);

}  // namespace orvel
