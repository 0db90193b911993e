// The bridge belongs to the application document alone: the windows never show another
// document, hostile calls are refused by the real bridge, and the page script's secrets stay out
// of everything the page can replace.
#include <gtest/gtest.h>

#include <regex>

#include "support/live_host.h"

namespace orvel {
namespace {

using nlohmann::json;

// Google Test builds a new fixture for each test, so every test has its own host and no opened
// links or recorded calls carry over.
class ForeignDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.wait_for_document("main"));
    // The mark lives on the window object, which a new document does not inherit; a failed
    // assertion here keeps the test body from running.
    ASSERT_TRUE(host.run("main", "window.__stayed = true; return true;").value);
  }

  // True while the window still shows the document SetUp marked.
  bool still_our_document() {
    // The address alone would miss a reload of the same page, and the mark alone would not name
    // the document. A script that fails gives no value, which compares unequal and counts as
    // false.
    const auto state = host.run("main", "return location.href + ' ' + (window.__stayed === true);");
    return state.value == json("orvel://app/index.html true");
  }

  testing::LiveHost host;
};

TEST_F(ForeignDocumentTest, TopLevelNavigationsAwayGoToTheBrowserOrNowhere) {
  // `opened` is the link the browser should be given, or empty when the navigation must lead
  // nowhere. Plain http appears on both sides: the loopback address is handed over, the other host
  // is not.
  const struct {
    std::string how;
    std::string script;
    std::optional<std::string> opened;
  } cases[] = {
      {"a same-frame link", "const a = document.createElement('a'); a.href = 'https://evil.example/a';"
                            "document.body.append(a); a.click();",
       "https://evil.example/a"},
      {"a form post", "const f = document.createElement('form'); f.method = 'post';"
                      "f.action = 'https://evil.example/post'; document.body.append(f); f.submit();",
       "https://evil.example/post"},
      {"an assigned location", "location.href = 'http://127.0.0.1:8787/page';", "http://127.0.0.1:8787/page"},
      {"plain http elsewhere", "location.href = 'http://evil.example/';", std::nullopt},
      {"a data document", "location.href = 'data:text/html,<p>x</p>';", std::nullopt},
      {"another scheme", "location.href = 'ftp://evil.example/';", std::nullopt},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    host.run("main", c.script + " return true;");
    if (c.opened) expected.push_back(*c.opened);
    // The wait's result is not asserted here, because the comparison after the loop covers the
    // whole list in order. The first three cases bring `expected` to three links and the last
    // three leave it there.
    testing::spin_until([&] { return host.opened_links().size() == expected.size(); }, std::chrono::seconds(2));
    EXPECT_TRUE(still_our_document());
  }
  EXPECT_EQ(host.opened_links(), expected);
  // None of the navigations may have reached a command handler either.
  EXPECT_TRUE(host.handlers().calls().empty());
}

void give_link(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer uri) {
  // GTK expects the list to end in a null pointer and copies the strings into the selection, so a
  // local array is enough.
  gchar* uris[] = {static_cast<gchar*>(uri), nullptr};
  gtk_selection_data_set_uris(data, uris);
}

// A window of its own that offers a link for dragging, as a browser's address bar does.
GtkWidget* link_source(const char* uri, int x, int y) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 120, 120);
  gtk_window_move(GTK_WINDOW(window), x, y);
  // An event box has a GDK window of its own, which a drag source needs to receive the button
  // press.
  GtkWidget* area = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(window), area);
  GtkTargetEntry target{const_cast<gchar*>("text/uri-list"), 0, 0};
  gtk_drag_source_set(area, GDK_BUTTON1_MASK, &target, 1, static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_LINK));
  // Only the pointer is handed to the signal, so `uri` must outlive the window; the caller passes
  // a string literal.
  g_signal_connect(area, "drag-data-get", G_CALLBACK(give_link), const_cast<char*>(uri));
  gtk_widget_show_all(window);
  return window;
}

