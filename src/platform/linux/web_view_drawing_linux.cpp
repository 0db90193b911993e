/*
 * Changes a view's WebKit settings and one GTK setting when the machine renders 3D in software,
 * and otherwise leaves both alone.
 */
#include "platform/linux/web_view_drawing_linux.h"

#include <gtk/gtk.h>

#include "platform/graphics_acceleration.h"

namespace orvel::platform {

void fit_drawing_to_machine(WebKitWebView* view) {
  // Worked out on the first call and kept for every later view.
  static const bool software = renders_3d_in_software();
  if (!software) return;
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_2d_canvas_acceleration(settings, FALSE);
  webkit_settings_set_enable_smooth_scrolling(settings, FALSE);
  g_object_set(gtk_settings_get_default(), "gtk-overlay-scrolling", FALSE, nullptr);
}

}  // namespace orvel::platform
