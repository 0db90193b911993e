/*
 * Compares the complete built-in policy with its expected text, and checks that the service origin
 * in the build settings fits the service address.
 */
#include <gtest/gtest.h>

#include "build_settings.h"
#include "config/content_security_policy.h"

namespace orvel {
namespace {

TEST(ContentSecurityPolicyTest, BuiltInPolicyListsItsDirectivesInOrderWithBothOrigins) {
  const std::string web_app(build_settings::web_app_origin);
  const std::string service(build_settings::service_origin);
  const std::string expected =
      "default-src 'self'; script-src 'self' 'nonce-N' 'sha256-H'; style-src 'self' 'unsafe-inline'; "
      "img-src 'self' data: blob: https:; font-src 'self' data:; connect-src 'self' " +
      web_app + " " + service + "; media-src 'self' blob: " + web_app + " " + service +
      "; frame-src 'self' about:; object-src 'none'; base-uri 'self'";
  const std::string_view hashes[] = {"sha256-H"};
  // Passes one nonce and one hash, which must follow 'self' in script-src. With no style nonces
  // given, style-src keeps 'unsafe-inline', which browsers ignore once a nonce is listed beside
  // it.
  EXPECT_EQ(built_in_content_security_policy().complete({{"N"}, hashes, {}}), expected);
}

TEST(ContentSecurityPolicyTest, ServiceOriginIsTheOriginOfTheServiceAddress) {
  EXPECT_TRUE(build_settings::service_base_url.starts_with(build_settings::service_origin));
  // The search starts after the scheme's "//", so a slash found there would begin a path.
  EXPECT_EQ(build_settings::service_origin.find('/', build_settings::service_origin.find("//") + 2),
            std::string_view::npos);
}

}  // namespace
}  // namespace orvel
