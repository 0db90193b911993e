// Starts the program again with CreateProcess from the path and command line read at start-up.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/process_restarter.h"

namespace orvel::platform {
namespace {

class CreatingRestarter final : public ProcessRestarter {
 public:
  // Both are read now: the command line is passed on exactly as it came, quoting included.
  CreatingRestarter() : command_line_(GetCommandLineW()) {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
      const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (length == 0) break;
      if (length < path.size()) {
        executable_.assign(path.data(), length);
        break;
      }
      path.resize(path.size() * 2);
    }
  }

  bool start_again() override {
    if (executable_.empty()) return false;
    std::wstring command_line = command_line_;  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(executable_.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
      return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
  }

 private:
  std::wstring command_line_;
  std::wstring executable_;
};

}  // namespace

std::unique_ptr<ProcessRestarter> create_process_restarter() { return std::make_unique<CreatingRestarter>(); }

}  // namespace orvel::platform
