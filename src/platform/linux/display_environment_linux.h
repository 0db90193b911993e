// Environment fixes for the web view that must be in place before GTK starts.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orvel::platform {

struct DisplayFacts {
  bool nvidia_driver = false;
  bool wayland_session = false;
  bool x11_display = false;   // DISPLAY is set (XWayland or X11)
  bool dmabuf_choice_set = false;   // the user set WEBKIT_DISABLE_DMABUF_RENDERER
  bool backend_choice_set = false;  // the user set GDK_BACKEND
};

// The variables to set; the user's own settings always win.
std::vector<std::pair<std::string, std::string>> display_environment_settings(const DisplayFacts& facts);

// Reads the facts of this machine and sets what display_environment_settings asks for.
void apply_display_environment();

}  // namespace orvel::platform
