/*
 * Checks where the focus window is placed, how ShellWindowControl turns its calls into window
 * creation, presentation, scripts and quitting, and which addresses the shell services pass to the
 * link opener. The placement function is tested on its own first, then through the monitors the
 * fake shell reports. The fake shell and the recording opener keep what they were asked to do, and
 * the tests read it back after each call.
 */
#include <gtest/gtest.h>

#include "main/focus_placement.h"
#include "main/shell_services.h"
#include "main/shell_window_control.h"
#include "main/window_options.h"
#include "support/fake_shell.h"
#include "support/memory_settings.h"

namespace orvel {
namespace {

using platform::MonitorWorkArea;
using platform::WindowPosition;

TEST(FocusPlacementTest, TopRightCornerOfTheWorkAreaInLogicalPixels) {
  // The work area is in physical pixels and the result in logical ones. The window sits 476 left
  // of the right edge, which is its width of 460 plus a gap of 16, and 12 below the top. At scale
  // 1.5 the right edge is 2880 / 1.5 = 1920, so x is 1444; at scale 2 a top of 96 becomes 48, so y
  // is 60. The origin counts too: 1920 + 2560 - 476 = 4004 on the right-hand monitor.
  const struct {
    const char* name;
    MonitorWorkArea area;
    int x;
    int y;
  } cases[] = {
      {"scale 1.5, 2880 wide at the origin", {0, 0, 2880, 1800, 1.5}, 1444, 12},
      {"taskbar at the top", {0, 48, 1920, 1032, 1.0}, 1444, 60},
      {"taskbar at the top, scale 2", {0, 96, 3840, 2064, 2.0}, 1444, 60},
      {"monitor left of the primary", {-1920, 0, 1920, 1080, 1.0}, -476, 12},
      {"second monitor to the right", {1920, 0, 2560, 1440, 1.0}, 4004, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPosition position = focus_window_position(c.area);
    EXPECT_EQ(position.x, c.x);
    EXPECT_EQ(position.y, c.y);
  }
}

class WindowControlTest : public ::testing::Test {
 protected:
  // Declared before windows, which is constructed with it; members are initialised in declaration
  // order.
  testing::FakeShell shell;
  ShellWindowControl windows{shell, "channel"};
};

TEST_F(WindowControlTest, FocusWindowFallsBackFromTheReferenceMonitorToThePrimaryToNoPosition) {
  shell.window_monitor = MonitorWorkArea{0, 0, 2880, 1800, 1.5};
  shell.primary = MonitorWorkArea{0, 0, 1920, 1080, 1.0};
  ASSERT_EQ(windows.create_focus_window("main"), std::nullopt);
  EXPECT_EQ(shell.created.back().position->x, 1444);

  // The label is freed before each further creation, so created.back() describes the window made
  // for the monitors now set.
  shell.windows.clear();
  shell.window_monitor.reset();
  ASSERT_EQ(windows.create_focus_window("main"), std::nullopt);
  EXPECT_EQ(shell.created.back().position->x, 1920 - 476);

  shell.windows.clear();
  shell.primary.reset();
  // Having no monitor at all is not an error: the window is still created, only without a
  // position.
  ASSERT_EQ(windows.create_focus_window("main"), std::nullopt);
  EXPECT_FALSE(shell.created.back().position.has_value());
}

TEST_F(WindowControlTest, FocusWindowHasItsAttributes) {
  windows.create_focus_window("main");
  const platform::WindowOptions& focus = shell.windows.at("focus");
  EXPECT_EQ(focus.title, "Sessão de foco");
  EXPECT_EQ(focus.size.width, 460);
  EXPECT_EQ(focus.size.height, 64);
  EXPECT_FALSE(focus.decorated);
  EXPECT_FALSE(focus.resizable);
  EXPECT_FALSE(focus.minimizable);
  EXPECT_TRUE(focus.transparent);
  EXPECT_TRUE(focus.always_on_top);
  EXPECT_FALSE(focus.shown_in_taskbar);
  EXPECT_TRUE(focus.on_all_workspaces);
  EXPECT_FALSE(focus.focused_on_creation);
  EXPECT_EQ(focus.document_script, "window.__ORVEL_WINDOW__ = 'focus';");
}

TEST_F(WindowControlTest, BringingTheMainWindowForwardRecreatesItWhenGone) {
  ASSERT_EQ(windows.bring_main_window_forward(), std::nullopt);
  EXPECT_EQ(shell.created.size(), 1u);
  EXPECT_EQ(shell.created[0].label, "main");
  EXPECT_EQ(shell.created[0].size.width, 1280);
  EXPECT_EQ(shell.created[0].minimum_size->height, 600);
  // The window exists now, so this call presents it again without creating another: one creation,
  // two presentations.
  ASSERT_EQ(windows.bring_main_window_forward(), std::nullopt);
  EXPECT_EQ(shell.created.size(), 1u);
  EXPECT_EQ(shell.presented, (std::vector<std::string>{"main", "main"}));

  shell.windows.clear();
  shell.fail_creation = true;
  EXPECT_EQ(windows.bring_main_window_forward(), "cannot create");
}

TEST_F(WindowControlTest, EventsGoToTheNamedWindowOnly) {
  windows.emit_to("main", "focus-widget:action", "seal");
  ASSERT_EQ(shell.scripts.size(), 1u);
  EXPECT_EQ(shell.scripts[0].first, "main");
  // The channel given to the constructor comes first, then the event name and its payload, each as
  // a quoted string.
  EXPECT_EQ(shell.scripts[0].second, R"(window.__ORVEL_HOST_EVENT__("channel", "focus-widget:action", "seal");)");
}

TEST_F(WindowControlTest, QuitRunsItsFollowUpOnlyAfterTheLoop) {
  int runs = 0;
  windows.quit([&runs] { ++runs; });
  EXPECT_TRUE(shell.quit_called);
  EXPECT_EQ(runs, 0);
  // Taking the follow-up hands it over, so it can run once only; the next take returns an empty
  // function.
  windows.take_after_loop()();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(windows.take_after_loop());
}

// Records each address and reports success at once, so a refusal seen by a caller must come from
// the services in front of it.
class RecordingLinkOpener final : public platform::LinkOpener {
 public:
  void open(const std::string& url, Done done) override {
    opened.push_back(url);
    done(std::nullopt);
  }
  std::vector<std::string> opened;
};

TEST(ShellServicesTest, OnlyAddressesInTheLinkScopeReachTheBrowser) {
  testing::FakeShell shell;
  RecordingLinkOpener opener;
  testing::MemorySettings settings;
  MediaAccess media(shell, settings);
  PlatformShellServices services(opener, shell, media);
  std::vector<std::string> answers;
  const auto record = [&answers](CommandOutcome outcome) {
    answers.push_back(outcome.succeeded() ? "ok" : outcome.failure());
  };
  // Plain http passes for the loopback address but not for another host, and the refused address
  // must not appear in the opener's list.
  services.open_url({"main"}, "http://127.0.0.1:8787/", record);
  services.open_url({"main"}, "http://example.com/", record);
  EXPECT_EQ(answers, (std::vector<std::string>{"ok", "Address not allowed: only https, or http to this computer"}));
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"http://127.0.0.1:8787/"}));
}

}  // namespace
}  // namespace orvel
