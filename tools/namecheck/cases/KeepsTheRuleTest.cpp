// expect: nothing
// Braces, quotes and keywords inside comments, literals and directives are no members of a scope;
// named namespaces may enclose the file's own, and several blocks may hold it.
#include <string>

#include <gtest/gtest.h>

#define ZEL_OPEN {
#if 0
struct NotCompiled {
#endif
/* struct InComment { */
// struct InLineComment { \
   struct StillTheComment {

namespace morvanix {
namespace {
namespace keeps_the_rule_test {

struct List {
	std::string text = "}; struct Quoted { \" namespace {";
	char brace = '}';
	char quote = '\'';
	long big = 1'000'000;
	double small = 1.5e-3;
	std::string raw = R"zel(}" namespace { using namespace std; )" )zel";
	std::string wide = u8R"(})";
};

}  // namespace keeps_the_rule_test
}  // namespace
}  // namespace morvanix

;
static_assert(sizeof(char) == 1, "a char is one byte {");

namespace {
namespace keeps_the_rule_test {

using namespace morvanix::keeps_the_rule_test;
using namespace std;

TEST(KeepsTheRuleTest, Reads)
{
	EXPECT_EQ(List{}.brace, '}');
}

}  // namespace keeps_the_rule_test
}  // namespace

#undef ZEL_OPEN
