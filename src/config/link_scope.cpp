/*
 * Decides whether a URL may be opened by isolating its scheme and host in the text. Each step
 * narrows the string: scheme, authority, user information, port, and finally the host that is
 * compared.
 */
#include "config/link_scope.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace orvel {
namespace {

std::string lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
  return result;
}

bool is_port(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }) && text.size() <= 5;
}

bool is_loopback_ipv4(std::string_view host) {
  int parts = 0;
  std::size_t start = 0;
  while (start <= host.size()) {
    const std::size_t end = std::min(host.find('.', start), host.size());
    const std::string_view part = host.substr(start, end - start);
    // The order matters: is_port accepts empty text, on which std::stoi would throw, and the
    // three-digit limit keeps the conversion in range. "127.0.0.1." fails here because its fifth
    // part is empty.
    if (part.empty() || part.size() > 3 || !is_port(part) || std::stoi(std::string(part)) > 255) return false;
    if (parts == 0 && part != "127") return false;
    ++parts;
    start = end + 1;
  }
  return parts == 4;
}

bool is_loopback_host(std::string_view host) {
  return host == "localhost" || host == "[::1]" || is_loopback_ipv4(host);
}

}  // namespace

bool link_scope_allows(std::string_view url) {
  // URL parsers in browsers drop tabs and line breaks, so a URL containing them could be read
  // differently there than here.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  const std::string scheme = lower(url.substr(0, colon));
  if (scheme != "https" && scheme != "http") return false;

  const std::string_view rest = url.substr(colon + 3);
  // Browsers treat a backslash in http and https URLs as a slash, so it ends the authority too.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host = authority;
  const std::size_t port_colon = authority.rfind(':');
  // In "[::1]" the last colon is inside the brackets, so there is no port; "[::1]:8080" splits
  // into "[::1]" and "8080".
  if (port_colon != std::string_view::npos && authority.find(']', port_colon) == std::string_view::npos) {
    if (!is_port(authority.substr(port_colon + 1))) return false;
    host = authority.substr(0, port_colon);
  }
  if (host.empty()) return false;
  return scheme == "https" || is_loopback_host(lower(host));
}

}  // namespace orvel
