// Decoding of one asset entry while it is sent. The first segment is decoded at once on the
// reader's thread, so the response starts without waiting for the whole file; the others are
// decoded in parallel by a few helper threads shared by every response, ahead of the reader,
// which copies out bytes that are already decoded instead of waiting for each chunk's decoding.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "assets/asset_table.h"

namespace orvel {

class AssetDecoder {
 public:
  // `wake` runs on a helper thread, once, when bytes that a `try_read` found missing (or the
  // end, or a fault) have become readable; it must not call back into the decoder.
  explicit AssetDecoder(const AssetEntry& entry, std::function<void()> wake = {});
  ~AssetDecoder();  // helpers still decoding a segment of it finish on their own, unheard
  AssetDecoder(const AssetDecoder&) = delete;
  AssetDecoder& operator=(const AssetDecoder&) = delete;

  enum class Outcome { copied, later, corrupt };
  struct Read {
    Outcome outcome = Outcome::later;
    std::size_t count = 0;  // copied: the bytes written, 0 at the end of the file
  };

  // Copies up to `capacity` decoded bytes not read yet, without waiting for the helpers;
  // `later` when they have not reached them, which arms `wake`.
  Read try_read(char* buffer, std::size_t capacity);

  // The same, waiting for the helpers: the count written (0 at the end of the file), or
  // nothing when the entry's data is corrupt.
  std::optional<std::size_t> read(char* buffer, std::size_t capacity);

 private:
  struct Decoding;  // shared with the helpers' tasks, which may outlive the decoder
  void start();

  std::shared_ptr<Decoding> decoding_;
  bool started_ = false;
  bool helped_ = false;
};

}  // namespace orvel
