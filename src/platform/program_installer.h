// Replaces the installed program with a verified new executable.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace orvel::platform {

class ProgramInstaller {
 public:
  virtual ~ProgramInstaller() = default;
  // The error text on failure, in which case the installed program is untouched.
  virtual std::optional<std::string> install(const std::string& executable_bytes) = 0;
};

// The key of this platform's entry in a release manifest's `platforms` ("linux-x86_64").
std::string update_platform_key();

// Installs over the executable at `target_path`.
std::unique_ptr<ProgramInstaller> create_program_installer(std::string target_path);
// Installs over the executable of the running process.
std::unique_ptr<ProgramInstaller> create_running_program_installer();

}  // namespace orvel::platform
