/*
 * Exercises the text, identifier and allocation types of the GS library. UniString and IO::Name
 * hold UTF-16 text converted from narrow bytes, Guid converts to and from its text form, and
 * HostAllocated objects take their storage from the BM memory manager. The Guid generator and the
 * allocation failure switch are shared state: a test that seeds the one or arms the other must
 * leave it as later tests expect.
 */
#include <set>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/gsroot/Guid.h"
#include "platform/gsroot/HostNew.h"
#include "platform/gsroot/UniString.h"
#include "platform/io/Name.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace uni_string_guid_test {

namespace {

TEST(UniStringTest, NarrowTextRoundTrips)
{
	const struct {
		const char* text;
		GSCharCode code;
		std::u16string units;
	} cases[] = {
		{"", 0, u""},
		{"plain", 0, u"plain"},
		{"a\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80", 0, u"a\u00E9\u2026\U0001F600"},
		{"caf\xE9", 11, u"caf\u00E9"},
		{"\x95\x5C", 32, u"\u8868"},
	};
	// Each text is read and written back under the same code, so the original bytes must return.
	// In the last case the second byte, 0x5C, is also the ASCII backslash, so converting byte by
	// byte would break the character.
	for (const auto& c : cases) {
		const GS::UniString text(c.text, c.code);
		EXPECT_EQ(text.Text(), c.units) << c.text;
		// Length counts UTF-16 units, not characters or bytes: the third case has 10 bytes and 4
		// characters, but 5 units, since the emoji takes a surrogate pair.
		EXPECT_EQ(text.GetLength(), c.units.size());
		EXPECT_EQ(text.ToCStr(c.code), c.text);
		EXPECT_EQ(GS::UniString(text.ToUStr()), text);
	}
	const GS::UniString text("a\xC3\xA9z");
	// Start and count are in units, so one unit from position 1 gives the two bytes of the
	// accented letter. A start past the end gives empty text.
	EXPECT_EQ(text.ToCStr(1, 1), "\xC3\xA9");
	EXPECT_EQ(text.ToCStr(1, MaxUSize), "\xC3\xA9z");
	EXPECT_EQ(text.ToCStr(7, 2), "");
	// A single argument is the character code, not a start position.
	EXPECT_EQ(text.ToCStr(11), "a\xE9z");
	EXPECT_EQ(GS::UniString("abc", 2, CHDefaultCode), GS::UniString("ab"));
	EXPECT_TRUE(GS::UniString(static_cast<const char*>(nullptr)).IsEmpty());
	// The constructor takes only "ab", and the substring's count of 5 is cut to the one unit left.
	EXPECT_EQ(GS::UniString(u"abc", 2).GetSubstring(1, 5), GS::UniString(u"b"));
	GS::UniString joined(u"ab");
	joined += GS::UniString(u"cd");
	EXPECT_EQ(joined.ToCStr(), "abcd");
	EXPECT_EQ(joined[3], u'd');
	EXPECT_NE(joined, GS::UniString(u"abce"));
	EXPECT_LT(joined, GS::UniString(u"abce"));
}

TEST(UniStringTest, UcsncpyCopiesAndPads)
{
	UniChar buffer[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
	// Two units are copied and three zeros fill the count of 5; the sixth unit stays untouched.
	EXPECT_EQ(GS::ucsncpy(buffer, u"ab", 5), buffer);
	EXPECT_EQ(std::u16string(buffer, 6), std::u16string(u"ab\0\0\0#", 6));
	// Only three units are written now. The zeros after them are left over from the call above.
	GS::ucsncpy(buffer, u"abcdefgh", 3);
	EXPECT_EQ(std::u16string(buffer, 6), std::u16string(u"abc\0\0#", 6)) << "no terminator when the count runs out";
	EXPECT_EQ(GS::ucslen(u"abc"), 3u);
	EXPECT_EQ(GS::ucslen(nullptr), 0u);
	GS::ucsncpy(buffer, nullptr, 2);
	EXPECT_EQ(buffer[0], u'\0');
}

TEST(UniStringTest, NameHoldsUnicodeText)
{
	const IO::Name name("r\xC3\xA9sum\xC3\xA9.txt");
	EXPECT_EQ(name.ToString().Text(), u"r\u00E9sum\u00E9.txt");
	EXPECT_EQ(name, IO::Name(GS::UniString(u"r\u00E9sum\u00E9.txt")));
	EXPECT_TRUE(IO::Name().IsEmpty());
}

TEST(GuidTest, TextFormRoundTrips)
{
	const UInt8 tail[8] = {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67};
	// The first two tail bytes form the fourth group of the text and the other six the last group.
	const GS::Guid guid(0x01234567, 0x89AB, 0xCDEF, tail);
	char text[GS::Guid::TextLength + 1];
	EXPECT_STREQ(guid.ConvertToString(text), "01234567-89AB-CDEF-89AB-CDEF01234567");
	GS::Guid back;
	ASSERT_EQ(back.ConvertFromString(text), NoError);
	EXPECT_EQ(back, guid);
	EXPECT_EQ(GS::Guid("{01234567-89ab-cdef-89ab-cdef01234567}"), guid) << "lower case and braces";
	EXPECT_EQ(guid.ToUniString(), GS::UniString(text));
	EXPECT_STREQ(GS::NULLGuid.ConvertToString(text), "00000000-0000-0000-0000-000000000000");

	// These cover a digit too few and too many, a wrong separator, a non-hex letter, an unclosed
	// brace and a byte above 0x7F, which is negative where char is signed.
	for (const char* bad : {"", "01234567-89AB-CDEF-89AB-CDEF0123456", "01234567-89AB-CDEF-89AB-CDEF012345678",
							"01234567+89AB-CDEF-89AB-CDEF01234567", "0123456G-89AB-CDEF-89AB-CDEF01234567",
							"{01234567-89AB-CDEF-89AB-CDEF01234567", "01234567-89AB-CDEF-89AB-CDEF0123456\xC3"}) {
		GS::Guid kept = guid;
		EXPECT_NE(kept.ConvertFromString(bad), NoError) << bad;
		EXPECT_EQ(kept, guid) << "a bad text changes nothing";
	}
	EXPECT_NE(back.ConvertFromString(nullptr), NoError);
}

TEST(GuidTest, GeneratedGuidsAreDistinctVersion4AndSeedable)
{
	std::unordered_set<GS::Guid> seen;
	std::set<GS::Guid> ordered;
	for (int i = 0; i < 500; ++i) {
		const GS::Guid guid = GS::Guid::Create();
		EXPECT_FALSE(guid.IsNull());
		// The top four bits of data3 hold the version, and the top two bits of data4[0] must be
		// binary 10 for the standard variant.
		EXPECT_EQ(guid.data3 >> 12, 4);
		EXPECT_EQ(guid.data4[0] & 0xC0, 0x80);
		// The hash set relies on the hash and equality, the ordered set on the less-than operator.
		seen.insert(guid);
		ordered.insert(guid);
	}
	EXPECT_EQ(seen.size(), 500u);
	EXPECT_EQ(ordered.size(), 500u);
	GS::GuidTest::SeedGenerator(42);
	const GS::Guid first = GS::Guid::Create();
	GS::GuidTest::SeedGenerator(42);
	EXPECT_EQ(GS::Guid::Create(), first);
	// Without this, later identifiers in the same process would continue the predictable sequence
	// of seed 42.
	GS::GuidTest::ReseedRandomly();
	GS::Guid guid = first;
	guid.SetNull();
	EXPECT_TRUE(guid.IsNull());
	// Equal Guids must hash equally, or the hash set could hold both.
	EXPECT_EQ(guid.GetHashValue(), GS::NULLGuid.GetHashValue());
}

struct Counted : GS::HostAllocated {
	virtual ~Counted() = default;
	double payload[4] = {};
};

class HostAllocatedTest : public sim::MemoryCheckedTest {};

TEST_F(HostAllocatedTest, ObjectsLiveInTheMemoryManagerAndFailWithItsException)
{
	const Int64 pointers = BMTest::LivePointerCount();
	Counted* one = new Counted;
	Counted* many = new Counted[3];
	// The array is one block whatever its length, so two new expressions add two pointers, not
	// four.
	EXPECT_EQ(BMTest::LivePointerCount(), pointers + 2);
	EXPECT_TRUE(BMTest::IsLivePointer(reinterpret_cast<GSConstPtr>(one)));
	delete one;
	delete[] many;
	EXPECT_EQ(BMTest::LivePointerCount(), pointers);

	BMTest::FailNextAllocation();
	EXPECT_THROW(new Counted, GS::OutOfMemoryException);
	// The failure applies to one allocation only, so it is armed again for the array form.
	BMTest::FailNextAllocation();
	try {
		new Counted[2];
		FAIL() << "no exception";
	} catch (const GS::Exception& error) {
		EXPECT_STREQ(error.what(), "out of memory");
	}
	// Placement new builds the object in this local buffer. The destructor is called by hand,
	// because delete would hand the memory manager storage it never gave out.
	alignas(Counted) unsigned char place[sizeof(Counted)];
	Counted* placed = new (place) Counted;
	placed->~Counted();
}

}  // namespace

}  // namespace uni_string_guid_test
}  // namespace
