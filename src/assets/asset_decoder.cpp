#include "assets/asset_decoder.h"

#include <stdexcept>

#include <brotli/decode.h>

namespace orvel {

AssetDecoder::AssetDecoder(const AssetEntry& entry)
    : state_(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr)),
      next_in_(entry.compressed),
      available_in_(entry.compressed_size) {
  if (state_ == nullptr) throw std::bad_alloc();
}

AssetDecoder::~AssetDecoder() { BrotliDecoderDestroyInstance(state_); }

std::optional<std::size_t> AssetDecoder::read(char* buffer, std::size_t capacity) {
  if (finished_ || capacity == 0) return 0;
  auto* next_out = reinterpret_cast<std::uint8_t*>(buffer);
  std::size_t available_out = capacity;
  // One call fills the buffer or reaches the end; the entry holds all the input there is.
  const BrotliDecoderResult result =
      BrotliDecoderDecompressStream(state_, &available_in_, &next_in_, &available_out, &next_out, nullptr);
  if (result == BROTLI_DECODER_RESULT_SUCCESS) {
    finished_ = true;
  } else if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    return std::nullopt;  // corrupt, or truncated
  }
  return capacity - available_out;
}

}  // namespace orvel
