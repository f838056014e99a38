# Libraries from Debian's packages (scripts/deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(TIFF REQUIRED)
find_package(GIF REQUIRED)
find_package(Iconv REQUIRED)
pkg_check_modules(OPENJP2 REQUIRED IMPORTED_TARGET libopenjp2)
# The OXS chart reader parses XML with expat (see docs/architecture.md, "OXS files").
find_package(EXPAT REQUIRED)
if(CROSSLOOM_WITH_QT)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport)
endif()
