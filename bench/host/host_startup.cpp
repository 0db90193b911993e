// The program as it ships (same start-up, same embedded interface), reporting when the sign-in
// gate's heading is drawn in its main window.
#include "drawn.h"
#include "main/application.h"
#include "main/host_command_factory.h"
#include "platform/linux/shell_linux.h"

namespace {

// The gate's heading is in the document, laid out and not transparent.
constexpr const char* kGateHeadingShown =
    "[...document.querySelectorAll('h1')].some((h) => h.textContent === 'Entre no tesseract'"
    " && h.getClientRects().length > 0"
    " && (!h.checkVisibility || h.checkVisibility({ opacityProperty: true, visibilityProperty: true })))";

}  // namespace

int main() {
  orvel::Application application(orvel::embedded_asset_table(), orvel::create_host_command_handlers);
  application.open_main_window();
  orvel::bench::report_drawn(orvel::platform::web_view_of(application.shell(), "main"), kGateHeadingShown);
  application.run();
  return 0;
}
