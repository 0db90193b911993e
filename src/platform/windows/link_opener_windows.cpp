// Opens addresses with the user's default browser through ShellExecuteEx. The shell would also
// run a program or open a file named by the text, so only addresses the link rules allow reach it.
#include <windows.h>
#include <shellapi.h>

#include "config/link_scope.h"
#include "platform/link_opener.h"
#include "platform/windows/wide_text_windows.h"

namespace orvel::platform {
namespace {

constexpr const char* could_not_open = "Could not open the address";

class ShellLinkOpener final : public LinkOpener {
 public:
  void open(const std::string& url, Done done) override {
    const auto address = to_wide(url);
    if (!address || !link_scope_allows(url)) return done(std::string(could_not_open) + ": not a web address");
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    // The browser starts on its own; the call returns once the shell has handed it the address.
    request.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    request.lpVerb = L"open";
    request.lpFile = address->c_str();
    request.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&request)) return done(std::nullopt);
    done(std::string(could_not_open) + ": " + system_error_text(GetLastError()));
  }
};

}  // namespace

std::unique_ptr<LinkOpener> create_link_opener() { return std::make_unique<ShellLinkOpener>(); }

}  // namespace orvel::platform
