# Source layout: every folder under src/ holds plain C++ (no Qt) at its top level and the Qt
# adapters in its qt/ subfolder. The plain files form crossloom_core, which never links Qt;
# the qt/ files form crossloom_qt. New files are picked up without editing this list.
file(GLOB CROSSLOOM_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/*.cpp)
add_library(crossloom_core STATIC ${CROSSLOOM_CORE_SOURCES})
target_include_directories(crossloom_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(crossloom_core PUBLIC
  ZLIB::ZLIB PNG::PNG JPEG::JPEG TIFF::TIFF GIF::GIF Iconv::Iconv PkgConfig::OPENJP2 EXPAT::EXPAT)

if(CROSSLOOM_WITH_QT)
  file(GLOB CROSSLOOM_QT_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*/qt/*.cpp ${CMAKE_SOURCE_DIR}/src/*/qt/*.h)
  list(FILTER CROSSLOOM_QT_SOURCES EXCLUDE REGEX "/src/app/qt/main\\.cpp$")
  add_library(crossloom_qt STATIC ${CROSSLOOM_QT_SOURCES})
  set_target_properties(crossloom_qt PROPERTIES AUTOMOC ON)
  target_link_libraries(crossloom_qt PUBLIC crossloom_core
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)

  add_executable(crossloom ${CMAKE_SOURCE_DIR}/src/app/qt/main.cpp)
  target_link_libraries(crossloom PRIVATE crossloom_qt)
endif()
