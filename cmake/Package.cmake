# The Debian package: `./scripts/package.sh` (or `cpack -G DEB` in a configured build folder)
# makes crossloom_<version>_<arch>.deb from the install rules of cmake/Install.cmake, with the
# library dependencies found by dpkg-shlibdeps and the fonts and Qt translations the program uses
# at run time (they are not linked, so shlibdeps cannot find them).
set(CROSSLOOM_MAINTAINER "Crossloom LE maintainers <maintainers@crossloom.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crossloom)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Threadhall")
set(CPACK_PACKAGE_CONTACT "${CROSSLOOM_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # crossloom_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CROSSLOOM_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# "Arial", "Symbol" and the Japanese texts resolve to these fonts; Qt's own dialogs in Japanese
# come from Qt's translation catalogues.
# libtiff, giflib, OpenJPEG and expat are loaded with dlopen (cmake/Dependencies.cmake), so
# shlibdeps does not see them either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CROSSLOOM_TIFF_PACKAGE}, ${CROSSLOOM_GIF_PACKAGE}, ${CROSSLOOM_OPENJPEG_PACKAGE}, ${CROSSLOOM_EXPAT_PACKAGE}, fonts-liberation, fonts-urw-base35, fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "editor for counted cross-stitch charts
Crossloom LE turns photographs and drawings into cross-stitch charts of real
embroidery threads (DMC) and beads (Delica, Toho), and lets you draw and edit
charts cell by cell with full and partial stitches, back stitches, French knots,
beads and specialty stitches. Every chart keeps its colour key with symbols and
stitch counts, and prints as numbered pages with the finished picture.
The interface speaks English and Japanese. Charts are saved as .sth files.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
