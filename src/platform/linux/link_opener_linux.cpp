// Opens addresses with the desktop's default handler through GIO, without blocking the main loop
// while the handler starts.
#include "platform/link_opener.h"

#include <gio/gio.h>

namespace orvel::platform {
namespace {

class GioLinkOpener final : public LinkOpener {
 public:
  void open(const std::string& url, Done done) override {
    g_app_info_launch_default_for_uri_async(
        url.c_str(), nullptr, nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          std::unique_ptr<Done> done(static_cast<Done*>(data));
          GError* error = nullptr;
          if (g_app_info_launch_default_for_uri_finish(result, &error)) return (*done)(std::nullopt);
          std::string text = "Could not open the address";
          if (error != nullptr) {
            text += std::string(": ") + error->message;
            g_error_free(error);
          }
          (*done)(std::move(text));
        },
        new Done(std::move(done)));
  }
};

}  // namespace

std::unique_ptr<LinkOpener> create_link_opener() { return std::make_unique<GioLinkOpener>(); }

}  // namespace orvel::platform
