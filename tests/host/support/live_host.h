// The real host in the test process (GTK, WebKitGTK, the fixture document), with recording
// command handlers behind the bridge. Integration tests only; call everything on the test's
// main thread, which drives the GLib main loop while it waits.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtk/gtk.h>
#include <nlohmann/json.hpp>
#include <webkit2/webkit2.h>

#include "assets/asset_table.h"
#include "main/application.h"
#include "platform/link_opener.h"
#include "platform/settings_store.h"
#include "platform/linux/shell_linux.h"
#include "support/recording_command_handlers.h"
#include "support/service_processes.h"

namespace orvel::testing {

// Spins the main loop until `done` holds or the time is up.
inline bool spin_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

struct ScriptResult {
  bool finished = false;
  std::optional<nlohmann::json> value;  // the resolved value
  std::optional<std::string> error;     // the rejection or exception text
};

// Records the addresses handed to the default browser instead of starting one.
class RecordingLinkOpener final : public platform::LinkOpener {
 public:
  void open(const std::string& url, Done done) override {
    opened_->push_back(url);
    done(std::nullopt);
  }
  std::shared_ptr<std::vector<std::string>> opened_ = std::make_shared<std::vector<std::string>>();
};

class LiveHost {
 public:
  // `settings_file` holds the person's kept answers; by default one of this host's own, so no
  // test sees another's answers (nor the person's).
  explicit LiveHost(std::optional<std::string> settings_file = std::nullopt)
      : application_(
            embedded_asset_table(),
            [this](WindowControl&, FocusAlert&) {
              auto handlers = std::make_unique<RecordingCommandHandlers>();
              handlers_ = handlers.get();
              return handlers;
            },
            make_opener(), platform::create_settings_store(settings_file.value_or((own_settings_.path() / "settings.ini").string()))) {
    application_.open_main_window();
  }

  Application& application() { return application_; }
  platform::Shell& shell() { return application_.shell(); }
  RecordingCommandHandlers& handlers() { return *handlers_; }
  const RecordingCommandHandlers& handlers() const { return *handlers_; }
  const std::vector<std::string>& opened_links() const { return *opened_; }

  // Runs `body` as an async function in the window's top frame and waits for its outcome.
  ScriptResult run(const std::string& label, const std::string& body) {
    auto result = std::make_shared<ScriptResult>();
    WebKitWebView* view = platform::web_view_of(shell(), label);
    if (view == nullptr) return {true, std::nullopt, "no window " + label};
    auto* holder = new std::shared_ptr<ScriptResult>(result);
    webkit_web_view_call_async_javascript_function(
        view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* async, gpointer data) {
          std::unique_ptr<std::shared_ptr<ScriptResult>> holder(static_cast<std::shared_ptr<ScriptResult>*>(data));
          ScriptResult& out = **holder;
          GError* error = nullptr;
          JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), async, &error);
          if (value == nullptr) {
            out.error = error != nullptr ? error->message : "unknown error";
            if (error != nullptr) g_error_free(error);
          } else {
            gchar* json = jsc_value_to_json(value, 0);
            out.value = json != nullptr ? nlohmann::json::parse(json) : nlohmann::json();
            g_free(json);
            g_object_unref(value);
          }
          out.finished = true;
        },
        holder);
    spin_until([&] { return result->finished; });
    return *result;
  }

  // Shows a file of our origin in a sandboxed child frame of the window (scripts allowed, an
  // origin of its own) and waits for what it reports: the value under `key` of the first message
  // it posts to its parent.
  ScriptResult report_from_sandboxed_frame(const std::string& label, const std::string& path, const std::string& key) {
    return run(label, "const key = " + nlohmann::json(key).dump() + ", path = " + nlohmann::json(path).dump() + R"js(;
      return await new Promise((resolve) => {
        addEventListener('message', (event) => { if (event.data && event.data[key]) resolve(event.data[key]); });
        const frame = document.createElement('iframe');
        frame.sandbox = 'allow-scripts';
        frame.src = path;
        document.body.append(frame);
      });
    )js");
  }

  // Waits until the window's document (with its scripts) has loaded.
  bool wait_for_document(const std::string& label) {
    return spin_until([&] {
      // A new web view shows about:blank until the document arrives.
      const ScriptResult state = run(label, "return location.protocol === 'orvel:' && document.readyState;");
      return state.value && *state.value == "complete";
    });
  }

 private:
  std::unique_ptr<platform::LinkOpener> make_opener() {
    auto opener = std::make_unique<RecordingLinkOpener>();
    opened_ = opener->opened_;
    return opener;
  }

  services::TemporaryDirectory own_settings_;
  std::shared_ptr<std::vector<std::string>> opened_;
  RecordingCommandHandlers* handlers_ = nullptr;
  Application application_;
};

}  // namespace orvel::testing
