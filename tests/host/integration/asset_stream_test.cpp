/*
 * Checks the asset input stream by reading it as asynchronous GIO reads and comparing the
 * collected bytes with the text put into the table. Each finished read starts the next, until one
 * returns zero or fails. The helper runs that chain on a main context of its own, then a damaged
 * copy of an entry must yield an error and not shortened text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assets/asset_segments.h"
#include "platform/linux/asset_stream_linux.h"
#include "support/in_memory_asset_table.h"

namespace orvel::platform {
namespace {

// Reads a stream the way the web view does: 8 KiB asynchronous reads on its main context.
struct Reading {
  GInputStream* stream;
  char buffer[8192];
  std::string bytes;
  bool done = false;
  bool failed = false;

  // One read is outstanding at a time, so the single buffer can be reused once its bytes are
  // appended.
  void issue() {
    g_input_stream_read_async(stream, buffer, sizeof buffer, G_PRIORITY_DEFAULT, nullptr, &Reading::on_read, this);
  }

  static void on_read(GObject* source, GAsyncResult* result, gpointer data) {
    auto* reading = static_cast<Reading*>(data);
    GError* error = nullptr;
    const gssize count = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &error);
    if (count > 0) {
      reading->bytes.append(reading->buffer, static_cast<std::size_t>(count));
      reading->issue();
      return;
    }
    // Zero is the end of the stream and a negative count an error; both end the loop.
    reading->failed = count < 0;
    reading->done = true;
    if (error != nullptr) g_error_free(error);
  }
};

// The entry's bytes as the web view receives them, or nothing when a read failed.
std::optional<std::string> read_as_the_web_view(const AssetEntry& entry) {
  GMainContext* context = g_main_context_new();
  // GIO delivers a result to the context that was thread-default when the read began, so this
  // comes before the first read.
  g_main_context_push_thread_default(context);
  Reading reading{asset_input_stream_new(entry)};
  reading.issue();
  while (!reading.done) g_main_context_iteration(context, TRUE);
  g_object_unref(reading.stream);
  while (g_main_context_iteration(context, FALSE)) {
  }
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  if (reading.failed) return std::nullopt;
  return reading.bytes;
}

TEST(AssetStreamTest, TheWebViewsReadsGetEveryByteOrAnError) {
  std::string text;
  for (int line = 0; text.size() < 4 * asset_segment_size + 1000; ++line) text += std::to_string(line * 31 % 977) + ";\n";
  const testing::InMemoryAssetTable store(std::map<std::string, std::string>{{"/big.js", text}, {"/small.css", "a{}"}});
  const AssetEntry& big = *store.table().find("/big.js");
  EXPECT_EQ(read_as_the_web_view(big), text);
  EXPECT_EQ(read_as_the_web_view(*store.table().find("/small.css")), "a{}");

  std::vector<std::uint32_t> ends(big.segment_ends.begin(), big.segment_ends.end());
  ends[2] -= 4;  // the third segment cut short
  const AssetEntry damaged{big.path, big.compressed, big.compressed_size, big.size, ends};
  EXPECT_EQ(read_as_the_web_view(damaged), std::nullopt);
}

}  // namespace
}  // namespace orvel::platform
