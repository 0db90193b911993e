// Replaces an executable the POSIX way: write a sibling file, flush it to disk, rename it over the
// old one (atomic on one file system), then flush the directory entry.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/program_installer.h"

namespace orvel::platform {
namespace {

// Puts a new executable in place of an installed one, reporting failure as text and success as no
// value. The bytes pass through write_all, which loops because one write may accept only part of
// them, and retries when a signal interrupts it. Only a complete, flushed copy gets as far as the
// rename. The factories at the end choose the target: a given path, or that of the running
// process.
bool write_all(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t result = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) return false;
    written += static_cast<std::size_t>(result);
  }
  return true;
}

class RenamingInstaller final : public ProgramInstaller {
 public:
  explicit RenamingInstaller(std::string target) : target_(std::move(target)) {}

  std::optional<std::string> install(const std::string& executable_bytes) override {
    if (target_.empty()) return "The installed program could not be found";
    const std::filesystem::path target(target_);
    struct stat current {};
    // Keeps the old file's permission bits without its type, so 0100750 gives 0750; 0755 serves
    // when there is no file to copy them from.
    const mode_t mode = ::stat(target_.c_str(), &current) == 0 ? (current.st_mode & 07777) : 0755;

    // For /opt/x/prog this gives /opt/x/.prog.update-XXXXXX, and mkstemp overwrites the X's in
    // place, so the string then holds the real name. Sharing the directory keeps the rename within
    // one file system.
    std::string staging = (target.parent_path() / ("." + target.filename().string() + ".update-XXXXXX")).string();
    int fd = ::mkstemp(staging.data());
    if (fd < 0) return "The update could not be written beside the program";
    // mkstemp creates the file for its owner alone, hence the fchmod; it precedes fsync so that
    // the mode is flushed too.
    const bool written = write_all(fd, executable_bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // close comes first in the test so the descriptor is released even after a failed write.
    if (::close(fd) != 0 || !written) {
      ::unlink(staging.c_str());
      return "The update could not be written beside the program";
    }
    // Until this rename the old program stays in place, whole.
    if (::rename(staging.c_str(), target_.c_str()) != 0) {
      ::unlink(staging.c_str());
      return "The update could not replace the program";
    }
    // Best effort: the new program is already in place, so a failure here is not reported.
    if (int directory = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); directory >= 0) {
      ::fsync(directory);
      ::close(directory);
    }
    return std::nullopt;
  }

 private:
  std::string target_;
};

}  // namespace

std::string update_platform_key() {
#if defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__aarch64__)
  return "linux-aarch64";
#else
  return "linux-unknown";
#endif
}

std::unique_ptr<ProgramInstaller> create_program_installer(std::string target_path) {
  return std::make_unique<RenamingInstaller>(std::move(target_path));
}

std::unique_ptr<ProgramInstaller> create_running_program_installer() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  // A failed lookup becomes an empty path, which install() refuses with a message.
  return create_program_installer(error ? std::string() : path.string());
}

}  // namespace orvel::platform
