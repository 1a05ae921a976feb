# Parameter lists: the framework's library and model (the memo stores) over the stand-in host.
target_link_libraries(bench_${stem} PRIVATE morvanix_library morvanix_model)
