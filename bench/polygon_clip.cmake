# Clipper (libpolyclipping) and Boost.Geometry are the baselines the polygon clipping is measured against.
find_library(POLYCLIPPING_LIBRARY polyclipping)
find_path(POLYCLIPPING_INCLUDE polyclipping/clipper.hpp)
if(POLYCLIPPING_LIBRARY AND POLYCLIPPING_INCLUDE)
  target_link_libraries(bench_${stem} PRIVATE ${POLYCLIPPING_LIBRARY})
else()
  message(STATUS "Clipper (libpolyclipping-dev) not found: bench_${stem} is left out of the default build")
  set_target_properties(bench_${stem} PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
# Boost.Geometry's rescale policy trips GCC's optimised uninitialised-use analysis in its own code.
target_compile_options(bench_${stem} PRIVATE -Wno-maybe-uninitialized)
