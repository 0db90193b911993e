// Opens addresses with the desktop's default handler through GIO.
#include "platform/link_opener.h"

#include <gio/gio.h>

namespace orvel::platform {
namespace {

class GioLinkOpener final : public LinkOpener {
 public:
  std::optional<std::string> open(const std::string& url) override {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return std::nullopt;
    std::string text = "Could not open the address";
    if (error != nullptr) {
      text += std::string(": ") + error->message;
      g_error_free(error);
    }
    return text;
  }
};

}  // namespace

std::unique_ptr<LinkOpener> create_link_opener() { return std::make_unique<GioLinkOpener>(); }

}  // namespace orvel::platform
