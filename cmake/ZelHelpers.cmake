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

# One test executable per subsystem; every *.cpp of the folder belongs to it.
function(zel_test_executable name dir)
  zel_glob_sources(srcs ${dir})
  zel_add_test_executable(${name} "${srcs}" ${ARGN})
endfunction()

# The same for a subsystem whose tests are grouped by topic in subfolders.
function(zel_test_executable_tree name dir)
  zel_glob_source_tree(srcs ${dir})
  zel_add_test_executable(${name} "${srcs}" ${ARGN})
endfunction()

function(zel_add_test_executable name srcs)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # Test sources are compiled a few to a unit: parsing GoogleTest and the framework's headers is
  # most of a test source's compile time.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Fixtures are found from the source tree whatever the working folder a suite is run from.
  target_compile_definitions(${name} PRIVATE ZEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
endfunction()
