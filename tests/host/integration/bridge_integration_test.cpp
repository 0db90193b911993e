/*
 * Runs scripts inside a live host's windows and checks both what the page sees and which calls
 * reached the host's handlers. Each test starts with a loaded main document; those that need the
 * focus window create it and wait for it. Refusals are generally checked from both sides, since an
 * error in the page alone would not show that the handler was never run. The tests cover command
 * grants, argument checks, forged messages, child frames and events.
 */
#include <gtest/gtest.h>

#include "platform/graphics_acceleration.h"
#include "support/live_host.h"

namespace orvel {
namespace {

using nlohmann::json;

// What invoke gives the page: {"ok": value} or {"error": text}.
json invoke(testing::LiveHost& host, const std::string& window, const std::string& command, const json& args) {
  // The command and arguments are dumped as JSON, which makes them quoted and escaped script
  // literals. The catch also reports the type of the thrown value, because the bridge rejects with
  // a plain string, not an Error object.
  const testing::ScriptResult result = host.run(
      window, "try { return { ok: await window.__ORVEL_HOST__.invoke(" + json(command).dump() + ", " + args.dump() +
                  ") }; } catch (error) { return { error, type: typeof error }; }");
  // A script that gave no value fails the test here without ending it; the caller then compares
  // against null.
  EXPECT_TRUE(result.value) << result.error.value_or("");
  return result.value.value_or(json());
}

// Looks at the host's side: true only if a handler was called with this command from this window.
bool recorded(const testing::LiveHost& host, const std::string& command, const std::string& window) {
  for (const auto& call : host.handlers().calls()) {
    if (call.command == command && call.window == window) return true;
  }
  return false;
}

class BridgeIntegrationTest : public ::testing::Test {
 protected:
  // Scripts need the bridge in a loaded document, so the wait is an assertion that stops the test
  // before its body runs.
  void SetUp() override { ASSERT_TRUE(host.wait_for_document("main")); }
  testing::LiveHost host;
};

// Each window tries one command of its own and one of the other's, so a grant that is too wide or
// too narrow shows up in either direction.
TEST_F(BridgeIntegrationTest, EachWindowReachesOnlyTheCommandsGrantedToIt) {
  ASSERT_EQ(host.application().windows().create_focus_window("main"), std::nullopt);
  ASSERT_TRUE(host.wait_for_document("focus"));

  // A successful answer echoes the command and the window, which shows that the host attributed
  // the call to the right window.
  EXPECT_EQ(invoke(host, "main", "read_session", json::object()),
            json({{"ok", {{"command", "read_session"}, {"window", "main"}}}}));
  EXPECT_EQ(invoke(host, "main", "focus_widget_action", {{"action", "seal"}}),
            json({{"error", "Command focus_widget_action is not allowed in this window"}, {"type", "string"}}));
  EXPECT_EQ(invoke(host, "focus", "read_session", json::object()),
            json({{"error", "Command read_session is not allowed in this window"}, {"type", "string"}}));
  EXPECT_EQ(invoke(host, "focus", "focus_widget_action", {{"action", "seal"}}),
            json({{"ok", {{"command", "focus_widget_action"}, {"window", "focus"}}}}));
  // The refused calls must not have reached a handler, whatever error the page was given.
  EXPECT_FALSE(recorded(host, "read_session", "focus"));
  EXPECT_FALSE(recorded(host, "focus_widget_action", "main"));

  // An undefined marker becomes null in the script, while a script without a value becomes "?". A
  // failed run therefore cannot pass for the main window's missing marker.
  const auto marker = [&](const std::string& window) {
    return host.run(window, "return window.__ORVEL_WINDOW__ ?? null;").value.value_or("?");
  };
  EXPECT_EQ(marker("focus"), "focus");
  EXPECT_EQ(marker("main"), nullptr);
}

TEST_F(BridgeIntegrationTest, ArgumentsAreValidatedInThePageToo) {
  EXPECT_EQ(invoke(host, "main", "schedule_focus", {{"deadline", -5}})["error"],
            "Invalid argument deadline: expected an unsigned integer or null");
  // NaN is written as a literal in the script because JSON has no such value. JSON.stringify would
  // turn it into null, which this argument accepts, so the mistake can only be noticed before the
  // message is serialised.
  const testing::ScriptResult not_a_number = host.run(
      "main", "try { await window.__ORVEL_HOST__.invoke('schedule_focus', { deadline: NaN }); return 'accepted'; }"
              " catch (error) { return error; }");
  EXPECT_EQ(not_a_number.value, json("Invalid argument deadline: expected an unsigned integer or null"));
  // Neither bad deadline may arrive as a call, so the rejection has to come before the handler.
  EXPECT_FALSE(recorded(host, "schedule_focus", "main"));
}

TEST_F(BridgeIntegrationTest, TheScriptTellsThePageWhether3dIsRasterisedInSoftware) {
  // The expected word is taken from the platform's own answer, so the test holds on machines with
  // and without software rendering.
  const std::string expected = platform::renders_3d_in_software() ? "software" : "unknown";
  EXPECT_EQ(host.run("main", "return window.__ORVEL_HOST__.graphics;").value, json(expected));
  // Frozen with the rest of the API: a page script cannot turn the scene's choice around.
  EXPECT_EQ(host.run("main", "return [Reflect.set(window.__ORVEL_HOST__, 'graphics', 'x'), window.__ORVEL_HOST__.graphics];")
                .value,
            json({json(false), json(expected)}));
}

TEST_F(BridgeIntegrationTest, MessagesWithoutTheSecretAreRefused) {
  // Posts straight to the WebKit message handler, bypassing the bridge's invoke function. The
  // command is one the main window may use, so the refusal is due to the message and not to a
  // missing grant.
  const testing::ScriptResult forged = host.run("main", R"js(
    try {
      await window.webkit.messageHandlers.orvel.postMessage(JSON.stringify({ command: 'read_session', args: {} }));
      return 'answered';
    } catch (error) { return String(error && error.message || error); }
  )js");
  EXPECT_EQ(forged.value, json("Refused: the message did not come from the application document"));
  EXPECT_TRUE(host.handlers().calls().empty());
}

TEST_F(BridgeIntegrationTest, ASandboxedFrameCannotCallTheHost) {
  // The frame reports back what it found, as the outer page cannot look into a sandboxed document.
  const testing::ScriptResult report = host.report_from_sandboxed_frame("main", "/widget.html", "widget");
  ASSERT_TRUE(report.value) << report.error.value_or("");
  EXPECT_EQ(*report.value, "no handler") << "the guard must take the message handlers away from subframes";
  EXPECT_TRUE(host.handlers().calls().empty());
}

// Every child frame, from the first empty document it has before anything loads, lacks the
// message handlers; the probe runs in the child's own realm (its window.webkit getter).
TEST_F(BridgeIntegrationTest, NoChildFrameReachesTheHostFromItsFirstDocument) {
  // The probe gives "no handler" when the handler is absent, "answered" when a message was
  // accepted, and "reached the host" with the error when posting was rejected. Children are probed
  // at different moments because a frame can be used through its first empty document before its
  // real one loads. The last case keeps a window reference taken before navigation and probes it
  // again afterwards.
  const testing::ScriptResult outcomes = host.run("main", R"js(
    const probe = async (view) => {
      try {
        const handlers = view.webkit && view.webkit.messageHandlers;
        if (!handlers || !handlers.orvel) return 'no handler';
        await handlers.orvel.postMessage('{}');
        return 'answered';
      } catch (error) {
        return 'reached the host: ' + ((error && error.message) || error);
      }
    };
    // A new child and the promise of its next load (an about:blank child loads as it is added).
    const child = (setup) => {
      const frame = document.createElement('iframe');
      setup(frame);
      const loaded = new Promise((resolve) => frame.addEventListener('load', resolve, { once: true }));
      document.body.append(frame);
      return [frame, loaded];
    };
    const outcomes = { 'the top document': await probe(window) };

    const [srcdoc, srcdocLoaded] = child((frame) => { frame.srcdoc = '<p>later</p>'; });
    outcomes['a srcdoc child before it loads'] = await probe(srcdoc.contentWindow);
    await srcdocLoaded;
    outcomes['a srcdoc child once loaded'] = await probe(srcdoc.contentWindow);

    const [script] = child((frame) => { frame.src = "javascript:'<p>made by script</p>'"; });
    outcomes['a javascript: child'] = await probe(script.contentWindow);

    const [blank, blankLoaded] = child((frame) => { frame.src = 'about:blank'; });
    await blankLoaded;
    outcomes['an about:blank child'] = await probe(blank.contentWindow);

    const grandchild = blank.contentDocument.createElement('iframe');
    blank.contentDocument.body.append(grandchild);
    outcomes['a child of a child'] = await probe(grandchild.contentWindow);

    // A same-origin child's own script, in the window its first empty document handed on.
    const report = new Promise((resolve) => {
      addEventListener('message', (event) => { if (event.data && event.data.widget) resolve(event.data.widget); });
    });
    const [own] = child(() => {});
    const early = own.contentWindow;
    own.src = '/widget.html';
    outcomes["a child's own script"] = await report;
    outcomes['the same child seen through its first window'] = await probe(early);
    return outcomes;
  )js");
  ASSERT_TRUE(outcomes.value) << outcomes.error.value_or("");
  // One outcome for the top document and seven for child frames; the count catches a case that was
  // left out or overwrote another's key.
  EXPECT_EQ(outcomes.value->size(), 8u) << outcomes.value->dump();
  for (const auto& [place, outcome] : outcomes.value->items()) {
    // The top document is the control: its empty message must reach the host and be refused there.
    // This proves that the probe does find a handler where one exists, so "no handler" in the
    // children means something.
    EXPECT_EQ(outcome, place == "the top document"
                           ? json("reached the host: Refused: the message did not come from the application document")
                           : json("no handler"))
        << place;
  }
  // Even the top document's probe was refused before any command handler ran.
  EXPECT_TRUE(host.handlers().calls().empty());
}

TEST_F(BridgeIntegrationTest, HostEventsReachTheListenersOfTheTargetWindowOnly) {
  ASSERT_EQ(host.application().windows().create_focus_window("main"), std::nullopt);
  ASSERT_TRUE(host.wait_for_document("focus"));
  // Both windows run the same subscription and collect into an array of their own, so the only
  // difference between them is the target of the event.
  const std::string subscribe =
      "window.__received = []; window.__ORVEL_HOST__.listen('focus-widget:action', (p) => window.__received.push(p));"
      "return true;";
  host.run("main", subscribe);
  host.run("focus", subscribe);

  host.application().windows().emit_to("main", "focus-widget:action", "seal");
  // Delivery is not immediate, so the main window is polled until its one event has arrived. Only
  // then is the focus window's array examined, which would otherwise be empty simply because it
  // was read too early.
  ASSERT_TRUE(testing::spin_until([&] { return host.run("main", "return window.__received.length;").value == json(1); }));
  EXPECT_EQ(host.run("main", "return window.__received;").value, json({"seal"}));
  EXPECT_EQ(host.run("focus", "return window.__received;").value, json::array());
}

}  // namespace
}  // namespace orvel
