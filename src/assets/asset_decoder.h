// Incremental decoding of one asset entry, so a response can start before the whole file is
// decoded and the web view works on the first chunks while the next ones decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "assets/asset_table.h"

struct BrotliDecoderStateStruct;

namespace orvel {

class AssetDecoder {
 public:
  explicit AssetDecoder(const AssetEntry& entry);
  ~AssetDecoder();
  AssetDecoder(const AssetDecoder&) = delete;
  AssetDecoder& operator=(const AssetDecoder&) = delete;

  // Decodes up to `capacity` further bytes into `buffer`: the count written, 0 at the end of
  // the file, nothing when the entry's data is corrupt.
  std::optional<std::size_t> read(char* buffer, std::size_t capacity);

 private:
  BrotliDecoderStateStruct* state_;
  const std::uint8_t* next_in_;
  std::size_t available_in_;
  bool finished_ = false;
};

}  // namespace orvel
