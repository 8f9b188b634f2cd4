# Installing the program as a desktop application, and its Debian package.
# Included from the top-level CMakeLists.txt, so the names below are seen by packaging/ and
# by the packaging tests.

# Desktop entries, hicolor icons, AppStream data and .deb files belong to freedesktop systems.
if(WIN32 OR APPLE)
    return()
endif()

# The application's identifier: the desktop entry's, the icon's and the AppStream file's name.
set(LUMITRAK_APP_ID "example.lumitrak.Lumitrak")
# The version the windows show, and its release date.
set(LUMITRAK_RELEASE "${PROJECT_VERSION}")
set(LUMITRAK_RELEASE_DATE "2026-12-15")
set(LUMITRAK_PROJECT_LICENSE "MIT" CACHE STRING
    "SPDX licence expression of the program, for the AppStream data")
# A build folder configured before the licence was chosen still holds the old placeholder.
if(LUMITRAK_PROJECT_LICENSE STREQUAL "LicenseRef-proprietary")
    set_property(CACHE LUMITRAK_PROJECT_LICENSE PROPERTY VALUE "MIT")
endif()

include(GNUInstallDirs)
add_subdirectory(packaging)

# cpack -G DEB (or the "package" target) makes lumitrak_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumitrak)
set(CPACK_PACKAGE_VERSION "${LUMITRAK_RELEASE}")
set(CPACK_PACKAGE_VENDOR "Lumitrak")
set(CPACK_PACKAGE_CONTACT "Lumitrak <${LUMITRAK_CONTACT}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${LUMITRAK_HOME_PAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "simulator of the Czech railway speed signalling system")
set(CPACK_PACKAGE_DESCRIPTION
    "Tick the conditions that hold at a main signal and the window draws the lamps it shows, "
    "steady or flashing, beside the distant signal or the driver's cab signal repeater. "
    "Only combinations that the rules allow can be formed. The program is in Czech.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Depends comes from the libraries the binary really links (dpkg-shlibdeps). The fonts the
# windows draw with and xdg-open, which opens the links, are looked up at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-lato, xdg-utils")
# Only the binary package; no source archives.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
