#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "support/service_processes.h"

namespace orvel {
namespace {

using nlohmann::json;

int free_loopback_port() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

// One WebDriver request; nothing when the driver did not answer.
std::optional<json> webdriver(const std::string& method, const std::string& url, const std::optional<json>& body = {}) {
  CURL* curl = curl_easy_init();
  std::string received;
  const std::string payload = body ? body->dump() : std::string();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
  });
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) return std::nullopt;
  return json::parse(received, nullptr, false);
}

TEST(WebDriverTest, ADriverSessionOpensTheAppAndReadsItsDocument) {
  const int port = free_loopback_port();
  testing::services::ChildProcess driver({"/usr/bin/WebKitWebDriver", "--port=" + std::to_string(port)}, {});
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  bool ready = false;
  for (int attempt = 0; attempt < 100 && !ready; ++attempt) {
    ready = webdriver("GET", base + "/status").has_value();
    if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(ready) << "WebKitWebDriver did not start";

  const json capabilities = {
      {"capabilities",
       {{"alwaysMatch", {{"webkitgtk:browserOptions", {{"binary", ORVEL_FIXTURE_BINARY}, {"args", json::array()}}}}}}}};
  const auto session = webdriver("POST", base + "/session", capabilities);
  ASSERT_TRUE(session && (*session)["value"].contains("sessionId")) << (session ? session->dump() : "no answer");
  const std::string id = (*session)["value"]["sessionId"];

  const auto title = webdriver("GET", base + "/session/" + id + "/title");
  const auto bridge = webdriver("POST", base + "/session/" + id + "/execute/sync",
                                json{{"script", "return typeof window.__ORVEL_HOST__;"}, {"args", json::array()}});
  webdriver("DELETE", base + "/session/" + id);
  ASSERT_TRUE(title);
  EXPECT_EQ((*title)["value"], "orvel");
  ASSERT_TRUE(bridge);
  EXPECT_EQ((*bridge)["value"], "object") << "the driven page is the main window, with its bridge";
}

}  // namespace
}  // namespace orvel
