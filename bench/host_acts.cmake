# The host program's acts: the benchmark runs zelrove-host (with its add-on and annotator) on
# generated projects.
target_compile_definitions(bench_${stem} PRIVATE ZEL_HOST_PATH="$<TARGET_FILE:zelrove-host>")
add_dependencies(bench_${stem} zelrove-host zelrove zel-annotator)
