// Opens an address in the user's default browser.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvel::platform {

class LinkOpener {
 public:
  using Done = std::function<void(std::optional<std::string> error)>;
  virtual ~LinkOpener() = default;
  // Returns at once; `done` gets the error text, or nothing once the browser was asked to open
  // it, on the thread that called open (the main thread).
  virtual void open(const std::string& url, Done done) = 0;
};

std::unique_ptr<LinkOpener> create_link_opener();

}  // namespace orvel::platform
