// restart_app in the real program under Xvfb: the running process ends and a new one opens a new
// main window.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "support/private_session_bus.h"
#include "support/service_processes.h"
#include "support/webdriver_session.h"

namespace orvel {
namespace {

namespace services = testing::services;

// The process ids owning a visible window titled exactly "orvel".
std::vector<pid_t> main_window_owners() {
  std::vector<pid_t> owners;
  auto windows = services::run_program({"xdotool", "search", "--onlyvisible", "--name", "^orvel$"});
  std::size_t start = 0;
  while (start < windows.output.size()) {
    std::size_t end = windows.output.find('\n', start);
    std::string window = windows.output.substr(start, end - start);
    start = end == std::string::npos ? windows.output.size() : end + 1;
    auto pid = services::run_program({"xdotool", "getwindowpid", window});
    if (pid.exit_code == 0) owners.push_back(static_cast<pid_t>(std::stol(pid.output)));
  }
  return owners;
}

bool alive(pid_t pid) {
  if (::kill(pid, 0) != 0) return false;
  // A process that has ended but not been collected by its parent yet no longer counts.
  return services::read_text_file("/proc/" + std::to_string(pid) + "/stat").find(") Z ") == std::string::npos;
}

TEST(RestartApp, EndsTheProcessAndStartsTheProgramAgain) {
  // A bus of its own keeps the program from starting the user's keyring when its page boots.
  services::PrivateSessionBus bus;
  services::WebDriverSession driver(ORVEL_BINARY);
  std::vector<pid_t> before;
  ASSERT_TRUE(services::wait_until([&] { return (before = main_window_owners()).size() == 1; }));
  const pid_t first = before[0];

  // The command never answers: the page goes away with its process.
  driver.execute("window.__ORVEL_HOST__.invoke('restart_app', {}); return true;");

  pid_t second = 0;
  const bool restarted = services::wait_until(
      [&] {
        auto owners = main_window_owners();
        if (owners.size() != 1 || owners[0] == first || alive(first)) return false;
        second = owners[0];
        return true;
      },
      std::chrono::seconds(30));
  if (second > 0) ::kill(second, SIGTERM);  // the new process belongs to nobody in this test
  ASSERT_TRUE(restarted) << "no new main window from a new process";
  EXPECT_NE(second, first);
}

}  // namespace
}  // namespace orvel
