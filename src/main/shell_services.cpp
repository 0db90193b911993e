#include "main/shell_services.h"

#include "config/link_scope.h"

namespace orvel {

CommandOutcome PlatformShellServices::open_url(const CommandCaller&, const std::string& url) {
  if (!link_scope_allows(url)) return CommandOutcome::fail("Address not allowed: only https, or http to this computer");
  if (const auto error = opener_.open(url)) return CommandOutcome::fail(*error);
  return CommandOutcome::ok();
}

CommandOutcome PlatformShellServices::start_dragging(const CommandCaller& caller) {
  if (const auto error = shell_.begin_drag(caller.window_label)) return CommandOutcome::fail(*error);
  return CommandOutcome::ok();
}

}  // namespace orvel
