/*
 * Derives the name and path for a saved download. A suggested name is first stripped to a single
 * cleaned component and shortened if needed; a path is then sought by asking the caller's exists
 * function about numbered variants. Both steps split off the extension, so that shortening and
 * numbering change only the stem.
 */
#include "downloads/download_target.h"

namespace orvel::downloads {
namespace {

// A counter of up to " (10000)" adds 8 bytes, so a 200-byte name grows to at most 208.
constexpr std::size_t max_name_bytes = 200;
constexpr std::size_t max_extension_bytes = 16;
constexpr int max_attempts = 10000;

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Cuts at most `limit` bytes without splitting a UTF-8 sequence.
std::string utf8_prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // text[end] is the first byte left out. If it continues a character, the cut moves back to that
  // character's start: a two-byte character at bytes 199 and 200 is dropped whole, leaving 199
  // bytes.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

std::string_view trim_dots_and_spaces(std::string_view text) {
  while (!text.empty() && (text.front() == '.' || text.front() == ' ')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

// "name.ext" -> {"name", ".ext"}; a name without a short extension keeps it all in the stem.
std::pair<std::string, std::string> split_extension(const std::string& name) {
  const auto dot = name.rfind('.');
  // The length includes the dot, so at most 15 bytes may follow it. "archive.tar.gz" splits into
  // "archive.tar" and ".gz".
  if (dot == std::string::npos || dot == 0 || name.size() - dot > max_extension_bytes) return {name, ""};
  return {name.substr(0, dot), name.substr(dot)};
}

}  // namespace

std::string safe_file_name(std::string_view suggested) {
  const auto slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string cleaned;
  for (const char c : suggested) {
    if (!is_control(static_cast<unsigned char>(c)) && c != ':') cleaned.push_back(c);
  }
  std::string name(trim_dots_and_spaces(cleaned));
  if (name.empty()) return "download";
  if (name.size() <= max_name_bytes) return name;
  auto [stem, extension] = split_extension(name);
  // The extension has at most 16 bytes, so the subtraction cannot wrap and the stem keeps a limit
  // of at least 184.
  return utf8_prefix(stem, max_name_bytes - extension.size()) + extension;
}

std::string free_path(const std::string& folder, const std::string& name,
                      const std::function<bool(const std::string& path)>& exists) {
  // An empty folder stays empty, giving a relative path rather than one at the root.
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  if (!exists(base + name)) return base + name;
  const auto [stem, extension] = split_extension(name);
  for (int n = 1; n < max_attempts; ++n) {
    std::string candidate = base + stem + " (" + std::to_string(n) + ")" + extension;
    if (!exists(candidate)) return candidate;
  }
  return base + stem + " (" + std::to_string(max_attempts) + ")" + extension;
}

}  // namespace orvel::downloads
