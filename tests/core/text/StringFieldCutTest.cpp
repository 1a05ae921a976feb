// A text cut to a host record's field falls between whole characters: a UTF-16 field never ends
// inside a surrogate pair, a byte field never inside a UTF-8 character.
#include <string>

#include <gtest/gtest.h>

#include "framework/core/text/String.h"
#include "platform/gsroot/UniString.h"

namespace {
namespace string_field_cut_test {

using morvanix::String;

const char* const Grin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

TEST(StringFieldCutTest, AUnicodeFieldHoldsWholeCharactersOnly)
{
	const struct {
		std::string text;
		Int32 room;
		std::u16string held;  // the units written
		bool terminated;
	} rows[] = {
		{"ab" + std::string(Grin), 4, u"ab\U0001F600", false},
		{"abc" + std::string(Grin), 4, u"abc", true},
		{"abc" + std::string(Grin), 5, u"abc\U0001F600", false},
		{std::string(Grin) + Grin, 3, u"\U0001F600", true},
		{std::string(Grin), 1, u"", true},
		{"", 4, u"", true},
		{"a\xC3\xA9z", 2, u"a\u00E9", false},
	};
	for (const auto& row : rows) {
		char16_t field[8];
		for (char16_t& unit : field)
			unit = u'#';
		const Int32 written = String(row.text.c_str()).CopyToUnits(field, row.room);
		EXPECT_EQ(std::u16string(field, static_cast<std::size_t>(written)), row.held) << row.text;
		EXPECT_EQ(written < row.room && field[written] == 0, row.terminated) << row.text;
		for (Int32 i = written + (row.terminated ? 1 : 0); i < 8; ++i)
			EXPECT_EQ(field[i], u'#') << row.text << " wrote past its room at " << i;
	}

	// The terminated copy keeps the same rule: 255 units of room leave the pair out whole.
	const String split((std::string(254, 'a') + Grin).c_str());
	char16_t buffer[256];
	split.CopyToUnicode(buffer, static_cast<Int32>(sizeof buffer));
	EXPECT_EQ(std::u16string(buffer), std::u16string(254, u'a'));
}

TEST(StringFieldCutTest, AByteFieldHoldsWholeCharactersOnly)
{
	for (const std::string& tail : {std::string(Grin), std::string("\xC3\xA9"), std::string("\xE2\x82\xAC")}) {
		const String text((std::string(29, 'x') + tail).c_str());
		char field[32];
		text.CopyTo(field, static_cast<Int32>(sizeof field));
		EXPECT_EQ(std::string(field), std::string(29, 'x') + (tail.size() == 2 ? tail : std::string())) << tail;
	}
}

}  // namespace string_field_cut_test
}  // namespace
