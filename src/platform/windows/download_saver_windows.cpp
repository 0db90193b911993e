#include "platform/windows/download_saver_windows.h"

#include <windows.h>
#include <shlobj.h>

#include <cctype>
#include <string_view>

#include "downloads/download_target.h"
#include "platform/windows/wide_text_windows.h"

namespace orvel::platform {
namespace {

// The portable safe name, further kept from what Windows refuses or reads otherwise: reserved
// characters (':' would name a hidden stream of another file) and device names ("NUL.txt").
std::string windows_file_name(std::string name) {
  for (char& c : name) {
    if (std::string_view("<>:\"|?*").find(c) != std::string_view::npos) c = '_';
  }
  std::string stem = name.substr(0, name.find('.'));
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool numbered = stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) &&
                        stem[3] >= '1' && stem[3] <= '9';
  if (numbered || stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") name = "_" + name;
  return name;
}

}  // namespace

std::optional<std::string> download_destination(const std::string& suggested_name) {
  wchar_t* folder = nullptr;
  std::optional<std::string> base;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Downloads, KF_FLAG_CREATE, nullptr, &folder))) base = to_utf8(folder);
  CoTaskMemFree(folder);
  if (!base) return std::nullopt;
  std::string path =
      downloads::free_path(*base, windows_file_name(downloads::safe_file_name(suggested_name)), [](const std::string& candidate) {
        const auto wide = to_wide(candidate);
        return !wide || GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
      });
  // The portable join uses '/'; the safe name holds no separator, so this only mends that join.
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

}  // namespace orvel::platform
