// The host process: built-in configuration, the registrations of start-up in their order, the
// shell with its windows, and the bridge between the pages and the host commands.
#pragma once

#include <functional>
#include <memory>

#include "assets/asset_server.h"
#include "config/capabilities.h"
#include "focus/focus_alert.h"
#include "main/bridge.h"
#include "main/command_handlers.h"
#include "main/media_access.h"
#include "main/shell_services.h"
#include "main/shell_window_control.h"
#include "platform/link_opener.h"
#include "platform/settings_store.h"
#include "platform/shell.h"

namespace orvel {

class Application {
 public:
  using HandlersFactory = std::function<std::unique_ptr<HostCommandHandlers>(WindowControl&, FocusAlert&)>;

  // Throws std::runtime_error when the windowing system cannot be started.
  Application(const AssetTable& assets, const HandlersFactory& create_handlers,
              std::unique_ptr<platform::LinkOpener> link_opener = platform::create_link_opener(),
              std::unique_ptr<platform::SettingsStore> settings = platform::create_user_settings_store());

  // The setup hook: the main window; throws std::runtime_error when it cannot be created.
  void open_main_window();
  // Runs the event loop until the last window closes or a command quits, then whatever that
  // command asked to run afterwards (a restart).
  void run();

  platform::Shell& shell() { return *shell_; }
  WindowControl& windows() { return *windows_; }

 private:
  const CapabilityTable capabilities_;
  const AssetServer asset_server_;
  const std::string secret_;
  const std::string event_token_;
  std::unique_ptr<platform::LinkOpener> link_opener_;
  std::unique_ptr<platform::SettingsStore> settings_;
  std::unique_ptr<platform::Shell> shell_;
  std::unique_ptr<ShellWindowControl> windows_;
  std::unique_ptr<MediaAccess> media_access_;
  std::unique_ptr<HostCommandHandlers> handlers_;
  std::unique_ptr<PlatformShellServices> services_;
  std::unique_ptr<Bridge> bridge_;
};

// One alert generation per process: alert sleepers may outlive any one Application.
FocusAlert& process_focus_alert();

}  // namespace orvel
