// Decompression of one asset table entry ("asset get").
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "assets/asset_table.h"

namespace orvel {

// The entry's original bytes, or nothing when its data is corrupt.
std::optional<std::string> decompress_asset(const AssetEntry& entry);

// Decodes segment `index` of the entry into `out`, which has room for its decoded length;
// false when its data is corrupt.
bool decompress_asset_segment(const AssetEntry& entry, std::size_t index, char* out);

}  // namespace orvel
