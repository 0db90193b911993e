// The program as it ships (same start-up, same embedded interface), reporting when the sign-in
// gate's heading is drawn in its main window.
#include <string>
#include <string_view>

#include "drawn.h"
#include "main/application.h"
#include "main/host_command_factory.h"
#include "platform/linux/shell_linux.h"

namespace {

// The gate's heading is in the document, laid out and not transparent: the document's own first
// screen draws it before the application has started.
const std::string kGateHeading = "[...document.querySelectorAll('h1')].find((h) => h.textContent === 'Entre no tesseract')";
const std::string kGateHeadingShown =
    "((h) => !!h && h.getClientRects().length > 0"
    " && (!h.checkVisibility || h.checkVisibility({ opacityProperty: true, visibilityProperty: true })))(" +
    kGateHeading + ")";

// The application's own gate has replaced the first screen and its e-mail field has the focus:
// typing now reaches the form.
constexpr const char* kGateUsable =
    "!document.getElementById('ov-first-gate') && document.activeElement instanceof HTMLInputElement"
    " && document.activeElement.type === 'email' && !document.activeElement.readOnly";

// A returning person's Núcleo: the session came back from the vault, and the Núcleo shows its
// heading and its plan of the day read from the service (no longer "Lendo o seu dia…").
// The scene forms the page in its focus layer, which stays transparent until then: the heading counts
// once it is not transparent either.
const std::string kNucleoHeading = "document.querySelector('#nucleo-title')";
const std::string kNucleoWithData =
    "document.title === 'Núcleo: orvel' && !document.getElementById('ov-first-gate')"
    " && ((h) => !!h && h.getClientRects().length > 0"
    " && (!h.checkVisibility || h.checkVisibility({ opacityProperty: true, visibilityProperty: true })))(" +
    kNucleoHeading + ")"
    " && !!document.querySelector('.nucleo-lede') && document.querySelector('.nucleo-lede').textContent !== 'Lendo o seu dia…'";

}  // namespace

// With "--returning" the program is watched until the Núcleo is drawn with its data (a session in
// the vault and the service answering); otherwise until the gate's heading is drawn and usable.
int main(int argc, char** argv) {
  const bool returning = argc > 1 && std::string_view(argv[1]) == "--returning";
  orvel::Application application(orvel::embedded_asset_table(), orvel::create_host_command_handlers);
  application.open_main_window();
  WebKitWebView* view = orvel::platform::web_view_of(application.shell(), "main");
  if (returning) {
    // The screen is read where the data shows: the heading, the day's lede and its plan.
    orvel::bench::report_when(view, kNucleoWithData, "document.querySelector('.nucleo-main')", "drawn");
  } else {
    orvel::bench::report_when(view, kGateHeadingShown, kGateHeading, "drawn");
    orvel::bench::report_when(view, kGateUsable, "document.activeElement", "usable");
  }
  application.run();
  return 0;
}
