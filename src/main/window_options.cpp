/*
 * Fills in the creation options of the two windows and leaves unmentioned fields at their
 * defaults. Nothing is opened here: the caller passes the returned value on.
 */
#include "main/window_options.h"

#include "build_settings.h"
#include "main/focus_placement.h"

namespace orvel {

platform::WindowOptions main_window_options() {
  platform::WindowOptions options;
  options.label = "main";
  options.title = std::string(build_settings::product_name);
  options.size = {1280, 860};
  options.minimum_size = platform::WindowSize{360, 600};
  return options;
}

// An empty position is passed through as it is, leaving the placement to whoever creates the
// window.
platform::WindowOptions focus_window_options(std::optional<platform::WindowPosition> position) {
  platform::WindowOptions options;
  options.label = "focus";
  options.title = "Sessão de foco";
  options.size = {focus_window_width, focus_window_height};
  options.position = position;
  options.decorated = false;
  options.resizable = false;
  options.minimizable = false;
  options.transparent = true;
  options.always_on_top = true;
  options.shown_in_taskbar = false;
  options.on_all_workspaces = true;
  // Appearing must not take the keyboard from what the user is typing in.
  options.focused_on_creation = false;
  // The document renders the focus strip instead of the application when it sees this marker.
  options.document_script = "window.__ORVEL_WINDOW__ = 'focus';";
  return options;
}

}  // namespace orvel
