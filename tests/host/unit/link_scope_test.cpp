/*
 * Table test of the link filter: each address is paired with the expected decision, and a mismatch
 * prints the address.
 */
#include <gtest/gtest.h>

#include "config/link_scope.h"

namespace orvel {
namespace {

TEST(LinkScopeTest, AllowsHttpsAnywhereAndHttpOnlyOnThisComputer) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.com/downloads", true},
      {"HTTPS://Example.com", true},
      {"https://example.com:8443/x?y#z", true},
      {"http://127.0.0.1:8787/api/v1", true},
      {"http://localhost:5173/", true},
      {"http://LOCALHOST", true},
      {"http://127.1.2.3:1/", true},
      {"http://[::1]:3000/", true},
      {"http://example.com/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://127.0.0.1@example.com/", false},     // user information, not the host
      {"http://example.com\\@127.0.0.1/", false},   // a backslash ends the host as browsers read it
      {"http://localhost:80x/", false},
      {"http://256.0.0.1/", false},
      {"http://10.0.0.1/", false},
      {"ftp://example.com/file", false},
      {"mailto:someone@example.com", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https://exa mple.com", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(link_scope_allows(c.url), c.allowed) << c.url;
  }
}

}  // namespace
}  // namespace orvel
