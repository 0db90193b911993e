// read_session round trips from the page, through the bridge and the blocking pool to the real
// Secret Service and back, beside the same number of no-op bridge calls measured in the same run.
// Run by ./run in this folder, which provides the keyring; prints medians, 99th percentiles and ratios.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "assets/asset_table.h"
#include "main/application.h"
#include "main/host_command_factory.h"
#include "platform/linux/shell_linux.h"

namespace {

// One invocation from the page; the page's own clock is too coarse (whole milliseconds), so each
// round trip is timed from here, the same way for the measured command and the baseline.
constexpr const char* invoke_script = R"js(
  try { await window.__ORVEL_HOST__.invoke(command, JSON.parse(args)); } catch (ignored) {}
  return 1;
)js";

bool spin_until(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::optional<nlohmann::json> run_in_page(WebKitWebView* view, const std::string& body, const std::string& command = {},
                                          const nlohmann::json& args = {}) {
  struct Outcome {
    bool finished = false;
    std::optional<nlohmann::json> value;
  };
  auto outcome = std::make_shared<Outcome>();
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&arguments, "{sv}", "command", g_variant_new_string(command.c_str()));
  g_variant_builder_add(&arguments, "{sv}", "args", g_variant_new_string(args.dump().c_str()));
  webkit_web_view_call_async_javascript_function(
      view, body.c_str(), -1, g_variant_builder_end(&arguments), nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* outcome = static_cast<std::shared_ptr<Outcome>*>(data);
        JSCValue* value =
            webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
        if (value) {
          gchar* json = jsc_value_to_json(value, 0);
          if (json) (*outcome)->value = nlohmann::json::parse(json, nullptr, false);
          g_free(json);
          g_object_unref(value);
        }
        (*outcome)->finished = true;
        delete outcome;
      },
      new std::shared_ptr<Outcome>(outcome));
  if (!spin_until([&] { return outcome->finished; }, std::chrono::seconds(60))) return std::nullopt;
  return outcome->value;
}

double percentile(std::vector<double> samples, double fraction) {
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[index];
}

}  // namespace

// Milliseconds for one round trip of `command` from the page.
double round_trip(WebKitWebView* view, const std::string& command, const nlohmann::json& args) {
  const auto start = std::chrono::steady_clock::now();
  if (!run_in_page(view, invoke_script, command, args)) throw std::runtime_error(command + " did not return");
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int main() {
  constexpr int count = 1000;
  orvel::Application application(orvel::embedded_asset_table(), orvel::create_host_command_handlers);
  application.open_main_window();
  WebKitWebView* view = orvel::platform::web_view_of(application.shell(), "main");
  if (!spin_until([&] { return !webkit_web_view_is_loading(view) && webkit_web_view_get_uri(view); },
                  std::chrono::seconds(60))) {
    std::fputs("the document did not load\n", stderr);
    return 1;
  }
  const nlohmann::json session = {
      {"value", R"({"token":"bench","user":{"user_id":"1","email":"a@b","name":"Bench"}})"}};
  const nlohmann::json no_op = {{"rid", 0}};  // an unknown handle: answered at once, touching nothing
  round_trip(view, "write_session", session);
  std::vector<double> noop, read;
  for (int i = 0; i < 50; ++i) {  // warm both paths
    round_trip(view, "read_session", {});
    round_trip(view, "resource_close", no_op);
  }
  // Interleaved, so that neither series gets a quieter machine.
  for (int i = 0; i < count; ++i) {
    noop.push_back(round_trip(view, "resource_close", no_op));
    read.push_back(round_trip(view, "read_session", {}));
  }
  round_trip(view, "delete_session", {});

  const double noop_median = percentile(noop, 0.5), noop_p99 = percentile(noop, 0.99);
  const double read_median = percentile(read, 0.5), read_p99 = percentile(read, 0.99);
  std::printf("no-op bridge call (%d): median %.3f ms, p99 %.3f ms\n", count, noop_median, noop_p99);
  std::printf("read_session against the Secret Service (%d): median %.3f ms, p99 %.3f ms\n", count, read_median,
              read_p99);
  std::printf("ratio read_session / no-op: median %.2f, p99 %.2f\n", read_median / noop_median, read_p99 / noop_p99);
  return 0;
}
