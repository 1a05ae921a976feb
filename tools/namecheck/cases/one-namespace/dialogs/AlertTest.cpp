// One of the files of one suite whose names make one namespace (see CMakeLists.txt).
namespace {
namespace alert_test {
}  // namespace alert_test
}  // namespace
