#include <gtest/gtest.h>

#include "platform/link_opener.h"

namespace orvel {
namespace {

// The shell would run a program or open a file named by these; none may reach it.
TEST(LinkOpenerOnWindows, HandsTheShellOnlyTheAddressesTheLinkRulesAllow) {
  auto opener = platform::create_link_opener();
  for (const char* url : {"C:\\Windows\\System32\\calc.exe", "file:///C:/Windows/win.ini", "calc", "javascript:alert(1)",
                          "http://example.com/", "ms-settings:privacy", ""}) {
    std::optional<std::string> error;
    bool answered = false;
    opener->open(url, [&](std::optional<std::string> e) {
      answered = true;
      error = std::move(e);
    });
    ASSERT_TRUE(answered) << url;
    ASSERT_TRUE(error) << url;
    EXPECT_EQ(error->rfind("Could not open the address", 0), 0u) << *error;
  }
}

}  // namespace
}  // namespace orvel
