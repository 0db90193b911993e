#include "assets/asset_decompression.h"

#include <brotli/decode.h>

namespace orvel {

std::optional<std::string> decompress_asset(const AssetEntry& entry) {
  std::string bytes(entry.size, '\0');
  std::size_t decoded_size = bytes.size();
  // The table records each original size, so one call into a buffer of that size suffices.
  const BrotliDecoderResult result =
      BrotliDecoderDecompress(entry.compressed_size, entry.compressed, &decoded_size,
                              reinterpret_cast<std::uint8_t*>(bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != entry.size) return std::nullopt;
  return bytes;
}

}  // namespace orvel
