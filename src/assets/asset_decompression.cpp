#include "assets/asset_decompression.h"

#include <brotli/decode.h>

#include "assets/asset_segments.h"

namespace orvel {

bool decompress_asset_segment(const AssetEntry& entry, std::size_t index, char* out) {
  if (index >= entry.segment_ends.size()) return false;
  const std::size_t start = index == 0 ? 0 : entry.segment_ends[index - 1];
  const std::size_t end = entry.segment_ends[index];
  if (start > end || end > entry.compressed_size) return false;
  const std::size_t length = asset_segment_length(entry.size, index);
  std::size_t decoded_size = length;
  // The table records each original size, so one call into a buffer of that size suffices.
  const BrotliDecoderResult result = BrotliDecoderDecompress(end - start, entry.compressed + start, &decoded_size,
                                                             reinterpret_cast<std::uint8_t*>(out));
  return result == BROTLI_DECODER_RESULT_SUCCESS && decoded_size == length;
}

std::optional<std::string> decompress_asset(const AssetEntry& entry) {
  // Segments beyond the recorded size, or too few for it, mean the entry is corrupt.
  if (entry.segment_ends.size() != asset_segment_count(entry.size)) return std::nullopt;
  std::string bytes(entry.size, '\0');
  for (std::size_t index = 0; index < entry.segment_ends.size(); ++index) {
    if (!decompress_asset_segment(entry, index, bytes.data() + index * asset_segment_size)) return std::nullopt;
  }
  return bytes;
}

}  // namespace orvel
