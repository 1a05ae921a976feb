/*
 * Checks the GUID helpers from outside: text is parsed into a GUID and written back, flawed text
 * and short buffers are refused, and set, clear, generate and hash are compared with the GUID's
 * own values. The tests share one reference text, which is already in the upper-case form the
 * writer gives, so parsing and writing it must return it unchanged. The generator's seed outlives
 * a test, so the fixture resets it at the end.
 */
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "framework/core/text/String.h"
#include "framework/model/elements/GuidOperations.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace guid_operations_test {

using morvanix::String;

namespace {

class GuidOperationsTest : public sim::MemoryCheckedTest {
protected:
	// Undoes the fixed seed that one test sets, so later tests do not draw its predictable GUIDs.
	~GuidOperationsTest() override { GS::GuidTest::ReseedRandomly(); }
};

const char* const Text = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

TEST_F(GuidOperationsTest, TextFormRoundTrips)
{
	GS::Guid guid;
	ASSERT_TRUE(morvanix::GuidFromString(guid, String(Text)));
	EXPECT_TRUE(morvanix::IsGuidSet(guid));
	EXPECT_EQ(morvanix::GuidToString(guid), Text);

	ASSERT_TRUE(morvanix::GuidFromString(guid, String("{6f9619ff-8b86-d011-b42d-00c04fc964ff}")));
	EXPECT_EQ(morvanix::GuidToString(guid), Text) << "either case and braces are read; upper case is written";

	// Three spare characters filled with '#' show where writing stops: the 36 characters and their
	// terminator must fit within GuidTextSize.
	char buffer[morvanix::GuidTextSize + 3];
	std::memset(buffer, '#', sizeof buffer);
	ASSERT_TRUE(morvanix::GuidToText(guid, buffer, sizeof buffer));
	EXPECT_STREQ(buffer, Text);
	EXPECT_EQ(buffer[morvanix::GuidTextSize], '#');
}

TEST_F(GuidOperationsTest, BadTextLeavesTheGuidZero)
{
	// The last three are near misses: one digit short, a final G that is no hex digit, and a
	// missing first dash with the length kept at 36.
	for (const char* bad : {"", "not a guid", "6F9619FF-8B86-D011-B42D-00C04FC964F", "6F9619FF-8B86-D011-B42D-00C04FC964FG",
							"6F9619FF8B86-D011-B42D-00C04FC964FF0"}) {
		// Starts from a generated GUID, so a zero afterwards proves that the failed parse wrote
		// it.
		GS::Guid guid = GS::Guid::Create();
		EXPECT_FALSE(morvanix::GuidFromString(guid, String(bad))) << bad;
		EXPECT_FALSE(morvanix::IsGuidSet(guid)) << bad << ": zeroed first";
	}
}

TEST_F(GuidOperationsTest, TextIntoASmallBufferWritesNothing)
{
	const GS::Guid guid(Text);
	char small[morvanix::GuidTextSize - 1];
	std::memset(small, '#', sizeof small);
	EXPECT_FALSE(morvanix::GuidToText(guid, small, sizeof small));
	EXPECT_EQ(small[0], '#');
	EXPECT_FALSE(morvanix::GuidToText(guid, nullptr, 64));
}

TEST_F(GuidOperationsTest, SetClearGenerateAndHash)
{
	GS::Guid guid;
	EXPECT_FALSE(morvanix::IsGuidSet(guid));
	EXPECT_EQ(morvanix::GuidToString(guid), "00000000-0000-0000-0000-000000000000");

	// Any one word set makes the GUID set.
	const UInt8 last[8] = {0, 0, 0, 0, 0, 0, 0, 1};
	const UInt8 none[8] = {};
	for (const GS::Guid& one : {GS::Guid(1, 0, 0, none), GS::Guid(0, 1, 0, none), GS::Guid(0, 0, 1, none),
								GS::Guid(0, 0, 0, last)}) {
		EXPECT_TRUE(morvanix::IsGuidSet(one));
		GS::Guid cleared = one;
		morvanix::ClearGuid(cleared);
		EXPECT_FALSE(morvanix::IsGuidSet(cleared));
	}

	// The fixed seed makes the 50 draws repeatable.
	GS::GuidTest::SeedGenerator(7);
	std::set<std::string> seen;
	for (int i = 0; i < 50; ++i) {
		morvanix::GenerateGuid(guid);
		EXPECT_TRUE(morvanix::IsGuidSet(guid));
		seen.insert(morvanix::GuidToString(guid).CStr());
	}
	EXPECT_EQ(seen.size(), 50u);

	const GS::Guid a(Text), b(Text);
	EXPECT_EQ(morvanix::GuidHash(a), morvanix::GuidHash(b));
	EXPECT_EQ(morvanix::GuidHash(a), a.GetHashValue());
	EXPECT_NE(morvanix::GuidHash(a), morvanix::GuidHash(GS::Guid()));
}

}  // namespace

}  // namespace guid_operations_test
}  // namespace
