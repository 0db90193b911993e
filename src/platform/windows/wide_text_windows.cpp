/*
 * Converts between UTF-8 and UTF-16 with the Windows code page calls and turns system error codes
 * into UTF-8 text. Both conversions call the system twice, first to measure and then to fill a
 * string of that size. The error text is built as UTF-16 and goes through to_utf8 at the end.
 */
#include "platform/windows/wide_text_windows.h"

#include <windows.h>

namespace orvel::platform {

std::optional<std::wstring> to_wide(const std::string& text) {
  // The system call treats a zero length as an error, so empty text is answered here and does not
  // come out as invalid.
  if (text.empty()) return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::optional<std::string> to_utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), narrow.data(), length,
                      nullptr, nullptr);
  return narrow;
}

std::string system_error_text(unsigned long code) {
  wchar_t* buffer = nullptr;
  // The system allocates the buffer itself, hence the cast of the pointer's address and the
  // LocalFree below. Inserts are ignored because no arguments are supplied for placeholders in the
  // message.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(buffer, length) : L"error " + std::to_wstring(code);
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  return to_utf8(text).value_or("error " + std::to_string(code));
}

}  // namespace orvel::platform
