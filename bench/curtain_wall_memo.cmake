# Curtain-wall part memos: the framework's element wrappers and memo stores over the stand-in host.
target_link_libraries(bench_${stem} PRIVATE morvanix_elements morvanix_library morvanix_model)
