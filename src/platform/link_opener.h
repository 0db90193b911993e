// Opens an address in the user's default browser.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace orvel::platform {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // The error text when the browser could not be asked to open it.
  virtual std::optional<std::string> open(const std::string& url) = 0;
};

std::unique_ptr<LinkOpener> create_link_opener();

}  // namespace orvel::platform
