# The host program's save: its project shelf, built here as in the host program. The sanitized
# build only proves that the benchmark builds: its runtime keeps its own operator new.
target_sources(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/sim/hostprog/ProjectShelf.cpp)
if(ZEL_SANITIZE)
  target_compile_definitions(bench_${stem} PRIVATE ZEL_BENCH_SANITIZED)
endif()
