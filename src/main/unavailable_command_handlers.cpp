/*
 * Answers each host command on the spot with one shared failure, sent through the reply the
 * command came with. The handlers pass only that reply on to a single helper, so the caller and
 * the arguments are neither checked nor used and nothing is stored. Because they share the helper,
 * the error text is the same whichever command was asked for.
 */
#include "main/unavailable_command_handlers.h"

namespace orvel {
namespace {

// Calls the reply once before returning, so the page gets an error instead of waiting. The
// reference is enough: the handler's own copy of the reply lives until this returns.
void unavailable(const CommandReply& reply) { reply(CommandOutcome::fail("not available yet")); }

}  // namespace

void UnavailableCommandHandlers::read_session(const CommandCaller&, CommandReply reply) { unavailable(reply); }
void UnavailableCommandHandlers::write_session(const CommandCaller&, std::string, CommandReply reply) { unavailable(reply); }
void UnavailableCommandHandlers::delete_session(const CommandCaller&, CommandReply reply) { unavailable(reply); }
void UnavailableCommandHandlers::set_focus_widget(const CommandCaller&, bool, CommandReply reply) { unavailable(reply); }
void UnavailableCommandHandlers::focus_widget_action(const CommandCaller&, std::string, CommandReply reply) {
  unavailable(reply);
}
void UnavailableCommandHandlers::schedule_focus(const CommandCaller&, std::optional<std::uint64_t>, CommandReply reply) {
  unavailable(reply);
}
void UnavailableCommandHandlers::restart_app(const CommandCaller&, CommandReply reply) { unavailable(reply); }
void UnavailableCommandHandlers::notification_permission(const CommandCaller&, CommandReply reply) { unavailable(reply); }
void UnavailableCommandHandlers::notification_request(const CommandCaller&, CommandReply reply) { unavailable(reply); }
void UnavailableCommandHandlers::notification_show(const CommandCaller&, std::string, std::string, CommandReply reply) {
  unavailable(reply);
}
void UnavailableCommandHandlers::update_check(const CommandCaller&, CommandReply reply) { unavailable(reply); }
void UnavailableCommandHandlers::update_download_and_install(const CommandCaller&, std::uint32_t, CommandReply reply) {
  unavailable(reply);
}
void UnavailableCommandHandlers::resource_close(const CommandCaller&, std::uint32_t, CommandReply reply) {
  unavailable(reply);
}

}  // namespace orvel
