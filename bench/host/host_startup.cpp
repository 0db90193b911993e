// The host as the program starts it (same start-up, same embedded interface), reporting the
// first paint of its main window.
#include "first_paint.h"
#include "main/application.h"
#include "main/host_command_factory.h"
#include "platform/linux/shell_linux.h"

int main() {
  orvel::Application application(orvel::embedded_asset_table(), orvel::create_host_command_handlers);
  application.open_main_window();
  orvel::bench::report_first_paint(orvel::platform::web_view_of(application.shell(), "main"),
                                   [&application] { application.shell().quit(); });
  application.run();
  return 0;
}
