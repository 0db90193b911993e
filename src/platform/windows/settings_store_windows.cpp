// Settings as a small key file, %APPDATA%\orvel\settings.ini, in the "host" group as the Linux store
// writes it: one "name=value" line each, with backslash, line feed and carriage return escaped.
#include <windows.h>
#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <map>

#include "build_settings.h"
#include "platform/settings_store.h"
#include "platform/windows/wide_text_windows.h"

namespace orvel::platform {
namespace {

constexpr const char* group_line = "[host]";

// The backslash itself is escaped so that unescaped can tell a real line feed from text that
// merely looks like one: a line feed is stored as \n, while a backslash followed by the letter n
// is stored as \\n.
std::string escaped(const std::string& value) {
  std::string text;
  for (char c : value) {
    if (c == '\\') text += "\\\\";
    else if (c == '\n') text += "\\n";
    else if (c == '\r') text += "\\r";
    else text += c;
  }
  return text;
}

std::string unescaped(const std::string& value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has no partner to decode, so it is kept as it stands.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    // Any other character after a backslash stands for itself, which is how a doubled backslash
    // becomes one again.
    text += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return text;
}

class KeyFileSettings final : public SettingsStore {
 public:
  // A path that is not valid UTF-8 becomes empty, and with an empty path load finds no values and
  // write returns false.
  explicit KeyFileSettings(std::string file) : file_(to_wide(file).value_or(L"")) {}

  std::optional<std::string> read(const std::string& name) override {
    const auto values = load();
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }

  bool write(const std::string& name, const std::string& value) override {
    // These characters would break the line format that load parses: '=' would move the split, a
    // line break would cut the entry in two, and a leading '[' would read as a group line.
    if (file_.empty() || name.empty() || name.find_first_of("=\r\n[") != std::string::npos) return false;
    const auto slash = file_.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
      const std::wstring folder = file_.substr(0, slash);
      const int made = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
      if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS) return false;
    }
    // The whole file is rebuilt from this map, so the group's other settings survive the change,
    // while comments and other groups are not carried over.
    auto values = load();
    values[name] = value;
    std::string text = std::string(group_line) + "\n";
    for (const auto& [key, stored] : values) text += key + "=" + escaped(stored) + "\n";

    // Written whole to a new file that then replaces the old one, so a crash leaves either.
    const std::wstring staging = file_ + L".new";
    {
      // The block ends the stream's life before the move, because an open file can make the rename
      // fail on Windows.
      std::ofstream out(staging.c_str(), std::ios::binary | std::ios::trunc);
      if (!(out << text) || !out.flush()) return false;
    }
    if (!MoveFileExW(staging.c_str(), file_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      DeleteFileW(staging.c_str());
      return false;
    }
    return true;
  }

 private:
  // An absent or unreadable file reads as empty; lines outside the "host" group are ignored.
  std::map<std::string, std::string> load() const {
    std::map<std::string, std::string> values;
    if (file_.empty()) return values;
    std::ifstream in(file_.c_str(), std::ios::binary);
    std::string line;
    bool in_group = false;
    while (std::getline(in, line)) {
      // Binary mode leaves the carriage return of a CRLF line in place, so it is cut here before
      // the group line is compared.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line.front() == '[') {
        in_group = line == group_line;
        continue;
      }
      const auto equals = line.find('=');
      // An empty line has no '=' and is skipped before front() is reached.
      if (!in_group || equals == std::string::npos || line.front() == '#') continue;
      // Only the first '=' splits, so "a=b=c" gives the name "a" the value "b=c"; a repeated name
      // keeps its last value.
      values[line.substr(0, equals)] = unescaped(line.substr(equals + 1));
    }
    return values;
  }

  std::wstring file_;
};

}  // namespace

std::unique_ptr<SettingsStore> create_user_settings_store() {
  wchar_t* folder = nullptr;
  std::string file;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder))) {
    if (auto base = to_utf8(folder)) file = *base + "\\" + std::string(build_settings::product_name) + "\\settings.ini";
  }
  // Runs on failure too, since the shell asks for the pointer to be freed either way and null is
  // accepted.
  CoTaskMemFree(folder);
  return create_settings_store(file);
}

std::unique_ptr<SettingsStore> create_settings_store(const std::string& file) {
  return std::make_unique<KeyFileSettings>(file);
}

}  // namespace orvel::platform
