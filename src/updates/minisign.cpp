/*
 * Verifies detached signatures in three steps: base64 text is decoded, split into lines, then cut
 * into fixed-width binary fields. The verifier checks the signature over the data first and the
 * one over the trusted comment second, and hands the comment out only after both hold. That order
 * lets a caller read the signed version from the comment once the verifier has returned it.
 */
#include "updates/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvel {
namespace {

constexpr std::string_view untrusted_prefix = "untrusted comment:";
constexpr std::string_view trusted_prefix = "trusted comment: ";

// The output buffer is as long as the input, which is always enough because base64 turns four
// characters into three bytes. Given an end pointer, libsodium stops quietly at the first foreign
// character, so the text counts as decoded only if that pointer reached its end.
std::optional<std::string> decode_base64(std::string_view text) {
  std::string bytes(text.size(), '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        " \t\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

// The views point into the given text, which must outlive them. A final newline adds no empty
// line: "a\nb\n" gives two lines, while "a\n\nb" gives three.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The 42 bytes are 2 of algorithm tag, 8 of key id and 32 of Ed25519 key, hence the copies from
// offsets 2 and 10.
std::optional<MinisignPublicKey> parse_key_line(std::string_view line) {
  auto bytes = decode_base64(line);
  if (!bytes || bytes->size() != 42 || bytes->compare(0, 2, "Ed") != 0) return std::nullopt;
  MinisignPublicKey key;
  std::copy_n(bytes->begin() + 2, 8, key.key_id.begin());
  std::copy_n(bytes->begin() + 10, 32, key.key.begin());
  return key;
}

bool ed25519_valid(const unsigned char* signature, std::string_view message, const MinisignPublicKey& key) {
  return crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                     key.key.data()) == 0;
}

}  // namespace

std::optional<MinisignPublicKey> MinisignPublicKey::parse(std::string_view text) {
  if (sodium_init() < 0) return std::nullopt;
  std::string file(text);
  // A key file passed as it is contains a colon, which is not base64, so decoding fails and the
  // text is used unchanged. A lone key line does decode, but not to the comment prefix, so it
  // stays as it was too.
  if (auto decoded = decode_base64(text); decoded && decoded->starts_with(untrusted_prefix)) file = *decoded;
  auto lines = lines_of(file);
  if (lines.size() == 2 && lines[0].starts_with(untrusted_prefix)) return parse_key_line(lines[1]);
  if (lines.size() == 1) return parse_key_line(lines[0]);
  return std::nullopt;
}

SignatureCheck verify_minisign(const MinisignPublicKey& key, std::string_view signature_base64, std::string_view data) {
  // sodium_init may be called repeatedly; it returns 1 when already initialised, so only a
  // negative result is a failure.
  if (sodium_init() < 0) return {std::nullopt, "Cryptography unavailable"};
  auto file = decode_base64(signature_base64);
  if (!file) return {std::nullopt, "Signature is not base64"};
  auto lines = lines_of(*file);
  if (lines.size() < 4 || !lines[0].starts_with(untrusted_prefix) || !lines[2].starts_with(trusted_prefix)) {
    return {std::nullopt, "Malformed signature"};
  }
  auto signature = decode_base64(lines[1]);
  auto global_signature = decode_base64(lines[3]);
  // 74 bytes are 2 of algorithm, 8 of key id and 64 of signature. The global signature is the bare
  // 64 bytes. The fixed offsets below rely on these sizes.
  if (!signature || signature->size() != 74 || !global_signature || global_signature->size() != crypto_sign_BYTES) {
    return {std::nullopt, "Malformed signature"};
  }
  const std::string_view algorithm = std::string_view(*signature).substr(0, 2);
  if (std::memcmp(key.key_id.data(), signature->data() + 2, key.key_id.size()) != 0) {
    return {std::nullopt, "Signature made with another key"};
  }
  const auto* signature_bytes = reinterpret_cast<const unsigned char*>(signature->data() + 10);

  bool valid = false;
  if (algorithm == "Ed") {
    valid = ed25519_valid(signature_bytes, data, key);
  } else if (algorithm == "ED") {
    // "ED" signs the 64-byte BLAKE2b hash of the data instead of the data itself, so the hash
    // becomes the message to verify.
    unsigned char hash[crypto_generichash_BYTES_MAX];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
    valid = ed25519_valid(signature_bytes, std::string_view(reinterpret_cast<const char*>(hash), sizeof hash), key);
  } else {
    return {std::nullopt, "Unsupported signature algorithm"};
  }
  if (!valid) return {std::nullopt, "Signature does not match the download"};

  // The global signature binds the trusted comment to this signature.
  std::string trusted_comment(lines[2].substr(trusted_prefix.size()));
  // The signed message is the 64 raw signature bytes followed by the comment without its prefix.
  std::string signed_part = signature->substr(10) + trusted_comment;
  if (!ed25519_valid(reinterpret_cast<const unsigned char*>(global_signature->data()), signed_part, key)) {
    return {std::nullopt, "Trusted comment signature is invalid"};
  }
  return {std::move(trusted_comment), {}};
}

std::optional<std::string> signed_version(std::string_view trusted_comment) {
  constexpr std::string_view field = "version:";
  // For "timestamp:5\tversion:1.2.0" the first field does not match, the text up to and including
  // the tab is dropped, and "1.2.0" is returned. The first matching field wins.
  for (std::string_view rest = trusted_comment;;) {
    std::size_t end = rest.find('\t');
    if (std::string_view current = rest.substr(0, end); current.starts_with(field)) {
      return std::string(current.substr(field.size()));
    }
    if (end == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(end + 1);
  }
}

}  // namespace orvel
