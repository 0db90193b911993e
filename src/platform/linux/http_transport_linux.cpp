// HTTPS over libcurl; peer and host verification stay on, only the trust anchors can change.
#include <curl/curl.h>

#include <atomic>
#include <mutex>

#include "platform/http_transport.h"

namespace orvel::platform {
namespace {

struct Download {
  std::string body;
  std::size_t limit;
};

std::size_t append(char* data, std::size_t size, std::size_t count, void* user) {
  auto* download = static_cast<Download*>(user);
  const std::size_t bytes = size * count;
  if (download->body.size() + bytes > download->limit) return 0;  // aborts the transfer
  download->body.append(data, bytes);
  return bytes;
}

class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(HttpTransportSettings settings) : settings_(std::move(settings)) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }

  std::optional<HttpResponse> get(const HttpRequest& request) override {
    if (cancelled_) return std::nullopt;
    CURL* curl = curl_easy_init();
    if (!curl) return std::nullopt;
    Download download{{}, request.max_body_bytes};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (settings_.ca_bundle_path) curl_easy_setopt(curl, CURLOPT_CAINFO, settings_.ca_bundle_path->c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlTransport::keep_going);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled_);

    std::optional<HttpResponse> response;
    if (curl_easy_perform(curl) == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      response = HttpResponse{status, std::move(download.body)};
    }
    curl_easy_cleanup(curl);
    return response;
  }

  void cancel() override { cancelled_ = true; }

 private:
  // Called by curl about once a second and on every chunk; non-zero aborts the transfer.
  static int keep_going(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
  }

  HttpTransportSettings settings_;
  std::atomic<bool> cancelled_{false};
};

}  // namespace

std::unique_ptr<HttpTransport> create_https_transport(HttpTransportSettings settings) {
  return std::make_unique<CurlTransport>(std::move(settings));
}

}  // namespace orvel::platform
