// Makes minisign keys and signature files with libsodium, so unit tests can sign what they like
// (including deliberately broken signatures) without the minisign tool.
#pragma once

#include <sodium.h>

#include <array>
#include <stdexcept>
#include <string>

namespace orvel::testing {

inline std::string to_base64(const std::string& bytes) {
  std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating NUL
  return text;
}

class TestSigner {
 public:
  // Key ids are arbitrary bytes; the default has high bits set, as real ones do.
  explicit TestSigner(std::string key_id = "\x88\xf9\x8cKEY\xa6\x01") : key_id_(std::move(key_id)) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium unavailable");
    crypto_sign_keypair(public_key_.data(), secret_key_.data());
  }

  // The public key file, base64 encoded as the built-in setting carries it.
  std::string public_key_setting() const {
    return to_base64("untrusted comment: minisign public key\n" + key_line() + "\n");
  }
  std::string key_line() const {
    return to_base64("Ed" + key_id_ + std::string(reinterpret_cast<const char*>(public_key_.data()), 32));
  }

  struct Options {
    std::string algorithm = "ED";  // "ED" signs the BLAKE2b-512 hash, "Ed" the bytes themselves
    std::string trusted_comment = "timestamp:1700000000\tfile:orvel\tversion:1.0.15";
    std::string signed_comment;  // what the global signature covers; the trusted comment when empty
    std::string key_id;          // the key id written into the signature; ours when empty
  };

  // The base64 text of a whole signature file, as a release manifest carries it.
  std::string sign(const std::string& data, const Options& options) const {
    std::string message = data;
    if (options.algorithm == "ED") {
      unsigned char hash[crypto_generichash_BYTES_MAX];
      crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr,
                         0);
      message.assign(reinterpret_cast<const char*>(hash), sizeof hash);
    }
    const std::string signature = detached(message);
    const std::string global =
        detached(signature + (options.signed_comment.empty() ? options.trusted_comment : options.signed_comment));
    const std::string file =
        "untrusted comment: signature from test key\n" +
        to_base64(options.algorithm + (options.key_id.empty() ? key_id_ : options.key_id) + signature) +
        "\ntrusted comment: " + options.trusted_comment + "\n" + to_base64(global) + "\n";
    return to_base64(file);
  }
  std::string sign(const std::string& data) const { return sign(data, Options{}); }

 private:
  std::string detached(const std::string& message) const {
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         secret_key_.data());
    return std::string(reinterpret_cast<const char*>(signature), sizeof signature);
  }

  std::string key_id_;
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_key_{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key_{};
};

}  // namespace orvel::testing
