// expect: 8: 'struct List' leaves a name at file scope: keep it inside namespace \{ namespace file_scope_struct_test
// A struct at file scope meets any other file's List in the suite's unit, and the error names that
// other file: the check names this one.
#include <vector>

#include <gtest/gtest.h>

struct List {
	std::vector<int> items;
};

namespace {
namespace file_scope_struct_test {

TEST(FileScopeStructTest, Holds)
{
	EXPECT_TRUE(List{}.items.empty());
}

}  // namespace file_scope_struct_test
}  // namespace
