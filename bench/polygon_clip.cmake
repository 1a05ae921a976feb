# Clipper (libpolyclipping) and Boost.Geometry are the baselines the polygon clipping is measured against.
target_link_libraries(bench_${stem} PRIVATE polyclipping)
