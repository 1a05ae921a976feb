// expect: 6: macro ZEL_LIMIT is still defined at the end of the file: #undef it$
// expect: 8: macro ZEL_FIELD is still defined at the end of the file
// A macro is seen by every later file of the unit; one undefined again at the end is not.
#include <gtest/gtest.h>

#define ZEL_LIMIT 3
#define ZEL_TWICE(x) (2 * (x))
# define ZEL_FIELD(record, member) \
	record.member

namespace {
namespace macro_left_defined_test {

TEST(MacroLeftDefinedTest, Limits)
{
	EXPECT_EQ(ZEL_TWICE(ZEL_LIMIT), 6);
}

}  // namespace macro_left_defined_test
}  // namespace

#undef ZEL_TWICE
