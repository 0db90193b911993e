// Reading a bridge call's named arguments; malformed ones are refused with the bridge's own
// text before any command runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvel {

// Thrown inside the bridge only; it turns into the call's failure text.
struct BridgeRefusal {
  std::string text;
};

std::string text_argument(const nlohmann::json& args, std::string_view name);
// A missing argument gives the fallback; a present one must be text.
std::string optional_text_argument(const nlohmann::json& args, std::string_view name, std::string_view fallback);
bool boolean_argument(const nlohmann::json& args, std::string_view name);
// Unsigned integer or null; missing counts as null.
std::optional<std::uint64_t> optional_unsigned_argument(const nlohmann::json& args, std::string_view name);
std::uint32_t handle_argument(const nlohmann::json& args, std::string_view name);

}  // namespace orvel
