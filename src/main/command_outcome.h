// The answer of a host command: a JSON result (null when there is nothing to return) or a plain failure text.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

namespace orvel {

struct CommandFailure {
  std::string text;
};

class CommandOutcome {
 public:
  static CommandOutcome ok(nlohmann::json value = nullptr) { return CommandOutcome(std::move(value)); }
  static CommandOutcome fail(std::string text) { return CommandOutcome(CommandFailure{std::move(text)}); }

  bool succeeded() const { return std::holds_alternative<nlohmann::json>(value_); }
  const nlohmann::json& value() const { return std::get<nlohmann::json>(value_); }
  const std::string& failure() const { return std::get<CommandFailure>(value_).text; }

 private:
  explicit CommandOutcome(std::variant<nlohmann::json, CommandFailure> value) : value_(std::move(value)) {}
  std::variant<nlohmann::json, CommandFailure> value_;
};

// Called exactly once per command, from any thread; the bridge carries it back to the main loop.
using CommandReply = std::function<void(CommandOutcome)>;

}  // namespace orvel
