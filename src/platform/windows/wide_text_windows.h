// UTF-8 text, as the portable code keeps it, to and from the UTF-16 of the Windows calls.
#pragma once

#include <optional>
#include <string>

namespace orvel::platform {

// Nothing when the text is not valid UTF-8 (or UTF-16).
std::optional<std::wstring> to_wide(const std::string& text);
std::optional<std::string> to_utf8(const std::wstring& text);

// The system's description of an error code, in UTF-8, without the trailing line break.
std::string system_error_text(unsigned long code);

}  // namespace orvel::platform
