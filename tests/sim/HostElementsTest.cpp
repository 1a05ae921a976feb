// The stand-in host's element answers on bad input: 'GIDH' with a missing or ragged GUID handle,
// 'NTOE' with an unknown kind, the element read without a head, the memo disposers without a block;
// each answers an error and writes nothing.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/QuantityRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace host_elements_test {

namespace {

using HostElementsTest = sim::SimHostTest;

TEST_F(HostElementsTest, BadArgumentsAnswerAnErrorAndWriteNothing)
{
	GSHandle answer = nullptr;
	EXPECT_EQ(HostApi::Database(FourCharCode("GIDH"), nullptr, &answer), HostErrBadParameters);
	GSHandle ragged = BMAllocateHandle(15, BMFlagClear, 0);
	EXPECT_EQ(HostApi::Database(FourCharCode("GIDH"), &ragged, &answer), HostErrBadParameters);
	EXPECT_EQ(HostApi::Database(FourCharCode("GIDH"), &ragged, nullptr), HostErrBadParameters);
	EXPECT_EQ(answer, nullptr);
	BMKillHandle(&ragged);

	// A GUID the database does not hold answers zeros.
	GSHandle one = BMAllocateHandle(16, BMFlagClear, 0);
	(*one)[0] = 1;
	ASSERT_EQ(HostApi::Database(FourCharCode("GIDH"), &one, &answer), NoError);
	ASSERT_EQ(BMGetHandleSize(answer), static_cast<GSSize>(sizeof(ElementIdsRecord)));
	ElementIdsRecord entry;
	std::memcpy(&entry, *answer, sizeof entry);
	EXPECT_EQ(entry.index, 0);
	BMKillHandle(&answer);
	BMKillHandle(&one);

	Int32 kind = 99, type = -5;
	EXPECT_EQ(HostApi::Goodies(FourCharCode("NTOE"), &kind, &type), HostErrBadParameters);
	EXPECT_EQ(HostApi::Goodies(FourCharCode("NTOE"), nullptr, &type), HostErrBadParameters);
	EXPECT_EQ(type, -5);
	kind = 57;
	EXPECT_EQ(HostApi::Goodies(FourCharCode("NTOE"), &kind, &type), NoError);
	EXPECT_EQ(type, 31);

	EXPECT_EQ(HostApi::GetElement(nullptr), HostErrBadParameters);
	ElementRecord record{};
	record.head.typeID = 5;
	record.head.index = 1;
	EXPECT_EQ(HostApi::GetElement(&record), HostErrMissing);
	EXPECT_EQ(HostApi::DisposeElementMemo(nullptr), HostErrBadParameters);
	EXPECT_EQ(HostApi::DisposeHandleBlock(nullptr), HostErrBadParameters);
}

TEST_F(HostElementsTest, DisposingFreesHandlesAndPointerBlocksAndLeavesForeignMemory)
{
	ElementMemoRecord memo{};
	memo.fields[0] = BMAllocateHandle(8, 0, 0);
	auto* block = reinterpret_cast<ElementMemoBlock124*>(BMAllocatePtr(sizeof(ElementMemoBlock124), BMFlagClear, 0));
	block->handles[0] = BMAllocateHandle(4, 0, 0);
	block->handles[3] = BMAllocateHandle(4, 0, 0);
	memo.fields[MemoField(124)] = reinterpret_cast<GSHandle>(block);
	char foreign[8];
	memo.fields[MemoField(176)] = reinterpret_cast<GSHandle>(foreign);
	EXPECT_EQ(HostApi::DisposeElementMemo(&memo), NoError);
	for (GSHandle field : memo.fields)
		EXPECT_EQ(field, nullptr);

	AttributeMemoRecord attribute{};
	attribute.fields[33] = BMAllocateHandle(8, 0, 0);
	attribute.fields[0] = reinterpret_cast<GSHandle>(BMAllocatePtr(8, 0, 0));
	EXPECT_EQ(HostApi::DisposeHandleBlock(&attribute), NoError);
	EXPECT_EQ(attribute.fields[33], nullptr);
}

}  // namespace

