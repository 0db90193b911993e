// Captures the one answer of a host command, whichever thread gives it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "main/command_outcome.h"

namespace orvel::testing {

// The promise is shared between the probe and the replies it hands out. A reply that comes late,
// after outcome() gave up and the probe was destroyed, therefore still writes to a live promise.
class CommandProbe {
 public:
  CommandProbe() : promise_(std::make_shared<std::promise<CommandOutcome>>()), future_(promise_->get_future()) {}

  CommandReply reply() {
    // A promise takes one value: a second answer makes set_value throw std::future_error.
    return [promise = promise_](CommandOutcome outcome) { promise->set_value(std::move(outcome)); };
  }

  // A wait of zero seconds only looks, without blocking. Ask before outcome(), which empties the
  // future.
  bool answered() { return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

  // Waits for the answer; a command that never answers fails the test instead of hanging it.
  CommandOutcome outcome() {
    if (future_.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      throw std::runtime_error("the command never answered");
    }
    // get() moves the answer out and leaves the future invalid, so outcome() can deliver it once.
    return future_.get();
  }

 private:
  std::shared_ptr<std::promise<CommandOutcome>> promise_;
  std::future<CommandOutcome> future_;
};

// Runs `invoke` with a reply and returns its answer.
template <typename Invoke>
CommandOutcome answer_of(Invoke&& invoke) {
  CommandProbe probe;
  invoke(probe.reply());
  return probe.outcome();
}

// The whole message must match, not a part of it. On a mismatch the result carries what really
// happened, so the test log shows it.
inline ::testing::AssertionResult failed_with(const CommandOutcome& outcome, const std::string& text) {
  if (outcome.succeeded()) return ::testing::AssertionFailure() << "succeeded with " << outcome.value().dump();
  if (outcome.failure() != text) return ::testing::AssertionFailure() << "failed with \"" << outcome.failure() << "\"";
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult succeeded_with(const CommandOutcome& outcome, const nlohmann::json& value) {
  if (!outcome.succeeded()) return ::testing::AssertionFailure() << "failed with \"" << outcome.failure() << "\"";
  if (outcome.value() != value) return ::testing::AssertionFailure() << "answered " << outcome.value().dump();
  return ::testing::AssertionSuccess();
}

}  // namespace orvel::testing

// These build on EXPECT_TRUE, so a mismatch is reported at the calling line and the test carries
// on.
#define EXPECT_COMMAND_FAILS(outcome, text) EXPECT_TRUE(::orvel::testing::failed_with((outcome), (text)))
#define EXPECT_COMMAND_ANSWERS(outcome, value) EXPECT_TRUE(::orvel::testing::succeeded_with((outcome), (value)))
