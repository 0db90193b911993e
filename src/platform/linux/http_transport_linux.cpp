// HTTPS over libcurl; peer and host verification stay on, only the trust anchors can change.
#include <atomic>

#include "platform/http_transport.h"
#include "platform/linux/curl_library_linux.h"

namespace orvel::platform {
namespace {

// Collects one response; the limit is checked before each append, so the body never grows past it.
struct Download {
  std::string body;
  std::size_t limit;
};

std::size_t append(char* data, std::size_t size, std::size_t count, void* user) {
  auto* download = static_cast<Download*>(user);
  const std::size_t bytes = size * count;
  // With a limit of 1048576 and 1048000 bytes held, a chunk of 1000 would make 1049000 and is
  // refused; a body of exactly the limit passes.
  if (download->body.size() + bytes > download->limit) return 0;  // aborts the transfer
  download->body.append(data, bytes);
  return bytes;
}

// Each get has its own curl handle and buffer. Calls share only the settings, which do not change,
// and the atomic flag, so they may overlap.
class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(HttpTransportSettings settings) : settings_(std::move(settings)) {}

  std::optional<HttpResponse> get(const HttpRequest& request) override {
    if (cancelled_) return std::nullopt;
    const CurlLibrary* library = curl_library();
    if (!library) return std::nullopt;
    CURL* curl = library->easy_init();
    if (!curl) return std::nullopt;
    // The function is variadic, so numeric options must be passed as long, hence the L suffixes
    // and the cast.
    const auto setopt = library->easy_setopt;
    Download download{{}, request.max_body_bytes};
    setopt(curl, CURLOPT_URL, request.url.c_str());
    setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are held to https too, so a server cannot move the transfer to plain HTTP.
    setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Covers the whole transfer, body included; curl reads 0 as no limit.
    setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    // Keeps curl from using signals for timeouts, which is unsafe with several threads.
    setopt(curl, CURLOPT_NOSIGNAL, 1L);
    setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (settings_.ca_bundle_path) setopt(curl, CURLOPT_CAINFO, settings_.ca_bundle_path->c_str());
    setopt(curl, CURLOPT_WRITEFUNCTION, append);
    setopt(curl, CURLOPT_WRITEDATA, &download);
    // Progress calls are off by default; without this, cancel could not stop a running transfer.
    setopt(curl, CURLOPT_NOPROGRESS, 0L);
    setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlTransport::keep_going);
    // curl keeps this address during the transfer, so the transport must outlive any get in
    // progress.
    setopt(curl, CURLOPT_XFERINFODATA, &cancelled_);

    std::optional<HttpResponse> response;
    // An HTTP error such as 404 still counts as success here, so the caller must check the status.
    if (library->easy_perform(curl) == CURLE_OK) {
      long status = 0;
      library->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      response = HttpResponse{status, std::move(download.body)};
    }
    library->easy_cleanup(curl);
    return response;
  }

  // The flag is never reset: a cancelled transport stays unusable.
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
