// expect: 7: #pragma GCC diagnostic ignored at file scope changes every later file
// expect: 15: #pragma clang diagnostic pop pops what the file did not push
// expect: 16: #pragma diagnostic push is not popped
// A diagnostic pragma reaches every later file of the unit unless the file's own push and pop
// enclose it.
#include <gtest/gtest.h>
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic pop

namespace {
namespace file_scope_pragma_test {
}  // namespace file_scope_pragma_test
#pragma clang diagnostic pop
#pragma GCC diagnostic push
}  // namespace
