/*
 * Passes page requests on to the link opener, the shell and the media access record, turning an
 * error text into a failed outcome and its absence into success.
 */
#include "main/shell_services.h"

#include "config/link_scope.h"

namespace orvel {

void PlatformShellServices::open_url(const CommandCaller&, const std::string& url, CommandReply reply) {
  if (!link_scope_allows(url)) {
    return reply(CommandOutcome::fail("Address not allowed: only https, or http to this computer"));
  }
  // The reply moves into the callback because open returns before the result is known; the refusal
  // above returns first, so just one path answers.
  opener_.open(url, [reply = std::move(reply)](std::optional<std::string> error) {
    reply(error ? CommandOutcome::fail(std::move(*error)) : CommandOutcome::ok());
  });
}

CommandOutcome PlatformShellServices::start_dragging(const CommandCaller& caller) {
  if (const auto error = shell_.begin_drag(caller.window_label)) return CommandOutcome::fail(*error);
  return CommandOutcome::ok();
}

CommandOutcome PlatformShellServices::reset_media_access(const CommandCaller&) {
  media_.forget();
  return CommandOutcome::ok();
}

}  // namespace orvel
