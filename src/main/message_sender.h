// Where a bridge message came from, as the web view (not the message) tells it.
#pragma once

#include <string>

namespace orvel {

struct MessageSender {
  std::string window_label;
  std::string document_url;  // the address of the document shown in that window's top frame
};

}  // namespace orvel
