/*
 * Opens the focus window beside the main one in a live host and checks both through GTK state and
 * through what xprop and xwininfo report from the X server. Later tests unmap the windows from
 * outside, close and reopen the main window, and run the event loop until its last window closes.
 * Most window changes reach GTK as events, so tests wait by spinning the loop before they read
 * state.
 */
#include <gtest/gtest.h>

#include <gdk/gdkx.h>

#include <regex>

#include "support/service_processes.h"
#include "support/live_host.h"

namespace orvel {
namespace {

// Without a window manager (Xvfb) the hints are read back as GTK wrote them on the X window.
std::string x_properties(platform::Shell& shell, const std::string& label, const std::vector<std::string>& properties) {
  GtkWindow* window = platform::gtk_window_of(shell, label);
  if (window == nullptr) return {};
  // The id exists only for a realised window on the X11 backend; the tools below address the
  // window by it.
  const unsigned long xid = gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(window)));
  std::vector<std::string> xprop = {"xprop", "-id", std::to_string(xid)};
  xprop.insert(xprop.end(), properties.begin(), properties.end());
  return testing::services::run_program(xprop).output + "\n" +
         testing::services::run_program({"xwininfo", "-id", std::to_string(xid)}).output;
}

TEST(WindowAttributesTest, FocusWindowFloatsUndecoratedInTheTopRightCornerOfTheMainWindowsMonitor) {
  testing::LiveHost host;
  ASSERT_TRUE(host.wait_for_document("main"));
  ASSERT_EQ(host.application().windows().create_focus_window("main"), std::nullopt);
  ASSERT_TRUE(host.wait_for_document("focus"));

  GdkRectangle area{};
  // A display may have no primary monitor, in which case the first monitor is used.
  gdk_monitor_get_workarea(gdk_display_get_primary_monitor(gdk_display_get_default()) != nullptr
                               ? gdk_display_get_primary_monitor(gdk_display_get_default())
                               : gdk_display_get_monitor(gdk_display_get_default(), 0),
                           &area);
  const std::string focus = x_properties(host.shell(), "focus", {"_NET_WM_STATE", "_NET_WM_DESKTOP"});
  EXPECT_NE(focus.find("_NET_WM_STATE_ABOVE"), std::string::npos) << focus;
  EXPECT_NE(focus.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos);
  EXPECT_NE(focus.find("_NET_WM_STATE_STICKY"), std::string::npos);
  // 4294967295 is 0xFFFFFFFF, the value that window manager hints use for a window shown on all
  // desktops.
  EXPECT_NE(focus.find("_NET_WM_DESKTOP(CARDINAL) = 4294967295"), std::string::npos);
  // 476 is the width of 460 plus a gap of 16 on the right: a work area starting at 0 and 1280 wide
  // puts the left edge at 804.
  EXPECT_NE(focus.find("Absolute upper-left X:  " + std::to_string(area.x + area.width - 476)), std::string::npos);
  EXPECT_NE(focus.find("Absolute upper-left Y:  " + std::to_string(area.y + 12)), std::string::npos);
  EXPECT_NE(focus.find("Width: 460"), std::string::npos);
  EXPECT_NE(focus.find("Height: 64"), std::string::npos);
  EXPECT_NE(focus.find("Depth: 32"), std::string::npos) << "a transparent window needs an alpha visual";
  EXPECT_STREQ(gtk_window_get_title(platform::gtk_window_of(host.shell(), "focus")), "Sessão de foco");
  EXPECT_FALSE(gtk_window_get_decorated(platform::gtk_window_of(host.shell(), "focus")));
  EXPECT_FALSE(gtk_window_get_resizable(platform::gtk_window_of(host.shell(), "focus")));

  // The main window must lack these states, which shows that they are set for the focus window
  // alone.
  const std::string main = x_properties(host.shell(), "main", {"_NET_WM_STATE"});
  EXPECT_EQ(main.find("_NET_WM_STATE_ABOVE"), std::string::npos) << main;
  EXPECT_EQ(main.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos);
}

