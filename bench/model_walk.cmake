# The 3D model walk: the framework's library (model, Element3D) over the stand-in host.
target_link_libraries(bench_${stem} PRIVATE morvanix_library morvanix_model)
