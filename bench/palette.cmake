# The annotation palette: the add-on's own code with its string lists over the stand-in host.
zel_glob_sources(ZEL_BENCH_ADDON_SOURCES ${PROJECT_SOURCE_DIR}/addon)
target_sources(bench_${stem} PRIVATE ${ZEL_BENCH_ADDON_SOURCES} $<TARGET_OBJECTS:zelrove_resources>)
target_link_libraries(bench_${stem} PRIVATE morvanix_ui morvanix_model morvanix_library morvanix_elements)
