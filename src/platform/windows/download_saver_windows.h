// Where a file the page downloads is saved: the user's Downloads folder, under a safe name that
// replaces no existing file. The web view's download handler asks it for each download.
#pragma once

#include <optional>
#include <string>

namespace orvel::platform {

// Nothing when the Downloads folder cannot be found or made.
std::optional<std::string> download_destination(const std::string& suggested_name);

}  // namespace orvel::platform
