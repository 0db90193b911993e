// Tells bench/host/run when a web view has drawn what it waits for: once the document is
// committed, the page is watched frame by frame until `ready` (a JavaScript expression) holds,
// and two animation frames later this prints "drawn <epoch µs>". The program then keeps running,
// so its processes can be measured idle; the run ends it.
#pragma once

#include <chrono>
#include <iostream>
#include <string>

#include <webkit2/webkit2.h>

namespace orvel::bench {

inline void report_drawn(WebKitWebView* view, const std::string& ready) {
  // The watcher runs in a world of its own: the page's scripts and policy never see it.
  auto* script = new std::string(
      "await new Promise((resolve) => { const check = () => (" + ready +
      ") ? requestAnimationFrame(() => requestAnimationFrame(resolve)) : requestAnimationFrame(check); check(); });"
      " return 1;");
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
                     if (event != WEBKIT_LOAD_COMMITTED) return;
                     webkit_web_view_call_async_javascript_function(
                         view, static_cast<std::string*>(data)->c_str(), -1, nullptr, "orvel-bench", nullptr, nullptr,
                         [](GObject*, GAsyncResult*, gpointer) {
                           const auto now = std::chrono::system_clock::now().time_since_epoch();
                           std::cout << "drawn " << std::chrono::duration_cast<std::chrono::microseconds>(now).count()
                                     << std::endl;
                         },
                         nullptr);
                   }),
                   script);
}

}  // namespace orvel::bench
