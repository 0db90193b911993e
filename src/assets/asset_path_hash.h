// The hash that places asset paths in the table; the generator lays the table out with it at
// build time and the lookup probes with it at run time, so both must use this one definition.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvel {

constexpr std::uint64_t asset_path_hash(std::string_view path) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : path) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace orvel
