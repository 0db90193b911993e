// Each asset is compressed in independent segments of this many decoded bytes (the last one
// shorter), so that the segments of a large file decode in parallel while it is sent.
#pragma once

#include <algorithm>
#include <cstddef>

namespace orvel {

inline constexpr std::size_t asset_segment_size = 64 * 1024;

// How many segments a file of `size` bytes has: an empty file has one, empty.
inline std::size_t asset_segment_count(std::size_t size) {
  return std::max<std::size_t>(1, (size + asset_segment_size - 1) / asset_segment_size);
}

// The decoded length of segment `index` of a file of `size` bytes.
inline std::size_t asset_segment_length(std::size_t size, std::size_t index) {
  const std::size_t start = index * asset_segment_size;
  return start >= size ? 0 : std::min(asset_segment_size, size - start);
}

}  // namespace orvel
