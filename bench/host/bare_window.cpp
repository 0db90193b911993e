// The baseline: a bare WebKitGTK window of the main window's size showing a blank page, nothing
// else (no scheme, no policy, no bridge).
#include <gtk/gtk.h>

#include "drawn.h"

int main() {
  gtk_init(nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 860);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  // The blank page fills the window: its box is the viewport.
  orvel::bench::report_when(WEBKIT_WEB_VIEW(view), "document.body !== null",
                            "({ getBoundingClientRect: () => new DOMRect(0, 0, innerWidth, innerHeight) })", "drawn");
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><html><body></body></html>", "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
