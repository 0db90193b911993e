/*
 * Loads the real application document in a live host and checks both sides of how it is served.
 * The first test reads flags the page's scripts leave on window, which shows what the policy let
 * run. The second fetches files from inside the page and looks at types, headers and bodies. Each
 * test starts its own host and must wait for the document before running a script in it.
 */
#include <gtest/gtest.h>

#include "support/live_host.h"

namespace orvel {
namespace {

TEST(DocumentTest, LoadsFromTheAssetStoreUnderItsPolicy) {
  testing::LiveHost host;
  ASSERT_TRUE(host.wait_for_document("main"));
  // Every flag is compared with true inside the page, so a script that never ran gives false
  // instead of a missing key.
  const testing::ScriptResult state = host.run("main", R"js(
    return {
      url: location.href,
      theme: document.documentElement.dataset.theme ?? null,
      nonceScript: window.__nonceScriptRan === true,
      assetScript: window.__assetScriptRan === true,
      unlistedInline: window.__unlistedInlineRan === true,
    };
  )js");
  // Stops here when the script failed, because the lines below dereference the optional value.
  ASSERT_TRUE(state.value) << state.error.value_or("");
  EXPECT_EQ((*state.value)["url"], "orvel://app/index.html");
  EXPECT_EQ((*state.value)["theme"], "escuro") << "the listed inline theme script must run";
  EXPECT_EQ((*state.value)["nonceScript"], true) << "the header must carry the document's nonce";
  EXPECT_EQ((*state.value)["assetScript"], true);
  EXPECT_EQ((*state.value)["unlistedInline"], false) << "an inline script missing from the hash list must be blocked";
}

TEST(DocumentTest, ServesFilesThroughTheSchemeWithTheirTypesAndFallbacks) {
  testing::LiveHost host;
  ASSERT_TRUE(host.wait_for_document("main"));
  const testing::ScriptResult fetched = host.run("main", R"js(
    const read = async (path) => {
      const response = await fetch(path);
      return { type: response.headers.get('content-type'), text: await response.text(),
               policy: response.headers.get('content-security-policy'), cache: response.headers.get('cache-control') };
    };
    return { script: await read('/assets/app.js'), unknown: await read('/assets/no-such-chunk.js'),
             again: await read('/index.html') };
  )js");
  ASSERT_TRUE(fetched.value) << fetched.error.value_or("");
  const nlohmann::json& result = *fetched.value;
  EXPECT_EQ(result["script"]["type"], "text/javascript");
  EXPECT_EQ(result["script"]["text"], "window.__assetScriptRan = true;\n");
  EXPECT_EQ(result["script"]["policy"], "default-src 'none'; sandbox");
  // An unknown path is answered with the application document, recognised by its title, and not
  // with an error page.
  EXPECT_NE(result["unknown"]["text"].get<std::string>().find("<title>orvel</title>"), std::string::npos);
  EXPECT_EQ(result["again"]["cache"], "no-store");
  // Only the presence of a nonce is checked, not its value.
  EXPECT_NE(result["again"]["policy"].get<std::string>().find("'nonce-"), std::string::npos);
}

}  // namespace
}  // namespace orvel
