// Which addresses the link opener may hand to the default browser.
#pragma once

#include <string_view>

namespace orvel {

// https to any host; plain http only to the local machine (localhost, 127.0.0.0/8, [::1]) on
// any port; every other scheme refused. Hosts are read the way browsers read them, so user
// information ("http://127.0.0.1@example.com") cannot disguise another host.
bool link_scope_allows(std::string_view url);

}  // namespace orvel
