// The WinHTTP transport against the loopback HTTPS server that scripts/windows-test starts with a
// certificate authority made for the run; ORVEL_TEST_HTTPS_ORIGIN and the CA files come from it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/http_transport.h"

namespace orvel {
namespace {

using namespace std::chrono_literals;

// An unset variable becomes an empty text, since building a std::string from a null pointer is
// undefined.
std::string setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The environment is read by the member initialisers, which run before SetUp, so the origin is
// already known when SetUp decides whether to skip the test body.
class HttpsTransportOnWinHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (origin.empty()) GTEST_SKIP() << "run through scripts/windows-test, which starts the server";
  }
  std::unique_ptr<platform::HttpTransport> trusting(const std::string& ca) {
    return platform::create_https_transport({ca});
  }
  platform::HttpRequest request(const std::string& path) { return {origin + path}; }

  std::string origin = setting("ORVEL_TEST_HTTPS_ORIGIN");
  std::string test_authority = setting("ORVEL_TEST_CA");
  std::string other_authority = setting("ORVEL_TEST_OTHER_CA");
};

TEST_F(HttpsTransportOnWinHttp, ReadsAnswersFromAServerOfTheTrustedAuthority) {
  auto transport = trusting(test_authority);
  auto manifest = transport->get(request("/manifest.json"));
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->status, 200);
  EXPECT_EQ(manifest->body, R"({"version":"9.9.9"})");
  auto empty = transport->get(request("/none"));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->status, 204);
  EXPECT_EQ(empty->body, "");
  // An error status is still an answer: the result is present and carries 404. An empty result is
  // kept for failures of the transport itself.
  auto missing = transport->get(request("/missing"));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

TEST_F(HttpsTransportOnWinHttp, AServerOutsideTheTrustedAuthoritiesIsNeverBelieved) {
  EXPECT_FALSE(trusting(other_authority)->get(request("/manifest.json")));
  // The authority is made for the run, so the system's own anchors do not know it either.
  EXPECT_FALSE(platform::create_https_transport()->get(request("/manifest.json")));  // the system's anchors
}

TEST_F(HttpsTransportOnWinHttp, PlainHttpAndOtherSchemesAreRefused) {
  auto transport = trusting(test_authority);
  std::string plain = origin;
  // Replaces the five characters of "https" at the start of the origin, leaving host and port as
  // they were.
  plain.replace(0, 5, "http");  // same server, without TLS
  EXPECT_FALSE(transport->get({plain + "/manifest.json"}));
  EXPECT_FALSE(transport->get({"ftp://127.0.0.1/manifest.json"}));
  EXPECT_FALSE(transport->get({"not an address"}));
}

TEST_F(HttpsTransportOnWinHttp, ABodyOverTheLimitOrALateAnswerIsATransportFailure) {
  auto transport = trusting(test_authority);
  platform::HttpRequest big = request("/manifest.json");
  // The manifest body is 19 bytes long, so a limit of 5 must fail the request rather than cut the
  // body short.
  big.max_body_bytes = 5;
  EXPECT_FALSE(transport->get(big));
  platform::HttpRequest slow = request("/slow");
  slow.timeout = 500ms;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(transport->get(slow));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST_F(HttpsTransportOnWinHttp, CancelEndsATransferInFlightAndLaterOnes) {
  auto transport = trusting(test_authority);
  // get() blocks its caller, so the cancel has to come from another thread; the delay gives the
  // transfer time to start.
  std::thread canceller([&] {
    std::this_thread::sleep_for(300ms);
    transport->cancel();
  });
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(transport->get(request("/slow")));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
  // A thread must be joined before it is destroyed, or the program terminates. The check above is
  // an EXPECT, so a failure there still reaches this line.
  canceller.join();
  // Cancelling is permanent for a transport: a request started afterwards fails as well.
  EXPECT_FALSE(transport->get(request("/manifest.json")));
}

}  // namespace
}  // namespace orvel
