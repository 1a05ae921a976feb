# The host program's save: its project shelf, as the host program links it. The sanitized build
# only proves that the benchmark builds: its runtime keeps its own operator new.
target_link_libraries(bench_${stem} PRIVATE zelhostprog)
if(ZEL_SANITIZE)
  target_compile_definitions(bench_${stem} PRIVATE ZEL_BENCH_SANITIZED)
endif()
