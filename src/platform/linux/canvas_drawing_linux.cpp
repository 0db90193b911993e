/*
 * Switches a web view's 2D canvases to CPU drawing when 3D is rendered in software.
 */
#include "platform/linux/canvas_drawing_linux.h"

#include "platform/graphics_acceleration.h"

namespace orvel::platform {

void draw_canvases_for_this_machine(WebKitWebView* view) {
  // Static, so the machine is probed only at the first call.
  static const bool software = renders_3d_in_software();
  if (software) webkit_settings_set_enable_2d_canvas_acceleration(webkit_web_view_get_settings(view), FALSE);
}

}  // namespace orvel::platform
