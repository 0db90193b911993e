// The security policy of the interface's documents, and its completion per HTML response.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

struct PolicyDirective {
  std::string name;
  std::vector<std::string> sources;
};

struct PolicyAdditions {
  std::vector<std::string> script_nonces;
  std::span<const std::string_view> script_hashes;
  std::vector<std::string> style_nonces;
};

class ContentSecurityPolicy {
 public:
  explicit ContentSecurityPolicy(std::vector<PolicyDirective> directives) : directives_(std::move(directives)) {}

  // The policy text with the response's nonces ("'nonce-…'") and the document's hash sources
  // appended to script-src and style-src.
  std::string complete(const PolicyAdditions& additions) const;

  const std::vector<PolicyDirective>& directives() const { return directives_; }

 private:
  std::vector<PolicyDirective> directives_;
};

// The policy of every response that is not an HTML document.
inline constexpr std::string_view file_content_security_policy = "default-src 'none'; sandbox";

// The built-in policy. Both https origins come from the build settings.
ContentSecurityPolicy built_in_content_security_policy();

}  // namespace orvel
