// The scripts the bridge puts into pages: the page-side API (window.__ORVEL_HOST__) and
// host-to-page event delivery. (The frame guard belongs to the platform.)
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace orvel {

// Injected into the application document's top frame only, at document start. The secret and
// the event token stay in the script's closure; the secret goes with every message.
// `post_expression` is the platform's JavaScript expression for the function that posts one
// message text to the host and returns a promise of the reply text (null when absent).
// `software_3d` becomes the API's `graphics` ("software" or "unknown") for the scene to start from.
std::string bridge_page_script(const std::string& post_expression, const std::string& secret,
                               const std::string& event_token, bool software_3d);

// How the page script begins every message: the secret, then the command's name (a JSON text)
// follows. Fixed, so that the host can tell which command a message too large to parse is for.
std::string bridge_message_head(const std::string& secret);

// Evaluated in a window's top frame to hand one host event to its listeners; only a call
// carrying the event token the page script was made with is delivered.
std::string event_dispatch_script(const std::string& event_token, const std::string& event,
                                  const nlohmann::json& payload);

}  // namespace orvel
