/*
 * Gathers the platform services, the update settings and the application's identity from the build
 * settings, and moves them into one `HostCommands` object, returned through its interface. The
 * window control and focus alert come from the caller and are passed on by reference.
 */
#include "main/host_command_factory.h"

#include <utility>

#include "build_settings.h"
#include "commands/host_commands.h"

namespace orvel {

std::unique_ptr<HostCommandHandlers> create_host_command_handlers(WindowControl& windows, FocusAlert& focus_alert) {
  // The values are matched to `HostServices` by position, so their order must follow its
  // declaration.
  HostServices services{platform::create_system_credential_store(), platform::create_system_notifier(),
                        platform::create_https_transport(),         platform::create_running_program_installer(),
                        platform::create_process_restarter(),       std::make_unique<SystemWallClock>(),
                        std::make_unique<DetachedThreadSleeper>()};
  // Also matched by position: endpoints, public key, current version, platform key.
  UpdateCheckerSettings updates{{build_settings::update_endpoints.begin(), build_settings::update_endpoints.end()},
                                std::string(build_settings::update_public_key),
                                std::string(build_settings::version), platform::update_platform_key()};
  return std::make_unique<HostCommands>(windows, focus_alert, std::move(services),
                                        HostIdentity{std::string(build_settings::app_identifier),
                                                     std::string(build_settings::product_name), std::move(updates)});
}

}  // namespace orvel
