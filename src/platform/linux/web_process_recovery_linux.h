// What a window does when the process drawing its document dies.
#pragma once

#include <webkit2/webkit2.h>

namespace orvel::platform {

// A web process that crashes or runs out of memory would leave a blank window for good; the
// document is loaded again instead (the session is kept by the host, so the person stays signed
// in). A document that brings its process down again within seconds is left as it is, so a
// crash at start-up cannot turn into a loop.
void reload_when_web_process_dies(WebKitWebView* view);

}  // namespace orvel::platform
