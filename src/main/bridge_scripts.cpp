/*
 * Generates the JavaScript that joins a page to its host, and the fixed opening of the messages
 * that page sends. The page script keeps its listeners and the secret in a closure and defines two
 * properties on window, one for page calls and one for events. The dispatch script calls the
 * second of these, so the page script must already have run in that window with the same event
 * token; a different token makes the call return without reaching a listener.
 */
#include "main/bridge_scripts.h"

namespace orvel {
namespace {

// Dumping a JSON string yields a quoted, escaped literal that JavaScript reads back as the same
// text: a"b becomes "a\"b". With dump's default settings, text that is not valid UTF-8 throws
// instead of being altered.
std::string js_string(const std::string& text) { return nlohmann::json(text).dump(); }

}  // namespace

// The object is left open on purpose. For the secret abc this returns {"secret":"abc","command":
// and the page script appends the encoded command, the args and the closing brace. Spacing or key
// order changed here changes the start of every message.
std::string bridge_message_head(const std::string& secret) {
  return "{\"secret\":" + js_string(secret) + ",\"command\":";
}

// The post expression is pasted in as code, while the other values go in as literals. The head is
// therefore encoded twice: once as JSON inside the message, then as a JavaScript string that
// evaluates back to that JSON text.
std::string bridge_page_script(const std::string& post_expression, const std::string& secret,
                               const std::string& event_token, bool software_3d) {
  // Everything the script relies on is taken when it is injected, before any script of the
  // document runs, and the secret never passes through anything the page could replace: the
  // message is assembled by string concatenation around the caller's JSON-encoded values
  // (a page's toJSON or JSON.stringify only ever sees the caller's own arguments).
  return R"js((() => {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__ORVEL_HOST__')) return;
  const post = )js" + post_expression + R"js(;
  if (!post) return;
  const secretField = )js" + js_string(bridge_message_head(secret)) + R"js(;
  const eventToken = )js" + js_string(event_token) + R"js(;
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const isArray = Array.isArray;
  const isFinite = Number.isFinite;
  const toText = String;
  const reject = Promise.reject.bind(Promise);
  const then = Function.prototype.call.bind(Promise.prototype.then);
  const apply = Function.prototype.call.bind(Function.prototype.apply);
  const defineProperty = Object.defineProperty;
  const freeze = Object.freeze;
  const listeners = new Map();
  const mapGet = Function.prototype.call.bind(Map.prototype.get);
  const mapSet = Function.prototype.call.bind(Map.prototype.set);
  const asText = (error) =>
    typeof error === 'string' ? error : error && typeof error.message === 'string' ? error.message : toText(error);
  // JSON would turn NaN and Infinity into null, which the host would read as "no deadline".
  const keepNonFinite = (key, value) =>
    typeof value === 'number' && !isFinite(value) ? { nonFinite: toText(value) } : value;
  const invoke = (command, args) => {
    if (typeof command !== 'string') return reject('Unknown command');
    if (args === undefined || args === null) args = {};
    if (typeof args !== 'object' || isArray(args)) return reject('Invalid arguments: expected an object');
    let message;
    try {
      message = secretField + stringify(command) + ',"args":' + stringify(args, keepNonFinite) + '}';
    } catch (error) {
      return reject(asText(error));
    }
    return then(post(message), (reply) => parse(reply), (error) => reject(asText(error)));
  };
  const listen = (event, handler) => {
    const entry = (payload) => apply(handler, undefined, [payload]);
    let set = mapGet(listeners, event);
    if (!set) { set = []; mapSet(listeners, event, set); }
    set[set.length] = entry;
    return () => {
      const current = mapGet(listeners, event);
      if (!current) return;
      const kept = [];
      for (let index = 0; index < current.length; index++) if (current[index] !== entry) kept[kept.length] = current[index];
      mapSet(listeners, event, kept);
    };
  };
  // The host delivers events by calling this with its token; other callers are ignored.
  const deliver = (token, event, payload) => {
    if (token !== eventToken) return;
    const set = mapGet(listeners, event) || [];
    for (let index = 0; index < set.length; index++) {
      try { set[index](payload); } catch (error) { setTimeout(() => { throw error; }); }
    }
  };
  defineProperty(window, '__ORVEL_HOST_EVENT__', { value: deliver });
  const graphics = )js" + js_string(software_3d ? "software" : "unknown") + R"js(;
  defineProperty(window, '__ORVEL_HOST__', { value: freeze({ invoke, listen, graphics }) });
})();
)js";
}

std::string event_dispatch_script(const std::string& event_token, const std::string& event,
                                  const nlohmann::json& payload) {
  // Unlike js_string, this replaces invalid UTF-8 with U+FFFD, so a bad byte in an event's name or
  // payload does not throw. The -1 keeps the output on one line.
  const auto text = [](const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  // The payload lands as a JavaScript literal, so the page needs no parsing step: token t, event
  // tick and payload {"n":1} give window.__ORVEL_HOST_EVENT__("t", "tick", {"n":1});
  return "window.__ORVEL_HOST_EVENT__(" + js_string(event_token) + ", " + text(event) + ", " + text(payload) + ");";
}

}  // namespace orvel
