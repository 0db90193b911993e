// The person's own answers the host keeps between launches (whether the page may use the
// microphone), as short named texts in a per-user store.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace orvel::platform {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Nothing when the name was never written or the store cannot be read.
  virtual std::optional<std::string> read(const std::string& name) = 0;
  // False when the value could not be kept; it then holds for this launch only.
  virtual bool write(const std::string& name, const std::string& value) = 0;
};

// The store in the user's configuration folder.
std::unique_ptr<SettingsStore> create_user_settings_store();
// A store in the given file, created with its folder on the first write.
std::unique_ptr<SettingsStore> create_settings_store(const std::string& file);

}  // namespace orvel::platform
