# Eigen is the baseline the geometry's matrices are measured against.
find_package(Eigen3 REQUIRED NO_MODULE)
target_link_libraries(bench_${stem} PRIVATE Eigen3::Eigen)
