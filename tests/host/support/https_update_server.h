// A local HTTPS server with a certificate authority made for the test, serving update manifests and
// releases signed with the minisign tool under a key made for the test.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/service_processes.h"

namespace orvel::testing::services {

class HttpsUpdateServer {
 public:
  HttpsUpdateServer();

  // The certificate authority that signed the server's certificate.
  std::filesystem::path ca_bundle() const { return directory_.path() / "ca.pem"; }
  std::string url(const std::string& path) const;

  // Answers GET `path` with `status` and `body`, after `delay_seconds`.
  void answer(const std::string& path, int status, const std::string& body = {}, double delay_seconds = 0);
  std::vector<std::string> requested_paths() const;

 private:
  TemporaryDirectory directory_;
  std::string routes_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
  int files_ = 0;
};

// A minisign key pair made with the minisign tool (unencrypted secret key).
class MinisignKey {
 public:
  MinisignKey();
  // The public key file, base64 encoded as the update checker's setting carries it.
  std::string public_key_setting() const;
  // The base64 text of the signature file, as a release manifest carries it.
  std::string sign(const std::string& data, const std::string& trusted_comment, bool legacy = false) const;

 private:
  TemporaryDirectory directory_;
};

}  // namespace orvel::testing::services
