/*
 * Checks a live host window in two ways: its drawing settings must follow whether 3D is rendered
 * in software, and the document must load again after its web process is killed. Each test builds
 * its own host and waits for the "main" document before it runs script there. The crash test finds
 * the processes to kill by scanning /proc for children of the test process.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/graphics_acceleration.h"
#include "support/live_host.h"

namespace orvel {
namespace {

// The web processes this test process started (WebKit names no process of a view).
std::vector<pid_t> own_web_processes() {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    // Only all-digit names are process directories; this skips entries such as "self" and
    // "meminfo".
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // A process can end between the listing and this read, so an unreadable stat is skipped.
    if (!std::getline(stat, line)) continue;
    // "pid (comm) state ppid ...": the command may hold spaces, so read from the last ')'.
    const auto close = line.rfind(')');
    const std::string comm = line.substr(line.find('(') + 1, close - line.find('(') - 1);
    // The parent id starts four characters after the ')': in "42 (a b) S 7 ...", close is 7 and
    // the 7 of the parent stands at index 11. stoi stops at the space that follows.
    const pid_t parent = std::stoi(line.substr(close + 4));
    // The kernel keeps only 15 characters of a command name, hence the cut-off "WebKitWebProces".
    if (parent == getpid() && comm.starts_with("WebKitWebProces")) found.push_back(std::stoi(name));
  }
  return found;
}

TEST(WebViewDrawingTest, DrawsWithoutGlAndScrollsAtOnceWhenThreeDimensionsAreRasterisedInSoftwareAndStillOffersWebGl) {
  testing::LiveHost host;
  ASSERT_TRUE(host.wait_for_document("main"));
  WebKitSettings* settings = webkit_web_view_get_settings(platform::web_view_of(host.shell(), "main"));
  const bool software = platform::renders_3d_in_software();
  // Each comparison with `software` checks both directions: the setting must be off in software
  // and must stay on otherwise.
  EXPECT_EQ(webkit_settings_get_hardware_acceleration_policy(settings) == WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, software);
  EXPECT_EQ(webkit_settings_get_enable_2d_canvas_acceleration(settings) == FALSE, software);
  EXPECT_EQ(webkit_settings_get_enable_smooth_scrolling(settings) == FALSE, software);
  gboolean overlay_scrollbars = TRUE;
  g_object_get(gtk_settings_get_default(), "gtk-overlay-scrolling", &overlay_scrollbars, nullptr);
  EXPECT_EQ(overlay_scrollbars == FALSE, software);

  // The page still draws 2D canvases, and WebGL is still there for the full scene.
  const testing::ScriptResult drawn = host.run("main", R"js(
    const context = document.createElement('canvas').getContext('2d');
    context.fillStyle = '#336699';
    context.fillRect(0, 0, 8, 8);
    const gl = document.createElement('canvas').getContext('webgl2');
    let cleared = null;
    if (gl) {
      gl.clearColor(1, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      cleared = new Uint8Array(4);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, cleared);
    }
    return { canvas: Array.from(context.getImageData(4, 4, 1, 1).data), webgl: cleared && Array.from(cleared) };
  )js");
  ASSERT_TRUE(drawn.value) << drawn.error.value_or("");
  EXPECT_EQ((*drawn.value)["canvas"], nlohmann::json({0x33, 0x66, 0x99, 255}));
  // Clearing to (1, 0, 0, 1) reads back as 255, 0, 0, 255. Without a webgl2 context the script
  // returns null here, which fails the comparison.
  EXPECT_EQ((*drawn.value)["webgl"], nlohmann::json({255, 0, 0, 255}));
}

TEST(WebViewDrawingTest, LoadsTheDocumentAgainWhenItsWebProcessCrashes) {
  testing::LiveHost host;
  ASSERT_TRUE(host.wait_for_document("main"));
  // The mark lives on the window object of this document, so a newly loaded document lacks it.
  ASSERT_TRUE(host.run("main", "window.__beforeCrash = true; return true;").value);

  const std::vector<pid_t> processes = own_web_processes();
  ASSERT_FALSE(processes.empty());
  for (const pid_t process : processes) kill(process, SIGKILL);

  ASSERT_TRUE(testing::spin_until([&] {
    const testing::ScriptResult state = host.run("main", "return location.protocol === 'orvel:' && document.readyState === 'complete' && window.__beforeCrash !== true;");
    return state.value && *state.value == true;
  })) << "the window must show a fresh copy of the document";
}

}  // namespace
}  // namespace orvel
