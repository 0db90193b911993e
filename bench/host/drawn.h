// Tells bench/host/run when a web view has drawn what it waits for: once the document is
// committed, the page is checked at every animation frame until `ready` (a JavaScript expression)
// holds; that frame's rendering then completes, and a message posted from the frame arrives
// right after it, before any task the page queued later (such as work it deferred until after
// its first paint). The page's clock at that message is printed as "<word> <epoch µs> <x> <y> <width>
// <height>", with the box (CSS pixels of the window) of `subject`, the element that shows it, so that
// bench/support/screen-watch.py can tell when the screen showed that box too. The program then keeps
// running, so its processes can be measured idle; the run ends it.
#pragma once

#include <iostream>
#include <string>

#include <webkit2/webkit2.h>

namespace orvel::bench {

inline void report_when(WebKitWebView* view, const std::string& ready, const std::string& subject, const std::string& word) {
  // The watcher runs in a world of its own: the page's scripts and policy never see it.
  struct Watch {
    std::string script;
    std::string word;
  };
  auto* watch = new Watch{
      "return await new Promise((resolve) => {"
      "  const check = () => {"
      "    if (!(" + ready + ")) return requestAnimationFrame(check);"
      "    const channel = new MessageChannel();"
      "    channel.port1.onmessage = () => {"
      "      const box = (" + subject + ").getBoundingClientRect();"
      "      resolve([Math.round((performance.timeOrigin + performance.now()) * 1000), box.left, box.top, box.width, box.height]"
      "        .map(Math.round).join(' '));"
      "    };"
      "    channel.port2.postMessage(0);"
      "  };"
      "  requestAnimationFrame(check);"
      "});",
      word};
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
                     if (event != WEBKIT_LOAD_COMMITTED) return;
                     const auto* watch = static_cast<Watch*>(data);
                     webkit_web_view_call_async_javascript_function(
                         view, watch->script.c_str(), -1, nullptr, "orvel-bench", nullptr, nullptr,
                         [](GObject* source, GAsyncResult* result, gpointer data) {
                           JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
                               WEBKIT_WEB_VIEW(source), result, nullptr);
                           if (!value) return;
                           gchar* text = jsc_value_to_string(value);
                           std::cout << static_cast<Watch*>(data)->word << " " << text << std::endl;
                           g_free(text);
                           g_object_unref(value);
                         },
                         data);
                   }),
                   watch);
}

}  // namespace orvel::bench
