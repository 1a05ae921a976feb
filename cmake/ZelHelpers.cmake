# Each source folder is globbed so that adding a file needs no edit here.
# An empty folder still yields a valid library (a generated empty source).
function(zel_glob_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Sources of folders and every subfolder beneath them, for libraries grouped by topic.
function(zel_glob_source_tree out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(zel_library name kind)
  zel_glob_source_tree(srcs ${ARGN})
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "namespace { [[maybe_unused]] int zel_empty_unit = 0; }\n")
    set(srcs ${stub})
  endif()
  add_library(${name} ${kind} ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One test executable per subsystem; every *.cpp of the folder and of its subfolders belongs to it,
# but for those of the folders listed after EXCLUDE, last (sources built on their own).
function(zel_test_executable name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  zel_glob_source_tree(srcs ${dir})
  foreach(excluded ${arg_EXCLUDE})
    get_filename_component(excluded ${excluded} ABSOLUTE)
    list(FILTER srcs EXCLUDE REGEX "^${excluded}/")
  endforeach()
  zel_add_test_executable(${name} "${srcs}" ${arg_UNPARSED_ARGUMENTS})
endfunction()

# The same for a subsystem whose tests are grouped by topic in subfolders.
function(zel_test_executable_tree name dir)
  zel_test_executable(${name} ${dir} ${ARGN})
endfunction()

# The headers a test file compiled on its own (ZEL_UNITY_TESTS off) finds already parsed.
set(ZEL_TEST_PRECOMPILED <gtest/gtest.h> <string> <vector> <memory> <map> <functional> <algorithm>
  <cmath> <cstring> <random> <sstream> <fstream> <limits> <stdexcept>)

function(zel_add_test_executable name srcs)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_property(GLOBAL APPEND PROPERTY ZEL_TEST_SUITES ${name})
  if(ZEL_UNITY_TESTS)
    # A suite's test sources are compiled as one unit: parsing GoogleTest and the framework's
    # headers is most of a test source's compile time. Each test file keeps its names in a
    # namespace of its own, so that any file compiles beside any other, whatever files are added
    # or removed (the test_file_names test checks it).
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  else()
    # Each test file on its own, for quick rebuilds of the file one edits: GoogleTest and the
    # standard headers the tests use most are parsed once per suite, into a precompiled header.
    target_precompile_headers(${name} PRIVATE ${ZEL_TEST_PRECOMPILED})
  endif()
  # A reference/ folder holds a second implementation the tests compare against, not tests: its
  # sources are compiled each on its own, as the framework's are.
  foreach(src ${srcs})
    if(src MATCHES "/reference/[^/]*$")
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      # The test files whose names the test_file_names test checks (tools/namecheck).
      set_property(GLOBAL APPEND PROPERTY ZEL_TEST_FILES ${src})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Fixtures are found from the source tree whatever the working folder a suite is run from.
  target_compile_definitions(${name} PRIVATE ZEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
endfunction()
