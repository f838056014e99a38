# Source layout: every folder under src/ holds plain C++ (no Qt) at its top level and the Qt
# adapters in its qt/ subfolder. The plain files form crossloom_core, which never links Qt;
# the qt/ files form crossloom_qt. New files are picked up without editing this list.
file(GLOB CROSSLOOM_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/*.cpp)
list(FILTER CROSSLOOM_CORE_SOURCES EXCLUDE REGEX "/src/app/main\\.cpp$")
add_library(crossloom_core STATIC ${CROSSLOOM_CORE_SOURCES})
target_include_directories(crossloom_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(crossloom_core PUBLIC ZLIB::ZLIB PNG::PNG JPEG::JPEG Iconv::Iconv ${CMAKE_DL_LIBS})
# libtiff, giflib, OpenJPEG and expat are loaded with dlopen when a file first needs them
# (src/lib/zruntimelibrary.h): only their headers are used at build time, and each library's
# name goes into its loader's source alone.
foreach(library TIFF::TIFF GIF::GIF PkgConfig::OPENJP2 EXPAT::EXPAT)
  target_include_directories(crossloom_core PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
endforeach()
foreach(loader codecs/ztifflibrary:TIFF codecs/zgiflibrary:GIF codecs/zopenjpeglibrary:OPENJPEG
               document/zexpatlibrary:EXPAT)
  string(REPLACE ":" ";" loader "${loader}")
  list(GET loader 0 source)
  list(GET loader 1 prefix)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/${source}.cpp PROPERTIES
    COMPILE_DEFINITIONS CROSSLOOM_${prefix}_SONAME="${CROSSLOOM_${prefix}_SONAME}")
endforeach()

# The program is two files (docs/architecture.md, "Program start"):
# - crossloom, the executable: main() and the whole of crossloom_core, without Qt. It runs the
#   batch commands, --help and --version itself and exports its symbols to the window library.
# - libcrossloom-window.so, the window library: the qt/ files only, loaded by the program with
#   dlopen for the editor and the drawing batch commands. Its references to the core are resolved
#   against the executable, so the core exists once in the process.
# The tests keep linking the static libraries crossloom_core and crossloom_qt.
if(CROSSLOOM_WITH_QT)
  file(GLOB CROSSLOOM_QT_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*/qt/*.cpp ${CMAKE_SOURCE_DIR}/src/*/qt/*.h)
  set(CROSSLOOM_QT_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
  # Compiled once, for both the static library of the tests and the window library.
  add_library(crossloom_qt_objects OBJECT ${CROSSLOOM_QT_SOURCES})
  set_target_properties(crossloom_qt_objects PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(crossloom_qt_objects PUBLIC crossloom_core ${CROSSLOOM_QT_LIBRARIES})

  add_library(crossloom_qt STATIC $<TARGET_OBJECTS:crossloom_qt_objects>)
  target_link_libraries(crossloom_qt PUBLIC crossloom_core ${CROSSLOOM_QT_LIBRARIES})

  add_library(crossloom_window MODULE $<TARGET_OBJECTS:crossloom_qt_objects>)
  target_link_libraries(crossloom_window PRIVATE ${CROSSLOOM_QT_LIBRARIES})
  # Beside the program in the build tree, where the program looks first (app/zwindowpart.h).
  set_target_properties(crossloom_window PROPERTIES PREFIX lib OUTPUT_NAME crossloom-window
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

  add_executable(crossloom ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  # Every object of the core, also those only the window library calls, exported to it.
  target_link_libraries(crossloom PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,crossloom_core>)
  set_target_properties(crossloom PROPERTIES ENABLE_EXPORTS ON)
  # Building the program builds its window library (./run.sh, the tests that start the program).
  add_dependencies(crossloom crossloom_window)
endif()
