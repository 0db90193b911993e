// Started by the restarter test: the first run records its command line and starts itself again
// through the restarter; the run it starts records its own and ends.
#include <windows.h>

#include <fstream>

#include "platform/process_restarter.h"

int main() {
  wchar_t marker[MAX_PATH];
  if (GetEnvironmentVariableW(L"ORVEL_RESTART_MARKER", marker, MAX_PATH) == 0) return 2;
  const bool first = GetFileAttributesW(marker) == INVALID_FILE_ATTRIBUTES;
  auto restarter = orvel::platform::create_process_restarter();
  {
    std::wofstream out(marker, std::ios::app | std::ios::binary);
    out << (first ? L"first " : L"again ") << GetCommandLineW() << L"\n";
  }
  if (first && !restarter->start_again()) return 1;
  return 0;
}
