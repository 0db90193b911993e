# The Windows backend (src/platform/windows): Credential Manager, WinHTTP, the shell's notification
# area, ShellExecute and CreateProcess. The window shell (WebView2) is not built yet, so this build
# makes the portable core, these backends and their tests, which run under Wine.
set(ORVEL_PLATFORM_HAS_SHELL OFF)
set(ORVEL_PLATFORM_LIBRARIES advapi32 winhttp crypt32 shell32 shlwapi ole32 user32)
# Wide-character Windows calls throughout; nothing older than Windows 10 is supported.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
