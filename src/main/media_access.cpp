#include "main/media_access.h"

#include <utility>

namespace orvel {

void MediaAccess::request(const std::string& window_label, std::function<void(bool allowed)> answer) {
  if (decided_) return answer(*decided_);
  waiting_.push_back(std::move(answer));
  if (asking_) return;
  asking_ = true;
  shell_.ask(window_label, media_access_question, [this](bool allowed) {
    decided_ = allowed;
    asking_ = false;
    for (auto& waiting : std::exchange(waiting_, {})) waiting(allowed);
  });
}

}  // namespace orvel
