// The measured-value query over the stand-in host's element quantities, and the small id record
// with its two host records.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "framework/model/elements/ApiRecord.h"
#include "framework/model/elements/ElementEdit.h"
#include "framework/model/elements/ElementRove.h"
#include "platform/api/HostApi.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace element_edit_test {

using namespace morvanix;

namespace {

class ElementEditTest : public modeltest::ElementFixture {
protected:
	// A wall of the plan whose quantity record holds these doubles at these bytes; its link.
	ElementRove Wall(std::initializer_list<std::pair<std::size_t, double>> quantities)
	{
		// The host element is made first, as its index is needed to reach the quantity record.
		// Zeroing the record means that quantities not listed read 0.0, and a pair such as {48,
		// 2.25} overwrites only the eight bytes from 48 on.
		const Int32 index = Add(1);
		std::string& bytes = At(1, index).quantities;
		bytes.assign(ElementQuantityRecordSize, '\0');
		for (const auto& quantity : quantities)
			std::memcpy(&bytes[quantity.first], &quantity.second, sizeof quantity.second);
		return ElementRove(GuidAt(1, index), Plan());
	}
	// Builds the text under which the host logs this call, with the GUID in its string form.
	// FailCall matches on it, so the failure hits the query for this one element.
	static std::string LogLine(const ElementRove& link)
	{
		char text[64];
		return std::string("GetElementQuantities ") + link.GetGuid().ConvertToString(text);
	}
};

TEST_F(ElementEditTest, OnlyTheMaskedFieldsAreFilled)
{
	// Byte 56 holds 7.0 in the host but is never flagged, so it must still read 0.0 after the
	// query.
	const ElementRove wall = Wall({{0, 4.5}, {48, 2.25}, {56, 7.0}});
	ElementEdit edit;
	// The head points at the value record inside the same object; the host fills values through
	// that pointer.
	EXPECT_EQ(edit.GetHead().values, &edit.GetValues());
	edit.SetFlag(&edit.GetMask().bytes[48]);
	edit.SetFlag(&edit.GetMask().bytes[0]);
	ASSERT_TRUE(edit.Apply(wall));
	EXPECT_EQ(edit.GetDouble(48), 2.25);
	EXPECT_EQ(edit.GetDouble(0), 4.5);
	EXPECT_EQ(edit.GetDouble(56), 0.0);
	// A flag marks only the first byte of its eight-byte double: byte 48 becomes 255 and byte 49
	// stays 0.
	EXPECT_EQ(edit.GetMask().bytes[48], 255);
	EXPECT_EQ(edit.GetMask().bytes[49], 0);
}

TEST_F(ElementEditTest, AFailedRequestReadsZeroNotTheEarlierValue)
{
	const ElementRove wall = Wall({{48, 2.25}});
	const ElementRove unknown(modeltest::GuidNumber(999), Plan());
	ElementEdit edit;
	edit.SetFlag(&edit.GetMask().bytes[48]);
	// A successful query comes before each failure, so that 2.25 is in place and a value left over
	// from it would show.
	ASSERT_TRUE(edit.Apply(wall));
	ASSERT_EQ(edit.GetDouble(48), 2.25);
	EXPECT_FALSE(edit.Apply(unknown));
	EXPECT_EQ(edit.GetDouble(48), 0.0);

	// The host refusing the call, and a host that does not provide it.
	ASSERT_TRUE(edit.Apply(wall));
	host_.Store().Services().FailCall(LogLine(wall), HostErrMissing);
	EXPECT_FALSE(edit.Apply(wall));
	EXPECT_EQ(edit.GetDouble(48), 0.0);
	// The planned failure would also hit the next query, which has to succeed to put 2.25 back.
	host_.Store().Services().callFailures.clear();
	ASSERT_TRUE(edit.Apply(wall));
	// The installed table is copied and only the copy loses its entry. The copy is a local, so the
	// former table must be installed again before this function returns; the check in between is
	// an EXPECT, which does not leave the test early.
	HostFunctionTable table = *HostApi::GetFunctionTable();
	const HostFunctionTable* installed = HostApi::GetFunctionTable();
	table.GetElementQuantities = nullptr;
	HostApi::SetFunctionTable(&table);
	EXPECT_FALSE(edit.Apply(wall));
	HostApi::SetFunctionTable(installed);
	EXPECT_EQ(edit.GetDouble(48), 0.0);
}

TEST_F(ElementEditTest, ACopyFillsItsOwnValueRecord)
{
	const ElementRove wall = Wall({{8, 3.0}, {16, 5.0}});
	ElementEdit source;
	source.SetFlag(&source.GetMask().bytes[8]);
	// Copying the head's pointer as it stands would make the copy write into the source's values.
	// The source reading 0.0 at byte 8 after the copy's query shows that each object fills its
	// own.
	ElementEdit copy(source);
	EXPECT_EQ(copy.GetHead().values, &copy.GetValues());
	EXPECT_EQ(copy.GetMask().bytes[8], 255);
	ASSERT_TRUE(copy.Apply(wall));
	EXPECT_EQ(copy.GetDouble(8), 3.0);
	EXPECT_EQ(source.GetDouble(8), 0.0);

	ElementEdit assigned;
	assigned.SetFlag(&assigned.GetMask().bytes[16]);
	assigned = copy;  // the mask and the values of the copy, the head still its own
	EXPECT_EQ(assigned.GetHead().values, &assigned.GetValues());
	EXPECT_EQ(assigned.GetDouble(8), 3.0);
	// Assignment replaces the whole mask rather than merging it, so the flag set at byte 16
	// beforehand is gone.
	EXPECT_EQ(assigned.GetMask().bytes[16], 0);
	ElementEdit& self = assigned;
	assigned = self;
	EXPECT_EQ(assigned.GetHead().values, &assigned.GetValues());
	EXPECT_EQ(assigned.GetDouble(8), 3.0);
}

TEST(ApiRecordTest, ConvertsToAndFromTheHostRecords)
{
	// The third argument drives flag2 and flag3 together, while flag1 is set either way, as the
	// second record below shows.
	const ApiRecord made(7, 9, true);
	EXPECT_EQ(made.id1, 7);
	EXPECT_EQ(made.id2, 9);
	EXPECT_EQ(made.id3, 0);
	EXPECT_EQ(made.id3Flag, 0);
	EXPECT_EQ(made.flag1, 1);
	EXPECT_EQ(made.flag2, 1);
	EXPECT_EQ(made.flag3, 1);
	const ApiRecord plain(1, 2, false);
	EXPECT_EQ(plain.flag1, 1);
	EXPECT_EQ(plain.flag2, 0);
	EXPECT_EQ(plain.flag3, 0);

	HostFlagIdsRecord flagIds;
	// The filler makes bytes that are not set explicitly non-zero, so a conversion that read them
	// would be noticed.
	std::memset(&flagIds, 0xAB, sizeof flagIds);
	flagIds.flags[0] = 0;
	// Any non-zero host flag becomes exactly 1: 200 here, and 17 in the other record.
	flagIds.flags[1] = 200;
	flagIds.flags[2] = 1;
	flagIds.id1 = 0x1234;
	// The top bit is set, so the value must be widened as unsigned: 0xFEDC has to arrive as 65244,
	// and 0x8001 as 32769.
	flagIds.id2 = 0xFEDC;
	HostFlaggedIdRecord flaggedId;
	std::memset(&flaggedId, 0xAB, sizeof flaggedId);
	flaggedId.id = 0x8001;
	flaggedId.flag = 17;

	ApiRecord record(0, 0, false);
	record.SetFromHost(flagIds, flaggedId);
	EXPECT_EQ(record.flag1, 0);
	EXPECT_EQ(record.flag2, 1);
	EXPECT_EQ(record.flag3, 1);
	EXPECT_EQ(record.id1, 0x1234);
	EXPECT_EQ(record.id2, 0xFEDC);
	EXPECT_EQ(record.id3, 0x8001);
	EXPECT_EQ(record.id3Flag, 1);

	HostFlagIdsRecord back;
	// With this filler the comparison also proves that the byte after the three flags is written
	// as 0.
	std::memset(&back, 0xCD, sizeof back);
	record.GetHostRecord(back);
	// Ids lie low byte first, so 0x1234 appears as 0x34, 0x12.
	const unsigned char expectedBack[8] = {0, 1, 1, 0, 0x34, 0x12, 0xDC, 0xFE};
	EXPECT_EQ(std::memcmp(&back, expectedBack, sizeof back), 0);

	// The flag of the 4-byte record is not written back: byte 2 is 0 though the flag is set.
	HostFlaggedIdRecord id;
	std::memset(&id, 0xCD, sizeof id);
	record.GetHostId(id);
	const unsigned char expectedId[4] = {0x01, 0x80, 0, 0};
	EXPECT_EQ(std::memcmp(&id, expectedId, sizeof id), 0);

	ApiRecord assigned(3, 4, false);
	assigned = record;
	EXPECT_EQ(assigned.id3, 0x8001);
	EXPECT_EQ(assigned.id3Flag, 1);
	EXPECT_EQ(assigned.flag2, 1);
}

}  // namespace

}  // namespace element_edit_test
}  // namespace
