// Runs a verified installer the Windows way: the bytes go to a new file in the user's temporary
// folder, which runs in passive mode (no questions, only its progress) while this waits for it.
#include <windows.h>

#include <string>

#include "platform/program_installer.h"
#include "platform/windows/wide_text_windows.h"

namespace orvel::platform {
namespace {

constexpr const wchar_t* passive_mode = L"/passive";

// A file name no other update has taken, created empty; nothing when none could be made.
std::optional<std::wstring> new_staging_file(HANDLE& file) {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return std::nullopt;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::wstring path = std::wstring(folder) + L"orvel-update-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount64() + attempt) + L".exe";
    file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return path;
    if (GetLastError() != ERROR_FILE_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

bool write_all(HANDLE file, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    DWORD chunk = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
    if (!WriteFile(file, bytes.data() + written, wanted, &chunk, nullptr) || chunk == 0) return false;
    written += chunk;
  }
  return FlushFileBuffers(file) != 0;
}

class PassiveInstaller final : public ProgramInstaller {
 public:
  std::optional<std::string> install(const std::string& installer_bytes) override {
    HANDLE file = INVALID_HANDLE_VALUE;
    const auto staging = new_staging_file(file);
    if (!staging) return "The update could not be written to the temporary folder";
    const bool written = write_all(file, installer_bytes);
    CloseHandle(file);
    if (!written) {
      DeleteFileW(staging->c_str());
      return "The update could not be written to the temporary folder";
    }
    auto outcome = run(*staging);
    DeleteFileW(staging->c_str());
    return outcome;
  }

 private:
  static std::optional<std::string> run(const std::wstring& installer) {
    std::wstring command_line = L"\"" + installer + L"\" " + passive_mode;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(installer.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
      return "The installer could not be started: " + system_error_text(GetLastError());
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 1;
    GetExitCodeProcess(process.hProcess, &exit_code);
    CloseHandle(process.hProcess);
    if (exit_code != 0) return "The installer failed with exit code " + std::to_string(exit_code);
    return std::nullopt;
  }
};

}  // namespace

std::string update_platform_key() { return "windows-x86_64"; }

// The installer knows where the program is installed, so every target is served the same way.
std::unique_ptr<ProgramInstaller> create_program_installer(std::string) { return std::make_unique<PassiveInstaller>(); }

std::unique_ptr<ProgramInstaller> create_running_program_installer() { return std::make_unique<PassiveInstaller>(); }

}  // namespace orvel::platform
