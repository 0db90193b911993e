#include "support/https_update_server.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace orvel::testing::services {
namespace {

void must_run(const std::vector<std::string>& argv) {
  auto run = run_program(argv);
  if (run.exit_code != 0) throw std::runtime_error(argv[0] + " failed: " + run.output);
}

std::string base64_of_file(const std::filesystem::path& path) {
  // -w0 turns off line wrapping, so the text comes back as a single line without a newline.
  auto run = run_program({"base64", "-w0", path.string()});
  if (run.exit_code != 0) throw std::runtime_error("base64 failed");
  return run.output;
}

}  // namespace

HttpsUpdateServer::HttpsUpdateServer() {
  const auto dir = directory_.path();
  const std::string p = dir.string() + "/";
  // -nodes leaves the keys unencrypted, so no later step stops to ask for a passphrase.
  must_run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
            p + "ca.key", "-out", p + "ca.pem", "-days", "1", "-subj", "/CN=orvel test authority"});
  must_run({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
            p + "server.key", "-out", p + "server.csr", "-subj", "/CN=127.0.0.1"});
  // TLS clients match an IP address against subjectAltName, so the address used by url() has to be
  // listed here.
  write_text_file(dir / "server.ext", "subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
  must_run({"openssl", "x509", "-req", "-in", p + "server.csr", "-CA", p + "ca.pem", "-CAkey", p + "ca.key",
            "-CAcreateserial", "-out", p + "server.pem", "-days", "1", "-extfile", p + "server.ext"});

  routes_ = p + "routes.json";
  // An empty object gives the first answer() valid JSON to parse.
  write_text_file(routes_, "{}");
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/bin/python3",
                               (std::filesystem::path(__FILE__).parent_path() / "https_update_server.py").string(),
                               p + "server.pem", p + "server.key", routes_, p + "requests.log", p + "port"},
      ChildProcess::Options{.output = dir / "server.out"});
  if (!wait_until([&] { return std::filesystem::exists(dir / "port"); })) {
    throw std::runtime_error("the update server did not start: " + read_text_file(dir / "server.out"));
  }
  port_ = std::stoi(read_text_file(dir / "port"));
}

std::string HttpsUpdateServer::url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpsUpdateServer::answer(const std::string& path, int status, const std::string& body, double delay_seconds) {
  auto routes = nlohmann::json::parse(read_text_file(routes_));
  // The counter gives each answer its own file (body-0, body-1), so answering a path again leaves
  // the earlier body untouched.
  const auto body_file = directory_.path() / ("body-" + std::to_string(files_++));
  write_text_file(body_file, body);
  routes[path] = {{"status", status}, {"body_file", body_file.string()}, {"delay", delay_seconds}};
  write_text_file(routes_ + ".tmp", routes.dump());
  std::filesystem::rename(routes_ + ".tmp", routes_);  // the server never reads a half-written file
}

std::vector<std::string> HttpsUpdateServer::requested_paths() const {
  std::vector<std::string> paths;
  std::string all = read_text_file(directory_.path() / "requests.log");
  // "/a\n/b\n" gives "/a" (start 0, end 2) and "/b" (start 3, end 5), then start is 6 and the loop
  // ends. A last line without a newline is kept too, and a missing log gives an empty list.
  for (std::size_t start = 0; start < all.size();) {
    std::size_t end = all.find('\n', start);
    paths.push_back(all.substr(start, end - start));
    start = end == std::string::npos ? all.size() : end + 1;
  }
  return paths;
}

MinisignKey::MinisignKey() {
  const std::string p = directory_.path().string() + "/";
  // -W makes the key without a password, so sign() can run unattended.
  must_run({"minisign", "-G", "-W", "-p", p + "key.pub", "-s", p + "key.sec"});
}

std::string MinisignKey::public_key_setting() const { return base64_of_file(directory_.path() / "key.pub"); }

std::string MinisignKey::sign(const std::string& data, const std::string& trusted_comment, bool legacy) const {
  const auto p = directory_.path();
  write_text_file(p / "release", data);
  std::vector<std::string> argv = {"minisign", "-S",
                                   "-s",       (p / "key.sec").string(),
                                   "-m",       (p / "release").string(),
                                   "-x",       (p / "release.minisig").string(),
                                   "-t",       trusted_comment};
  // -l signs the data itself instead of its hash.
  if (legacy) argv.push_back("-l");
  must_run(argv);
  return base64_of_file(p / "release.minisig");
}

}  // namespace orvel::testing::services
