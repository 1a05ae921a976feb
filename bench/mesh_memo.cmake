# The mesh's level memo: the framework's element wrappers over the stand-in host.
target_link_libraries(bench_${stem} PRIVATE morvanix_elements morvanix_library morvanix_model)
