// The compiled-in asset table: brotli-compressed files keyed by their path in the interface
// build ("/index.html", "/assets/…"), in an open-addressing hash table laid out at build time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace orvel {

struct AssetEntry {
  std::string_view path;
  const unsigned char* compressed;
  std::size_t compressed_size;
  std::size_t size;  // decompressed
  // The file is compressed in independent brotli segments (asset_segments.h), back to back:
  // where each one ends in `compressed`.
  std::span<const std::uint32_t> segment_ends;
};

// The inline-script hash sources ("sha256-…") the interface build computed for one document.
struct DocumentScriptHashes {
  std::string_view document;
  std::span<const std::string_view> hashes;
};

struct AssetTable {
  std::span<const AssetEntry> entries;
  // Power-of-two sized; each slot holds an index into entries or -1; linear probing.
  std::span<const std::int32_t> slots;
  std::span<const DocumentScriptHashes> inline_script_hashes;

  const AssetEntry* find(std::string_view path) const;
  std::span<const std::string_view> script_hashes_for(std::string_view document) const;
};

// Defined by the generated source of whichever asset store library the program links.
const AssetTable& embedded_asset_table();

}  // namespace orvel
