# `cmake --install <build>` puts the program, its desktop entry and its icons (taken from the
# built interface) under the install prefix; the platform file installs what the program loads
# beside it (cmake/platform_<name>.cmake).
include(GNUInstallDirs)

install(TARGETS orvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${CMAKE_CURRENT_LIST_DIR}/orvel.desktop.in ${CMAKE_BINARY_DIR}/orvel.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/orvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME pro.corvanelle.desktop.desktop)

# The interface build provides the icons; an interface without them installs none.
foreach(_size 180 192 512)
  install(FILES ${ORVEL_WEB_DIST}/icon-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME orvel.png OPTIONAL)
endforeach()
install(FILES ${ORVEL_WEB_DIST}/favicon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME orvel.svg OPTIONAL)
