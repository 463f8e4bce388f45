# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build folder.
# The shared libraries the program needs become its dependencies through dpkg-shlibdeps.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME varnix-tool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The first Debian build of this version; the package is not native, so its changelog is
# changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(VARNIX_PACKAGE_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_PACKAGE_VENDOR "Varnix-Tool maintainers")
set(CPACK_PACKAGE_CONTACT "Varnix-Tool maintainers <maintainers@varnix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# One string, in lines that fit the control file: separate strings would make a list, whose
# semicolons CPack copies into the description.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Composes the settings of the Varnix device (data port, radio, aircraft\n"
  "identity and flight logger) in one window and saves them as, or loads them\n"
  "from, the device's configuration file flarmcfg.txt.\n"
  "\n"
  "File managers offer it for flarmcfg.txt, and a file can also be named on\n"
  "its command line or dropped on its window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The window is laid out for Liberation Sans; with another font its captions may not fit.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
# Qt's own texts (file dialogs, standard buttons) in the user's language; ours are built in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

# The manual page and the Debian changelog, compressed as Debian keeps them (gzip -9, without
# a time stamp), and the machine-readable copyright file.
execute_process(COMMAND date -u -R -d ${VARNIX_RELEASE_DATE}
  OUTPUT_VARIABLE VARNIX_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/docs/varnix-tool.1.in
  ${PROJECT_BINARY_DIR}/doc/varnix-tool.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.Debian.in
  ${PROJECT_BINARY_DIR}/doc/changelog.Debian @ONLY)
foreach(file varnix-tool.1 changelog.Debian)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/${file}.gz
    COMMAND gzip -9nkf ${file}
    DEPENDS ${PROJECT_BINARY_DIR}/doc/${file}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/doc
    VERBATIM)
endforeach()
add_custom_target(documentation ALL
  DEPENDS ${PROJECT_BINARY_DIR}/doc/varnix-tool.1.gz ${PROJECT_BINARY_DIR}/doc/changelog.Debian.gz)
install(FILES ${PROJECT_BINARY_DIR}/doc/varnix-tool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
  ${PROJECT_BINARY_DIR}/doc/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})

include(CPack)