// The measured-value query: the masked fields from the element's quantities, every other field 0,
// a quantity record shorter than the value record read as zeros past its end; bad arguments and
// unknown elements answer an error and write nothing.
TEST_F(HostElementsTest, QuantitiesFillTheMaskedFieldsAndZeroTheRest)
{
	const sim::HostDatabase current = host_.Store().Services().currentDatabase;
	const GS::Guid guid("11111111-2222-4333-8444-555555555555");
	host_.Store().Elements().Add(current, 1, guid);
	std::string& quantities = host_.Store().Elements().Find(current, guid)->quantities;
	const double values[3] = {1.5, 2.5, 3.5};
	quantities.assign(reinterpret_cast<const char*>(values), sizeof values);
	quantities.append(3, '\x7F');  // a field cut short by the record's end

	ElementQuantityRecord out;
	std::memset(&out, 0xEE, sizeof out);
	ElementQuantityRecord mask{};
	mask.bytes[8] = 255;
	mask.bytes[24] = 255;
	mask.bytes[1152] = 255;
	mask.bytes[16] = 254;  // only 255 asks
	ElementQuantityHead head{&out, {0, 0, 0}};
	QuantityParameterRecord parameters{0.00001, {}};
	ASSERT_EQ(HostApi::GetElementQuantities(guid, &parameters, &head, &mask), NoError);
	double read[4];
	std::memcpy(read, out.bytes, sizeof read);
	EXPECT_EQ(read[0], 0.0);
	EXPECT_EQ(read[1], 2.5);
	EXPECT_EQ(read[2], 0.0);
	EXPECT_EQ(std::memcmp(out.bytes + 24, "\x7F\x7F\x7F\0\0\0\0\0", 8), 0);
	for (std::size_t i = 32; i < sizeof out.bytes; ++i)
		ASSERT_EQ(out.bytes[i], 0) << i;

	std::memset(&out, 0xEE, sizeof out);
	const GS::Guid unknown("99999999-2222-4333-8444-555555555555");
	EXPECT_EQ(HostApi::GetElementQuantities(unknown, &parameters, &head, &mask), HostErrMissing);
	EXPECT_EQ(HostApi::GetElementQuantities(guid, nullptr, &head, &mask), HostErrBadParameters);
	EXPECT_EQ(HostApi::GetElementQuantities(guid, &parameters, nullptr, &mask), HostErrBadParameters);
	EXPECT_EQ(HostApi::GetElementQuantities(guid, &parameters, &head, nullptr), HostErrBadParameters);
	ElementQuantityHead empty{nullptr, {0, 0, 0}};
	EXPECT_EQ(HostApi::GetElementQuantities(guid, &parameters, &empty, &mask), HostErrBadParameters);
	EXPECT_EQ(out.bytes[8], 0xEE);
}

namespace {

// 'CABO': a box the project gave; a text or label without one spans its own points, flat; any other
// element without one has none.
TEST_F(HostElementsTest, TheElementBoxOfATextOrLabelSpansItsPoints)
{
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile("plan current window\n"
									 "  text @t1 x=1.5 y=-2 content=\"T\"\n"
									 "  label @l1 begin=1,2 middle=1.6,2.5 end=-2.2,2\n"
									 "  wall @w1\n",
									 host_.Store(), error))
		<< error;
	const sim::HostDatabase plan = host_.Store().Services().currentDatabase;
	const auto box = [&](const char* name, HostBox3D& out) {
		ElementHeadRecord head = host_.Store().Elements().Find(plan, sim::NameGuid(name))->record.head;
		return HostApi::Database(FourCharCode("CABO"), &head, &out);
	};
	HostBox3D out{};
	ASSERT_EQ(box("t1", out), NoError);
	EXPECT_EQ(std::vector<double>({out.xMin, out.yMin, out.xMax, out.yMax, out.zMin, out.zMax}),
			  std::vector<double>({1.5, -2.0, 1.5, -2.0, 0.0, 0.0}));
	ASSERT_EQ(box("l1", out), NoError);
	EXPECT_EQ(std::vector<double>({out.xMin, out.yMin, out.xMax, out.yMax}), std::vector<double>({-2.2, 2.0, 1.6, 2.5}));
	EXPECT_EQ(box("w1", out), HostErrMissing);
	host_.Store().Elements().Find(plan, sim::NameGuid("w1"))->boundsBox = HostBox3D{1, 2, 3, 4, 5, 6};
	ASSERT_EQ(box("w1", out), NoError);
	EXPECT_DOUBLE_EQ(out.zMax, 6.0);
}

}  // namespace

