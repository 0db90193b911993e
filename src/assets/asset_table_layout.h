// Lays out the slots of an asset table for a list of paths (used at build time and by tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/asset_path_hash.h"

namespace orvel {

// At most half the slots are used, which keeps probe sequences short and always ends them.
inline std::vector<std::int32_t> layout_asset_slots(const std::vector<std::string>& paths) {
  std::size_t size = 2;
  while (size < paths.size() * 2) size *= 2;
  std::vector<std::int32_t> slots(size, -1);
  const std::size_t mask = size - 1;
  for (std::size_t index = 0; index < paths.size(); ++index) {
    std::size_t slot = asset_path_hash(paths[index]) & mask;
    while (slots[slot] >= 0) slot = (slot + 1) & mask;
    slots[slot] = static_cast<std::int32_t>(index);
  }
  return slots;
}

}  // namespace orvel
