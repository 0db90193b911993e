/*
 * Opens the program through a WebDriver session and runs two scripts in the page it drives,
 * checking the document's title and that the bridge object exists.
 */
#include <gtest/gtest.h>

#include "support/webdriver_session.h"

namespace orvel {
namespace {

TEST(WebDriverTest, ADriverSessionOpensTheAppAndReadsItsDocument) {
  testing::services::WebDriverSession session(ORVEL_FIXTURE_BINARY);

  const auto title = session.execute("return document.title;");
  const auto bridge = session.execute("return typeof window.__ORVEL_HOST__;");
  ASSERT_TRUE(title);
  EXPECT_EQ(*title, "orvel");
  ASSERT_TRUE(bridge);
  EXPECT_EQ(*bridge, "object") << "the driven page is the main window, with its bridge";
}

}  // namespace
}  // namespace orvel
