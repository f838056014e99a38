# The read-me files and the credits of the colour tables.
#
# Help > Read me opens readme_e.txt or readme_j.txt beside the program, so both files are copied
# from docs/readme into the build folder next to `crossloom` at every build.
#
# The version box shows the credit lines of data/palettes/CREDITS.txt. They are compiled into the
# program (generated/app/zcolourcredits.h in the build tree) so that the box never depends on a
# file that may be missing at run time; editing CREDITS.txt re-runs CMake and rebuilds them.

set(CROSSLOOM_README_DIR ${CMAKE_SOURCE_DIR}/docs/readme)
set(CROSSLOOM_README_FILES readme_e.txt readme_j.txt)
set(CROSSLOOM_README_COPIES)
set(CROSSLOOM_README_OUTPUTS)
foreach(name ${CROSSLOOM_README_FILES})
  list(APPEND CROSSLOOM_README_COPIES
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CROSSLOOM_README_DIR}/${name} ${CMAKE_BINARY_DIR}/${name})
  list(APPEND CROSSLOOM_README_OUTPUTS ${CMAKE_BINARY_DIR}/${name})
endforeach()
# Runs at every build: a copy changed or removed by hand beside the program is put right again,
# and copy_if_different leaves files that are already current untouched.
add_custom_target(readme_files ALL
  ${CROSSLOOM_README_COPIES}
  BYPRODUCTS ${CROSSLOOM_README_OUTPUTS}
  COMMENT "Read-me files beside the program"
  VERBATIM)
foreach(target crossloom test_app)
  if(TARGET ${target})
    add_dependencies(${target} readme_files)
  endif()
endforeach()

# The credits become one C++ string literal, one source line per credit line: quotes,
# backslashes, tabs and line ends are escaped, UTF-8 bytes are kept as they are.
set(CROSSLOOM_CREDITS_FILE ${CMAKE_SOURCE_DIR}/data/palettes/CREDITS.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CROSSLOOM_CREDITS_FILE})
file(READ ${CROSSLOOM_CREDITS_FILE} credits_text)
string(REPLACE "\r\n" "\n" credits_text "${credits_text}")
string(REPLACE "\\" "\\\\" credits_text "${credits_text}")
string(REPLACE "\"" "\\\"" credits_text "${credits_text}")
string(REPLACE "\t" "\\t" credits_text "${credits_text}")
string(REPLACE "\n" "\\n\"\n    \"" credits_text "${credits_text}")
set(CROSSLOOM_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${CROSSLOOM_GENERATED_DIR}/app/zcolourcredits.h
  CONTENT "#pragma once\n// Generated from data/palettes/CREDITS.txt by cmake/Readme.cmake; do not edit.\n\ninline constexpr char kColourDataCredits[] =\n    \"@credits_text@\";\n"
  @ONLY)
target_include_directories(crossloom_core PRIVATE ${CROSSLOOM_GENERATED_DIR})