namespace {

// Links join elements by GUID in the whole project: a section's label to the plan wall its proxy
// shows, made, listed and undone while the section is the current database, and the wall observed;
// an unknown GUID is missing.
TEST_F(HostElementsTest, LinksJoinElementsOfDifferentDatabases)
{
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile("plan current window\n"
									 "  wall @w1\n"
									 "section 1,101\n"
									 "  label @l1\n"
									 "  proxy @p1 targetType=1 targetGuid=@w1\n",
									 host_.Store(), error))
		<< error;
	sim::HostServices& services = host_.Store().Services();
	const sim::HostDatabase plan = services.currentDatabase;
	services.currentDatabase = sim::HostDatabase{DatabaseTypeSection, 1, 101};
	const GS::Guid wall = sim::NameGuid("w1");
	const GS::Guid label = sim::NameGuid("l1");
	EXPECT_EQ(HostApi::LinkElements(wall, label, 0), NoError);
	EXPECT_EQ(host_.Store().Elements().Find(plan, wall)->linked, std::vector<GS::Guid>{label});
	GSHandle guids = nullptr;
	Int32 count = 0;
	ASSERT_EQ(HostApi::GetLinkedElements(wall, &guids, &count), NoError);
	EXPECT_EQ(count, 1);
	BMKillHandle(&guids);
	EXPECT_EQ(HostApi::UnlinkElements(wall, label), NoError);
	EXPECT_TRUE(host_.Store().Elements().Find(plan, wall)->linked.empty());
	// Observed the same way, by the head's GUID.
	ElementHeadRecord head = host_.Store().Elements().Find(plan, wall)->record.head;
	EXPECT_EQ(HostApi::ObserveElement(&head, 0), NoError);
	EXPECT_TRUE(host_.Store().Elements().Find(plan, wall)->observed);
	EXPECT_EQ(HostApi::LinkElements(wall, sim::NameGuid("none"), 0), HostErrMissing);
	EXPECT_EQ(HostApi::LinkElements(sim::NameGuid("none"), label, 0), HostErrMissing);
}

// A new element goes on the current storey: the tool's defaults give it, whatever storey the tool
// was set on, once the user (or an add-on's View) went to another storey.
TEST_F(HostElementsTest, DefaultsGiveANewElementTheCurrentStorey)
{
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile("storey 0 level=0 name=\"Ground\" current\nstorey 1 level=3 name=\"First\"\n"
									 "defaults text layer=2 storey=0\nplan current window\n",
									 host_.Store(), error))
		<< error;
	const sim::HostDatabase plan = host_.Store().Services().currentDatabase;
	for (const Int16 storey : {Int16(1), Int16(0)}) {
		StoreyChangeRecord change{};
		change.index = storey;
		ASSERT_EQ(HostApi::Environment(FourCharCode("CSTO"), &change, nullptr), NoError);
		ElementRecord record{};
		ElementMemoRecord memo{};
		record.head.typeID = 15;
		ASSERT_EQ(HostApi::GetElementDefaults(&record, &memo), NoError);
		HostApi::DisposeElementMemo(&memo);
		EXPECT_EQ(record.head.storey, storey);
		EXPECT_EQ(record.head.layer, 2);
		ASSERT_EQ(HostApi::CreateElement(&record, nullptr), NoError);
		EXPECT_EQ(host_.Store().Elements().Find(plan, 15, record.head.index)->record.head.storey, storey);
	}
}

}  // namespace

}  // namespace host_elements_test
}  // namespace
