// Starting the running program again as a new, independent process.
#pragma once

#include <memory>

namespace orvel::platform {

class ProcessRestarter {
 public:
  virtual ~ProcessRestarter() = default;
  // Starts the same executable with the same arguments; false when it could not be started.
  virtual bool start_again() = 0;
};

// Remembers the executable and arguments now, so that a program replaced on disk by an update
// is the one started later.
std::unique_ptr<ProcessRestarter> create_process_restarter();

}  // namespace orvel::platform
