// The scripts the bridge puts into pages: the page-side API (window.__ORVEL_HOST__), the guard
// that takes the message handlers away from subframes, and host-to-page event delivery.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace orvel {

// Name of the script message handler the page-side script posts to.
inline constexpr const char* bridge_handler_name = "orvel";

// Injected into the top frame only, at document start. The secret stays in the script's
// closure and goes with every message.
std::string bridge_page_script(const std::string& secret);

// Injected into every frame; does its work only in subframes.
std::string subframe_guard_script();

// The DOM event the page-side script listens on; named after the secret so that nothing else
// in the page can guess it.
std::string host_event_channel(const std::string& secret);

// Evaluated in a window's top frame to hand one host event to its listeners.
std::string event_dispatch_script(const std::string& channel, const std::string& event, const nlohmann::json& payload);

}  // namespace orvel
