// Starting and stopping helper programs in tests (daemons, servers, command-line tools).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/wait_until.h"

namespace orvel::testing::services {

struct ProgramRun {
  int exit_code = -1;
  std::string output;  // standard output and error together
};

// Runs a program to its end; `input` becomes its standard input.
ProgramRun run_program(const std::vector<std::string>& argv, const std::string& input = {},
                       const std::map<std::string, std::string>& environment = {});

// A program running in the background for one test; stopped (SIGTERM, then SIGKILL) when destroyed.
class ChildProcess {
 public:
  struct Options {
    std::map<std::string, std::string> environment;  // added to or replacing this process's own
    std::optional<std::string> input;                // written to standard input, which is then closed
    std::optional<std::filesystem::path> output;     // standard output and error go here
  };

  ChildProcess(const std::vector<std::string>& argv, const Options& options);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();

 private:
  pid_t pid_ = -1;
};

// A fresh directory under the system's temporary directory, removed with everything in it.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string read_text_file(const std::filesystem::path& path);
void write_text_file(const std::filesystem::path& path, const std::string& text);

}  // namespace orvel::testing::services
