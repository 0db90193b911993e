/*
 * Starts the probe program with an awkward command line, lets it restart itself, and compares the
 * two lines the runs leave in a marker file. The marker's path travels through the environment,
 * which both runs inherit.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace orvel {
namespace {

std::wstring read_marker(const std::filesystem::path& file) {
  std::wifstream in(file, std::ios::binary);
  std::wstringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ProcessRestarterOnWindows, StartsTheSameProgramWithTheSameCommandLine) {
  const auto marker =
      std::filesystem::temp_directory_path() / ("orvel-restart-" + std::to_string(GetTickCount64()) + ".txt");
  // The probe takes a missing marker to mean that it is the first run, so the file must not exist
  // yet.
  std::filesystem::remove(marker);
  SetEnvironmentVariableW(L"ORVEL_RESTART_MARKER", marker.wstring().c_str());
  // Held in a writable string because CreateProcessW may modify the buffer it is given.
  std::wstring command_line = L"\"" + std::wstring(ORVEL_RESTART_PROBE) + L"\" --flag \"with space\" \"quo\\\"te\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  WaitForSingleObject(process.hProcess, 20000);
  DWORD exit_code = 99;
  GetExitCodeProcess(process.hProcess, &exit_code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(exit_code, 0u);

  // The new process is independent: wait for its line rather than for the first process.
  const std::wstring expected = L"first " + command_line + L"\nagain " + command_line + L"\n";
  std::wstring recorded;
  // Polls for at most 200 x 50 ms = 10 s; a marker not yet complete just fails the comparison and
  // is read again.
  for (int i = 0; i < 200 && recorded != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    recorded = read_marker(marker);
  }
  EXPECT_TRUE(recorded == expected) << std::filesystem::path(recorded).string();
  std::filesystem::remove(marker);
}

}  // namespace
}  // namespace orvel
