// expect: 6: namespace helpers directly in the anonymous namespace: this file's names go in namespace foreign_namespace_test$
// expect: 11: namespace zel::shared directly in the anonymous namespace
#include <gtest/gtest.h>

namespace {
namespace helpers {
struct List {};
}  // namespace helpers

// Another file that chose the same namespace would hold its List too.
namespace zel::shared {
int Twice(int value) { return 2 * value; }
}  // namespace zel::shared

namespace foreign_namespace_test {

TEST(ForeignNamespaceTest, Twice)
{
	EXPECT_EQ(zel::shared::Twice(2), 4);
}

}  // namespace foreign_namespace_test
}  // namespace
