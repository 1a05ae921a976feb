// expect: 5: cannot be followed: the namespace opened here is not closed
// A file the check cannot follow is refused, not passed.
#include <gtest/gtest.h>

namespace {
namespace unclosed_namespace_test {

TEST(UnclosedNamespaceTest, Opens)
{
	EXPECT_TRUE(true);
}

}  // namespace
