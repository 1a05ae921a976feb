# The label followers: the add-on's own code with its string lists over the stand-in host.
target_sources(bench_${stem} PRIVATE $<TARGET_OBJECTS:zelrove_addon> $<TARGET_OBJECTS:zelrove_resources>)
target_link_libraries(bench_${stem} PRIVATE morvanix_ui morvanix_model morvanix_library)
