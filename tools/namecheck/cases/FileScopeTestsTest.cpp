// expect: 10: 'TEST\(FileScopeTestsTest, Adds\)' leaves a name at file scope
// expect: 15: 'int Add\(int a, int b\)' leaves a name at file scope
// expect: 21: 'template <class T> struct Box' leaves a name at file scope
// expect: 25: 'using Number' leaves a name at file scope
// expect: 26: 'static const Number limits\[\]' leaves a name at file scope
// expect: 27: 'extern int shared' leaves a name at file scope
// A test, a function, a template and a table at file scope: each is told, once.
#include <gtest/gtest.h>

TEST(FileScopeTestsTest, Adds)
{
	EXPECT_EQ(1 + 1, 2);
}

int Add(int a, int b)
{
	const int braces[] = {a, b};
	return braces[0] + braces[1];
}

template <class T> struct Box {
	T value;
} const emptyBox{};

using Number = int;
static const Number limits[] = {1, 2, 3}, more[] = {4};
extern int shared = 3;
// A declaration of what another unit defines stays at file scope.
extern "C" const char* ZelGeneratedTable;
extern char** environ;
static_assert(sizeof(Number) >= 2, "a number holds two bytes");

namespace {
namespace file_scope_tests_test {
}  // namespace file_scope_tests_test
}  // namespace
