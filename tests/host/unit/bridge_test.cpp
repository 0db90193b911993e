/*
 * Feeds the Bridge messages as a page would send them and checks the one answer each gets. A test
 * builds JSON with message, and call or call_raw passes it to receive with a window label and a
 * document address, then turns the outcome into "ok:" or "fail:" text. Granted commands end in the
 * recording handlers or in the fake shell services, so the tests read those records afterwards to
 * prove that a refused message went no further. Several inputs break more than one rule, and the
 * text of the refusal shows which check comes first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "config/capabilities.h"
#include "main/bridge.h"
#include "main/bridge_scripts.h"
#include "support/recording_command_handlers.h"

namespace orvel {
namespace {

using nlohmann::json;

// Stands in for the desktop: it records URLs and window labels and succeeds at once, so nothing is
// really opened or dragged.
class FakeShellServices final : public ShellServices {
 public:
  void open_url(const CommandCaller&, const std::string& url, CommandReply reply) override {
    opened.push_back(url);
    // Replies before returning, which call_raw depends on, since it looks for the answer as soon
    // as receive is done.
    reply(CommandOutcome::ok());
  }
  CommandOutcome start_dragging(const CommandCaller& caller) override {
    dragged.push_back(caller.window_label);
    return CommandOutcome::ok();
  }
  CommandOutcome reset_media_access(const CommandCaller&) override { return CommandOutcome::ok(); }
  std::vector<std::string> opened;
  std::vector<std::string> dragged;
};

// GoogleTest builds a new fixture for each test, so the records start out empty and the call
// counts below cover one test alone.
class BridgeTest : public ::testing::Test {
 protected:
  // The answer the page gets, as "ok:<json>" or "fail:<text>".
  std::string call(const std::string& window, const json& message) { return call_raw(window, message.dump()); }

  // Takes raw text so that tests can send what a JSON value could never produce, such as broken
  // syntax or a chosen order of keys.
  std::string call_raw(const std::string& window, const std::string& message,
                       const std::string& document = "orvel://app/index.html") {
    std::optional<std::string> answer;
    // The callback writes to a local by reference, so a reply must come before receive returns.
    bridge.receive({window, document}, message, [&answer](CommandOutcome outcome) {
      EXPECT_FALSE(answer.has_value()) << "answered twice";
      answer = outcome.succeeded() ? "ok:" + outcome.value().dump() : "fail:" + outcome.failure();
    });
    EXPECT_TRUE(answer.has_value()) << "never answered";
    // A missing answer becomes empty text, which matches none of the expected answers, so the test
    // goes on and fails without reading an empty optional.
    return answer.value_or("");
  }

  json message(const std::string& command, json args = json::object()) {
    // The JSON library turns a list of pairs that each begin with text into an object; the test
    // tables build their arguments in the same way.
    return {{"secret", secret}, {"command", command}, {"args", std::move(args)}};
  }

  const std::string secret = "launch-secret";
  const CapabilityTable capabilities = built_in_capabilities();
  testing::RecordingCommandHandlers handlers;
  FakeShellServices services;
  // Declared last because members are initialized in order of declaration and the bridge is built
  // from the ones above.
  Bridge bridge{capabilities, handlers, services, secret, "orvel://app"};
};

TEST_F(BridgeTest, RefusesMessagesWithoutTheLaunchSecretBeforeAnythingElse) {
  const std::string refused = "fail:Refused: the message did not come from the application document";
  EXPECT_EQ(call("main", {{"command", "read_session"}}), refused);
  EXPECT_EQ(call("main", {{"secret", "guess"}, {"command", "read_session"}}), refused);
  // The secret differs in the case of its last letter and the command does not exist. Getting this
  // refusal and not "Unknown command" shows that the secret is checked first.
  EXPECT_EQ(call("main", {{"secret", "launch-secreT"}, {"command", "no_such_command"}}), refused);
  // A secret of the wrong type is refused like a wrong one, with no error about its type.
  EXPECT_EQ(call("main", {{"secret", 42}, {"command", "read_session"}}), refused);
  // Valid JSON, but bare text and not an object, so there is no secret field to read even though
  // the text equals the secret.
  EXPECT_EQ(call_raw("main", "\"launch-secret\""), refused);
  EXPECT_TRUE(handlers.calls().empty());
}

TEST_F(BridgeTest, RefusesEveryMessageFromAnotherDocumentEvenWithTheSecret) {
  const std::string refused = "fail:Refused: the message did not come from the application document";
  for (const std::string document : {"https://evil.example/", "orvel://app.evil/index.html", "orvel://apps/",
                                     "http://127.0.0.1:5173/index.html", "about:blank", "data:text/html,x", ""}) {
    SCOPED_TRACE(document);
    EXPECT_EQ(call_raw("main", message("read_session").dump(), document), refused);
  }
  // The bare origin, with no path after it, still counts as the application's document.
  EXPECT_EQ(call_raw("main", message("read_session").dump(), "orvel://app"),
            R"(ok:{"command":"read_session","window":"main"})");
  // The accepted message is the single call on record; the seven refused ones left none.
  EXPECT_EQ(handlers.calls().size(), 1u);
}

TEST_F(BridgeTest, BoundsHostileMessagesBeforeParsingThem) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Seventeen arrays inside the outer object make 18 levels, so the limit also holds for modest
  // nesting within an otherwise valid message.
  const std::string args_deep = R"({"secret":"launch-secret","command":"read_session","args":)" +
                                std::string(17, '[') + std::string(17, ']') + "}";
  // The value alone fills the size limit, so the message around it exceeds it. dump() sorts keys,
  // which puts "args" first and the secret last; this is not the page script's layout, hence the
  // general answer and not the one about the session.
  const json huge = message("write_session", {{"value", std::string(max_bridge_message_bytes, 'a')}});
  const struct {
    std::string text;
    std::string answer;
  } cases[] = {
      {deep, "fail:Invalid message: nested too deeply"},
      {args_deep, "fail:Invalid message: nested too deeply"},
      {R"({"secret":"launch-secret","command":"read_session","args":{"a":"[[[[[[[[[[[[[[[[[[[[[[[\"["}})",
       R"(ok:{"command":"read_session","window":"main"})"},  // brackets inside text do not count
      {huge.dump(), "fail:Invalid message: too large"},
      {"not json", "fail:Invalid message: not valid JSON"},
      {R"({"secret":"launch-secret","command":"write_session","args":{"value":"\ud800"}})",
       "fail:Invalid message: not valid JSON"},  // a lone surrogate
      {R"({"secret":"launch-secret","command":"read_session","args":{"nonFinite":"NaN"}})",
       "fail:Invalid arguments: expected an object"},  // NaN or Infinity as the whole arguments
  };
  for (const auto& c : cases) {
    // Cut to 120 characters, as some of these texts are huge and would flood a failure message.
    SCOPED_TRACE(c.text.substr(0, 120));
    EXPECT_EQ(call_raw("main", c.text), c.answer);
  }
  // The one call comes from the message whose brackets are inside text.
  EXPECT_EQ(handlers.calls().size(), 1u);
}

TEST_F(BridgeTest, ASessionTooLargeToCarryGetsTheVaultsAnswerNotAnInvalidMessage) {
  const std::string value(max_bridge_message_bytes, 'a');
  // Laid out as the page script writes it: secret, command, then arguments.
  const auto sent = [&](const std::string& with_secret, const std::string& command) {
    // dump() puts the command in quotes, so "write_session" and "write_session_x" already differ
    // where the shorter name's closing quote stands.
    return bridge_message_head(with_secret) + json(command).dump() + R"(,"args":{"value":")" + value + "\"}}";
  };
  // The first case is a genuine oversized session; each of the others changes one thing, the
  // window, the secret or the command, and loses the special answer.
  const struct {
    std::string window;
    std::string text;
    std::string answer;
  } cases[] = {
      {"main", sent(secret, "write_session"), "fail:Session too large"},
      {"focus", sent(secret, "write_session"), "fail:Invalid message: too large"},
      {"main", sent("launch-secreT", "write_session"), "fail:Invalid message: too large"},
      {"main", sent(secret, "write_session_x"), "fail:Invalid message: too large"},
      {"main", sent(secret, "open_url"), "fail:Invalid message: too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window + " " + c.text.substr(0, 60));
    EXPECT_EQ(call_raw(c.window, c.text), c.answer);
  }
  // Even the first case is answered by the bridge itself, without the write_session handler seeing
  // it.
  EXPECT_TRUE(handlers.calls().empty());
}

TEST_F(BridgeTest, RoutesEachCommandOnlyFromTheWindowsItIsGrantedTo) {
  // The arguments are valid for each command, so a refusal can only be about the window.
  const struct {
    std::string command;
    json args;
    std::set<std::string> windows;
  } cases[] = {
      {"read_session", json::object(), {"main"}},
      {"write_session", {{"value", "{}"}}, {"main"}},
      {"delete_session", json::object(), {"main"}},
      {"set_focus_widget", {{"active", true}}, {"main"}},
      {"focus_widget_action", {{"action", "seal"}}, {"focus"}},
      {"schedule_focus", {{"deadline", nullptr}}, {"main"}},
      {"restart_app", json::object(), {"main"}},
      {"notification_permission", json::object(), {"main"}},
      {"notification_request", json::object(), {"main"}},
      {"notification_show", {{"title", "t"}, {"body", "b"}}, {"main"}},
      {"update_check", json::object(), {"main"}},
      {"update_download_and_install", {{"rid", 1}}, {"main"}},
      {"resource_close", {{"rid", 1}}, {"main", "focus"}},
      {"open_url", {{"url", "https://example.com"}}, {"main"}},
      {"start_dragging", json::object(), {"focus"}},
      {"reset_media_access", json::object(), {"main"}},
  };
  for (const auto& c : cases) {
    // The window "other" is granted nothing. The 16 commands from 3 windows make 48 calls, of
    // which 17 succeed: one for each command and a second for resource_close, which both real
    // windows may use.
    for (const std::string window : {"main", "focus", "other"}) {
      SCOPED_TRACE(c.command + " from " + window);
      const std::string answer = call(window, message(c.command, c.args));
      if (c.windows.contains(window)) {
        // What follows "ok:" depends on the command and is not compared; getting past the window
        // check is what counts.
        EXPECT_TRUE(answer.starts_with("ok:")) << answer;
      } else {
        EXPECT_EQ(answer, "fail:Command " + c.command + " is not allowed in this window");
      }
    }
  }
}

TEST_F(BridgeTest, RefusedCallsNeverReachTheCommands) {
  EXPECT_EQ(call("focus", message("read_session")), "fail:Command read_session is not allowed in this window");
  EXPECT_EQ(call("main", message("focus_widget_action", {{"action", "seal"}})),
            "fail:Command focus_widget_action is not allowed in this window");
  // A name outside the table gets its own text, distinct from that of a known command sent by the
  // wrong window.
  EXPECT_EQ(call("main", message("eval")), "fail:Unknown command: eval");
  EXPECT_EQ(call("main", message("")), "fail:Unknown command: ");
  // A command that is not text is treated as an empty name, so the answer ends right after the
  // colon.
  EXPECT_EQ(call("main", {{"secret", secret}, {"command", 7}}), "fail:Unknown command: ");
  EXPECT_TRUE(handlers.calls().empty());
}

TEST_F(BridgeTest, PassesTheCallerLabelFromTheSendingWindowNotFromTheMessage) {
  // The extra fields claim another window, yet the handler must report "main", the label given to
  // receive alongside the message.
  json forged = message("read_session");
  forged["window"] = "focus";
  forged["label"] = "focus";
  EXPECT_EQ(call("main", forged), R"(ok:{"command":"read_session","window":"main"})");
}

TEST_F(BridgeTest, RefusesMalformedArgumentsWithItsOwnTexts) {
  const std::string not_object = "fail:Invalid arguments: expected an object";
  const std::string value = "fail:Invalid argument value: expected text";
  const std::string active = "fail:Invalid argument active: expected a boolean";
  const std::string deadline = "fail:Invalid argument deadline: expected an unsigned integer or null";
  const std::string action = "fail:Invalid argument action: expected text";
  const std::string url = "fail:Invalid argument url: expected text";
  const std::string title = "fail:Invalid argument title: expected text";
  const std::string body = "fail:Invalid argument body: expected text";
  const std::string rid = "fail:Invalid argument rid: expected an unsigned integer";
  // Types are not converted: 1 is no boolean and digits in quotes are no number. Null differs from
  // missing, so a null body is refused while the absent title beside it passes. The deadline 1e21
  // lies beyond the largest unsigned 64-bit integer, about 1.8e19, and the rid 4294967296 is one
  // more than 32 bits can hold.
  const struct {
    std::string window;
    std::string command;
    json args;
    std::string refusal;
  } cases[] = {
      {"main", "read_session", json::array(), not_object},
      {"main", "read_session", "text", not_object},
      {"main", "write_session", json::object(), value},
      {"main", "write_session", {{"value", 5}}, value},
      {"main", "write_session", {{"value", nullptr}}, value},
      {"main", "write_session", {{"value", {{"nonFinite", "NaN"}}}}, value},
      {"main", "set_focus_widget", json::object(), active},
      {"main", "set_focus_widget", {{"active", "true"}}, active},
      {"main", "set_focus_widget", {{"active", 1}}, active},
      {"main", "schedule_focus", {{"deadline", -1}}, deadline},
      {"main", "schedule_focus", {{"deadline", 1.5}}, deadline},
      {"main", "schedule_focus", {{"deadline", 1e21}}, deadline},
      {"main", "schedule_focus", {{"deadline", "1700000000000"}}, deadline},
      {"main", "schedule_focus", {{"deadline", {{"nonFinite", "Infinity"}}}}, deadline},
      {"main", "schedule_focus", {{"deadline", false}}, deadline},
      {"focus", "focus_widget_action", json::object(), action},
      {"focus", "focus_widget_action", {{"action", true}}, action},
      {"main", "open_url", json::object(), url},
      {"main", "notification_show", {{"title", 1}}, title},
      {"main", "notification_show", {{"body", nullptr}}, body},
      {"main", "update_download_and_install", json::object(), rid},
      {"main", "resource_close", {{"rid", -3}}, rid},
      {"focus", "resource_close", {{"rid", 4294967296ull}}, rid},
      {"main", "resource_close", {{"rid", 0.5}}, rid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.args.dump());
    EXPECT_EQ(call(c.window, message(c.command, c.args)), c.refusal);
  }
  EXPECT_TRUE(handlers.calls().empty());
  // Checked separately because open_url goes to the shell services and would leave no trace in the
  // handlers' record.
  EXPECT_TRUE(services.opened.empty());
}

TEST_F(BridgeTest, HandsValidArgumentsOnAsTheirTypes) {
  // Larger than 32 bits can hold, so a deadline narrowed on its way to the handler would no longer
  // match.
  call("main", message("schedule_focus", {{"deadline", 1765000000000ull}}));
  call("main", message("schedule_focus", json::object()));  // missing counts as null
  call("main", message("notification_show", json::object()));  // the product name as title
  call("main", {{"secret", secret}, {"command", "delete_session"}});  // args may be left out
  call("main", message("write_session", {{"value", "s\u00e3o \xF0\x9F\x98\x80"}}));
  const auto calls = handlers.calls();
  // An assertion and not an expectation, because the lines below index into the list and must not
  // run when calls are missing.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].args, json({{"deadline", 1765000000000ull}}));
  EXPECT_EQ(calls[1].args, json({{"deadline", nullptr}}));
  EXPECT_EQ(calls[2].args, json({{"title", "orvel"}, {"body", ""}}));
  EXPECT_EQ(calls[3].command, "delete_session");
  // Text outside ASCII, including a character of four UTF-8 bytes, has to reach the handler
  // unchanged.
  EXPECT_EQ(calls[4].args, json({{"value", "s\u00e3o \xF0\x9F\x98\x80"}}));
}

// Throws both a standard exception and a plain int, which a handler for std::exception alone would
// not catch.
class ThrowingServices final : public ShellServices {
 public:
  void open_url(const CommandCaller&, const std::string&, CommandReply) override { throw std::runtime_error("boom"); }
  CommandOutcome start_dragging(const CommandCaller&) override { throw 7; }
  CommandOutcome reset_media_access(const CommandCaller&) override { throw 7; }
};

TEST_F(BridgeTest, TurnsAnythingThrownIntoAFailureText) {
  ThrowingServices throwing;
  // A second bridge that shares the fixture's grants, handlers and secret, so the services are the
  // one thing that differs.
  Bridge failing{capabilities, handlers, throwing, secret, "orvel://app"};
  std::vector<std::string> answers;
  const auto reply = [&answers](CommandOutcome outcome) { answers.push_back(outcome.failure()); };
  // The service throws without ever using its reply, so the answer has to come from the bridge.
  failing.receive({"main", "orvel://app/"}, message("open_url", {{"url", "https://example.com"}}).dump(), reply);
  // Sent from "focus", the window that start_dragging is granted to; from "main" it would be
  // refused before reaching the service.
  failing.receive({"focus", "orvel://app/"}, message("start_dragging").dump(), reply);
  // Comparing the whole list also proves one answer per message. The exception's own text is
  // passed on, while the int has none and leaves the general text.
  EXPECT_EQ(answers, (std::vector<std::string>{"Internal error: boom", "Internal error"}));
}

}  // namespace
}  // namespace orvel
