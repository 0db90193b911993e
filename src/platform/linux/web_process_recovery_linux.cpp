#include "platform/linux/web_process_recovery_linux.h"

#include <chrono>

namespace orvel::platform {
namespace {

constexpr std::chrono::seconds quiet_time_before_another_reload{10};

using Clock = std::chrono::steady_clock;

// The last reload of each web view, kept on the view itself.
constexpr const char* last_reload_key = "orvel-last-crash-reload";

gboolean on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
  // Ended on purpose (the view going away, or a caller asking for it): nothing to mend.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return FALSE;
  const auto now = Clock::now().time_since_epoch();
  auto* last = static_cast<Clock::duration*>(g_object_get_data(G_OBJECT(view), last_reload_key));
  const char* what = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory" : "crashed";
  if (last != nullptr && now - *last < quiet_time_before_another_reload) {
    g_warning("the web process %s again right after a reload; the window is left as it is", what);
    return FALSE;
  }
  g_object_set_data_full(G_OBJECT(view), last_reload_key, new Clock::duration(now),
                         [](gpointer data) { delete static_cast<Clock::duration*>(data); });
  g_warning("the web process %s; loading the document again", what);
  webkit_web_view_reload(view);
  return FALSE;
}

}  // namespace

void reload_when_web_process_dies(WebKitWebView* view) {
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);
}

}  // namespace orvel::platform
