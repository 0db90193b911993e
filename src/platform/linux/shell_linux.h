// Linux-only access to the shell's web views, for code that must talk to WebKit directly
// (integration tests evaluate scripts in a window's page with it).
#pragma once

#include <string>

#include <webkit2/webkit2.h>

#include "platform/shell.h"

namespace orvel::platform {

// The web view of the window with that label, or nullptr.
WebKitWebView* web_view_of(Shell& shell, const std::string& label);
GtkWindow* gtk_window_of(Shell& shell, const std::string& label);

}  // namespace orvel::platform
