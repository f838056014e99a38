# Install layout (`cmake --install build --prefix /usr`, DESTDIR staging works as usual):
#   bin/crossloom                                the program
#   lib/crossloom/libcrossloom-window.so         its window part (editor, drawing batch commands)
#   share/crossloom/ZTK7301.DAT                  the palette data file
#   share/doc/crossloom/                         read-me files, colour data credits, copyright
#   share/man/man1/crossloom.1.gz                the manual page
#   share/applications/crossloom.desktop         the desktop entry
#   share/mime/packages/crossloom.xml            the chart file types (.sth, .oxs)
#   share/metainfo/org.threadhall.crossloom.metainfo.xml   AppStream data for software centres
#   share/icons/hicolor/<size>/{apps,mimetypes}/ the application and chart file icons
# The program looks for its data file, read-mes and window library beside itself first (the build
# tree), then in these places relative to its own folder (lib/zinstalledfiles.cpp,
# app/zwindowpart.cpp), so the layout is relocatable. lib/crossloom is the installation's library
# folder (CMAKE_INSTALL_LIBDIR, lib/<multiarch> under /usr on Debian) + "/crossloom".
include(GNUInstallDirs)

set(CROSSLOOM_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/crossloom)
set(CROSSLOOM_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/crossloom)
set(CROSSLOOM_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/crossloom)
file(RELATIVE_PATH crossloom_data_from_bin /${CMAKE_INSTALL_BINDIR} /${CROSSLOOM_INSTALL_DATADIR})
file(RELATIVE_PATH crossloom_doc_from_bin /${CMAKE_INSTALL_BINDIR} /${CROSSLOOM_INSTALL_DOCDIR})
file(RELATIVE_PATH crossloom_lib_from_bin /${CMAKE_INSTALL_BINDIR} /${CROSSLOOM_INSTALL_LIBDIR})
# Only the files that use them get the definitions, so the rest of the library keeps its
# compiler command lines (and its cache hits).
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/lib/zinstalledfiles.cpp PROPERTIES COMPILE_DEFINITIONS
  "CROSSLOOM_DATA_FROM_BIN=\"${crossloom_data_from_bin}\";CROSSLOOM_DOC_FROM_BIN=\"${crossloom_doc_from_bin}\"")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/zcommandlinehelp.cpp PROPERTIES COMPILE_DEFINITIONS
  "CROSSLOOM_VERSION=\"${PROJECT_VERSION}\"")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/zwindowpart.cpp PROPERTIES COMPILE_DEFINITIONS
  "CROSSLOOM_WINDOW_LIBRARY_FROM_BIN=\"${crossloom_lib_from_bin}\"")

if(NOT TARGET crossloom)
  return()
endif()

install(TARGETS crossloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS crossloom_window LIBRARY DESTINATION ${CROSSLOOM_INSTALL_LIBDIR})
install(FILES ${CMAKE_BINARY_DIR}/ZTK7301.DAT DESTINATION ${CROSSLOOM_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/readme/readme_e.txt ${CMAKE_SOURCE_DIR}/docs/readme/readme_j.txt
              ${CMAKE_SOURCE_DIR}/data/package/copyright
        DESTINATION ${CROSSLOOM_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/palettes/CREDITS.txt DESTINATION ${CROSSLOOM_INSTALL_DOCDIR}
        RENAME credits.txt)

# Manual pages are installed compressed, as Debian expects (gzip -n: no time stamp inside).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(CROSSLOOM_MAN_PAGE ${CMAKE_BINARY_DIR}/man/crossloom.1.gz)
add_custom_command(
  OUTPUT ${CROSSLOOM_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/docs/man/crossloom.1 > ${CROSSLOOM_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/crossloom.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${CROSSLOOM_MAN_PAGE})
install(FILES ${CROSSLOOM_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CROSSLOOM_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/data/desktop)
install(FILES ${CROSSLOOM_DESKTOP_DIR}/crossloom.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CROSSLOOM_DESKTOP_DIR}/crossloom-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME crossloom.xml)
install(FILES ${CROSSLOOM_DESKTOP_DIR}/org.threadhall.crossloom.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

if(TARGET icons)
  set(icon_root ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${CROSSLOOM_ICON_DIR}/crossloom.svg DESTINATION ${icon_root}/scalable/apps)
  install(FILES ${CROSSLOOM_ICON_DIR}/application-x-sthfile.svg DESTINATION ${icon_root}/scalable/mimetypes)
  foreach(size ${CROSSLOOM_ICON_SIZES})
    install(FILES ${CROSSLOOM_ICON_DIR}/crossloom-${size}.png DESTINATION ${icon_root}/${size}x${size}/apps
            RENAME crossloom.png)
    install(FILES ${CROSSLOOM_ICON_DIR}/application-x-sthfile-${size}.png
            DESTINATION ${icon_root}/${size}x${size}/mimetypes RENAME application-x-sthfile.png)
  endforeach()
endif()

# The staged install checked as a distribution would (tests/install/check_install.sh).
if(CROSSLOOM_TESTS)
  add_test(NAME install_tree
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_install.sh ${CMAKE_BINARY_DIR} ${CMAKE_COMMAND}
                   ${PROJECT_VERSION})
  set_tests_properties(install_tree PROPERTIES ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  # The program without Qt: ldd, a lone copy without its window library, damaged libraries.
  add_test(NAME program_start
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_program_start.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR}/fuzz/corpus/png/24bit.png)
  set_tests_properties(program_start PROPERTIES ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endif()
