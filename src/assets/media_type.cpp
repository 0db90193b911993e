/*
 * Picks a media type from two constant tables, trying the name before the content and ending at a
 * generic binary type. Passing empty content therefore tells a caller whether the name alone
 * decides, which the asset server uses to choose between streaming and decoding first.
 */
#include "assets/media_type.h"

#include <array>
#include <utility>

namespace orvel {

std::string_view media_type_for(std::string_view path, std::string_view content) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> by_extension = {{
      {".html", "text/html"},
      {".js", "text/javascript"},  // module scripts are refused under any other type
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".svg", "image/svg+xml"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".wasm", "application/wasm"},
      {".txt", "text/plain"},
  }};
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "/v1.2/font" has no extension, while
  // "/a.min.js" gives ".js".
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    const std::string_view extension = path.substr(dot);
    for (const auto& [known, type] : by_extension) {
      // The match is case-sensitive, so ".PNG" falls through to the signatures.
      if (known == extension) return type;
    }
  }
  // The signature starting with a zero byte needs its explicit length; as a bare literal it would
  // be empty and match everything.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> by_signature = {{
      {"\x89PNG", "image/png"},
      {"wOF2", "font/woff2"},
      {"wOFF", "font/woff"},
      {std::string_view("\0\1\0\0", 4), "font/ttf"},
      {"OTTO", "font/otf"},
  }};
  for (const auto& [signature, type] : by_signature) {
    if (content.starts_with(signature)) return type;
  }
  return "application/octet-stream";
}

}  // namespace orvel
