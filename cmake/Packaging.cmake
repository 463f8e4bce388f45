# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build folder.
# The shared libraries the program needs become its dependencies through dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME varnix-tool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Varnix-Tool maintainers")
set(CPACK_PACKAGE_CONTACT "Varnix-Tool maintainers <maintainers@varnix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "Composes the settings of the Varnix device (data port, radio, aircraft identity and flight "
  "logger) in one window and saves them as, or loads them from, the device's configuration "
  "file flarmcfg.txt.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window is laid out for Liberation Sans; with another font its captions may not fit.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)

include(CPack)
