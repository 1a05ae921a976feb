# Update Annotation: the add-on's own code with its string lists over the stand-in host, the
# stand-in annotator as the other side.
target_sources(bench_${stem} PRIVATE $<TARGET_OBJECTS:zelrove_addon> $<TARGET_OBJECTS:zelrove_resources>)
target_link_libraries(bench_${stem} PRIVATE morvanix_ui morvanix_model morvanix_library morvanix_elements)
target_compile_definitions(bench_${stem} PRIVATE ZEL_ANNOTATOR_PATH="$<TARGET_FILE:zel-annotator>")
add_dependencies(bench_${stem} zel-annotator)
