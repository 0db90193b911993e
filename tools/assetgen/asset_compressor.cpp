/*
 * Compresses a file segment by segment into one run of bytes and notes where each segment ends, so
 * that a single segment can be decompressed without the others.
 */
#include "assetgen/asset_compressor.h"

#include <stdexcept>

#include <brotli/encode.h>

#include "assets/asset_segments.h"

namespace orvel::assetgen {

std::string brotli_compress(std::string_view bytes) {
  std::string output(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
  if (output.empty()) output.resize(bytes.size() + 1024);  // the bound is 0 only on overflow
  // Goes in as the room available and comes back as the number of bytes written, to which the
  // output is then cut.
  std::size_t output_size = output.size();
  const bool done = BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                                          reinterpret_cast<const std::uint8_t*>(bytes.data()), &output_size,
                                          reinterpret_cast<std::uint8_t*>(output.data()));
  if (!done) throw std::runtime_error("brotli compression failed");
  output.resize(output_size);
  return output;
}

CompressedAsset compress_segments(std::string_view bytes, const std::function<std::string(std::string_view)>& compress) {
  CompressedAsset asset;
  std::size_t at = 0;
  do {  // an empty file still has one (empty) segment
    asset.bytes += compress(bytes.substr(at, asset_segment_size));
    // Ends are running totals: streams of 10 and 7 bytes give 10 and 17, and each segment starts
    // where the previous one ended.
    asset.segment_ends.push_back(static_cast<std::uint32_t>(asset.bytes.size()));
    at += asset_segment_size;
  } while (at < bytes.size());
  return asset;
}

}  // namespace orvel::assetgen
