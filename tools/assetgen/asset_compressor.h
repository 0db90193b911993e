// Brotli compression of one file's bytes for the asset table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::assetgen {

// Best compression: the table is built once per interface build and read on every request.
std::string brotli_compress(std::string_view bytes);

struct CompressedAsset {
  std::string bytes;                        // the segments' brotli streams, back to back
  std::vector<std::uint32_t> segment_ends;  // where each one ends in `bytes`
};

// The file cut into segments of asset_segment_size, each compressed on its own by `compress`.
CompressedAsset compress_segments(std::string_view bytes,
                                  const std::function<std::string(std::string_view)>& compress = brotli_compress);

}  // namespace orvel::assetgen
