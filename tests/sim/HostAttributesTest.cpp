// The stand-in host's attributes and library parts: counts with holes, copies handed out, names
// searched exactly, creation and change copying what they are given, deletion all or nothing,
// definitions as new handles.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/api/AttributeRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/io/Location.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/sim/HostAttributesFixture.h"

namespace {
namespace host_attributes_test {

namespace {

// Calls the host's attribute and library part entries as an add-on would, and checks results
// against the store behind them. Attributes are put straight into the store or made through the
// calls, then read, searched, changed and deleted. Much of it concerns ownership: the host copies
// what it is given, and what it hands out is new memory that the caller must free. Refused calls
// are followed by a look at the store, which must be unchanged.
class HostAttributesTest : public hostattributestest::HostAttributesFixture {
protected:
	// The indexes are packed as 16-bit values with no count beside them, so the handle's size
	// tells how many there are. The caller must kill the handle.
	static GSHandle Indices(std::initializer_list<Int16> indices)
	{
		GSHandle handle = BMAllocateHandle(static_cast<GSSize>(indices.size() * sizeof(Int16)), BMFlagClear, 0);
		std::memcpy(*handle, indices.begin(), indices.size() * sizeof(Int16));
		return handle;
	}
};

TEST_F(HostAttributesTest, CountIsTheHighestIndexAndHolesAreErrors)
{
	Attributes().Put(2, 1, "Walls");
	Attributes().Put(2, 4, "Doors");
	Int16 count = -1;
	ASSERT_EQ(HostApi::GetAttributeCount(2, &count), NoError);
	// Two layers exist, but the count is the highest index, 4, so a caller looping from 1 to the
	// count must expect holes.
	EXPECT_EQ(count, 4);
	// 17 is the last attribute type and may be empty without an error; 0 and 18 lie just outside
	// the range.
	ASSERT_EQ(HostApi::GetAttributeCount(17, &count), NoError);
	EXPECT_EQ(count, 0);
	EXPECT_EQ(HostApi::GetAttributeCount(0, &count), HostErrBadParameters);
	EXPECT_EQ(HostApi::GetAttributeCount(18, &count), HostErrBadParameters);
	EXPECT_EQ(HostApi::GetAttributeCount(2, nullptr), HostErrBadParameters);

	HostAttributeRecord record = Record(2, 4);
	ASSERT_EQ(HostApi::GetAttribute(&record), NoError);
	EXPECT_STREQ(record.header.name, "Doors");
	// Index 3 is a hole between 1 and 4: inside the count, yet missing.
	record = Record(2, 3);
	EXPECT_EQ(HostApi::GetAttribute(&record), HostErrMissing);
	EXPECT_EQ(HostApi::GetAttribute(nullptr), HostErrBadParameters);
	// The null call just above is logged as well, so the call for index 3 is the last entry but
	// one.
	EXPECT_EQ(host_.CallLog()[host_.CallLog().size() - 2], "GetAttribute 2 3");
}

TEST_F(HostAttributesTest, SearchByExactName)
{
	Attributes().Add(1, "Fine");
	Attributes().Add(1, "Fine line");
	HostAttributeRecord record = Record(1, 0, "Fine line");
	ASSERT_EQ(HostApi::SearchAttribute(&record.header), NoError);
	// "Fine" at index 1 is only the beginning of the wanted name and must not match. The search
	// writes the index it found into the caller's header.
	EXPECT_EQ(record.header.index, 2);
	record = Record(1, 0, "fine");
	EXPECT_EQ(HostApi::SearchAttribute(&record.header), HostErrMissing);
	// The name exists under type 1 only; a search stays within the type it is given.
	record = Record(3, 0, "Fine");
	EXPECT_EQ(HostApi::SearchAttribute(&record.header), HostErrMissing);
}

TEST_F(HostAttributesTest, CreateTakesTheNextIndexAndRefusesEmptyOrUsedNames)
{
	Attributes().Put(2, 3, "Walls");
	HostAttributeRecord record = Record(2, 0, "Roofs");
	ASSERT_EQ(HostApi::CreateAttribute(&record, nullptr), NoError);
	// The new index follows the highest one, 3 + 1 = 4; the free indexes 1 and 2 are not filled.
	EXPECT_EQ(record.header.index, 4);
	ASSERT_NE(Attributes().Find(2, 4), nullptr);

	record = Record(2, 0, "Walls");
	EXPECT_EQ(HostApi::CreateAttribute(&record, nullptr), HostErrBadParameters);
	record = Record(2, 0, "");
	EXPECT_EQ(HostApi::CreateAttribute(&record, nullptr), HostErrBadParameters);
	record = Record(0, 0, "Nothing");
	EXPECT_EQ(HostApi::CreateAttribute(&record, nullptr), HostErrBadParameters);
	// Walls and Roofs are all there is: none of the three refused calls left anything behind.
	EXPECT_EQ(Attributes().Size(), 2u);

	// The name Slabs is free and the type valid, so the error can only be the one set here, and
	// the failed entry must not have stored the attribute.
	host_.FailEntry("CreateAttribute", HostErrMissing);
	record = Record(2, 0, "Slabs");
	EXPECT_EQ(HostApi::CreateAttribute(&record, nullptr), HostErrMissing);
	EXPECT_EQ(Attributes().Size(), 2u);
}

TEST_F(HostAttributesTest, ModifyCopiesRecordAndDefinitionsNeverTheCallersHandlesOrLocation)
{
	Attributes().Add(6, "Brick");
	HostAttributeRecord record = Record(6, 1, "Brick");
	IO::Location location("C:\\Textures\\brick.jpg");
	// This location lives on the test's stack, so the host must copy it and not keep the pointer.
	record.material.textureLocation = &location;
	record.material.shininess = 5000;
	AttributeMemoRecord definitions{};
	definitions.fields[11] = BMAllocateHandle(72, BMFlagClear, 0);
	(*definitions.fields[11])[0] = 42;
	ASSERT_EQ(HostApi::ModifyAttribute(&record, &definitions), NoError);
	// Killed before anything is read back, so the definitions found below must come from the
	// host's own copy.
	BMKillHandle(&definitions.fields[11]);

	HostAttributeRecord back = Record(6, 1);
	// Taken right before the call, so that the rise by one counts just the copy handed to the
	// caller, who then has to delete it.
	const Int64 live = IO::LiveLocationCopies();
	ASSERT_EQ(HostApi::GetAttribute(&back), NoError);
	EXPECT_EQ(back.material.shininess, 5000);
	ASSERT_NE(back.material.textureLocation, nullptr);
	EXPECT_NE(back.material.textureLocation, &location) << "a new location for the caller";
	EXPECT_EQ(*back.material.textureLocation, location);
	EXPECT_EQ(IO::LiveLocationCopies(), live + 1);
	IO::DeleteLocationCopy(back.material.textureLocation);

	AttributeMemoRecord out{};
	ASSERT_EQ(HostApi::GetAttributeDefinitions(6, 1, &out), NoError);
	ASSERT_NE(out.fields[11], nullptr);
	EXPECT_EQ(BMGetHandleSize(out.fields[11]), 72);
	EXPECT_EQ((*out.fields[11])[0], 42);
	EXPECT_EQ(HostApi::DisposeHandleBlock(&out), NoError);
	// Disposing also clears the field, so the record keeps no pointer to freed memory and can be
	// used again.
	EXPECT_EQ(out.fields[11], nullptr);

	// Index 2 was never made; a change does not create the attribute it names.
	record = Record(6, 2, "Ghost");
	EXPECT_EQ(HostApi::ModifyAttribute(&record, nullptr), HostErrMissing);
	EXPECT_EQ(HostApi::GetAttributeDefinitions(6, 2, &out), HostErrMissing);

	// A field that is no handle of the host is refused, nothing changed.
	char notAHandle[8] = {};
	// A pointer to a pointer has the shape of a handle, but this one was not allocated by the
	// memory manager, and the host must notice that before it copies.
	char* master = notAHandle;
	definitions.fields[11] = &master;
	record = Record(6, 1, "Brick");
	EXPECT_EQ(HostApi::ModifyAttribute(&record, &definitions), HostErrBadParameters);
	// The refused record was freshly cleared, with a shininess of 0. Still finding 5000 shows that
	// the definitions are checked before the record is stored.
	EXPECT_EQ(Attributes().Find(6, 1)->record.material.shininess, 5000);
}

TEST_F(HostAttributesTest, DefinitionsFailingAnAllocationLeaveNoHandle)
{
	sim::HostAttribute& composite = Attributes().Add(5, "Wall");
	composite.definitions[11] = std::string(72, 'c');
	composite.definitions[12] = std::string(128, 'e');
	// There are two definitions, so the first gets its handle and the second allocation fails. The
	// handle already made must be released and its field cleared, or a caller that stops at the
	// error would leak it.
	BMTest::FailNthAllocation(2);
	AttributeMemoRecord out{};
	EXPECT_EQ(HostApi::GetAttributeDefinitions(5, 1, &out), BMErrMemoryFull);
	for (GSHandle field : out.fields)
		EXPECT_EQ(field, nullptr);
}

TEST_F(HostAttributesTest, DeleteIsAllOrNothing)
{
	Attributes().Add(2, "One");
	Attributes().Add(2, "Two");
	Attributes().Add(2, "Three");
	HostAttributeHeader header = Record(2, 0).header;
	// Index 3 exists and 9 does not. Deleting one by one would already have removed 3 before the
	// failure.
	GSHandle some = Indices({3, 9});
	EXPECT_EQ(HostApi::DeleteAttributes(&header, some), HostErrMissing);
	EXPECT_EQ(Attributes().Size(), 3u);
	EXPECT_EQ(host_.CallLog().back(), "DeleteAttributes 2 3 9");
	BMKillHandle(&some);

	// The indexes need not be in ascending order. Afterwards the remaining layer still has index
	// 2, so deleting does not renumber.
	GSHandle two = Indices({3, 1});
	ASSERT_EQ(HostApi::DeleteAttributes(&header, two), NoError);
	BMKillHandle(&two);
	EXPECT_EQ(Attributes().Size(), 1u);
	EXPECT_NE(Attributes().Find(2, 2), nullptr);

	// Three bytes are no whole number of 2-byte indexes.
	GSHandle ragged = BMAllocateHandle(3, BMFlagClear, 0);
	EXPECT_EQ(HostApi::DeleteAttributes(&header, ragged), HostErrBadParameters);
	BMKillHandle(&ragged);
	EXPECT_EQ(HostApi::DeleteAttributes(&header, nullptr), HostErrBadParameters);
}

TEST_F(HostAttributesTest, LibraryPartsBySearchAndTheirDefaults)
{
	const Int32 index = host_.Store().LibraryParts().Add("Zone Stamp", 6, 1.5, 0.75);
	host_.Store().LibraryParts().parts.back().parameters.push_back(
		sim::HostLibraryParts::NumberParameter("A", 4, 1.5));
	// By document name, any type; an empty name finds nothing, not a part without a file.
	const auto search = [](const char* name, HostLibPartRecord& record) {
		// Clearing the record also supplies the terminator of the name copied below.
		std::memset(&record, 0, sizeof record);
		// Widens one character at a time, which is right for the plain ASCII names used here.
		for (std::size_t i = 0; name[i] != 0; ++i)
			record.documentName[i] = static_cast<char16_t>(name[i]);
		const GSErrCode error = HostApi::SearchLibPart(&record);
		// A found part comes with a location copy that belongs to the caller. It is deleted here,
		// and the pointer cleared, so that no search leaks it or leaves it dangling in the record.
		IO::DeleteLocationCopy(record.location);
		record.location = nullptr;
		return error;
	};
	host_.Store().LibraryParts().Add("Macro", 10, 0.0, 0.0);
	host_.Store().LibraryParts().parts.back().fileName.clear();
	HostLibPartRecord record;
	ASSERT_EQ(search("Zone Stamp", record), NoError);
	EXPECT_EQ(record.index, index);
	EXPECT_EQ(record.typeID, 6);
	// The beginning of a document name is not enough.
	EXPECT_EQ(search("Zone", record), HostErrMissing);
	EXPECT_EQ(search("", record), HostErrMissing);

	double a = 0.0, b = 0.0;
	Int32 count = 0;
	GSHandle parameters = nullptr;
	ASSERT_EQ(HostApi::GetLibPartParams(index, &a, &b, &count, &parameters), NoError);
	EXPECT_EQ(a, 1.5);
	EXPECT_EQ(b, 0.75);
	EXPECT_EQ(count, 1);
	ASSERT_NE(parameters, nullptr);
	// One parameter was added, so the handle is the size of a single parameter record.
	EXPECT_EQ(BMGetHandleSize(parameters), 1080);
	BMKillHandle(&parameters);
	// The macro took index + 1, so index + 2 is the first one with no part. The failing call must
	// leave no parameter handle behind.
	EXPECT_EQ(HostApi::GetLibPartParams(index + 2, &a, &b, &count, &parameters), HostErrMissing) << "past the macro";
	EXPECT_EQ(parameters, nullptr);
}

}  // namespace

}  // namespace host_attributes_test
}  // namespace
