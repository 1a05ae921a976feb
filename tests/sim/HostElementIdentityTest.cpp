// A head kept by a caller (a wrapper's, a link's) after its element went: once a save and an open
// have given the index to a new element, or another project holds an element at it, every call by
// head refuses it with HostErrMissing and changes nothing. The element's own head reaches it; a head
// with the index and no GUID keeps naming whatever element holds the index.
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/Model3DRecords.h"
#include "platform/api/PrimitiveRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostGuids.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/elements/HostSnapshot.h"

namespace {
namespace host_element_identity_test {

constexpr Int32 TextType = 15;
const sim::HostDatabase plan{1, 0, 0};

const char* const ThreeTexts = "plan current window\n"
							   "  text @t1 x=1 y=1 content=\"one\"\n"
							   "  text @t2 x=2 y=2 content=\"two\"\n"
							   "  text @t3 x=3 y=3 content=\"three\"\n";
const char* const OtherProject = "plan current window\n"
								 "  text @o1 x=7 y=7 content=\"other one\"\n"
								 "  text @o2 x=8 y=8 content=\"other two\"\n"
								 "  text @o3 x=9 y=9 content=\"other three\"\n";

GSHandle HandleOf(const void* bytes, std::size_t size)
{
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(size), 0, 0);
	std::memcpy(*handle, bytes, size);
	return handle;
}

GS::Guid GuidOf(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

GSErrCode NoPrimitive(const PrimitiveHeadRecord*, const PrimitiveExtraRecord*)
{
	return NoError;
}

// One call by head, as a caller makes it, freeing whatever it is handed.
struct HeadCall {
	const char* name;
	std::function<GSErrCode(ElementHeadRecord)> call;
	bool edits = false;  // changes the element: refused on a locked layer
};

GSErrCode ToolOn(ElementHeadRecord head, UInt32 code)
{
	GSHandle heads = HandleOf(&head, sizeof head);
	const GSErrCode error = HostApi::Tool(heads, 1, code, nullptr);
	BMKillHandle(&heads);
	return error;
}

const std::vector<HeadCall>& HeadCalls()
{
	static const std::vector<HeadCall> calls = {
		{"GetElement",
		 [](ElementHeadRecord head) {
			 ElementRecord record{};
			 record.head = head;
			 return HostApi::GetElement(&record);
		 }},
		{"GetElementWithMemo",
		 [](ElementHeadRecord head) {
			 ElementRecord record{};
			 record.head = head;
			 ElementMemoRecord memo{};
			 const GSErrCode error = HostApi::GetElementWithMemo(&record, &memo);
			 HostApi::DisposeElementMemo(&memo);
			 return error;
		 }},
		{"ChangeElement",
		 [](ElementHeadRecord head) {
			 ElementRecord record{};
			 record.head = head;
			 record.head.layer = 7;
			 ElementRecord mask{};
			 std::memset(&mask.head.layer, 0xFF, sizeof mask.head.layer);
			 return HostApi::ChangeElement(&record, &mask, nullptr, 0, false);
		 },
		 true},
		{"ChangeElementMore",
		 [](ElementHeadRecord head) {
			 ElementRecord record{};
			 record.head.layer = 7;
			 ElementRecord mask{};
			 std::memset(&mask.head.layer, 0xFF, sizeof mask.head.layer);
			 GSHandle heads = HandleOf(&head, sizeof head);
			 const GSErrCode error = HostApi::ChangeElementMore(heads, 1, &record, nullptr, &mask);
			 BMKillHandle(&heads);
			 return error;
		 },
		 true},
		{"DeleteElements",
		 [](ElementHeadRecord head) {
			 GSHandle heads = HandleOf(&head, sizeof head);
			 const GSErrCode error = HostApi::DeleteElements(heads, 1);
			 BMKillHandle(&heads);
			 return error;
		 },
		 true},
		{"Tool GRUP", [](ElementHeadRecord head) { return ToolOn(head, FourCharCode("GRUP")); }, true},
		{"Tool UGRP", [](ElementHeadRecord head) { return ToolOn(head, FourCharCode("UGRP")); }, true},
		{"Tool LOCK", [](ElementHeadRecord head) { return ToolOn(head, FourCharCode("LOCK")); }, true},
		{"Tool ULCK", [](ElementHeadRecord head) { return ToolOn(head, FourCharCode("ULCK")); }, true},
		{"Tool OFR1", [](ElementHeadRecord head) { return ToolOn(head, FourCharCode("OFR1")); }, true},
		{"Tool OFR0", [](ElementHeadRecord head) { return ToolOn(head, FourCharCode("OFR0")); }, true},
		{"Tool OBA1", [](ElementHeadRecord head) { return ToolOn(head, FourCharCode("OBA1")); }, true},
		{"Tool OBA0", [](ElementHeadRecord head) { return ToolOn(head, FourCharCode("OBA0")); }, true},
		{"GetElementUserData",
		 [](ElementHeadRecord head) {
			 ElementUserDataRecord data{};
			 const GSErrCode error = HostApi::GetElementUserData(&head, &data, 0);
			 if (data.dataHandle != nullptr)
				 BMKillHandle(&data.dataHandle);
			 return error;
		 }},
		{"SetElementUserData",
		 [](ElementHeadRecord head) {
			 ElementUserDataRecord data{};
			 data.dataVersion = 1;
			 data.dataHandle = HandleOf("kept", 4);
			 const GSErrCode error = HostApi::SetElementUserData(&head, &data);
			 BMKillHandle(&data.dataHandle);
			 return error;
		 },
		 true},
		{"SetElementUserData removing",
		 [](ElementHeadRecord head) {
			 const ElementUserDataRecord none{};
			 return HostApi::SetElementUserData(&head, &none);
		 },
		 true},
		{"ObserveElement", [](ElementHeadRecord head) { return HostApi::ObserveElement(&head, 0); }},
		{"StopObservingElement", [](ElementHeadRecord head) { return HostApi::StopObservingElement(&head); }},
		{"DecomposeElement", [](ElementHeadRecord head) { return HostApi::DecomposeElement(&head, &NoPrimitive); }},
		{"Get3DInfo",
		 [](ElementHeadRecord head) {
			 Element3DInfoRecord info{};
			 return HostApi::Get3DInfo(&head, &info);
		 }},
		{"Database CABO",
		 [](ElementHeadRecord head) {
			 HostBox3D box{};
			 return HostApi::Database(FourCharCode("CABO"), &head, &box);
		 }},
		{"Database RFSH", [](ElementHeadRecord head) { return HostApi::Database(FourCharCode("RFSH"), &head, nullptr); }},
		{"Database HDEE", [](ElementHeadRecord head) { return HostApi::Database(FourCharCode("HDEE"), &head, nullptr); }},
		{"Database DRWE", [](ElementHeadRecord head) { return HostApi::Database(FourCharCode("DRWE"), &head, nullptr); }},
	};
	return calls;
}

class HostElementIdentityTest : public sim::SimHostTest {
protected:
	void Open(const std::string& text)
	{
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(text, host_.Store(), error)) << error;
	}
	void SaveAndOpen() { Open(sim::WriteProjectFile(host_.Store())); }
	sim::HostElement* Find(const GS::Guid& guid) { return host_.Store().Elements().Find(plan, guid); }
	ElementHeadRecord HeadOf(const GS::Guid& guid) { return Find(guid)->record.head; }
	std::map<std::string, std::string> Held() { return elementtest::HostSnapshot(host_.Store().Elements()); }

	// A text placed through the host, given add-on data, a body and a group so that every call has
	// something of it to read or change; its head.
	ElementHeadRecord Place(Int16 layer = 0)
	{
		ElementRecord record{};
		record.head.typeID = TextType;
		record.head.layer = layer;
		record.head.drawOrder = 3;
		EXPECT_EQ(HostApi::CreateElement(&record, nullptr), NoError);
		sim::HostElement& element = *Find(GuidOf(record.head.guid));
		element.userData = sim::HostUserData{1, 0, 0, "placed"};
		element.bodies.push_back(sim::HostBody3D::Box({0, 0, 0}, {1, 1, 1}));
		host_.Store().Elements().Changed3D();
		const GS::Guid group("6B6B0001-0000-4000-8000-000000000001");
		std::memcpy(element.record.head.groupGuid, &group, sizeof group);
		return element.record.head;
	}

public:
	// The head of @t3, deleted last of its type; the project saved and opened; a new text placed,
	// which takes index 3. Answers the kept head and the new text's.
	void KeptOverSaveAndOpen(ElementHeadRecord& kept, ElementHeadRecord& placed)
	{
		Open(ThreeTexts);
		kept = HeadOf(sim::NameGuid("t3"));
		GSHandle heads = HandleOf(&kept, sizeof kept);
		EXPECT_EQ(HostApi::DeleteElements(heads, 1), NoError);
		BMKillHandle(&heads);
		SaveAndOpen();
		placed = Place();
	}

	// The head of @t2 kept while another project is opened, whose text of index 2 is @o2, given
	// what a placed text is given. Answers the kept head and @o2's.
	void KeptOverAnotherProject(ElementHeadRecord& kept, ElementHeadRecord& placed)
	{
		Open(ThreeTexts);
		kept = HeadOf(sim::NameGuid("t2"));
		Open(OtherProject);
		sim::HostElement& other = *Find(sim::NameGuid("o2"));
		other.userData = sim::HostUserData{1, 0, 0, "other"};
		other.bodies.push_back(sim::HostBody3D::Box({0, 0, 0}, {1, 1, 1}));
		host_.Store().Elements().Changed3D();
		placed = other.record.head;
	}
};

TEST_F(HostElementIdentityTest, AHeadWhoseIndexNowNamesAnotherElementIsRefusedByEveryCall)
{
	const struct {
		const char* what;
		void (HostElementIdentityTest::*setUp)(ElementHeadRecord&, ElementHeadRecord&);
	} scenes[] = {
		{"save and open", &HostElementIdentityTest::KeptOverSaveAndOpen},
		{"another project", &HostElementIdentityTest::KeptOverAnotherProject},
	};
	for (const auto& scene : scenes) {
		for (const HeadCall& call : HeadCalls()) {
			SCOPED_TRACE(std::string(scene.what) + ": " + call.name);
			ElementHeadRecord kept{}, placed{};
			(this->*scene.setUp)(kept, placed);
			// What makes the fault: the kept index names the other element now.
			ASSERT_EQ(placed.index, kept.index);
			ASSERT_NE(GuidOf(placed.guid), GuidOf(kept.guid));
			const std::map<std::string, std::string> before = Held();
			EXPECT_EQ(call.call(kept), HostErrMissing);
			EXPECT_EQ(elementtest::SnapshotDifference(before, Held()), "");
			// The element's own head reaches it.
			EXPECT_EQ(call.call(placed), NoError);
		}
	}
}

TEST_F(HostElementIdentityTest, AHeadWithoutAGuidNamesWhateverElementHoldsItsIndex)
{
	for (const HeadCall& call : HeadCalls()) {
		SCOPED_TRACE(call.name);
		// What the element's own head changes...
		ElementHeadRecord kept{}, placed{};
		KeptOverSaveAndOpen(kept, placed);
		std::map<std::string, std::string> before = Held();
		ASSERT_EQ(call.call(placed), NoError);
		const std::string byOwnHead = elementtest::SnapshotDifference(before, Held());
		// ...the index alone changes too, in the same place.
		KeptOverSaveAndOpen(kept, placed);
		std::memset(kept.guid, 0, sizeof kept.guid);
		before = Held();
		EXPECT_EQ(call.call(kept), NoError);
		EXPECT_EQ(elementtest::SnapshotDifference(before, Held()), byOwnHead);
	}
}

// A record read by index 0 and a GUID names no element (the tool's defaults come only for a head
// naming nothing); any other head call finds the GUID's element, in the current database.
TEST_F(HostElementIdentityTest, AHeadOfIndexZeroNamesTheElementOfItsGuid)
{
	Open(ThreeTexts);
	ElementHeadRecord head = HeadOf(sim::NameGuid("t2"));
	head.index = 0;
	EXPECT_EQ(ToolOn(head, FourCharCode("LOCK")), NoError);
	EXPECT_EQ(Find(sim::NameGuid("t2"))->record.head.lockOwner, 1);
	EXPECT_EQ(Find(sim::NameGuid("t1"))->record.head.lockOwner, 0);
	std::memset(head.guid, 0, sizeof head.guid);
	const std::map<std::string, std::string> before = Held();
	EXPECT_EQ(ToolOn(head, FourCharCode("LOCK")), HostErrMissing);
	EXPECT_EQ(elementtest::SnapshotDifference(before, Held()), "");
}

// A host edits no element on a locked layer: every call that would change, delete, tool or set the
// add-on data of one answers HostErrLockedLayer and changes nothing, as do a move, a new element
// made there and a change that would put an element there; the calls that read answer as before.
TEST_F(HostElementIdentityTest, EveryEditOfAnElementOnALockedLayerIsRefusedAndChangesNothing)
{
	const auto lock = [this](bool locked) {
		UInt16& flags = host_.Store().Attributes().byType[2][4].record.header.flags;
		flags = static_cast<UInt16>(locked ? flags | 0x0002 : flags & ~0x0002);
	};
	for (const HeadCall& call : HeadCalls()) {
		SCOPED_TRACE(call.name);
		Open("layer 2 name=\"Open\"\nlayer 4 name=\"Locked\"\nplan current window\n  text @t1 layer=2 content=\"one\"\n");
		const ElementHeadRecord head = Place(4);
		lock(true);
		const std::map<std::string, std::string> before = Held();
		EXPECT_EQ(call.call(head), call.edits ? HostErrLockedLayer : NoError);
		if (call.edits) {
			EXPECT_EQ(elementtest::SnapshotDifference(before, Held()), "");
		}
		// Unlocked, the edit goes through.
		lock(false);
		EXPECT_EQ(call.call(Find(GuidOf(head.guid))->record.head), NoError);
	}
	Open("layer 2 name=\"Open\"\nlayer 4 name=\"Locked\" locked\nplan current window\n"
		 "  text @t1 layer=2 content=\"one\"\n  text @t4 layer=4 content=\"four\"\n");
	const std::map<std::string, std::string> before = Held();
	ElementRecord made{};
	made.head.typeID = TextType;
	made.head.layer = 4;
	EXPECT_EQ(HostApi::CreateElement(&made, nullptr), HostErrLockedLayer);
	ElementRecord moved = Find(sim::NameGuid("t1"))->record;
	moved.head.layer = 4;
	EXPECT_EQ(HostApi::ChangeElement(&moved, nullptr, nullptr, 0, false), HostErrLockedLayer);
	ElementNeigRecord neighbours[2]{};
	for (int i = 0; i < 2; ++i) {
		neighbours[i].neigID = sim::NeighbourKindOfType(TextType);
		const GS::Guid guid = sim::NameGuid(i == 0 ? "t1" : "t4");
		std::memcpy(neighbours[i].guid, &guid, sizeof guid);
	}
	GSHandle listed = HandleOf(neighbours, sizeof neighbours);
	HostEditRecord edit{};
	edit.kind = FourCharCode("DRAG");
	edit.end.x = 1;
	EXPECT_EQ(HostApi::EditElements(listed, 2, &edit), HostErrLockedLayer);
	BMKillHandle(&listed);
	EXPECT_EQ(elementtest::SnapshotDifference(before, Held()), "");
	// A delete goes on past the locked one.
	ElementHeadRecord heads[2] = {HeadOf(sim::NameGuid("t4")), HeadOf(sim::NameGuid("t1"))};
	GSHandle deleted = HandleOf(heads, sizeof heads);
	EXPECT_EQ(HostApi::DeleteElements(deleted, 2), HostErrLockedLayer);
	BMKillHandle(&deleted);
	EXPECT_NE(Find(sim::NameGuid("t4")), nullptr);
	EXPECT_EQ(Find(sim::NameGuid("t1")), nullptr);
}

// A number of the host's GUID numbering is given once in a project's life: a delete in the run that
// opened the project gives none back, nor does one saved and opened by a new process (whose count
// starts again), the file keeping the highest number given where its elements no longer hold it.
TEST_F(HostElementIdentityTest, ADeletedElementsGuidIsNeverGivenAgainInTheProjectsLife)
{
	UInt32& processCount = host_.Store().Services().createdElements;
	const auto removeAll = [this](const ElementHeadRecord& head) {
		GSHandle heads = HandleOf(&head, sizeof head);
		EXPECT_EQ(HostApi::DeleteElements(heads, 1), NoError);
		BMKillHandle(&heads);
	};
	Open(ThreeTexts);
	const UInt32 first = sim::CreatedNumber(GuidOf(Place().guid));
	ASSERT_NE(first, 0u);
	std::string text = sim::WriteProjectFile(host_.Store());
	EXPECT_EQ(text.find("guids"), std::string::npos) << "what the elements hold tells it";
	// A new process opens it and deletes the placed text before it makes anything.
	processCount = 0;
	Open(text);
	removeAll(HeadOf(sim::CreatedGuid(first)));
	const ElementHeadRecord second = Place();
	EXPECT_EQ(sim::CreatedNumber(GuidOf(second.guid)), first + 1);
	removeAll(second);
	text = sim::WriteProjectFile(host_.Store());
	EXPECT_NE(text.find("\nguids " + std::to_string(first + 1) + "\n"), std::string::npos) << text;
	processCount = 0;
	Open(text);
	EXPECT_EQ(sim::WriteProjectFile(host_.Store()), text) << "saved again to the same bytes";
	EXPECT_EQ(sim::CreatedNumber(GuidOf(Place().guid)), first + 2);
	// A count above what the file's elements hold, and lines that cannot be one.
	processCount = 0;
	Open("guids 7\nplan current window\n");
	EXPECT_EQ(sim::CreatedNumber(GuidOf(Place().guid)), 8u);
	for (const char* bad : {"guids x\n", "guids\n", "guids 1 2\n", "guids -1\n", "guids 4294967296\n"}) {
		std::string error;
		EXPECT_FALSE(sim::ReadProjectFile(bad, host_.Store(), error)) << bad;
		EXPECT_EQ(error.compare(0, 7, "line 1:"), 0) << error;
	}
}

}  // namespace host_element_identity_test
}  // namespace
