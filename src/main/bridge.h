// The command bridge: every message from a page passes, in this order, the check of the sending
// document's origin, bounds on its size and nesting, parsing, the launch-secret check, the
// capability check for the sending window, argument validation, and then reaches its command.
// A message too large to parse that begins as our page writes a session (secret included) gets
// the vault's own answer, "Session too large", when the sending window may write one.
// Nothing throws across it: every call is answered exactly once with a result or a text.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/capabilities.h"
#include "main/command_handlers.h"
#include "main/message_sender.h"
#include "main/shell_services.h"

namespace orvel {

// Legitimate messages are small and shallow; anything beyond these is refused before parsing.
inline constexpr std::size_t max_bridge_message_bytes = 256 * 1024;
inline constexpr int max_bridge_message_depth = 16;

class Bridge {
 public:
  // `document_origin` is the application document's origin ("scheme://host[:port]").
  Bridge(const CapabilityTable& capabilities, HostCommandHandlers& handlers, ShellServices& services, std::string secret,
         std::string document_origin);

  void receive(const MessageSender& sender, std::string_view message, CommandReply reply) noexcept;

 private:
  using Route = std::function<void(const CommandCaller&, const nlohmann::json& args, CommandReply)>;
  void dispatch(const MessageSender& sender, std::string_view message, const CommandReply& reply);

  const CapabilityTable& capabilities_;
  std::string secret_;
  // How a message for write_session begins, secret included.
  std::string session_write_head_;
  std::string document_origin_;
  std::map<std::string, Route, std::less<>> routes_;
};

}  // namespace orvel
