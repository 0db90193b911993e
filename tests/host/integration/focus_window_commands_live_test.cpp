// set_focus_widget and focus_widget_action through the real bridge and windows, with the host
// commands the program itself builds.
#include <gtest/gtest.h>

#include "main/host_command_factory.h"
#include "support/live_host.h"

namespace orvel {
namespace {

// Runs `body` as an async function in the window's page; its value, or its failure text.
nlohmann::json in_page(platform::Shell& shell, const std::string& label, const std::string& body) {
  struct Outcome {
    bool finished = false;
    nlohmann::json value;
  };
  auto outcome = std::make_shared<Outcome>();
  webkit_web_view_call_async_javascript_function(
      platform::web_view_of(shell, label), body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::shared_ptr<Outcome>> outcome(static_cast<std::shared_ptr<Outcome>*>(data));
        if (JSCValue* value =
                webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, nullptr)) {
          gchar* json = jsc_value_to_json(value, 0);
          (*outcome)->value = json ? nlohmann::json::parse(json) : nlohmann::json();
          g_free(json);
          g_object_unref(value);
        }
        (*outcome)->finished = true;
      },
      new std::shared_ptr<Outcome>(outcome));
  testing::spin_until([&] { return outcome->finished; });
  return outcome->value;
}

// Invokes a host command from the window's page: {"ok": value} or {"failed": text}.
nlohmann::json invoke(platform::Shell& shell, const std::string& label, const std::string& command,
                      const nlohmann::json& args) {
  return in_page(shell, label,
                 "try { return {ok: await window.__ORVEL_HOST__.invoke('" + command + "', " + args.dump() +
                     ")}; } catch (e) { return {failed: String(e)}; }");
}

// The application document, not the blank page a new web view starts with, has loaded.
bool document_ready(platform::Shell& shell, const std::string& label) {
  return testing::spin_until([&] {
    return platform::web_view_of(shell, label) &&
           in_page(shell, label,
                   "return location.protocol === 'orvel:' && document.readyState === 'complete' && "
                   "typeof window.__ORVEL_HOST__ === 'object';") == true;
  });
}

TEST(FocusWindowCommandsLive, TheStripOpensRelaysItsActionsAndCloses) {
  Application application(embedded_asset_table(), create_host_command_handlers);
  application.open_main_window();
  platform::Shell& shell = application.shell();
  ASSERT_TRUE(document_ready(shell, "main"));
  in_page(shell, "main",
          "window.__actions = []; window.__ORVEL_HOST__.listen('focus-widget:action', (a) => window.__actions.push(a));"
          "return 1;");

  EXPECT_EQ(invoke(shell, "main", "set_focus_widget", {{"active", true}}), (nlohmann::json{{"ok", nullptr}}));
  ASSERT_TRUE(document_ready(shell, "focus"));
  EXPECT_EQ(invoke(shell, "main", "set_focus_widget", {{"active", true}}), (nlohmann::json{{"ok", nullptr}}));

  EXPECT_EQ(invoke(shell, "focus", "focus_widget_action", {{"action", "OPEN"}}),
            (nlohmann::json{{"failed", "Unknown action"}}));
  EXPECT_EQ(invoke(shell, "focus", "focus_widget_action", {{"action", "seal"}}), (nlohmann::json{{"ok", nullptr}}));
  ASSERT_TRUE(testing::spin_until([&] { return in_page(shell, "main", "return window.__actions;").size() == 1; }));
  EXPECT_EQ(in_page(shell, "main", "return window.__actions;"), nlohmann::json::array({"seal"}));

  // The strip closes itself, so its page is gone before any answer could reach it.
  in_page(shell, "focus", "window.__ORVEL_HOST__.invoke('focus_widget_action', {action: 'hide'}); return 1;");
  EXPECT_TRUE(testing::spin_until([&] { return !application.windows().window_exists("focus"); }));
  EXPECT_EQ(in_page(shell, "main", "return window.__actions;"), nlohmann::json::array({"seal"}));
}

}  // namespace
}  // namespace orvel
