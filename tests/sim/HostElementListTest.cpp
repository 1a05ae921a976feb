// The host's calls on a list of elements: a group, lock, draw-order, change, edit or select call
// whose list holds an element that is gone (deleted, or a head whose index names another element)
// answers HostErrMissing and changes none of the others, wherever the gone one stands. An element
// listed twice changes once; a draw-order step stops at the back and at the front. A delete goes
// on past a gone head, as callers expect, and deletes a twice-listed element once.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/elements/HostSnapshot.h"

namespace {
namespace host_element_list_test {

const sim::HostDatabase plan{1, 0, 0};

// Plain texts (@p1-@p3: unlocked, in no group) and marked ones (@m1-@m3: locked, grouped), all at
// draw order 5; @gone is deleted once the project is open.
const char* const Texts = "plan current window\n"
						  "  text @p1 x=1 y=1 drawOrder=5\n"
						  "  text @p2 x=2 y=2 drawOrder=5\n"
						  "  text @p3 x=3 y=3 drawOrder=5\n"
						  "  text @m1 x=4 y=4 drawOrder=5 lockOwner=1 groupGuid=@g\n"
						  "  text @m2 x=5 y=5 drawOrder=5 lockOwner=1 groupGuid=@g\n"
						  "  text @m3 x=6 y=6 drawOrder=5 lockOwner=1 groupGuid=@g\n"
						  "  text @gone x=7 y=7 drawOrder=5\n"
						  "  select @m1\n";

// A list call given heads (with their neighbour records beside them); the handle it changes back.
struct ListCall {
	const char* name;
	// Lists the plain texts (false: the marked ones), which the call changes.
	bool plain;
	std::function<GSErrCode(GSHandle heads, GSHandle neighbours, Int32 count)> call;
};

GSErrCode Tool(GSHandle heads, const char* text)
{
	char code[5] = {};
	std::memcpy(code, text, 4);
	return HostApi::Tool(heads, static_cast<Int32>(BMGetHandleSize(heads) / sizeof(ElementHeadRecord)),
						 FourCharCode(code), nullptr);
}

HostEditRecord Drag()
{
	HostEditRecord edit{};
	edit.kind = FourCharCode("DRAG");
	edit.end = HostCoord3D{1.0, 0.5, 0.0};
	return edit;
}

const std::vector<ListCall>& ListCalls()
{
	static const std::vector<ListCall> calls = {
		{"Tool GRUP", true, [](GSHandle heads, GSHandle, Int32) { return Tool(heads, "GRUP"); }},
		{"Tool UGRP", false, [](GSHandle heads, GSHandle, Int32) { return Tool(heads, "UGRP"); }},
		{"Tool LOCK", true, [](GSHandle heads, GSHandle, Int32) { return Tool(heads, "LOCK"); }},
		{"Tool ULCK", false, [](GSHandle heads, GSHandle, Int32) { return Tool(heads, "ULCK"); }},
		{"Tool OFR1", true, [](GSHandle heads, GSHandle, Int32) { return Tool(heads, "OFR1"); }},
		{"Tool OFR0", true, [](GSHandle heads, GSHandle, Int32) { return Tool(heads, "OFR0"); }},
		{"Tool OBA1", true, [](GSHandle heads, GSHandle, Int32) { return Tool(heads, "OBA1"); }},
		{"Tool OBA0", true, [](GSHandle heads, GSHandle, Int32) { return Tool(heads, "OBA0"); }},
		{"ChangeElementMore", true,
		 [](GSHandle heads, GSHandle, Int32 count) {
			 ElementRecord record{};
			 record.head.layer = 9;
			 ElementRecord mask{};
			 std::memset(&mask.head.layer, 0xFF, sizeof mask.head.layer);
			 return HostApi::ChangeElementMore(heads, count, &record, nullptr, &mask);
		 }},
		{"EditElements", true,
		 [](GSHandle, GSHandle neighbours, Int32 count) {
			 const HostEditRecord edit = Drag();
			 return HostApi::EditElements(neighbours, count, &edit);
		 }},
	};
	return calls;
}

GS::Guid GuidOf(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

class HostElementListTest : public sim::SimHostTest {
protected:
	// The project opened afresh, @gone deleted.
	void SetUp() override { Reopen(); }
	void Reopen()
	{
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(Texts, host_.Store(), error)) << error;
		gone_ = HeadOf("gone");
		ASSERT_EQ(Delete({gone_}), NoError);
	}

	sim::HostElement* Find(const char* name) { return host_.Store().Elements().Find(plan, sim::NameGuid(name)); }
	ElementHeadRecord HeadOf(const char* name) { return Find(name)->record.head; }
	std::map<std::string, std::string> Held() { return elementtest::HostSnapshot(host_.Store().Elements()); }
	std::vector<GS::Guid>& Selection() { return host_.Store().Elements().byDatabase[plan].selection; }

	static GSHandle HeadHandle(const std::vector<ElementHeadRecord>& heads)
	{
		GSHandle handle = BMAllocateHandle(static_cast<GSSize>(heads.size() * sizeof(ElementHeadRecord)), 0, 0);
		if (!heads.empty())
			std::memcpy(*handle, heads.data(), heads.size() * sizeof(ElementHeadRecord));
		return handle;
	}
	static GSHandle NeighbourHandle(const std::vector<ElementHeadRecord>& heads)
	{
		std::vector<ElementNeigRecord> neighbours(heads.size());
		for (std::size_t i = 0; i < heads.size(); ++i) {
			neighbours[i].neigID = sim::NeighbourKindOfType(heads[i].typeID);
			std::memcpy(neighbours[i].guid, heads[i].guid, sizeof neighbours[i].guid);
			neighbours[i].subIndex = 1;
		}
		GSHandle handle = BMAllocateHandle(static_cast<GSSize>(neighbours.size() * sizeof(ElementNeigRecord)), 0, 0);
		if (!neighbours.empty())
			std::memcpy(*handle, neighbours.data(), neighbours.size() * sizeof(ElementNeigRecord));
		return handle;
	}
	static std::vector<ElementHeadRecord> HeadsIn(GSHandle handle)
	{
		std::vector<ElementHeadRecord> heads(static_cast<std::size_t>(BMGetHandleSize(handle)) / sizeof(ElementHeadRecord));
		if (!heads.empty())
			std::memcpy(heads.data(), *handle, heads.size() * sizeof(ElementHeadRecord));
		return heads;
	}
	static GSErrCode Delete(const std::vector<ElementHeadRecord>& heads)
	{
		GSHandle handle = HeadHandle(heads);
		const GSErrCode error = HostApi::DeleteElements(handle, static_cast<Int32>(heads.size()));
		BMKillHandle(&handle);
		return error;
	}
	// The call on the heads; the heads the host hands back.
	static GSErrCode Run(const ListCall& call, const std::vector<ElementHeadRecord>& heads,
						 std::vector<ElementHeadRecord>* back = nullptr)
	{
		GSHandle headHandle = HeadHandle(heads);
		GSHandle neighbourHandle = NeighbourHandle(heads);
		const GSErrCode error = call.call(headHandle, neighbourHandle, static_cast<Int32>(heads.size()));
		if (back != nullptr)
			*back = HeadsIn(headHandle);
		BMKillHandle(&headHandle);
		BMKillHandle(&neighbourHandle);
		return error;
	}
	std::vector<ElementHeadRecord> Listed(bool plain)
	{
		return plain ? std::vector<ElementHeadRecord>{HeadOf("p1"), HeadOf("p2"), HeadOf("p3")}
					 : std::vector<ElementHeadRecord>{HeadOf("m1"), HeadOf("m2"), HeadOf("m3")};
	}

	ElementHeadRecord gone_{};
};

TEST_F(HostElementListTest, AListWithAGoneElementChangesNoneOfTheOthers)
{
	// A deleted element's head, and a head whose index names another element (@gone's GUID at @m3's
	// index: what a head kept over a save and open becomes).
	ElementHeadRecord stale = HeadOf("m3");
	std::memcpy(stale.guid, gone_.guid, sizeof stale.guid);
	const struct {
		const char* what;
		ElementHeadRecord head;
	} gones[] = {{"deleted", gone_}, {"index of another", stale}};
	for (const ListCall& call : ListCalls()) {
		for (const auto& gone : gones) {
			for (std::size_t at = 0; at <= 3; ++at) {
				SCOPED_TRACE(std::string(call.name) + ", " + gone.what + " at " + std::to_string(at));
				std::vector<ElementHeadRecord> heads = Listed(call.plain);
				// The list without the gone one changes every element it lists.
				std::map<std::string, std::string> before = Held();
				ASSERT_EQ(Run(call, heads), NoError);
				ASSERT_NE(elementtest::SnapshotDifference(before, Held()), "");
				Reopen();
				heads.insert(heads.begin() + static_cast<std::ptrdiff_t>(at), gone.head);
				before = Held();
				const std::vector<GS::Guid> selected = Selection();
				std::vector<ElementHeadRecord> back;
				EXPECT_EQ(Run(call, heads, &back), HostErrMissing);
				EXPECT_EQ(elementtest::SnapshotDifference(before, Held()), "");
				EXPECT_EQ(Selection(), selected);
				ASSERT_EQ(back.size(), heads.size());
				EXPECT_EQ(std::memcmp(back.data(), heads.data(), heads.size() * sizeof heads[0]), 0);
				Reopen();
			}
		}
	}
}

TEST_F(HostElementListTest, ASelectionListWithAGoneElementSelectsAndDeselectsNothing)
{
	for (const bool add : {true, false}) {
		for (std::size_t at = 0; at <= 2; ++at) {
			SCOPED_TRACE(std::string(add ? "add" : "remove") + " at " + std::to_string(at));
			std::vector<ElementHeadRecord> heads = {HeadOf("p1"), HeadOf("m1")};
			heads.insert(heads.begin() + static_cast<std::ptrdiff_t>(at), gone_);
			const std::vector<GS::Guid> selected = Selection();
			GSHandle neighbours = NeighbourHandle(heads);
			EXPECT_EQ(HostApi::SelectElements(neighbours, static_cast<Int32>(heads.size()), add), HostErrMissing);
			BMKillHandle(&neighbours);
			EXPECT_EQ(Selection(), selected);
		}
	}
	// Without the gone one both calls act.
	GSHandle neighbours = NeighbourHandle({HeadOf("p1"), HeadOf("m1")});
	EXPECT_EQ(HostApi::SelectElements(neighbours, 2, true), NoError);
	EXPECT_EQ(Selection(), (std::vector<GS::Guid>{sim::NameGuid("m1"), sim::NameGuid("p1")}));
	EXPECT_EQ(HostApi::SelectElements(neighbours, 2, false), NoError);
	EXPECT_TRUE(Selection().empty());
	BMKillHandle(&neighbours);
}

// The same list with an element listed twice changes exactly what it changes with the element
// listed once, and the host hands the element's head back at both places.
TEST_F(HostElementListTest, AnElementListedTwiceChangesOnce)
{
	for (const ListCall& call : ListCalls()) {
		// A new group is new at each call: its GUID cannot compare across two runs.
		if (std::string(call.name) == "Tool GRUP")
			continue;
		SCOPED_TRACE(call.name);
		std::vector<ElementHeadRecord> heads = Listed(call.plain);
		ASSERT_EQ(Run(call, heads), NoError);
		const std::map<std::string, std::string> once = Held();
		Reopen();
		heads.insert(heads.begin() + 2, heads[0]);
		heads.push_back(heads[0]);
		std::vector<ElementHeadRecord> back;
		ASSERT_EQ(Run(call, heads, &back), NoError);
		EXPECT_EQ(elementtest::SnapshotDifference(once, Held()), "");
		if (call.name == std::string("EditElements"))
			continue;  // the edit hands back neighbour records, not heads
		const ElementHeadRecord& first = Find(call.plain ? "p1" : "m1")->record.head;
		for (std::size_t i : {std::size_t(0), std::size_t(2), std::size_t(4)})
			EXPECT_EQ(std::memcmp(&back[i], &first, sizeof first), 0) << i;
		Reopen();
	}
	// A group made of a list with a duplicate holds each listed element once.
	std::vector<ElementHeadRecord> heads = {HeadOf("p1"), HeadOf("p2"), HeadOf("p1")};
	GSHandle handle = HeadHandle(heads);
	ASSERT_EQ(Tool(handle, "GRUP"), NoError);
	BMKillHandle(&handle);
	const GS::Guid group = GuidOf(Find("p1")->record.head.groupGuid);
	EXPECT_NE(group, GS::Guid());
	EXPECT_EQ(GuidOf(Find("p2")->record.head.groupGuid), group);
	EXPECT_EQ(GuidOf(Find("p3")->record.head.groupGuid), GS::Guid());
}

TEST_F(HostElementListTest, DrawOrderStepsStopAtTheBackAndTheFront)
{
	const struct {
		UInt8 start;
		const char* code;
		UInt8 expected;
	} cases[] = {
		{0, "OBA0", 0},	  {1, "OBA0", 0},	{255, "OBA0", 254}, {255, "OFR0", 255}, {254, "OFR0", 255},
		{0, "OFR0", 1},	  {7, "OFR1", 255}, {7, "OBA1", 0},		{0, "OBA1", 0},		{255, "OFR1", 255},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::string(c.code) + " from " + std::to_string(c.start));
		Find("p1")->record.head.drawOrder = c.start;
		Find("p2")->record.head.drawOrder = 100;
		GSHandle heads = HeadHandle({HeadOf("p1")});
		ASSERT_EQ(Tool(heads, c.code), NoError);
		EXPECT_EQ(HeadsIn(heads)[0].drawOrder, c.expected);
		BMKillHandle(&heads);
		EXPECT_EQ(Find("p1")->record.head.drawOrder, c.expected);
		EXPECT_EQ(Find("p2")->record.head.drawOrder, 100);
	}
}

// A delete is the one list call that goes on past a gone head: the others are deleted and the
// answer says one was missing. An element listed twice (by its head or by its index alone) is
// deleted once and is not missing the second time.
TEST_F(HostElementListTest, ADeleteGoesOnPastAGoneHeadAndDeletesATwiceListedElementOnce)
{
	ElementHeadRecord p1ByIndex = HeadOf("p1");
	std::memset(p1ByIndex.guid, 0, sizeof p1ByIndex.guid);
	const struct {
		const char* what;
		std::vector<const char*> names;  // "-" is the gone head, "#p1" p1 by index alone
		GSErrCode answer;
		std::vector<const char*> deleted;
	} cases[] = {
		{"gone between", {"p1", "-", "p2"}, HostErrMissing, {"p1", "p2"}},
		{"gone first", {"-", "p3"}, HostErrMissing, {"p3"}},
		{"gone alone", {"-"}, HostErrMissing, {}},
		{"twice", {"p1", "p2", "p1"}, NoError, {"p1", "p2"}},
		{"twice, once by index", {"#p1", "p1"}, NoError, {"p1"}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		Reopen();
		std::vector<ElementHeadRecord> heads;
		for (const char* name : c.names)
			heads.push_back(name == std::string("-") ? gone_ : name == std::string("#p1") ? p1ByIndex : HeadOf(name));
		const std::map<std::string, std::string> before = Held();
		EXPECT_EQ(Delete(heads), c.answer);
		for (const char* name : {"p1", "p2", "p3", "m1"}) {
			const bool deleted = std::find_if(c.deleted.begin(), c.deleted.end(), [name](const char* d) {
									 return std::string(d) == name;
								 }) != c.deleted.end();
			EXPECT_EQ(Find(name) == nullptr, deleted) << name;
		}
		const std::string difference = elementtest::SnapshotDifference(before, Held());
		EXPECT_EQ(static_cast<std::size_t>(std::count(difference.begin(), difference.end(), '\n')), c.deleted.size())
			<< difference;
	}
}

}  // namespace host_element_list_test
}  // namespace
