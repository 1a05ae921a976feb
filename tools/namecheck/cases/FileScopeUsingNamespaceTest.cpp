// expect: 6: 'using namespace std' at file scope: keep it inside namespace \{ namespace file_scope_using_namespace_test \{
// expect: 7: 'using namespace testing' at file scope
#include <string>
#include <gtest/gtest.h>

using namespace std;
using namespace testing;

namespace {
namespace file_scope_using_namespace_test {

TEST(FileScopeUsingNamespaceTest, Reads)
{
	EXPECT_EQ(string("a").size(), 1u);
}

}  // namespace file_scope_using_namespace_test
}  // namespace
