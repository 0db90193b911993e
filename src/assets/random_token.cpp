/*
 * Draws every token afresh from libsodium, which is initialised once, on the first call.
 */
#include "assets/random_token.h"

#include <array>
#include <stdexcept>

#include <sodium.h>

namespace orvel {

std::string random_token() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("the secure random generator is unavailable");
  std::array<unsigned char, 18> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // 18 bytes encode to 24 characters; the terminating zero ends the returned string.
  std::array<char, 32> text{};
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return text.data();
}

}  // namespace orvel
