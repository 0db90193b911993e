// Reports the first paint of a web view's document the same way for every benchmark program:
// after the load finishes, two animation frames later, print "painted <epoch ms> rss_kb <n>"
// (this process's resident memory) and call `done`.
#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include <webkit2/webkit2.h>

namespace orvel::bench {

inline long resident_kilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return -1;
}

inline void report_first_paint(WebKitWebView* view, std::function<void()> done) {
  auto* callback = new std::function<void()>(std::move(done));
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
                     if (event != WEBKIT_LOAD_FINISHED) return;
                     webkit_web_view_call_async_javascript_function(
                         view, "await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))); return 1;",
                         -1, nullptr, nullptr, nullptr, nullptr,
                         [](GObject*, GAsyncResult*, gpointer data) {
                           const auto now = std::chrono::system_clock::now().time_since_epoch();
                           std::cout << "painted " << std::chrono::duration_cast<std::chrono::milliseconds>(now).count()
                                     << " rss_kb " << resident_kilobytes() << std::endl;
                           auto* callback = static_cast<std::function<void()>*>(data);
                           (*callback)();
                           delete callback;
                         },
                         data);
                   }),
                   callback);
}

}  // namespace orvel::bench
