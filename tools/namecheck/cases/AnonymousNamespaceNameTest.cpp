// expect: 8: 'int calls' leaves a name directly in the anonymous namespace: keep it inside namespace anonymous_namespace_name_test$
// expect: 10: 'using namespace std' directly in the anonymous namespace
// expect: 12: 'void Count\(\)' leaves a name directly in the anonymous namespace
// expect: 16: an anonymous namespace directly in the anonymous namespace
#include <gtest/gtest.h>

namespace {
int calls = 0;

using namespace std;

void Count()
{
	++calls;
}
namespace {
struct Inner {};
}

namespace anonymous_namespace_name_test {

TEST(AnonymousNamespaceNameTest, Counts)
{
	Count();
	EXPECT_EQ(calls, 1);
}

}  // namespace anonymous_namespace_name_test
}  // namespace
