/*
 * Runs the built program as a separate process and judges it from outside: X command-line tools
 * read its window's title, size and hints, and a start without a display is judged by exit status
 * and output. The frame guard is covered twice, first by calling the lookup directly on folders in
 * a temporary tree, then by installing the build under a temporary prefix and starting the
 * installed copy.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "platform/linux/frame_guard_linux.h"
#include "support/service_processes.h"

namespace orvel {
namespace {

using testing::services::run_program;

// The id of the first window with exactly this title, waiting for it to appear.
std::string wait_for_window(const std::string& title) {
  // 200 attempts with 100 ms pauses allow about 20 seconds, plus the time the searches take,
  // before the empty id tells the caller that nothing appeared.
  for (int attempt = 0; attempt < 200; ++attempt) {
    // The name is a regular expression that would also match part of a title, so the anchors keep
    // out windows that merely contain it.
    const auto found = run_program({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    if (found.exit_code == 0 && !found.output.empty()) return found.output.substr(0, found.output.find('\n'));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

// A missing line gives -1, which fails the caller's comparison without throwing; "Width: 1280"
// with the name "Width" gives 1280.
int geometry_value(const std::string& info, const std::string& name) {
  std::smatch match;
  const std::regex pattern(name + ":\\s+(\\d+)");
  return std::regex_search(info, match, pattern) ? std::stoi(match[1]) : -1;
}

TEST(StartupTest, MainWindowAppearsWithItsTitleAndSize) {
  testing::services::ChildProcess app({ORVEL_FIXTURE_BINARY}, {});
  const std::string window = wait_for_window("orvel");
  ASSERT_FALSE(window.empty()) << "no window titled orvel appeared";
  const std::string info = run_program({"xwininfo", "-id", window}).output;
  EXPECT_EQ(geometry_value(info, "Width"), 1280);
  EXPECT_EQ(geometry_value(info, "Height"), 860);
  const std::string hints = run_program({"xprop", "-id", window, "WM_NORMAL_HINTS"}).output;
  EXPECT_NE(hints.find("minimum size: 360 by 600"), std::string::npos) << hints;
}

TEST(StartupTest, ReportsAFailedStartOnStandardErrorWithANonZeroStatus) {
  const auto result = run_program({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", ORVEL_FIXTURE_BINARY});
  EXPECT_NE(result.exit_code, 0);
  EXPECT_NE(result.output.find("Could not start orvel: "), std::string::npos) << result.output;
}

TEST(StartupTest, TheFrameGuardIsTakenFromBesideTheProgramThenFromTheBuildTree) {
  testing::services::TemporaryDirectory root;
  const auto program = root.path() / "prefix" / "bin";
  // Relative to the program's folder: from prefix/bin it leads to prefix/lib/orvel/web-extensions.
  const std::filesystem::path installed = "../lib/orvel/web-extensions";
  const auto built = root.path() / "build" / "web-extensions";
  const auto place = [](const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    testing::services::write_text_file(folder / "guard.so", "");
  };
  EXPECT_EQ(platform::find_frame_guard(program, installed, built, "guard.so"), std::nullopt);
  place(built);
  EXPECT_EQ(platform::find_frame_guard(program, installed, built, "guard.so"), built);
  place(program / installed);
  // The build folder still holds its file, so this shows that the installed one wins. Paths
  // compare element by element, so the result must come back with its ".." already resolved.
  EXPECT_EQ(platform::find_frame_guard(program, installed, built, "guard.so"), root.path() / "prefix/lib/orvel/web-extensions");
}

TEST(StartupTest, TheInstallPutsTheFrameGuardWhereTheInstalledProgramLooks) {
  testing::services::TemporaryDirectory prefix;
  const auto install = run_program({CMAKE_PROGRAM, "--install", ORVEL_BUILD_DIR, "--prefix", prefix.path().string()});
  ASSERT_EQ(install.exit_code, 0) << install.output;
  const auto program = prefix.path() / "bin" / "orvel";
  EXPECT_TRUE(std::filesystem::is_regular_file(program.parent_path() / ORVEL_FRAME_GUARD_INSTALLED_DIR /
                                               ORVEL_FRAME_GUARD_FILE));
  testing::services::ChildProcess app({program.string()}, {});
  EXPECT_FALSE(wait_for_window("orvel").empty()) << "the installed program did not open its window";
}

}  // namespace
}  // namespace orvel
