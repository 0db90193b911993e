// Settings kept in memory, for tests; `writable` false makes every write fail as a full disk would.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/settings_store.h"

namespace orvel::testing {

class MemorySettings final : public platform::SettingsStore {
 public:
  std::optional<std::string> read(const std::string& name) override {
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional(found->second);
  }
  bool write(const std::string& name, const std::string& value) override {
    if (!writable) return false;
    values[name] = value;
    return true;
  }
  std::map<std::string, std::string> values;
  bool writable = true;
};

}  // namespace orvel::testing
