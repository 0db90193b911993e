// The command bridge: every message from a page passes, in this order, the launch-secret check,
// the capability check for the sending window, argument validation, and then reaches its
// command. Nothing throws across it: every call is answered exactly once with a result or a text.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/capabilities.h"
#include "main/command_handlers.h"
#include "main/shell_services.h"

namespace orvel {

class Bridge {
 public:
  Bridge(const CapabilityTable& capabilities, HostCommandHandlers& handlers, ShellServices& services, std::string secret);

  // `window_label` comes from the web view the message arrived on.
  void receive(const std::string& window_label, std::string_view message, CommandReply reply) noexcept;

 private:
  using Route = std::function<void(const CommandCaller&, const nlohmann::json& args, CommandReply)>;
  void dispatch(const std::string& window_label, std::string_view message, const CommandReply& reply);

  const CapabilityTable& capabilities_;
  std::string secret_;
  std::map<std::string, Route, std::less<>> routes_;
};

}  // namespace orvel
