/*
 * Checks how a file name pattern is cut at its wildcards into prefix, middle and suffix, and how
 * names are then matched against these parts. Two tables drive the first two tests: one compares
 * the parts and flags of a pattern, the other runs pattern and name pairs. The last test uses a
 * wildcard other than "*" and assigns one pattern to another.
 */
#include "framework/core/files/FileNamePattern.h"

#include "sim/host/session/SimHostFixture.h"

namespace {
namespace file_name_pattern_test {

namespace {

using morvanix::FileNamePattern;
using morvanix::String;

class FileNamePatternTest : public sim::MemoryCheckedTest {};

TEST_F(FileNamePatternTest, PartsOfThePattern)
{
	// The first wildcard ends the prefix and the last one starts the suffix, so "a*b*c*d" gives
	// "a", "b*c" and "d". Without a wildcard the whole text lands in the middle. Although "*"
	// matches every name in the next test, matchAll is set for the empty pattern alone.
	const struct {
		const char* pattern;
		const char* prefix;
		const char* middle;
		const char* suffix;
		bool noWildcard;
		bool matchAll;
	} cases[] = {
		{"", "", "", "", true, true},
		{"*", "", "", "", false, false},
		{"a.txt", "", "a.txt", "", true, false},
		{"ab*", "ab", "", "", false, false},
		{"*.xml", "", "", ".xml", false, false},
		{"a*b*c", "a", "b", "c", false, false},
		{"a*b*c*d", "a", "b*c", "d", false, false}, // inner wildcards stay literal
		{"**", "", "", "", false, false},
	};
	for (const auto& c : cases) {
		FileNamePattern pattern{String(c.pattern)};
		EXPECT_STREQ(c.prefix, pattern.GetPrefix().CStr()) << c.pattern;
		EXPECT_STREQ(c.middle, pattern.GetMiddle().CStr()) << c.pattern;
		EXPECT_STREQ(c.suffix, pattern.GetSuffix().CStr()) << c.pattern;
		EXPECT_EQ(c.noWildcard, pattern.HasNoWildcard()) << c.pattern;
		EXPECT_EQ(c.matchAll, pattern.MatchesAll()) << c.pattern;
	}
}

TEST_F(FileNamePatternTest, MatchingIsExactCaseSensitiveAndWithoutOverlap)
{
	const struct {
		const char* pattern;
		const char* name;
		bool matches;
	} cases[] = {
		{"", "anything.txt", true},
		{"", "", true},
		{"*", "anything.txt", true},
		{"*", "", true},
		{"a.txt", "a.txt", true},
		{"a.txt", "A.txt", false},
		{"a.txt", "a.txt2", false},
		{"a.txt", "xa.txt", false},
		{"a*", "a1", true},
		{"a*", "A1", false},
		{"a*", "a", true},
		{"*.xml", "doc.xml", true},
		{"*.xml", "doc.XML", false},
		{"*.xml", ".xml", true},
		{"a*b*c", "abc", true},
		{"a*b*c", "a123b456c", true},
		{"a*b*c", "ac", false},
		{"a*b*c", "abbc", true},
		{"a*b*c", "acb", false},
		// Prefix, middle and suffix each take characters of their own.
		{"ab*b", "ab", false},
		{"ab*b", "abb", true},
		{"a*a", "a", false},
		{"a*b*b", "ab", false},
		{"a*b*b", "abb", true},
		{"x*abc*y", "xabcy", true},
		{"x*abc*y", "xabyc", false},
		// Multi-byte characters are compared whole.
		{"\xC3\xA4*", "\xC3\xA4rger.txt", true},
		{"*\xE2\x82\xAC", "preis\xE2\x82\xAC", true},
		{"*\xE2\x82\xAC", "\xE2\x82\xAC", true},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.matches, FileNamePattern(String(c.pattern)).Matches(String(c.name)))
			<< "'" << c.pattern << "' against '" << c.name << "'";
}

TEST_F(FileNamePatternTest, OtherWildcardAndCopies)
{
	// With "%" as the wildcard the parts are "re" and ".txt".
	FileNamePattern percent(String("re%.txt"), String("%"));
	EXPECT_TRUE(percent.Matches("report.txt"));
	EXPECT_FALSE(percent.Matches("re*.doc"));
	// A default pattern accepts any name, so "x" matches before the assignment and fails after it.
	FileNamePattern copy;
	EXPECT_TRUE(copy.Matches("x"));
	copy = percent;
	// The wildcard may stand for nothing: "re" and ".txt" use up the whole name.
	EXPECT_TRUE(copy.Matches("re.txt"));
	EXPECT_STREQ("%", copy.GetWildcard().CStr());
	EXPECT_FALSE(copy.Matches("x"));
}

} // namespace

}  // namespace file_name_pattern_test
}  // namespace
