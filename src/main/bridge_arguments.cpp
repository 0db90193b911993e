/*
 * Looks up one named value in the arguments object, checks its JSON type and returns a copy, or
 * throws a `BridgeRefusal` naming the argument and the expected type. The readers differ in how
 * they treat a missing value: some refuse it, others give a fallback or an empty optional.
 */
#include "main/bridge_arguments.h"

#include <limits>

namespace orvel {
namespace {

// The pointer refers into `args` and is valid only while that object lives unchanged.
const nlohmann::json* find(const nlohmann::json& args, std::string_view name) {
  const auto found = args.find(name);
  return found == args.end() ? nullptr : &*found;
}

[[noreturn]] void refuse(std::string_view name, std::string_view expected) {
  throw BridgeRefusal{"Invalid argument " + std::string(name) + ": expected " + std::string(expected)};
}

}  // namespace

std::string text_argument(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* value = find(args, name);
  // `refuse` does not return, so the value is dereferenced below only when it exists.
  if (value == nullptr || !value->is_string()) refuse(name, "text");
  return value->get<std::string>();
}

std::string optional_text_argument(const nlohmann::json& args, std::string_view name, std::string_view fallback) {
  const nlohmann::json* value = find(args, name);
  if (value == nullptr) return std::string(fallback);
  // An explicit null counts as present here and is refused; only a missing name gives the
  // fallback.
  if (!value->is_string()) refuse(name, "text");
  return value->get<std::string>();
}

bool boolean_argument(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* value = find(args, name);
  if (value == nullptr || !value->is_boolean()) refuse(name, "a boolean");
  return value->get<bool>();
}

std::optional<std::uint64_t> optional_unsigned_argument(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* value = find(args, name);
  if (value == nullptr || value->is_null()) return std::nullopt;
  // Negative, fractional and too large numbers all parse as something other than unsigned.
  if (!value->is_number_unsigned()) refuse(name, "an unsigned integer or null");
  return value->get<std::uint64_t>();
}

std::uint32_t handle_argument(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* value = find(args, name);
  // The range test precedes the narrowing cast: 4294967295 passes, while 4294967296 is refused
  // instead of wrapping to 0.
  if (value == nullptr || !value->is_number_unsigned() ||
      value->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    refuse(name, "an unsigned integer");
  }
  return static_cast<std::uint32_t>(value->get<std::uint64_t>());
}

}  // namespace orvel
