/*
 * Checks how requested paths become responses and how compressed files are decoded segment by
 * segment. The server tests put an AssetServer over an in-memory table, call serve and compare
 * body, media type and headers. A response carries its bytes either in its body or as a streamed
 * entry, and received_body hides that difference. The decoder tests read table entries in two
 * ways, with the blocking read and with try_read plus a wake callback, and hold both to the source
 * text and to decompress_asset.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <set>

#include "assets/asset_decoder.h"
#include "assets/asset_decompression.h"
#include "assets/asset_segments.h"
#include "assets/asset_server.h"
#include "assets/random_token.h"
#include "config/content_security_policy.h"
#include "support/in_memory_asset_table.h"

namespace orvel {
namespace {

// The inline script has no nonce attribute and the module script has one placeholder, so a served
// document must end up with exactly one nonce.
const std::string document =
    "<script>theme()</script><script type=\"module\" nonce=\"__ORVEL_SCRIPT_NONCE__\" src=\"/assets/core.js\"></script>";

// The bytes the web view receives, whether sent whole or decoded while sent.
std::string received_body(const AssetResponse& response) {
  // A null streamed pointer means the body is already whole; the nonce tests rely on this for
  // documents and read body directly.
  if (response.streamed == nullptr) return response.body;
  AssetDecoder decoder(*response.streamed);
  // A decoding fault counts as zero bytes here and ends the loop like the end of the file, so it
  // shows as a body that is too short.
  std::string body;
  char chunk[3];  // small chunks cross every boundary of the test files
  while (const auto count = decoder.read(chunk, sizeof chunk).value_or(0)) body.append(chunk, count);
  return body;
}

// The order of the directives matters, because a test below compares the finished policy as one
// exact text.
ContentSecurityPolicy small_policy() {
  return ContentSecurityPolicy({{"default-src", {"'self'"}}, {"script-src", {"'self'"}}, {"style-src", {"'self'"}}});
}

// The last argument gives the document a script hash, which must turn up again in the policy sent
// with it. "/blob" has no extension, so its leading bytes alone can tell its type.
testing::InMemoryAssetTable sample_store() {
  return testing::InMemoryAssetTable(
      {{"/index.html", document},
       {"/guide.html", "<p>guide</p>"},
       {"/docs/index.html", "<p>docs</p>"},
       {"/assets/core.js", "export {}"},
       {"/assets/main.css", "body{}"},
       {"/assets/font.woff2", "wOF2...."},
       {"/assets/a b.js", "spaced"},
       {"/favicon.svg", "<svg/>"},
       {"/build.json", "{}"},
       {"/blob", "\x89PNG...."},
       {"/data.bin", "raw"}},
      {{"/index.html", {"sha256-abc="}}});
}

TEST(AssetServerTest, ResolvesPathsWithTheFallbacksInOrder) {
  // Kept as a named local declared before the server, so that the table is still there for as long
  // as the server reads it.
  const auto store = sample_store();
  const AssetServer server(store.table(), small_policy(), random_token);
  const struct {
    std::string request;
    std::string body_fragment;
    std::string media_type;
  } cases[] = {
      {"/assets/core.js", "export {}", "text/javascript"},
      {"/assets/a%20b.js", "spaced", "text/javascript"},  // percent-decoded before lookup
      {"/assets/main.css", "body{}", "text/css"},
      {"/assets/font.woff2", "wOF2", "font/woff2"},
      {"/favicon.svg", "<svg/>", "image/svg+xml"},
      {"/build.json", "{}", "application/json"},
      {"/blob", "PNG", "image/png"},  // no extension: recognised by content
      {"/data.bin", "raw", "application/octet-stream"},
      {"/guide", "guide", "text/html"},                  // ".html" appended
      {"/docs", "docs", "text/html"},                    // "/index.html" appended
      {"", "theme()", "text/html"},                      // empty path is the document
      {"/", "theme()", "text/html"},
      {"/assets/missing-chunk.js", "theme()", "text/html"},  // unknown script: the document, not an error
      {"/%2Fassets%2Fcore.js", "theme()", "text/html"},  // decoded to "//assets/core.js", unknown
      {"/%ZZ", "theme()", "text/html"},                  // a malformed escape is just an unknown path
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    const auto response = server.serve(c.request);
    ASSERT_TRUE(response.has_value());
    // A fragment is searched for instead of the whole body because the document's nonce differs
    // from one response to the next.
    EXPECT_NE(received_body(*response).find(c.body_fragment), std::string::npos);
    EXPECT_EQ(response->media_type, c.media_type);
  }
}

// With no "/index.html" in the table the last fallback is missing too, so an unknown path gives no
// response, while a file that is there is still served.
TEST(AssetServerTest, FailsOnlyWhenNotEvenTheDocumentExists) {
  const testing::InMemoryAssetTable store(std::map<std::string, std::string>{{"/assets/core.js", "x"}});
  const AssetServer server(store.table(), small_policy(), random_token);
  EXPECT_TRUE(server.serve("/assets/core.js").has_value());
  EXPECT_FALSE(server.serve("/anything").has_value());
}

// Names are compared exactly, case included, and a header that is absent reads as empty text.
std::string header(const AssetResponse& response, const std::string& name) {
  for (const auto& [key, value] : response.headers) {
    if (key == name) return value;
  }
  return {};
}

// Being a set, the result counts a nonce used on two elements once.
std::set<std::string> nonces_in_body(const std::string& body) {
  std::set<std::string> found;
  const std::regex attribute("nonce=\"([^\"]*)\"");
  // The iterator keeps a pointer to the regex, which therefore has to be a named object that
  // outlives the loop. A default-constructed iterator marks the end.
  for (auto it = std::sregex_iterator(body.begin(), body.end(), attribute); it != std::sregex_iterator(); ++it) {
    found.insert((*it)[1]);
  }
  return found;
}

// Captures what follows the prefix, so 'nonce-abc' yields abc and the result can be compared
// directly with the attribute values found in the body.
std::set<std::string> nonces_in_policy(const std::string& policy) {
  std::set<std::string> found;
  const std::regex source("'nonce-([^']*)'");
  for (auto it = std::sregex_iterator(policy.begin(), policy.end(), source); it != std::sregex_iterator(); ++it) {
    found.insert((*it)[1]);
  }
  return found;
}

TEST(AssetServerTest, EveryDocumentResponseCarriesFreshNoncesThatItsPolicyLists) {
  const auto store = sample_store();
  const AssetServer server(store.table(), small_policy(), random_token);

  const auto first = server.serve("/index.html");
  const auto second = server.serve("/index.html");
  ASSERT_TRUE(first && second);
  for (const auto* response : {&*first, &*second}) {
    EXPECT_EQ(response->body.find("__ORVEL_SCRIPT_NONCE__"), std::string::npos);
    const std::string policy = header(*response, "Content-Security-Policy");
    // Equality works in both directions: a nonce in the page that the policy lacks would block its
    // script, and one listed without a matching element would be left over.
    EXPECT_EQ(nonces_in_policy(policy), nonces_in_body(response->body));
    // Two empty sets would also pass the comparison above, so the count proves that a nonce was
    // really filled in.
    EXPECT_EQ(nonces_in_body(response->body).size(), 1u);
    EXPECT_NE(policy.find("script-src 'self' 'nonce-"), std::string::npos);
    EXPECT_NE(policy.find("'sha256-abc='"), std::string::npos);
    // A stored copy of the document would bring its old nonce back, so the response must forbid
    // storing it.
    EXPECT_EQ(header(*response, "Cache-Control"), "no-store");
  }
  EXPECT_NE(nonces_in_body(first->body), nonces_in_body(second->body));
}

TEST(AssetServerTest, EachPlaceholderGetsItsOwnNonceAndStylePlaceholdersGoToStyleSrc) {
  const testing::InMemoryAssetTable store(std::map<std::string, std::string>{
      {"/index.html",
        "<script nonce=\"__ORVEL_SCRIPT_NONCE__\"></script><script nonce=\"__ORVEL_SCRIPT_NONCE__\"></script>"
        "<style nonce=\"__ORVEL_STYLE_NONCE__\"></style>"}});
  // The counter makes the tokens predictable: the two script placeholders take n1 and n2 and the
  // style placeholder takes n3. Sharing a token or listing it under the wrong directive would
  // change the expected text. The server's callback holds the counter by reference, so the counter
  // is declared first.
  int counter = 0;
  const AssetServer server(store.table(), small_policy(), [&counter] { return "n" + std::to_string(++counter); });
  const auto response = server.serve("/index.html");
  ASSERT_TRUE(response);
  EXPECT_EQ(header(*response, "Content-Security-Policy"),
            "default-src 'self'; script-src 'self' 'nonce-n1' 'nonce-n2'; style-src 'self' 'nonce-n3'");
}

TEST(AssetServerTest, OtherFilesAreServedAsTheyAreUnderAnInertPolicy) {
  const auto store = sample_store();
  const AssetServer server(store.table(), small_policy(), random_token);
  for (const std::string path : {"/assets/core.js", "/build.json", "/favicon.svg", "/blob", "/data.bin"}) {
    SCOPED_TRACE(path);
    const auto file = server.serve(path);
    ASSERT_TRUE(file);
    // The whole header list is compared, so an additional header, such as the document's
    // Cache-Control, would fail here as well.
    EXPECT_EQ(file->headers, (std::vector<std::pair<std::string, std::string>>{
                                 {"Content-Security-Policy", "default-src 'none'; sandbox"}}));
  }
  EXPECT_EQ(received_body(*server.serve("/assets/core.js")), "export {}");
}

TEST(AssetServerTest, PercentDecodingLeavesMalformedEscapesAlone) {
  // Lowercase hex digits count too: %2f becomes a slash just as %2F does.
  EXPECT_EQ(percent_decode("a%20b%2fc"), "a b/c");
  EXPECT_EQ(percent_decode("100%"), "100%");
  // In "%zz" the characters are not hex digits and "%4" ends one digit short; both stay in the
  // text unchanged.
  EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
  // Each escape gives one byte, so the two bytes of a UTF-8 "ã" come out side by side without
  // being interpreted.
  EXPECT_EQ(percent_decode("%C3%A3"), "\xC3\xA3");
}

}  // namespace
}  // namespace orvel

namespace orvel {
namespace {

// Text that compresses, varies everywhere, and spans several segments and a partial one.
std::string segmented_text(std::size_t segments) {
  // The loop stops once a third of a segment has been added to the full ones, so asking for 5
  // segments gives 6, the last one partial.
  std::string text;
  for (int line = 0; text.size() < segments * asset_segment_size + asset_segment_size / 3; ++line) {
    text += "line " + std::to_string(line * 7919 % 10007) + "\n";
  }
  return text;
}

// The entry's bytes read with try_read, waiting for `wake` whenever the helpers are behind.
std::optional<std::string> read_waking(const AssetEntry& entry, std::size_t chunk_size) {
  // The callback reaches these three by reference, so they are declared before the decoder and
  // destroyed after it.
  std::mutex mutex;
  std::condition_variable woken;
  bool wake = false;
  AssetDecoder decoder(entry, [&] {
    std::lock_guard lock(mutex);
    // Set under the lock, so a wake that arrives between a try_read answering later and the wait
    // below is remembered and not lost.
    wake = true;
    woken.notify_all();
  });
  std::string decoded;
  std::vector<char> chunk(chunk_size);
  for (;;) {
    const AssetDecoder::Read read = decoder.try_read(chunk.data(), chunk.size());
    if (read.outcome == AssetDecoder::Outcome::corrupt) return std::nullopt;
    if (read.outcome == AssetDecoder::Outcome::later) {
      std::unique_lock lock(mutex);
      // Returns at once when the flag is already set. After ten seconds without a wake the
      // expectation fails, but the loop goes on and tries again.
      EXPECT_TRUE(woken.wait_for(lock, std::chrono::seconds(10), [&] { return wake; }));
      // Cleared before the next try. A flag left over from an earlier wake costs at most one extra
      // round that finds nothing new.
      wake = false;
      continue;
    }
    // Zero bytes with neither of the outcomes above is the regular end of the file.
    if (read.count == 0) return decoded;
    decoded.append(chunk.data(), read.count);
  }
}

TEST(AssetDecoderTest, DecodesEverySegmentInOrderWhateverTheChunkSize) {
  const std::string text = segmented_text(5);
  const testing::InMemoryAssetTable store(
      std::map<std::string, std::string>{{"/big.js", text}, {"/empty.js", ""}, {"/one.js", "export {}"}});
  const AssetEntry& big = *store.table().find("/big.js");
  // Five full segments and the partial one; fewer would mean that the text no longer crosses the
  // boundaries this test is about.
  ASSERT_EQ(big.segment_ends.size(), 6u);
  // The sizes cover an ordinary buffer, a read exactly as long as a segment, and tiny reads that
  // need many calls for each segment.
  for (const std::size_t chunk_size : {std::size_t{8192}, asset_segment_size, std::size_t{7}}) {
    SCOPED_TRACE(chunk_size);
    EXPECT_EQ(read_waking(big, chunk_size), text);
    AssetDecoder blocking(big);
    std::string decoded;
    std::vector<char> chunk(chunk_size);
    while (const auto count = blocking.read(chunk.data(), chunk.size()).value_or(0)) decoded.append(chunk.data(), count);
    EXPECT_EQ(decoded, text);
  }
  // An empty file has to decode to empty text, which differs from the nullopt that stands for a
  // fault.
  EXPECT_EQ(read_waking(*store.table().find("/empty.js"), 8192), "");
  EXPECT_EQ(read_waking(*store.table().find("/one.js"), 8192), "export {}");
  EXPECT_EQ(decompress_asset(big), text);
}

TEST(AssetDecoderTest, ACorruptSegmentEndsTheFileWithAFaultNeverWithWrongBytes) {
  const std::string text = segmented_text(3);
  const testing::InMemoryAssetTable store(std::map<std::string, std::string>{{"/big.js", text}});
  const AssetEntry& good = *store.table().find("/big.js");
  // A copy of the compressed bytes, because the entry in the table must stay intact for the case
  // that reuses them. The truncated entry points into this vector.
  std::vector<unsigned char> bytes(good.compressed, good.compressed + good.compressed_size);
  // The third segment's stream cut short: decoding it fails, the first two still decode.
  std::vector<std::uint32_t> ends(good.segment_ends.begin(), good.segment_ends.end());
  bytes.erase(bytes.begin() + ends[2] - 4, bytes.begin() + ends[2]);
  // The ends from the cut onwards move back by the 4 bytes removed, so the fourth segment still
  // starts at its own data. Ends of 100, 200, 300 and 320 would become 100, 200, 296 and 316.
  for (std::size_t index = 2; index < ends.size(); ++index) ends[index] -= 4;
  const AssetEntry truncated{"/big.js", bytes.data(), bytes.size(), good.size, ends};
  const std::vector<std::uint32_t> too_few(ends.begin(), ends.end() - 1);
  const unsigned char garbage[] = {0x1b, 0xff, 0xff, 0xff, 0x00, 0x12, 0x34};
  const std::uint32_t garbage_end[] = {sizeof garbage};
  const AssetEntry cases[] = {
      truncated,
      {"/big.js", good.compressed, good.compressed_size, good.size, too_few},  // segments missing
      {"/bad.js", garbage, sizeof garbage, 100, garbage_end},
  };
  for (const AssetEntry& entry : cases) {
    // The number of segments, 4, 3 or 1, tells the cases apart in a failure message.
    SCOPED_TRACE(entry.segment_ends.size());
    EXPECT_EQ(read_waking(entry, 8192), std::nullopt);
    AssetDecoder blocking(entry);
    std::vector<char> chunk(8192);
    std::string decoded;
    // Declared outside the loop because its last value tells the two endings apart: zero is a
    // regular end, no value is a fault.
    std::optional<std::size_t> count;
    while ((count = blocking.read(chunk.data(), chunk.size())) && *count > 0) decoded.append(chunk.data(), *count);
    EXPECT_FALSE(count.has_value());
    // Whatever was handed out before the fault must be a true beginning of the text; a reader may
    // already have used it.
    EXPECT_EQ(text.substr(0, decoded.size()), decoded);
    // Decompressing in one go has no partial result to give, so a fault anywhere yields nothing.
    EXPECT_EQ(decompress_asset(entry), std::nullopt);
  }
}

TEST(AssetDecoderTest, AResponseLeftUnreadMidwayLeavesTheHelpersToFinishAlone) {
  const std::string text = segmented_text(8);
  const testing::InMemoryAssetTable store(std::map<std::string, std::string>{{"/big.js", text}});
  for (int round = 0; round < 20; ++round) {
    // Each round drops its decoder after one chunk of a file of nine segments, while helpers may
    // still be at work on the rest.
    AssetDecoder decoder(*store.table().find("/big.js"), [] {});
    std::vector<char> chunk(8192);
    // The first try is expected to fill the whole chunk at once, without waiting for a wake.
    ASSERT_EQ(decoder.try_read(chunk.data(), chunk.size()).count, chunk.size());
  }
  // The helpers are free again: a whole file still decodes.
  EXPECT_EQ(read_waking(*store.table().find("/big.js"), 8192), text);
}

}  // namespace
}  // namespace orvel
