// One of the files of one suite whose names make one namespace (see CMakeLists.txt).
namespace {
namespace cad_point_test {
}  // namespace cad_point_test
}  // namespace
