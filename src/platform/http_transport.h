// HTTPS GET with certificate verification always on; nothing else leaves the host.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace orvel::platform {

struct HttpRequest {
  std::string url;
  std::chrono::milliseconds timeout{15000};
  std::size_t max_body_bytes = 1 << 20;
};

struct HttpResponse {
  long status = 0;
  std::string body;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Nothing on a transport failure (no connection, TLS refused, timeout, body over the limit,
  // cancelled).
  virtual std::optional<HttpResponse> get(const HttpRequest& request) = 0;
  // Ends every transfer in flight at once and fails those asked for later; any thread. The
  // host calls it when it shuts down, so a long download does not keep the process alive.
  virtual void cancel() = 0;
};

struct HttpTransportSettings {
  // Trust anchors other than the system's; only tests set this, to trust their own authority.
  std::optional<std::string> ca_bundle_path;
};

std::unique_ptr<HttpTransport> create_https_transport(HttpTransportSettings settings = {});

}  // namespace orvel::platform
