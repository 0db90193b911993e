// Drives a program through WebKitWebDriver: the driver starts it, and scripts run in its main
// window's page. Integration tests only (header-only: it needs libcurl, which unit tests do not link).
#pragma once

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/service_processes.h"

namespace orvel::testing::services {

// Construction does the whole start-up in a fixed order: pick a port, launch the driver on it,
// wait until it answers, then open a session. A constructed object therefore has a session id, and
// a failure on the way throws.
class WebDriverSession {
 public:
  explicit WebDriverSession(const std::string& binary) : port_(free_loopback_port()) {
    driver_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/WebKitWebDriver", "--port=" + std::to_string(port_)},
        ChildProcess::Options{});
    // The driver listens only some time after its launch, so its status is polled until a JSON
    // answer arrives; a session request sent too early would find the port closed.
    if (!wait_until([&] { return request("GET", "/status").has_value(); })) {
      throw std::runtime_error("WebKitWebDriver did not start");
    }
    // The empty argument list is spelled out as an array because plain braces would become JSON
    // null.
    const nlohmann::json capabilities = {
        {"capabilities",
         {{"alwaysMatch", {{"webkitgtk:browserOptions", {{"binary", binary}, {"args", nlohmann::json::array()}}}}}}}};
    auto session = request("POST", "/session", capabilities);
    // A refused session also arrives as JSON, with an error under "value" instead of a session id,
    // so both the missing answer and the missing id are checked.
    if (!session || !(*session)["value"].contains("sessionId")) {
      throw std::runtime_error("no WebDriver session: " + (session ? session->dump() : std::string("no answer")));
    }
    session_ = (*session)["value"]["sessionId"].get<std::string>();
  }

  // Runs `script` as a function body in the page; its return value, or nothing when the driver failed.
  std::optional<nlohmann::json> execute(const std::string& script) {
    auto answer = request("POST", "/session/" + session_ + "/execute/sync",
                          nlohmann::json{{"script", script}, {"args", nlohmann::json::array()}});
    // A script that returns nothing yields JSON null inside the optional, which callers can tell
    // apart from an empty optional.
    if (!answer || !answer->contains("value")) return std::nullopt;
    return (*answer)["value"];
  }

 private:
  // Binding with the port left at zero makes the kernel pick an unused one, which getsockname then
  // reads back.
  static int free_loopback_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
  }

  // Blocks until the answer is complete. The HTTP status is not examined, so error answers come
  // back as JSON too; only a failed transfer or a body that is not JSON gives nothing.
  std::optional<nlohmann::json> request(const std::string& method, const std::string& path,
                                        const std::optional<nlohmann::json>& body = {}) {
    CURL* curl = curl_easy_init();
    std::string received;
    const std::string url = "http://127.0.0.1:" + std::to_string(port_) + path;
    const std::string payload = body ? body->dump() : std::string();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying the text, so the payload has to live until the
    // transfer is done.
    if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // The unary plus turns the lambda into a plain function pointer, which a variadic call needs.
    // Returning less than the size received would make libcurl abort the transfer.
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
          static_cast<std::string*>(out)->append(data, size * count);
          return size * count;
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) return std::nullopt;
    // With exceptions switched off, bad JSON gives a discarded value that the next line turns into
    // an empty result.
    auto parsed = nlohmann::json::parse(received, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
  }

  int port_;
  std::unique_ptr<ChildProcess> driver_;
  std::string session_;
};

}  // namespace orvel::testing::services
