#include "assets/asset_decoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "assets/asset_decompression.h"
#include "assets/asset_segments.h"
#include "runtime/task_pool.h"

namespace orvel {
namespace {

// Enough to keep ahead of the web view on the largest script without crowding the machine.
std::size_t helper_count() {
  return std::min<std::size_t>(4, std::max(2u, std::thread::hardware_concurrency()) - 1);
}

// Started once, on the first file of more than one segment; nothing when no thread can start.
TaskPool* helper_pool() {
  static TaskPool* const pool = []() -> TaskPool* {
    try {
      static TaskPool helpers(helper_count());
      return &helpers;
    } catch (const std::system_error&) {
      return nullptr;
    }
  }();
  return pool;
}

}  // namespace

struct AssetDecoder::Decoding {
  enum class Segment : std::uint8_t { pending, done, corrupt };

  Decoding(const AssetEntry& entry, std::function<void()> wake)
      : entry(entry),
        wake(std::move(wake)),
        segment_count(asset_segment_count(entry.size)),
        decoded(std::make_unique_for_overwrite<char[]>(entry.size)),
        segments(segment_count, Segment::pending),
        // A table whose segments do not match the recorded size is corrupt as a whole.
        corrupt(entry.segment_ends.size() != segment_count) {}

  void decode(std::size_t index) {
    const bool ok = decompress_asset_segment(entry, index, decoded.get() + index * asset_segment_size);
    bool wake_reader = false;
    {
      std::lock_guard lock(mutex);
      segments[index] = ok ? Segment::done : Segment::corrupt;
      const std::size_t before = readable;
      while (ready_segments < segment_count && segments[ready_segments] == Segment::done) {
        readable += asset_segment_length(entry.size, ready_segments++);
      }
      const bool ended = ready_segments == segment_count || segments[ready_segments] == Segment::corrupt;
      if (ended && ready_segments < segment_count) corrupt = true;
      if (readable != before || ended) wake_reader = std::exchange(wake_armed, false);
    }
    progressed.notify_all();
    if (wake_reader && wake) wake();
  }

  // Claims the next segment nobody decodes yet and decodes it; false when none is left.
  bool decode_next() {
    const std::size_t index = next_segment.fetch_add(1);
    if (index >= segment_count) return false;
    decode(index);
    return true;
  }

  void help() {
    while (!stopping && decode_next()) {
    }
  }

  Read copy_locked(char* buffer, std::size_t capacity) {
    if (capacity == 0) return {Outcome::copied, 0};
    if (consumed < readable) {
      const std::size_t count = std::min(capacity, readable - consumed);
      std::memcpy(buffer, decoded.get() + consumed, count);
      consumed += count;
      return {Outcome::copied, count};
    }
    if (corrupt) return {Outcome::corrupt};
    if (ready_segments == segment_count) return {Outcome::copied, 0};
    return {Outcome::later};
  }

  const AssetEntry& entry;
  const std::function<void()> wake;
  const std::size_t segment_count;
  const std::unique_ptr<char[]> decoded;
  std::atomic<std::size_t> next_segment{0};
  std::atomic<bool> stopping{false};

  std::mutex mutex;
  std::condition_variable progressed;
  std::vector<Segment> segments;
  std::size_t ready_segments = 0;  // the decoded prefix, in segments and in bytes
  std::size_t readable = 0;
  std::size_t consumed = 0;
  bool corrupt;
  bool wake_armed = false;
};

AssetDecoder::AssetDecoder(const AssetEntry& entry, std::function<void()> wake)
    : decoding_(std::make_shared<Decoding>(entry, std::move(wake))) {}

AssetDecoder::~AssetDecoder() {
  std::lock_guard lock(decoding_->mutex);
  decoding_->stopping = true;
  decoding_->wake_armed = false;
}

void AssetDecoder::start() {
  started_ = true;
  Decoding& decoding = *decoding_;
  if (decoding.corrupt) return;
  decoding.next_segment = 1;  // the first one is the reader's, decoded below while the helpers start
  if (TaskPool* pool = decoding.segment_count > 1 ? helper_pool() : nullptr) {
    const std::size_t helpers = std::min(decoding.segment_count - 1, helper_count());
    for (std::size_t count = 0; count < helpers; ++count) {
      helped_ = pool->post([decoding = decoding_] { decoding->help(); }) || helped_;
    }
  }
  decoding.decode(0);
}

AssetDecoder::Read AssetDecoder::try_read(char* buffer, std::size_t capacity) {
  if (!started_) start();
  Decoding& decoding = *decoding_;
  std::unique_lock lock(decoding.mutex);
  Read read = decoding.copy_locked(buffer, capacity);
  // Without helpers the reader decodes the rest itself, a segment whenever it runs dry.
  while (read.outcome == Outcome::later && !helped_) {
    lock.unlock();
    const bool decoded = decoding.decode_next();
    lock.lock();
    if (!decoded) break;
    read = decoding.copy_locked(buffer, capacity);
  }
  if (read.outcome == Outcome::later) decoding.wake_armed = true;
  return read;
}

std::optional<std::size_t> AssetDecoder::read(char* buffer, std::size_t capacity) {
  Read read = try_read(buffer, capacity);
  if (read.outcome == Outcome::later) {
    Decoding& decoding = *decoding_;
    std::unique_lock lock(decoding.mutex);
    decoding.wake_armed = false;
    decoding.progressed.wait(lock, [&] {
      read = decoding.copy_locked(buffer, capacity);
      return read.outcome != Outcome::later;
    });
  }
  if (read.outcome == Outcome::corrupt) return std::nullopt;
  return read.count;
}

}  // namespace orvel
