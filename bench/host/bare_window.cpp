// The baseline: a bare WebKitGTK window of the main window's size showing a document read from
// disk (bench_bare_window <folder>), served through a plain custom scheme with no policy.
#include <gtk/gtk.h>

#include "assets/media_type.h"
#include "first_paint.h"

namespace {

std::string folder;

void serve_from_disk(WebKitURISchemeRequest* request, gpointer) {
  gchar* contents = nullptr;
  gsize length = 0;
  const std::string path = folder + webkit_uri_scheme_request_get_path(request);
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const std::string type(orvel::media_type_for(path, std::string_view(contents, length)));
  GInputStream* stream = g_memory_input_stream_new_from_data(contents, static_cast<gssize>(length), g_free);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(length), type.c_str());
  g_object_unref(stream);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  folder = argv[1];
  gtk_init(nullptr, nullptr);
  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "bare", serve_from_disk, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bare");

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 860);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  gtk_container_add(GTK_CONTAINER(window), view);
  orvel::bench::report_first_paint(WEBKIT_WEB_VIEW(view), [] { gtk_main_quit(); });
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://app/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
