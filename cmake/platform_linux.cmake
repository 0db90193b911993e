# The Linux backend (src/platform/linux): GTK 3 + WebKitGTK 4.1, libsecret, GDBus, libcurl.
# The window shell, the web view and the bridge are built on this platform.
set(ORVEL_PLATFORM_HAS_SHELL ON)
include(GNUInstallDirs)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1)
pkg_check_modules(WEBKIT_WEB_PROCESS REQUIRED IMPORTED_TARGET webkit2gtk-web-extension-4.1)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
# libcurl is opened on the first request (curl_library_linux.cpp), so the program links only its headers.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
add_library(orvel_curl_headers INTERFACE)
target_include_directories(orvel_curl_headers INTERFACE $<TARGET_PROPERTY:PkgConfig::CURL,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(orvel_curl_headers INTERFACE ${CMAKE_DL_LIBS})
set(ORVEL_PLATFORM_LIBRARIES PkgConfig::WEBKIT PkgConfig::SECRET PkgConfig::GIO orvel_curl_headers)
# The integration tests' WebDriver client speaks HTTP through libcurl directly.
set(ORVEL_PLATFORM_TEST_LIBRARIES PkgConfig::CURL)

# The frame guard runs inside the web processes, which load every library of one folder: its own
# folder under the library directory once installed, web-extensions/ in the build tree. The
# program looks beside itself first, then in the build tree.
add_library(orvel_frame_guard MODULE src/platform/linux/web_process/frame_guard_extension.cpp)
target_link_libraries(orvel_frame_guard PRIVATE PkgConfig::WEBKIT_WEB_PROCESS)
set_target_properties(orvel_frame_guard PROPERTIES OUTPUT_NAME orvel-frame-guard
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web-extensions)
set(ORVEL_FRAME_GUARD_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/orvel/web-extensions)
file(RELATIVE_PATH _orvel_guard_from_program /${CMAKE_INSTALL_BINDIR} /${ORVEL_FRAME_GUARD_INSTALL_DIR})
set(ORVEL_PLATFORM_DEFINITIONS
    ORVEL_FRAME_GUARD_FILE="liborvel-frame-guard.so"
    ORVEL_FRAME_GUARD_INSTALLED_DIR="${_orvel_guard_from_program}"
    ORVEL_FRAME_GUARD_BUILD_DIR="${CMAKE_BINARY_DIR}/web-extensions")
set(ORVEL_PLATFORM_RUNTIME_TARGETS orvel_frame_guard)
install(TARGETS orvel_frame_guard LIBRARY DESTINATION ${ORVEL_FRAME_GUARD_INSTALL_DIR})
