/*
 * Hooks the web context so that each download is given a destination as it starts. The context's
 * signal attaches two handlers to the new download: one picks a free path in the user's folder,
 * the other logs a failure.
 */
#include "platform/linux/download_saver_linux.h"

#include <string>

#include <glib/gstdio.h>

#include "downloads/download_target.h"

namespace orvel::platform {
namespace {

// The folder the desktop names for downloads, else ~/Downloads, created when missing.
std::string download_folder() {
  const gchar* named = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // GLib owns the named folder's string, so it is duplicated; both branches then give a string to
  // free.
  gchar* folder = named != nullptr ? g_strdup(named) : g_build_filename(g_get_home_dir(), "Downloads", nullptr);
  std::string result(folder);
  g_free(folder);
  g_mkdir_with_parents(result.c_str(), 0700);
  return result;
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer) {
  // The page's suggested name is reduced to a safe one before it is joined to the folder, and a
  // missing suggestion becomes an empty string.
  const std::string path = downloads::free_path(download_folder(), downloads::safe_file_name(suggested != nullptr ? suggested : ""),
                                                [](const std::string& candidate) {
                                                  return g_file_test(candidate.c_str(), G_FILE_TEST_EXISTS) == TRUE;
                                                });
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) {
    webkit_download_cancel(download);
    // TRUE tells WebKit that the destination was dealt with here, also after a cancel.
    return TRUE;
  }
  // A file that appears after the free path was chosen makes the download fail instead of being
  // replaced.
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

void on_failed(WebKitDownload* download, GError* error, gpointer) {
  // Null when the download ended before a destination was set.
  const gchar* destination = webkit_download_get_destination(download);
  g_warning("download to %s failed: %s", destination != nullptr ? destination : "(no destination)",
            error != nullptr ? error->message : "unknown error");
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
}

}  // namespace

void save_downloads_to_user_folder(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace orvel::platform
