# The Linux backend (src/platform/linux): GTK 3 + WebKitGTK 4.1, libsecret, GDBus, libcurl.
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
set(ORVEL_PLATFORM_LIBRARIES PkgConfig::WEBKIT PkgConfig::SECRET PkgConfig::GIO PkgConfig::CURL)
