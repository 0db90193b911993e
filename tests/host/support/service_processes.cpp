/*
 * Starts programs with posix_spawn, feeds their standard input through a pipe and sends their
 * output to a file. run_program() waits for the end and returns the result, while ChildProcess
 * keeps the process and stops its group on destruction. Both go through spawn(), which hands the
 * caller the write end of the pipe; the caller must close it, or the child never sees the end of
 * its input.
 */
#include "support/service_processes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace orvel::testing::services {
namespace {

// Entries in `changes` win over inherited ones of the same name, since they are put into the map
// last.
std::vector<std::string> merged_environment(const std::map<std::string, std::string>& changes) {
  std::map<std::string, std::string> all;
  for (char** entry = environ; *entry; ++entry) {
    std::string text(*entry);
    auto equals = text.find('=');
    if (equals != std::string::npos) all[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : changes) all[name] = value;
  std::vector<std::string> result;
  for (const auto& [name, value] : all) result.push_back(name + "=" + value);
  return result;
}

// The pointers reach into `texts`, which must outlive the result and stay unchanged. The closing
// null ends the list, as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Spawns with stdin from a pipe (returned through `input_fd`) and stdout/stderr into `output`.
pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment, int& input_fd,
            const std::optional<std::filesystem::path>& output) {
  int input[2];
  // Close-on-exec keeps the child from holding its own copy of the write end, which would hide the
  // end of input from it. The dup2 onto 0 below clears the flag for that descriptor.
  if (::pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  if (output) {
    posix_spawn_file_actions_addopen(&actions, 1, output->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Sharing one open file gives both streams one offset, so neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);  // so the whole group can be stopped
  posix_spawnattr_setpgroup(&attributes, 0);

  auto args = argv;
  auto env = merged_environment(environment);
  pid_t pid = -1;
  // posix_spawnp returns the error number itself instead of setting errno.
  int error = ::posix_spawnp(&pid, args[0].c_str(), &actions, &attributes, pointers(args).data(), pointers(env).data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(input[0]);
  if (error != 0) {
    ::close(input[1]);
    throw std::runtime_error("could not start " + argv[0]);
  }
  input_fd = input[1];
  return pid;
}

void write_and_close(int fd, const std::string& text) {
  std::size_t written = 0;
  // A write to a pipe may take only part of the text, so go on from where it stopped.
  while (written < text.size()) {
    ssize_t result = ::write(fd, text.data() + written, text.size() - written);
    if (result <= 0) break;
    written += static_cast<std::size_t>(result);
  }
  ::close(fd);
}

}  // namespace

ProgramRun run_program(const std::vector<std::string>& argv, const std::string& input,
                       const std::map<std::string, std::string>& environment) {
  TemporaryDirectory scratch;
  const auto output = scratch.path() / "output";
  int input_fd = -1;
  pid_t pid = spawn(argv, environment, input_fd, output);
  write_and_close(input_fd, input);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program ended by a signal has no exit status and reports -1. The output is read before
  // `scratch` goes and removes it.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_text_file(output)};
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Options& options) {
  int input_fd = -1;
  pid_ = spawn(argv, options.environment, input_fd, options.output);
  if (options.input) {
    write_and_close(input_fd, *options.input);
  } else {
    ::close(input_fd);
  }
}

ChildProcess::~ChildProcess() {
  if (!running()) return;
  ::kill(-pid_, SIGTERM);
  // Each poll through running() also reaps the child, so a child that ended on SIGTERM leaves no
  // zombie.
  if (!wait_until([this] { return !running(); }, std::chrono::seconds(3))) {
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool ChildProcess::running() {
  if (pid_ <= 0) return false;
  if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
    // Once reaped, the id may be given to another process; forgetting it keeps the destructor from
    // signalling that one.
    pid_ = -1;
    return false;
  }
  return true;
}

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvel-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so `pattern` then holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  // The overload with an error code does not throw on a failed removal, which matters in a
  // destructor.
  std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened reads as empty, so callers can poll for one that does not exist
// yet.
std::string read_text_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void write_text_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
}

}  // namespace orvel::testing::services
