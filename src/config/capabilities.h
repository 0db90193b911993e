// Permission rules: which window may call which bridge command. Capabilities grant permissions
// to window labels; they are resolved once into command -> allowed labels.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

struct Permission {
  std::string identifier;
  std::vector<std::string> commands;
  bool deny = false;  // a deny permission wins over any allow for the same window
};

struct Capability {
  std::string identifier;
  std::vector<std::string> windows;
  std::vector<std::string> permissions;
};

class CapabilityTable {
 public:
  // Throws std::invalid_argument when a capability names a permission that does not exist.
  static CapabilityTable resolve(const std::vector<Permission>& permissions, const std::vector<Capability>& capabilities);

  bool knows(std::string_view command) const { return windows_by_command_.contains(command); }
  bool allows(std::string_view command, std::string_view window_label) const;

 private:
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> windows_by_command_;
};

// The built-in rules: capability "main" for the main window, "focus" for the focus window.
CapabilityTable built_in_capabilities();

}  // namespace orvel
