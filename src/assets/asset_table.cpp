/*
 * Finds assets by hashing the path and probing slots in a circle, and a document's script hashes
 * by a plain scan.
 */
#include "assets/asset_table.h"

#include "assets/asset_path_hash.h"

namespace orvel {

const AssetEntry* AssetTable::find(std::string_view path) const {
  if (slots.empty()) return nullptr;
  // Masking equals a modulus only for power-of-two sizes: with 8 slots the mask is 7, and slot 7
  // wraps to 0.
  const std::size_t mask = slots.size() - 1;
  for (std::size_t slot = asset_path_hash(path) & mask;; slot = (slot + 1) & mask) {
    const std::int32_t index = slots[slot];
    if (index < 0) return nullptr;  // the layout always leaves empty slots, so probing ends
    if (entries[static_cast<std::size_t>(index)].path == path) return &entries[static_cast<std::size_t>(index)];
  }
}

std::span<const std::string_view> AssetTable::script_hashes_for(std::string_view document) const {
  for (const DocumentScriptHashes& entry : inline_script_hashes) {
    if (entry.document == document) return entry.hashes;
  }
  return {};
}

}  // namespace orvel
