# The delimited text table lives with the project model.
target_link_libraries(bench_${stem} PRIVATE morvanix_model)
