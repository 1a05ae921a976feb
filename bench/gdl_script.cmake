# GDL script text: the framework's library (primitives, bodies) over the stand-in host's memory.
target_link_libraries(bench_${stem} PRIVATE morvanix_library morvanix_model)
