// Stands in for a release's installer: records its arguments in the file ORVEL_INSTALLER_LOG names
// and ends with the exit code ORVEL_INSTALLER_EXIT gives.
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
  const char* log = std::getenv("ORVEL_INSTALLER_LOG");
  if (log == nullptr) return 3;
  std::ofstream out(log, std::ios::app | std::ios::binary);
  for (int i = 1; i < argc; ++i) out << argv[i] << "\n";
  const char* exit_code = std::getenv("ORVEL_INSTALLER_EXIT");
  return exit_code != nullptr ? std::atoi(exit_code) : 0;
}