// Reads the state GDK last recorded, which changes only when the main loop handles the X events,
// so callers wait with spin_until. The window must exist and be realised.
bool iconified(platform::Shell& shell, const std::string& label) {
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(platform::gtk_window_of(shell, label)));
  return (gdk_window_get_state(window) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

TEST(WindowAttributesTest, TheFocusWindowCannotBeMinimised) {
  testing::LiveHost host;
  ASSERT_TRUE(host.wait_for_document("main"));
  ASSERT_EQ(host.application().windows().create_focus_window("main"), std::nullopt);
  ASSERT_TRUE(host.wait_for_document("focus"));

  // Window managers offer only what the hints allow: moving and closing, no minimise button.
  const std::string hints = x_properties(host.shell(), "focus", {"_MOTIF_WM_HINTS"});
  std::smatch match;
  // The first captured number holds the flags that say which fields count, the second the allowed
  // functions. Both are hexadecimal, and base 16 accepts the 0x prefix.
  ASSERT_TRUE(std::regex_search(hints, match, std::regex(R"(_MOTIF_WM_HINTS\) = (0x[0-9a-f]+), (0x[0-9a-f]+))")))
      << hints;
  const unsigned long flags = std::stoul(match[1], nullptr, 16);
  const unsigned long functions = std::stoul(match[2], nullptr, 16);
  // Bit 1 of the flags makes the functions field valid; without it window managers would ignore
  // the restriction.
  EXPECT_TRUE(flags & 1) << "the functions are not restricted: " << hints;
  EXPECT_EQ(functions, static_cast<unsigned long>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE)) << hints;

  // A minimisation that happens anyway (here the window unmapped behind the toolkit's back, as a
  // window manager without the hidden state iconifies) is undone; the main window stays minimised.
  for (const char* label : {"focus", "main"}) {
    const auto xid = gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(platform::gtk_window_of(host.shell(), label))));
    ASSERT_EQ(testing::services::run_program({"xdotool", "windowunmap", std::to_string(xid)}).exit_code, 0);
  }
  // The focus window was unmapped first, so waiting for the main window's state gives the earlier
  // unmap time to arrive too. Otherwise the next check could pass before the focus window was ever
  // minimised.
  ASSERT_TRUE(testing::spin_until([&] { return iconified(host.shell(), "main"); }));
  EXPECT_TRUE(testing::spin_until([&] {
    // "IsViewable" is the map state in the xwininfo part of the text, so the window must really be
    // on screen again, not just marked as restored in GDK.
    return !iconified(host.shell(), "focus") &&
           x_properties(host.shell(), "focus", {"WM_STATE"}).find("IsViewable") != std::string::npos;
  }, std::chrono::seconds(5)));
  // Checked again at the end, because restoring the focus window must not bring the main one back
  // with it.
  EXPECT_TRUE(iconified(host.shell(), "main"));
}

TEST(WindowAttributesTest, ClosingTheMainWindowLeavesTheFocusWindowRunning) {
  testing::LiveHost host;
  ASSERT_TRUE(host.wait_for_document("main"));
  ASSERT_EQ(host.application().windows().create_focus_window("main"), std::nullopt);
  host.application().windows().close_window("main");
  EXPECT_FALSE(host.application().windows().window_exists("main"));
  EXPECT_TRUE(host.application().windows().window_exists("focus"));

  // The main window no longer exists here, so bringing it forward has to create it again and load
  // its document.
  ASSERT_EQ(host.application().windows().bring_main_window_forward(), std::nullopt);
  ASSERT_TRUE(host.wait_for_document("main"));
  // The reopened page must get a working bridge as well, not only the first one.
  EXPECT_EQ(host.run("main", "return typeof window.__ORVEL_HOST__.invoke;").value, nlohmann::json("function"));
}

}  // namespace
}  // namespace orvel

namespace orvel {
namespace {

TEST(WindowLifecycleTest, TheEventLoopEndsWithTheLastWindow) {
  testing::LiveHost host;
  ASSERT_EQ(host.application().windows().create_focus_window("main"), std::nullopt);
  // Queued before the loop starts, so the windows close from inside the running loop. Returning
  // G_SOURCE_REMOVE makes it run once, and the host outlives it because run() returns first.
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto& windows = static_cast<testing::LiveHost*>(data)->application().windows();
        windows.close_window("main");
        windows.close_window("focus");
        return G_SOURCE_REMOVE;
      },
      &host);
  host.application().run();  // returns only once no window is left
  EXPECT_FALSE(host.application().windows().window_exists("focus"));
}

}  // namespace
}  // namespace orvel
