// Notifications through the shell's notification area: a balloon from an icon of the program's,
// which Windows 10 and later show as a notification. mingw-w64 ships no headers for the
// Windows.UI.Notifications runtime classes, so the toast API itself is not used.
#include <windows.h>
#include <shellapi.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/notifier.h"
#include "platform/windows/wide_text_windows.h"

namespace orvel::platform {
namespace {

constexpr UINT icon_id = 1;
constexpr UINT balloon_event = WM_APP + 1;
// The icon that carries the balloon stays until the balloon is closed, but never longer than this.
constexpr auto keep_alive = std::chrono::minutes(15);

void copy_text(wchar_t* target, std::size_t capacity, const std::string& text) {
  const std::wstring wide = to_wide(text).value_or(L"");
  wcsncpy_s(target, capacity, wide.c_str(), _TRUNCATE);
}

LRESULT CALLBACK balloon_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == balloon_event) {
    const UINT event = LOWORD(lparam);
    if (event == NIN_BALLOONTIMEOUT || event == NIN_BALLOONUSERCLICK || event == NIN_BALLOONHIDE) {
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return 0;
  }
  if (message == WM_DESTROY) {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = window;
    icon.uID = icon_id;
    Shell_NotifyIconW(NIM_DELETE, &icon);
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

const wchar_t* balloon_window_class() {
  static const wchar_t* name = [] {
    WNDCLASSW type{};
    type.lpfnWndProc = balloon_window;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = L"orvel.notification";
    RegisterClassW(&type);
    return type.lpszClassName;
  }();
  return name;
}

class NotificationAreaNotifier final : public Notifier {
 public:
  bool server_available() override { return FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr; }

  // Each balloon has a window and a thread of its own that live until it is closed; show waits
  // only for the shell's answer.
  bool show(const DesktopNotification& notification) override {
    std::promise<bool> shown;
    auto answer = shown.get_future();
    std::thread([notification, shown = std::move(shown)]() mutable {
      HWND window = CreateWindowExW(0, balloon_window_class(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
      if (window == nullptr) return shown.set_value(false);
      NOTIFYICONDATAW icon{};
      icon.cbSize = sizeof(icon);
      icon.hWnd = window;
      icon.uID = icon_id;
      icon.uFlags = NIF_ICON | NIF_TIP | NIF_INFO | NIF_MESSAGE;
      icon.uCallbackMessage = balloon_event;
      icon.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
      if (icon.hIcon == nullptr) icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
      copy_text(icon.szTip, ARRAYSIZE(icon.szTip), notification.sender.app_name);
      copy_text(icon.szInfoTitle, ARRAYSIZE(icon.szInfoTitle), notification.title);
      copy_text(icon.szInfo, ARRAYSIZE(icon.szInfo), notification.body);
      icon.dwInfoFlags = NIIF_INFO | NIIF_RESPECT_QUIET_TIME;
      const bool added = Shell_NotifyIconW(NIM_ADD, &icon) != FALSE;
      shown.set_value(added);
      if (!added) {
        DestroyWindow(window);
        return;
      }
      SetTimer(window, 1, static_cast<UINT>(std::chrono::milliseconds(keep_alive).count()), nullptr);
      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) DestroyWindow(window);  // removes the icon, then ends the loop
        DispatchMessageW(&message);
      }
    }).detach();
    return answer.get();
  }
};

}  // namespace

std::unique_ptr<Notifier> create_system_notifier() { return std::make_unique<NotificationAreaNotifier>(); }

}  // namespace orvel::platform