// A link dragged onto the window from another program, with the real pointer (XTest).
TEST_F(ForeignDocumentTest, ADroppedLinkGoesToTheBrowserAndTheDocumentStays) {
  GtkWidget* source = link_source("https://evil.example/dropped", 1600, 100);
  ASSERT_TRUE(testing::spin_until([&] { return gtk_widget_get_mapped(source); }));
  int x = 0;
  int y = 0;
  // xdotool takes screen coordinates, so the drop point is offset from the window's origin: an
  // origin of (100, 50) gives "500 350".
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(platform::gtk_window_of(host.shell(), "main"))), &x, &y);
  const std::string to = std::to_string(x + 400) + " " + std::to_string(y + 300);
  // The source is placed at (1600, 100) and is 120 pixels square, so the press at (1660, 160)
  // lands in its middle. The next move is 10 pixels each way, past GTK's default drag threshold of
  // 8, so the press becomes a drag.
  const std::string drag = "xdotool mousemove 1660 160 sleep 0.2 mousedown 1 sleep 0.2 mousemove 1650 170 sleep 0.2 "
                           "mousemove 1000 250 sleep 0.2 mousemove " + to + " sleep 0.3 mousemove " + to +
                           " sleep 0.5 mouseup 1";
  gchar** argv = g_strsplit(drag.c_str(), " ", -1);
  // Started without waiting for it, since this thread must go on running the main loop: the
  // source's `drag-data-get` is answered here while xdotool moves the pointer.
  ASSERT_TRUE(g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr));
  g_strfreev(argv);
  ASSERT_TRUE(testing::spin_until([&] { return !host.opened_links().empty(); }));
  EXPECT_EQ(host.opened_links(), std::vector<std::string>{"https://evil.example/dropped"});
  EXPECT_TRUE(still_our_document());
  gtk_widget_destroy(source);
}

