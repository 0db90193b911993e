#include "main/media_access.h"

#include <utility>

namespace orvel {

MediaAccess::MediaAccess(platform::Shell& shell, platform::SettingsStore& settings) : shell_(shell), settings_(settings) {
  const auto kept = settings_.read(media_access_setting);
  if (kept == media_access_allowed) decided_ = true;
  if (kept == media_access_refused) decided_ = false;
}

void MediaAccess::request(const std::string& window_label, std::function<void(bool allowed)> answer) {
  if (decided_) return answer(*decided_);
  waiting_.push_back(std::move(answer));
  if (asking_) return;
  // Set before asking, so an answer that arrives within the call is not overwritten.
  asking_ = true;
  shell_.ask(window_label, media_access_question, [this](bool allowed) {
    decided_ = allowed;
    asking_ = false;
    // A store that cannot be written leaves the answer to this launch.
    settings_.write(media_access_setting, allowed ? media_access_allowed : media_access_refused);
    // The list is emptied before the callbacks run, so one that makes a new request does not
    // change the list being walked.
    for (auto& waiting : std::exchange(waiting_, {})) waiting(allowed);
  });
}

void MediaAccess::forget() {
  decided_.reset();
  // An empty value is no answer: later launches ask again too.
  settings_.write(media_access_setting, "");
}

}  // namespace orvel
