/*
 * Turns a page's message into a call of a host command or shell service, and turns refusals and
 * exceptions into failure answers. receive wraps the reply so that it works once, hands it to
 * dispatch and catches what dispatch throws. dispatch runs its checks and then calls an entry of
 * routes_, a table filled in the constructor whose entries unpack the JSON arguments. The bridge
 * keeps only references and pointers to the capability table, handlers and services, so these must
 * outlive it.
 */
#include "main/bridge.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include <sodium.h>

#include "build_settings.h"
#include "main/bridge_arguments.h"
#include "main/bridge_scripts.h"
#include "session_vault/session_vault.h"

namespace orvel {
namespace {

// Compared in constant time: the head holds the secret.
bool starts_with(std::string_view text, const std::string& head) {
  // The length test has to come first, because sodium_memcmp reads head.size() bytes from both
  // sides.
  return text.size() >= head.size() && sodium_memcmp(text.data(), head.data(), head.size()) == 0;
}

bool same_secret(const std::string& expected, const nlohmann::json& given) {
  // A message without a secret arrives here as null and is refused; the test also keeps get_ref
  // from throwing on another type.
  if (!given.is_string()) return false;
  const auto& text = given.get_ref<const std::string&>();
  return text.size() == expected.size() && sodium_memcmp(text.data(), expected.data(), expected.size()) == 0;
}

// Only the application document itself counts, not another origin that merely starts alike
// ("orvel://app.evil/").
bool from_document_origin(std::string_view url, std::string_view origin) {
  if (origin.empty() || !url.starts_with(origin)) return false;
  const std::string_view rest = url.substr(origin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

// The deepest nesting of arrays and objects in JSON text, counted without parsing it, so that a
// hostile message cannot exhaust the stack of the parser or of copies of its result.
int nesting_depth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool in_string = false;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char c = text[index];
    if (in_string) {
      if (c == '\\') {
        // Steps over the escaped character, so that \" does not end the string. A backslash at the
        // very end simply ends the loop.
        ++index;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // [{"a":[]}] gives 3, while {"a":"[["} gives 1 because brackets inside strings are not
      // counted. Scanning stops at the first bracket beyond the limit.
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      // Unbalanced text can take the depth below zero and so understate later nesting, but the
      // JSON parser rejects such text at the stray closing bracket.
      --depth;
    }
  }
  return deepest;
}

// What the page-side script sends for a non-finite number; never an argument object.
bool is_non_finite_marker(const nlohmann::json& args) { return args.size() == 1 && args.contains("nonFinite"); }

// Handlers promise one answer; this keeps a stray second answer (or one after an exception
// was already reported) from reaching the page.
CommandReply once(CommandReply reply) {
  // All copies of the returned reply share this flag, so the copy a handler keeps and the one held
  // by receive count as one. exchange tests and sets in a single step, so of two threads answering
  // together only one gets through.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  return [reply = std::move(reply), answered](CommandOutcome outcome) {
    if (!answered->exchange(true)) reply(std::move(outcome));
  };
}

}  // namespace

// Members are initialised in the order of their declaration, so secret_ must stay declared before
// session_write_head_, which is built from the member after the parameter has been moved into it.
Bridge::Bridge(const CapabilityTable& capabilities, HostCommandHandlers& handlers, ShellServices& services,
               std::string secret, std::string document_origin)
    : capabilities_(capabilities),
      secret_(std::move(secret)),
      session_write_head_(bridge_message_head(secret_) + "\"write_session\","),
      document_origin_(std::move(document_origin)) {
  using json = nlohmann::json;
  HostCommandHandlers* h = &handlers;
  ShellServices* s = &services;
  // A new command needs a route here and also a permission that names it: dispatch reports a route
  // unknown to the capability table as an unknown command.
  routes_ = {
      {"read_session", [h](const CommandCaller& c, const json&, CommandReply r) { h->read_session(c, std::move(r)); }},
      {"write_session",
       [h](const CommandCaller& c, const json& a, CommandReply r) {
         h->write_session(c, text_argument(a, "value"), std::move(r));
       }},
      {"delete_session", [h](const CommandCaller& c, const json&, CommandReply r) { h->delete_session(c, std::move(r)); }},
      {"set_focus_widget",
       [h](const CommandCaller& c, const json& a, CommandReply r) {
         h->set_focus_widget(c, boolean_argument(a, "active"), std::move(r));
       }},
      {"focus_widget_action",
       [h](const CommandCaller& c, const json& a, CommandReply r) {
         h->focus_widget_action(c, text_argument(a, "action"), std::move(r));
       }},
      {"schedule_focus",
       [h](const CommandCaller& c, const json& a, CommandReply r) {
         h->schedule_focus(c, optional_unsigned_argument(a, "deadline"), std::move(r));
       }},
      {"restart_app", [h](const CommandCaller& c, const json&, CommandReply r) { h->restart_app(c, std::move(r)); }},
      {"notification_permission",
       [h](const CommandCaller& c, const json&, CommandReply r) { h->notification_permission(c, std::move(r)); }},
      {"notification_request",
       [h](const CommandCaller& c, const json&, CommandReply r) { h->notification_request(c, std::move(r)); }},
      {"notification_show",
       [h](const CommandCaller& c, const json& a, CommandReply r) {
         // Without a title the notification carries the product name.
         std::string title = optional_text_argument(a, "title", build_settings::product_name);
         h->notification_show(c, std::move(title), optional_text_argument(a, "body", ""), std::move(r));
       }},
      {"update_check", [h](const CommandCaller& c, const json&, CommandReply r) { h->update_check(c, std::move(r)); }},
      {"update_download_and_install",
       [h](const CommandCaller& c, const json& a, CommandReply r) {
         h->update_download_and_install(c, handle_argument(a, "rid"), std::move(r));
       }},
      {"resource_close",
       [h](const CommandCaller& c, const json& a, CommandReply r) {
         h->resource_close(c, handle_argument(a, "rid"), std::move(r));
       }},
      {"open_url",
       [s](const CommandCaller& c, const json& a, CommandReply r) { s->open_url(c, text_argument(a, "url"), std::move(r)); }},
      {"start_dragging", [s](const CommandCaller& c, const json&, CommandReply r) { r(s->start_dragging(c)); }},
      {"reset_media_access", [s](const CommandCaller& c, const json&, CommandReply r) { r(s->reset_media_access(c)); }},
  };
}

void Bridge::receive(const MessageSender& sender, std::string_view message, CommandReply reply) noexcept {
  // Declared outside the try block so that the handlers below can reach it. It is still empty if
  // once itself throws, hence their tests before calling it.
  CommandReply answer;
  try {
    answer = once(std::move(reply));
    // Passed without being moved, so an exception can still be answered. If the command had
    // already answered before throwing, the wrapper drops the second answer.
    dispatch(sender, message, answer);
  } catch (const BridgeRefusal& refusal) {
    if (answer) answer(CommandOutcome::fail(refusal.text));
  } catch (const std::exception& error) {
    if (answer) answer(CommandOutcome::fail(std::string("Internal error: ") + error.what()));
  } catch (...) {
    if (answer) answer(CommandOutcome::fail("Internal error"));
  }
}

void Bridge::dispatch(const MessageSender& sender, std::string_view message, const CommandReply& reply) {
  // A wrong origin and a wrong secret share this text, so the answer does not tell which check
  // failed.
  const BridgeRefusal foreign{"Refused: the message did not come from the application document"};
  if (!from_document_origin(sender.document_url, document_origin_)) throw foreign;
  const std::string& window_label = sender.window_label;
  // Exactly 262144 bytes still pass. Beyond that nothing is parsed, so a session write is
  // recognised by its raw opening bytes, and the window's right to write one is checked here
  // because the usual check further down is never reached.
  if (message.size() > max_bridge_message_bytes) {
    // Only a session text makes our own page send this much: it hears what the vault says of it.
    if (starts_with(message, session_write_head_) && capabilities_.allows("write_session", window_label)) {
      throw BridgeRefusal{session_too_large};
    }
    throw BridgeRefusal{"Invalid message: too large"};
  }
  if (nesting_depth(message, max_bridge_message_depth) > max_bridge_message_depth) {
    throw BridgeRefusal{"Invalid message: nested too deeply"};
  }
  // The last argument turns parse exceptions off; a syntax error gives a discarded value instead.
  const nlohmann::json parsed = nlohmann::json::parse(message, nullptr, false);
  if (parsed.is_discarded()) throw BridgeRefusal{"Invalid message: not valid JSON"};
  // The object test must come first, because value() throws on any other JSON type.
  if (!parsed.is_object() || !same_secret(secret_, parsed.value("secret", nlohmann::json()))) throw foreign;

  const nlohmann::json command = parsed.value("command", nlohmann::json());
  // A missing or non-string command becomes an empty name, which has no route and so ends as an
  // unknown command.
  const std::string name = command.is_string() ? command.get<std::string>() : std::string();
  const auto route = routes_.find(name);
  if (route == routes_.end() || !capabilities_.knows(name)) throw BridgeRefusal{"Unknown command: " + name};
  if (!capabilities_.allows(name, window_label)) {
    throw BridgeRefusal{"Command " + name + " is not allowed in this window"};
  }

  nlohmann::json args = parsed.value("args", nlohmann::json::object());
  // An explicit null counts the same as leaving args out, so commands without arguments accept
  // either form.
  if (args.is_null()) args = nlohmann::json::object();
  if (!args.is_object() || is_non_finite_marker(args)) throw BridgeRefusal{"Invalid arguments: expected an object"};

  // args is a local passed by reference: a route has to take what it needs before it returns, even
  // if the answer comes later.
  route->second(CommandCaller{window_label}, args, reply);
}

}  // namespace orvel
