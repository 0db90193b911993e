// Process entry: start-up, the event loop, and the one start-up failure message.
#include <exception>
#include <iostream>

#include "assets/asset_table.h"
#include "main/application.h"
#include "main/host_command_factory.h"

int main() {
  try {
    orvel::Application application(orvel::embedded_asset_table(), orvel::create_host_command_handlers);
    application.open_main_window();
    application.run();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "Could not start orvel: " << error.what() << '\n';
    return 1;
  }
}
