// The document's requests for the microphone (and camera): the person is asked once, with a
// native question, and the answer is kept in the settings store, so later launches do not ask
// again. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "platform/shell.h"

namespace orvel {

inline constexpr const char* media_access_question = "Permitir que o orvel use o microfone?";
// The setting's name and its two values.
inline constexpr const char* media_access_setting = "microphone";
inline constexpr const char* media_access_allowed = "allowed";
inline constexpr const char* media_access_refused = "refused";

class MediaAccess {
 public:
  // Takes a kept answer from the store; any other value there is asked again.
  MediaAccess(platform::Shell& shell, platform::SettingsStore& settings);

  // Requests that arrive while the question is open wait for its answer.
  void request(const std::string& window_label, std::function<void(bool allowed)> answer);
  // Drops the kept answer, in this launch and in the store: the next request asks again.
  void forget();

 private:
  platform::Shell& shell_;
  platform::SettingsStore& settings_;
  std::optional<bool> decided_;
  bool asking_ = false;
  std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace orvel
