// Asset serving, measured in one run: the largest script through the scheme from the asset
// store (lookup + brotli decoding + transfer) against the same bytes held uncompressed in memory
// and served through the same scheme; and the host time of index.html with its completed policy
// against decoding it alone.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/asset_decompression.h"
#include "assets/asset_server.h"
#include "assets/random_token.h"
#include "config/content_security_policy.h"
#include "main/window_options.h"
#include "platform/linux/shell_linux.h"

namespace {

using Clock = std::chrono::steady_clock;

// The result is wall-clock time over the whole loop divided by rounds, so loop overhead is
// included and rounds must be above zero.
template <typename Work>
double mean_microseconds(int rounds, Work work) {
  const auto start = Clock::now();
  for (int round = 0; round < rounds; ++round) work();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

// Relies on the `path` constant that main puts in front of it. The random query makes each URL
// distinct, so a cached copy cannot answer for the scheme. Three fetches per route warm up first,
// then seven rounds alternate the routes, so a slow spell affects both. Each round yields the mean
// of ten fetches, and the median is index 7 >> 1 = 3 of the sorted seven.
constexpr const char* transfer_script = R"js(
  const fetchAll = async (prefix, count) => {
    const start = performance.now();
    for (let i = 0; i < count; i++) await (await fetch(prefix + path + '?' + Math.random())).arrayBuffer();
    return (performance.now() - start) / count;
  };
  await fetchAll('/store', 3);
  await fetchAll('/raw', 3);
  const store = [], raw = [];
  for (let round = 0; round < 7; round++) { store.push(await fetchAll('/store', 10)); raw.push(await fetchAll('/raw', 10)); }
  const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
  return { store: median(store), raw: median(raw) };
)js";

}  // namespace

int main() {
  using namespace orvel;
  const AssetTable& table = embedded_asset_table();
  const AssetEntry* largest = nullptr;
  for (const AssetEntry& entry : table.entries) {
    // Compares decompressed sizes; on a tie the earlier entry stays.
    if (entry.path.ends_with(".js") && (largest == nullptr || entry.size > largest->size)) largest = &entry;
  }
  const AssetEntry* document = table.find("/index.html");
  if (largest == nullptr || document == nullptr) {
    std::cerr << "the embedded interface has no script or no index.html\n";
    return 1;
  }
  const std::string raw = *decompress_asset(*largest);
  const AssetServer server(table, built_in_content_security_policy(), random_token);

  const double decode_only = mean_microseconds(2000, [&] { (void)decompress_asset(*document); });
  // Serving includes the same decoding plus filling the nonces and completing the policy, so the
  // ratio shows what those steps add.
  const double with_policy = mean_microseconds(2000, [&] { (void)server.serve("/index.html"); });
  std::cout << "index.html host time: " << with_policy << " us (decoding alone " << decode_only
            << " us, ratio " << with_policy / decode_only << ")\n";

  platform::ShellHooks hooks;
  hooks.serve_asset = [&](std::string_view path) -> std::optional<AssetResponse> {
    // A blank page stands in for the real document, so no interface script runs beside the
    // measurement.
    if (path == "/index.html") return AssetResponse{"text/html", "<!doctype html><title>bench</title>", {}};
    // The response copies the decoded string on each request but decodes nothing.
    if (path.starts_with("/raw/")) return AssetResponse{"text/javascript", raw, {}};
    // Removes the six characters of the prefix: "/store/assets/a.js" is looked up as
    // "/assets/a.js". Scripts come back as a streamed entry with an empty body, so their decoding
    // falls within the timed transfer.
    return server.serve(path.substr(std::string_view("/store").size()));
  };
  // The hook refers to `raw` and `server` by reference; both are declared before the shell and so
  // outlive it.
  auto shell = platform::create_shell(std::move(hooks));
  shell->create_window(main_window_options());
  WebKitWebView* view = platform::web_view_of(*shell, "main");
  // Static because the callbacks below are plain function pointers and cannot capture locals.
  // Dumping the path as JSON gives a quoted, escaped JavaScript literal.
  static std::string script = "const path = " + nlohmann::json(std::string(largest->path)).dump() + ";" + transfer_script;
  static platform::Shell* running = shell.get();
  const double decode_largest = mean_microseconds(50, [&] { (void)decompress_asset(*largest); });
  std::cout << "largest script: " << largest->path << " (" << largest->size << " bytes, " << largest->compressed_size
            << " compressed, decoded in " << decode_largest / 1000 << " ms)\n";
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent event, gpointer) {
                     if (event != WEBKIT_LOAD_FINISHED) return;
                     // WebKit runs the text as the body of an async function, which is why it can
                     // use await and return at its top level.
                     webkit_web_view_call_async_javascript_function(
                         view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                         [](GObject* source, GAsyncResult* result, gpointer) {
                           // Null means the script failed; otherwise the caller owns the value and
                           // must release it.
                           JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
                               WEBKIT_WEB_VIEW(source), result, nullptr);
                           if (value != nullptr) {
                             gchar* text = jsc_value_to_json(value, 0);
                             const auto times = nlohmann::json::parse(text);
                             g_free(text);
                             g_object_unref(value);
                             const double store = times["store"], uncompressed = times["raw"];
                             std::cout << "largest script through the scheme: " << store << " ms from the store, "
                                       << uncompressed << " ms uncompressed, ratio " << store / uncompressed
                                       << " (goal <= 1.2)\n";
                           } else {
                             std::cout << "the transfer measurement failed\n";
                           }
                           // Reached after success and failure alike, since otherwise the main
                           // loop would keep running.
                           running->quit();
                         },
                         nullptr);
                   }),
                   nullptr);
  shell->run();
  return 0;
}
