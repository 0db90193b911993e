#include "config/content_security_policy.h"

#include "build_settings.h"

namespace orvel {

std::string ContentSecurityPolicy::complete(const PolicyAdditions& additions) const {
  std::string text;
  for (const PolicyDirective& directive : directives_) {
    if (!text.empty()) text += "; ";
    text += directive.name;
    for (const std::string& source : directive.sources) text += ' ' + source;
    if (directive.name == "script-src") {
      for (const std::string& nonce : additions.script_nonces) text += " 'nonce-" + nonce + "'";
      for (const std::string_view hash : additions.script_hashes) text += " '" + std::string(hash) + "'";
    } else if (directive.name == "style-src") {
      for (const std::string& nonce : additions.style_nonces) text += " 'nonce-" + nonce + "'";
    }
  }
  return text;
}

ContentSecurityPolicy built_in_content_security_policy() {
  const std::string web_app(build_settings::web_app_origin);
  const std::string service(build_settings::service_origin);
  // The bridge reaches the host through WebKit script message handlers, which no fetch
  // directive governs, so connect-src names no bridge sources: an unused scheme or loopback
  // address listed here would only widen what the page may contact.
  return ContentSecurityPolicy({
      {"default-src", {"'self'"}},
      {"script-src", {"'self'"}},
      {"style-src", {"'self'", "'unsafe-inline'"}},
      {"img-src", {"'self'", "data:", "blob:", "https:"}},
      {"font-src", {"'self'", "data:"}},
      {"connect-src", {"'self'", web_app, service}},
      {"media-src", {"'self'", "blob:", web_app, service}},
      {"frame-src", {"'self'", "about:"}},
      {"object-src", {"'none'"}},
      {"base-uri", {"'self'"}},
  });
}

}  // namespace orvel