TEST_F(ForeignDocumentTest, HostileArgumentsAreRefusedByTheRealBridge) {
  // Folds both endings into one value: {"ok": ...} for an answer and {"error": text} for a
  // rejection, whether that is an Error or a plain string. A script that returns nothing becomes
  // null, which matches none of the expectations.
  const auto outcome = [&](const std::string& call) {
    return host.run("main", "try { return { ok: await " + call + " }; }"
                                 " catch (error) { return { error: String((error && error.message) || error) }; }")
        .value.value_or(json());
  };
  const std::string not_object = "Invalid arguments: expected an object";
  // These are pieces of JavaScript source pasted into the call, so NaN arrives as a number and []
  // as an array, not as text.
  for (const std::string args : {"NaN", "Infinity", "-Infinity", "[]", "'text'", "7"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(outcome("window.__ORVEL_HOST__.invoke('read_session', " + args + ")"), json({{"error", not_object}}));
  }
  // Sent straight to the channel: nesting and size are bounded before anything is parsed.
  const std::string nested = "window.webkit.messageHandlers.orvel.postMessage('['.repeat(N) + ']'.repeat(N))";
  // N is replaced in both places: 100000 makes a message of 200,000 characters that is refused for
  // its depth.
  EXPECT_EQ(outcome(std::regex_replace(nested, std::regex("N"), "100000")),
            json({{"error", "Invalid message: nested too deeply"}}));
  // At 2,000,000 characters the message is deeper still, yet the answer names its size, so the
  // size limit is applied ahead of the depth limit.
  EXPECT_EQ(outcome(std::regex_replace(nested, std::regex("N"), "1000000")),
            json({{"error", "Invalid message: too large"}}));
  // A session text too large for a message is answered as the vault answers any oversized session.
  EXPECT_EQ(outcome("window.__ORVEL_HOST__.invoke('write_session', { value: 'a'.repeat(300000) })"),
            json({{"error", "Session too large"}}));
  EXPECT_EQ(outcome("window.__ORVEL_HOST__.invoke('write_session', { value: '\\uD800' })"),
            json({{"error", "Invalid message: not valid JSON"}}));
  // Must stay ahead of the next call, which does reach the handlers: it shows that the bridge
  // itself gave all the refusals above.
  EXPECT_TRUE(host.handlers().calls().empty());
  EXPECT_EQ(outcome("window.__ORVEL_HOST__.invoke('read_session')"),
            json({{"ok", {{"command", "read_session"}, {"window", "main"}}}}));
}

TEST_F(ForeignDocumentTest, NothingThePageCanReplaceSeesTheSecretOrTheEventToken) {
  // Each hook records what it is given and then calls the original, or returns the object
  // unchanged, so the bridge keeps working while it is watched. Recorded are JSON texts, the key
  // names of serialised objects, event types and messages posted to the host.
  const testing::ScriptResult hooked = host.run("main", R"js(
    window.__seen = [];
    const see = (what) => window.__seen.push(String(what));
    const stringify = JSON.stringify;
    JSON.stringify = function (...args) { const text = stringify.apply(JSON, args); see(text); return text; };
    Object.defineProperty(Object.prototype, 'toJSON', {
      configurable: true, value() { see(Object.keys(this).join(',')); return this; } });
    const dispatch = EventTarget.prototype.dispatchEvent;
    EventTarget.prototype.dispatchEvent = function (event) { see(event.type); return dispatch.call(this, event); };
    const handler = Object.getPrototypeOf(window.webkit.messageHandlers.orvel);
    const post = handler.postMessage;
    handler.postMessage = function (message) { see(message); return post.call(this, message); };
    window.__events = [];
    window.__ORVEL_HOST__.listen('focus-widget:action', (payload) => window.__events.push(payload));
    return await window.__ORVEL_HOST__.invoke('write_session', { value: 'kept' });
  )js");
  EXPECT_EQ(hooked.value, json({{"command", "write_session"}, {"window", "main"}})) << hooked.error.value_or("");
  // Sent from the host side, so that the delivery of an event also passes the hooks. Waiting for
  // the payload makes sure its traces are in the list before the list is read.
  host.application().windows().emit_to("main", "focus-widget:action", "seal");
  ASSERT_TRUE(testing::spin_until([&] { return host.run("main", "return window.__events.length;").value == json(1); }));

  // With the toJSON hook gone, turning the list into JSON cannot add entries to it; the hook was
  // defined as configurable so that it can be deleted.
  const json seen = host.run("main", "delete Object.prototype.toJSON; return window.__seen;").value.value_or(json());
  for (const auto& entry : seen) {
    const std::string text = entry.get<std::string>();
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    EXPECT_EQ(text.find("orvel-host"), std::string::npos) << text;
  }
  // A caller without the event token cannot forge host events.
  host.run("main", "window.__ORVEL_HOST_EVENT__('guess', 'focus-widget:action', 'abort'); return true;");
  // The forged call named the same event the page listens to, so accepting it would have made the
  // list ["seal", "abort"].
  EXPECT_EQ(host.run("main", "return window.__events;").value, json({"seal"}));
}

TEST_F(ForeignDocumentTest, EveryFileIsServedUnderAPolicyAndMalformedPathsFallBack) {
  // %ZZ is not a valid percent escape, so that request must get the application page, recognised
  // by its title. The frame loads a script file as a document, and the page then tries to evaluate
  // 1 + 1 inside it.
  const testing::ScriptResult result = host.run("main", R"js(
    const policy = async (path) => (await fetch(path)).headers.get('content-security-policy');
    const fallback = await (await fetch('/%ZZ')).text();
    const ran = await new Promise((resolve) => {
      const frame = document.createElement('iframe');
      frame.src = '/assets/app.js';
      frame.onload = () => {
        let evaluated = 'no access';
        try { evaluated = String(frame.contentWindow.eval('1 + 1')); } catch (error) { evaluated = 'refused'; }
        resolve(evaluated);
      };
      document.body.append(frame);
    });
    return { script: await policy('/assets/app.js'), fallback: fallback.includes('<title>orvel</title>'), ran };
  )js");
  ASSERT_TRUE(result.value) << result.error.value_or("");
  // A `sandbox` directive without allowances gives the document an opaque origin and no scripts,
  // even though it comes from the same address as the page.
  EXPECT_EQ((*result.value)["script"], "default-src 'none'; sandbox");
  EXPECT_EQ((*result.value)["fallback"], true);
  // Only "2" would show that the code ran; a denied access is reported as "refused".
  EXPECT_NE((*result.value)["ran"], "2") << "a frame of a plain file must not be a realm where scripts run";
}

}  // namespace
}  // namespace orvel
