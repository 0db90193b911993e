// Lengths of a UTF-8 text in the units the vault's limits are stated in.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvel {

// UTF-16 code units of a valid UTF-8 text: characters outside the Basic Multilingual Plane count twice.
std::size_t utf16_length(std::string_view utf8);

}  // namespace orvel
