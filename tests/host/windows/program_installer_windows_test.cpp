/*
 * Feeds the bytes of a probe program to the installer as if they were a downloaded release. The
 * probe's log shows which arguments it was started with, and its exit code, set through the
 * environment, shows how success and failure are reported.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/program_installer.h"

namespace orvel {
namespace {

std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t staged_updates() {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    count += entry.path().filename().string().rfind("orvel-update-", 0) == 0 ? 1 : 0;
  }
  return count;
}

class ProgramInstallerOnWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    log = std::filesystem::temp_directory_path() / ("orvel-installer-" + std::to_string(GetTickCount64()) + ".log");
    SetEnvironmentVariableW(L"ORVEL_INSTALLER_LOG", log.wstring().c_str());
    SetEnvironmentVariableW(L"ORVEL_INSTALLER_EXIT", L"0");
  }
  void TearDown() override { std::filesystem::remove(log); }

  std::filesystem::path log;
  std::string installer = file_text(ORVEL_INSTALLER_PROBE);
};

TEST_F(ProgramInstallerOnWindows, RunsTheVerifiedInstallerInPassiveModeAndRemovesIt) {
  EXPECT_EQ(platform::update_platform_key(), "windows-x86_64");
  const std::size_t before = staged_updates();
  EXPECT_EQ(platform::create_running_program_installer()->install(installer), std::nullopt);
  // The probe writes one line per argument, so this also proves that no other argument was passed.
  EXPECT_EQ(file_text(log), "/passive\n");
  EXPECT_EQ(staged_updates(), before);
}

TEST_F(ProgramInstallerOnWindows, AFailingInstallerOrBytesThatAreNoProgramReportAnError) {
  // Overrides the 0 from SetUp; the child process inherits the value.
  SetEnvironmentVariableW(L"ORVEL_INSTALLER_EXIT", L"1603");
  EXPECT_EQ(platform::create_running_program_installer()->install(installer),
            "The installer failed with exit code 1603");
  // These bytes cannot be run, so the error comes from starting the process and not from an exit
  // code.
  auto not_a_program = platform::create_running_program_installer()->install("not a program");
  ASSERT_TRUE(not_a_program);
  EXPECT_EQ(not_a_program->rfind("The installer could not be started", 0), 0u) << *not_a_program;
}

}  // namespace
}  // namespace orvel
