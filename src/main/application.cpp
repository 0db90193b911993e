/*
 * Assembles the host process: the constructor fills the shell's hooks, creates the shell with
 * them, then builds the objects those hooks call into. Page messages go from the shell through the
 * bridge to the handlers or shell services. The hooks capture this and dereference members that
 * are still null while the shell is being created, so they count on being run only after the
 * constructor has set them.
 */
#include "main/application.h"

#include <stdexcept>

#include "assets/asset_decompression.h"
#include "build_settings.h"
#include "assets/random_token.h"
#include "config/content_security_policy.h"
#include "main/bridge_scripts.h"
#include "main/window_options.h"
#include "platform/graphics_acceleration.h"

namespace orvel {
namespace {

std::optional<std::string> largest_window_icon(const AssetTable& assets) {
  // Ordered from the largest name to the smallest, so the first path present in the table wins;
  // with none present the result is nullopt.
  for (const char* path : {"/icon-512.png", "/icon-192.png", "/icon-180.png"}) {
    if (const AssetEntry* entry = assets.find(path)) return decompress_asset(*entry);
  }
  return std::nullopt;
}

}  // namespace

FocusAlert& process_focus_alert() {
  // Built on the first call and kept until the process exits, so the reference handed to the
  // handlers stays valid after an Application is gone.
  static FocusAlert alert;
  return alert;
}

Application::Application(const AssetTable& assets, const HandlersFactory& create_handlers,
                         std::unique_ptr<platform::LinkOpener> link_opener,
                         std::unique_ptr<platform::SettingsStore> settings)
    : capabilities_(built_in_capabilities()),
      asset_server_(assets, built_in_content_security_policy(), random_token),
      secret_(random_token()),
      event_token_(random_token()),
      link_opener_(std::move(link_opener)),
      settings_(std::move(settings)) {
  // Registrations in start-up order: the focus alert state, the link opener, then the
  // notification service, the update checker and the host commands (all three made by the
  // handlers factory), and last the setup hook (open_main_window).
  FocusAlert& focus_alert = process_focus_alert();

  platform::ShellHooks hooks;
  // The page script gets the same secret_ that the bridge receives below; with differing values
  // the bridge would refuse each message from the page.
  hooks.bridge_script = bridge_page_script(platform::page_post_expression(), secret_, event_token_,
                                           platform::renders_3d_in_software());
  hooks.on_message = [this](MessageSender sender, std::string message, CommandReply reply) {
    bridge_->receive(sender, message, std::move(reply));
  };
  hooks.serve_asset = [this](std::string_view path) { return asset_server_.serve(path); };
  hooks.on_focus_changed = [this](const std::string& label, bool focused) {
    // Only the main window hears of its focus changes; those of other labels are dropped here.
    if (label == "main") windows_->emit_to(label, "window:focus-changed", {{"focused", focused}});
  };
  // Calls the service directly, not through the bridge. The caller is given as "main" and the
  // outcome is discarded, since no page call is waiting for it.
  hooks.on_foreign_navigation = [this](const std::string& url) {
    // Refused addresses (another scheme, plain http elsewhere) simply go nowhere.
    services_->open_url(CommandCaller{"main"}, url, [](CommandOutcome) {});
  };
  hooks.on_media_request = [this](const std::string& label, std::function<void(bool)> answer) {
    media_access_->request(label, std::move(answer));
  };
  hooks.window_icon_png = largest_window_icon(assets);
  shell_ = platform::create_shell(std::move(hooks));

  // The order follows the dependencies: window control and media access need the shell, the
  // handlers need window control, the services need media access, and the bridge needs handlers
  // and services. Members are destroyed in reverse order of declaration, so the bridge goes before
  // what it refers to.
  windows_ = std::make_unique<ShellWindowControl>(*shell_, event_token_);
  media_access_ = std::make_unique<MediaAccess>(*shell_, *settings_);
  handlers_ = create_handlers(*windows_, focus_alert);
  services_ = std::make_unique<PlatformShellServices>(*link_opener_, *shell_, *media_access_);
  bridge_ = std::make_unique<Bridge>(capabilities_, *handlers_, *services_, secret_,
                                     std::string(build_settings::document_origin));
}

void Application::open_main_window() {
  if (const auto error = shell_->create_window(main_window_options())) throw std::runtime_error(*error);
}

void Application::run() {
  shell_->run();
  // Runs only once the event loop has returned; an empty result means nothing was asked for.
  if (const auto after_loop = windows_->take_after_loop()) after_loop();
}

}  // namespace orvel
