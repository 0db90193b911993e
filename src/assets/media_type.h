// The media type an interface file is served with.
#pragma once

#include <string_view>

namespace orvel {

// By extension first; files without a known extension are recognised by their first bytes.
std::string_view media_type_for(std::string_view path, std::string_view content);

}  // namespace orvel
