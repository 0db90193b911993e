#include "main/application.h"

#include <stdexcept>

#include "assets/asset_decompression.h"
#include "assets/random_token.h"
#include "config/content_security_policy.h"
#include "main/bridge_scripts.h"
#include "main/window_options.h"

namespace orvel {
namespace {

std::optional<std::string> largest_window_icon(const AssetTable& assets) {
  for (const char* path : {"/icon-512.png", "/icon-192.png", "/icon-180.png"}) {
    if (const AssetEntry* entry = assets.find(path)) return decompress_asset(*entry);
  }
  return std::nullopt;
}

}  // namespace

FocusAlert& process_focus_alert() {
  static FocusAlert alert;
  return alert;
}

Application::Application(const AssetTable& assets, const HandlersFactory& create_handlers)
    : capabilities_(built_in_capabilities()),
      asset_server_(assets, built_in_content_security_policy(), random_token),
      secret_(random_token()) {
  // Registrations in start-up order: the focus alert state, the link opener, then the
  // notification service, the update checker and the host commands (all three made by the
  // handlers factory), and last the setup hook (open_main_window).
  FocusAlert& focus_alert = process_focus_alert();
  link_opener_ = platform::create_link_opener();

  platform::ShellHooks hooks;
  hooks.bridge_script = bridge_page_script(secret_);
  hooks.subframe_guard_script = subframe_guard_script();
  hooks.on_message = [this](const std::string& label, std::string message, CommandReply reply) {
    bridge_->receive(label, message, std::move(reply));
  };
  hooks.serve_asset = [this](std::string_view path) { return asset_server_.serve(path); };
  hooks.on_focus_changed = [this](const std::string& label, bool focused) {
    if (label == "main") windows_->emit_to(label, "window:focus-changed", {{"focused", focused}});
  };
  hooks.window_icon_png = largest_window_icon(assets);
  shell_ = platform::create_shell(std::move(hooks));

  windows_ = std::make_unique<ShellWindowControl>(*shell_, host_event_channel(secret_));
  handlers_ = create_handlers(*windows_, focus_alert);
  services_ = std::make_unique<PlatformShellServices>(*link_opener_, *shell_);
  bridge_ = std::make_unique<Bridge>(capabilities_, *handlers_, *services_, secret_);
}

void Application::open_main_window() {
  if (const auto error = shell_->create_window(main_window_options())) throw std::runtime_error(*error);
}

void Application::run() {
  shell_->run();
  if (const auto after_loop = windows_->take_after_loop()) after_loop();
}

}  // namespace orvel
