// Where a file the page downloads is saved: a safe name from the one suggested, in the user's
// download folder, never over an existing file. Pure C++; the platform supplies the folder.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvel::downloads {

// The suggested name reduced to one plain file name: no folders, no control characters, no
// leading or trailing dots and spaces, at most 200 bytes with its extension kept; "download"
// when nothing usable is left.
std::string safe_file_name(std::string_view suggested);

// folder/name when that path is free, else the first free "stem (n).ext" for n = 1, 2, ...
std::string free_path(const std::string& folder, const std::string& name,
                      const std::function<bool(const std::string& path)>& exists);

}  // namespace orvel::downloads
