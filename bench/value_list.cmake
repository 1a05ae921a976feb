# The parametric source's value table: the framework's library over the stand-in host.
target_link_libraries(bench_${stem} PRIVATE morvanix_library morvanix_model)
