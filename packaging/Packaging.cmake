# The Debian package: `cpack -G DEB` in a build configured with the `package` preset. Run-time
# libraries come from dpkg-shlibdeps; the list below names only what it cannot see: the helper
# is started through pkexec, the udev rule and the uinput module need udev and kmod, and Qt's
# Wayland platform is a plugin.
set(QUORELLE_DEBIAN_REVISION 1)

configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in debian/changelog @ONLY)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
execute_process(
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog
    OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian.gz
    COMMAND_ERROR_IS_FATAL ANY)
foreach(page quorelle.1 quorelle-diag.1)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${CMAKE_CURRENT_LIST_DIR}/man/${page})
    execute_process(
        COMMAND gzip -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/man/${page}
        OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz
        COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian.gz
              ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quorelle)

set(CPACK_PACKAGE_NAME quorelle)
set(CPACK_PACKAGE_VENDOR Quorelle)
set(CPACK_PACKAGE_CONTACT "Quorelle <${QUORELLE_FEEDBACK_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trackpad corners as shortcut buttons")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUORELLE_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORELLE_PRODUCT_URL}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorelle turns the four corners of a laptop trackpad into shortcut buttons:
double- or triple-tap a corner and the action assigned to it runs. Actions
open applications and web addresses, control media playback, paste text
snippets, run your own scripts and switch applications.
.
A background helper recognises the taps; the configuration application
assigns the actions and calibrates the corners. The package lets the user
at the seat read touchpads and use the uinput virtual keyboard without
joining a group.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window is a native Wayland one through Qt's Wayland platform, which is a plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "pkexec, udev, kmod, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/debian/postinst
    ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
