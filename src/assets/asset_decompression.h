// Decompression of one asset table entry ("asset get").
#pragma once

#include <optional>
#include <string>

#include "assets/asset_table.h"

namespace orvel {

// The entry's original bytes, or nothing when its data is corrupt.
std::optional<std::string> decompress_asset(const AssetEntry& entry);

}  // namespace orvel
