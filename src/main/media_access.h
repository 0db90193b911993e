// The document's requests for the microphone (and camera): the person is asked once, with a
// native question, and the answer holds for the rest of the process. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace orvel {

inline constexpr const char* media_access_question = "Permitir que o orvel use o microfone?";

class MediaAccess {
 public:
  explicit MediaAccess(platform::Shell& shell) : shell_(shell) {}

  // Requests that arrive while the question is open wait for its answer.
  void request(const std::string& window_label, std::function<void(bool allowed)> answer);

 private:
  platform::Shell& shell_;
  std::optional<bool> decided_;
  bool asking_ = false;
  std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace orvel
