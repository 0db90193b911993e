#include "main/bridge_scripts.h"

namespace orvel {
namespace {

std::string js_string(const std::string& text) { return nlohmann::json(text).dump(); }

}  // namespace

std::string bridge_page_script(const std::string& secret) {
  return R"js((() => {
  'use strict';
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers[)js" +
         js_string(bridge_handler_name) + R"js(];
  if (!channel || Object.prototype.hasOwnProperty.call(window, '__ORVEL_HOST__')) return;
  const post = channel.postMessage.bind(channel);
  const secret = )js" +
         js_string(secret) + R"js(;
  const listeners = new Map();
  const asText = (error) =>
    typeof error === 'string' ? error : error && typeof error.message === 'string' ? error.message : String(error);
  // JSON would turn NaN and Infinity into null, which the host would read as "no deadline".
  const keepNonFinite = (key, value) =>
    typeof value === 'number' && !Number.isFinite(value) ? { nonFinite: String(value) } : value;
  const invoke = (command, args) => {
    let message;
    try {
      message = JSON.stringify({ secret, command, args: args === undefined ? {} : args }, keepNonFinite);
    } catch (error) {
      return Promise.reject(asText(error));
    }
    return post(message).then((reply) => JSON.parse(reply), (error) => Promise.reject(asText(error)));
  };
  const listen = (event, handler) => {
    const entry = (payload) => handler(payload);
    if (!listeners.has(event)) listeners.set(event, new Set());
    listeners.get(event).add(entry);
    return () => { const set = listeners.get(event); if (set) set.delete(entry); };
  };
  window.addEventListener()js" +
         js_string(host_event_channel(secret)) + R"js(, (domEvent) => {
    const { event, payload } = domEvent.detail;
    for (const entry of [...(listeners.get(event) || [])]) {
      try { entry(payload); } catch (error) { setTimeout(() => { throw error; }); }
    }
  });
  Object.defineProperty(window, '__ORVEL_HOST__', { value: Object.freeze({ invoke, listen }) });
})();
)js";
}

std::string subframe_guard_script() {
  // Subframes hold embedded and generated content; they must not reach the host at all.
  // window.webkit itself cannot be removed, but the accessor of messageHandlers lives on this
  // frame's own prototype of it, and deleting it there affects no other frame.
  return R"js((() => {
  if (window === window.top) return;
  try {
    const namespace = window.webkit;
    if (namespace) delete Object.getPrototypeOf(namespace).messageHandlers;
  } catch (error) {}
})();
)js";
}

std::string host_event_channel(const std::string& secret) { return "orvel-host-event-" + secret; }

std::string event_dispatch_script(const std::string& channel, const std::string& event, const nlohmann::json& payload) {
  const nlohmann::json detail = {{"event", event}, {"payload", payload}};
  return "window.dispatchEvent(new CustomEvent(" + js_string(channel) +
         ", { detail: " + detail.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + " }));";
}

}  // namespace orvel
