// Unpredictable tokens: the nonces of each HTML response and the bridge's launch secret.
#pragma once

#include <string>

namespace orvel {

// 144 random bits from the system's secure generator, base64 (URL alphabet, no padding),
// which is valid both as a CSP nonce and inside a script's string literal.
std::string random_token();

}  // namespace orvel
