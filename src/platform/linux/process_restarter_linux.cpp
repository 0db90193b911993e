// Starts the program again with posix_spawn from the path and arguments read from /proc at start-up.
#include <spawn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/process_restarter.h"

extern char** environ;

namespace orvel::platform {
namespace {

std::vector<std::string> own_arguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < all.size();) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    arguments.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

class SpawningRestarter final : public ProcessRestarter {
 public:
  // The path is resolved now: once an update has replaced the file, /proc/self/exe names the old,
  // deleted one.
  SpawningRestarter() : arguments_(own_arguments()) {
    std::error_code error;
    executable_ = std::filesystem::read_symlink("/proc/self/exe", error).string();
  }

  bool start_again() override {
    if (executable_.empty() || arguments_.empty()) return false;
    std::vector<char*> argv;
    for (auto& argument : arguments_) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    return ::posix_spawn(&child, executable_.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
  }

 private:
  std::vector<std::string> arguments_;
  std::string executable_;
};

}  // namespace

std::unique_ptr<ProcessRestarter> create_process_restarter() { return std::make_unique<SpawningRestarter>(); }

}  // namespace orvel::platform
