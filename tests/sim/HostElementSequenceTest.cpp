// Seeded random sequences of the host's calls by head and by list, checked against a model after
// every step: texts and labels placed, grouped, locked, ordered, moved to layers, selected and
// deleted through lists that mix live heads, heads of deleted elements, heads kept over a save and
// open (whose index a new element may hold) or over a switch to another project, heads by index
// alone or by GUID alone, and twice-listed elements. A call whose list names a missing element
// changes nothing; a delete goes on past one.
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/sim/RandomHeads.h"

namespace {
namespace host_element_sequence_test {

const sim::HostDatabase plan{1, 0, 0};
const Int32 Types[] = {15, 16};

const char* const FirstProject = "plan current window\n"
								 "  text @a1 x=1 y=1 drawOrder=4\n"
								 "  text @a2 x=2 y=2 lockOwner=1\n"
								 "  label @a3 begin=0,0 middle=1,1 end=2,2\n"
								 "  text @a4 x=4 y=4 drawOrder=255\n"
								 "  select @a2\n";
const char* const SecondProject = "plan current window\n"
								  "  text @b1 x=1 y=1\n"
								  "  label @b2 begin=0,0 middle=1,1 end=2,2 drawOrder=1\n"
								  "  label @b3 begin=0,0 middle=1,1 end=2,2\n";

using hosttest::GuidOf;

// What the model holds of an element: its identity and the head fields the calls change.
struct Held {
	Int32 type = 0;
	Int32 index = 0;
	UInt8 drawOrder = 0;
	UInt16 lockOwner = 0;
	Int16 layer = 0;
	GS::Guid group;
};

// One project as the model has it: its elements by GUID, the length of each type's list in the
// host (a new element's index is the next), its selection and, while another is open, its text.
struct ProjectModel {
	std::map<GS::Guid, Held> elements;
	std::map<Int32, Int32> listLength;
	std::vector<GS::Guid> selection;
	std::string saved;

	// The element a head names: by type and index and, with a GUID, only the GUID's; by GUID at
	// index 0. Null for none.
	const GS::Guid* Named(const ElementHeadRecord& head) const { return hosttest::NamedBy(elements, head); }
	// A save and open leaves each type's list as long as its last element's index.
	void Reopened() { listLength = hosttest::ListLengthsAfterReopen(elements); }
};

class HostElementSequenceTest : public sim::SimHostTest {
protected:
	void Open(const std::string& text)
	{
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(text, host_.Store(), error)) << error;
	}
	sim::HostElement* Find(const GS::Guid& guid) { return host_.Store().Elements().Find(plan, guid); }

	// The model of the open project taken from the host once, right after its first open.
	ProjectModel Taken()
	{
		ProjectModel model;
		for (std::size_t type = 0; type < sim::HostDatabaseElements::TypeCount; ++type) {
			const auto& row = host_.Store().Elements().byDatabase[plan].byType[type];
			if (!row.empty())
				model.listLength[static_cast<Int32>(type)] = static_cast<Int32>(row.size());
			for (const auto& element : row) {
				if (element == nullptr)
					continue;
				const ElementHeadRecord& head = element->record.head;
				model.elements[GuidOf(head.guid)] =
					Held{head.typeID, head.index, head.drawOrder, head.lockOwner, head.layer, GuidOf(head.groupGuid)};
				kept_.push_back(head);
			}
		}
		model.selection = host_.Store().Elements().byDatabase[plan].selection;
		return model;
	}

	// The host holds exactly the model's elements with the model's fields, and its selection.
	void Check(const ProjectModel& model, const std::string& step)
	{
		SCOPED_TRACE(step);
		std::size_t count = 0;
		for (const auto& row : host_.Store().Elements().byDatabase[plan].byType) {
			for (const auto& element : row)
				count += element != nullptr ? 1 : 0;
		}
		ASSERT_EQ(count, model.elements.size());
		for (const auto& entry : model.elements) {
			const sim::HostElement* element = Find(entry.first);
			ASSERT_NE(element, nullptr);
			const ElementHeadRecord& head = element->record.head;
			ASSERT_EQ(head.typeID, entry.second.type);
			ASSERT_EQ(head.index, entry.second.index);
			ASSERT_EQ(head.drawOrder, entry.second.drawOrder);
			ASSERT_EQ(head.lockOwner, entry.second.lockOwner);
			ASSERT_EQ(head.layer, entry.second.layer);
			ASSERT_EQ(GuidOf(head.groupGuid), entry.second.group);
		}
		ASSERT_EQ(host_.Store().Elements().byDatabase[plan].selection, model.selection);
	}

	// A list of one to four heads: live elements' own heads, kept ones (of deleted elements, of
	// either project), heads by index alone or GUID alone, and the entry before again.
	std::vector<ElementHeadRecord> List(std::mt19937& random, const ProjectModel& model)
	{
		return hosttest::RandomHeads(
			random, hosttest::HeadListShape{4, 8, 4, 6}, model.elements,
			[this](const GS::Guid& guid) { return Find(guid)->record.head; }, kept_);
	}

	std::vector<ElementHeadRecord> kept_;
};

GSHandle HeadHandle(const std::vector<ElementHeadRecord>& heads)
{
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(heads.size() * sizeof(ElementHeadRecord)), 0, 0);
	std::memcpy(*handle, heads.data(), heads.size() * sizeof(ElementHeadRecord));
	return handle;
}

GSHandle NeighbourHandle(const std::vector<ElementHeadRecord>& heads)
{
	std::vector<ElementNeigRecord> neighbours(heads.size());
	for (std::size_t i = 0; i < heads.size(); ++i) {
		neighbours[i].neigID = sim::NeighbourKindOfType(heads[i].typeID);
		std::memcpy(neighbours[i].guid, heads[i].guid, sizeof neighbours[i].guid);
	}
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(neighbours.size() * sizeof(ElementNeigRecord)), 0, 0);
	std::memcpy(*handle, neighbours.data(), neighbours.size() * sizeof(ElementNeigRecord));
	return handle;
}

TEST_F(HostElementSequenceTest, ListCallsOverHeadsKeptAcrossSavesAndProjectsMatchTheModel)
{
	const UInt32 codes[] = {FourCharCode("GRUP"), FourCharCode("UGRP"), FourCharCode("LOCK"), FourCharCode("ULCK"),
							FourCharCode("OFR1"), FourCharCode("OFR0"), FourCharCode("OBA1"), FourCharCode("OBA0")};
	for (unsigned seed = 1; seed <= 40; ++seed) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		std::mt19937 random(seed);
		kept_.clear();
		ProjectModel models[2];
		Open(SecondProject);
		models[1] = Taken();
		models[1].saved = sim::WriteProjectFile(host_.Store());
		Open(FirstProject);
		models[0] = Taken();
		std::size_t open = 0;
		for (int step = 0; step < 60; ++step) {
			ProjectModel& model = models[open];
			const unsigned what = random() % 20;
			std::string name;
			if (what < 3) {
				name = "create";
				ElementRecord record{};
				record.head.typeID = Types[random() % 2];
				record.head.drawOrder = static_cast<UInt8>(random() % 3 == 0 ? 0 : 250 + random() % 6);
				ASSERT_EQ(HostApi::CreateElement(&record, nullptr), NoError);
				ASSERT_EQ(record.head.index, ++model.listLength[record.head.typeID]);
				model.elements[GuidOf(record.head.guid)] =
					Held{record.head.typeID, record.head.index, record.head.drawOrder, 0, 0, GS::Guid()};
				kept_.push_back(record.head);
			} else if (what < 10) {
				const UInt32 code = codes[random() % 8];
				name = "tool " + std::to_string(code);
				const std::vector<ElementHeadRecord> heads = List(random, model);
				std::vector<const GS::Guid*> named;
				for (const ElementHeadRecord& head : heads)
					named.push_back(model.Named(head));
				const bool missing = std::find(named.begin(), named.end(), nullptr) != named.end();
				GSHandle handle = HeadHandle(heads);
				const GSErrCode answer = HostApi::Tool(handle, static_cast<Int32>(heads.size()), code, nullptr);
				ASSERT_EQ(answer, missing ? HostErrMissing : NoError) << name;
				GS::Guid group;
				if (!missing && code == FourCharCode("GRUP")) {
					group = GuidOf(Find(*named[0])->record.head.groupGuid);
					ASSERT_NE(group, GS::Guid());
					for (const auto& entry : model.elements)
						ASSERT_NE(entry.second.group, group) << "a new group's GUID is held already";
				}
				std::vector<GS::Guid> done;
				for (std::size_t i = 0; !missing && i < named.size(); ++i) {
					if (std::find(done.begin(), done.end(), *named[i]) != done.end())
						continue;
					done.push_back(*named[i]);
					Held& held = model.elements[*named[i]];
					if (code == FourCharCode("GRUP") || code == FourCharCode("UGRP"))
						held.group = group;
					else if (code == FourCharCode("LOCK") || code == FourCharCode("ULCK"))
						held.lockOwner = code == FourCharCode("LOCK") ? 1 : 0;
					else if (code == FourCharCode("OFR1") || code == FourCharCode("OBA1"))
						held.drawOrder = code == FourCharCode("OFR1") ? 255 : 0;
					else if (code == FourCharCode("OFR0"))
						held.drawOrder = static_cast<UInt8>(std::min(255, held.drawOrder + 1));
					else
						held.drawOrder = static_cast<UInt8>(std::max(0, held.drawOrder - 1));
				}
				// Each head handed back is the element's own; a refused list comes back as sent.
				for (std::size_t i = 0; i < heads.size(); ++i) {
					const ElementHeadRecord& expected = missing ? heads[i] : Find(*named[i])->record.head;
					ASSERT_EQ(std::memcmp(*handle + i * sizeof expected, &expected, sizeof expected), 0) << i;
				}
				BMKillHandle(&handle);
			} else if (what < 12) {
				name = "change";
				const std::vector<ElementHeadRecord> heads = List(random, model);
				ElementRecord record{};
				record.head.layer = static_cast<Int16>(1 + random() % 9);
				ElementRecord mask{};
				std::memset(&mask.head.layer, 0xFF, sizeof mask.head.layer);
				bool missing = false;
				for (const ElementHeadRecord& head : heads)
					missing = missing || model.Named(head) == nullptr;
				GSHandle handle = HeadHandle(heads);
				ASSERT_EQ(HostApi::ChangeElementMore(handle, static_cast<Int32>(heads.size()), &record, nullptr, &mask),
						  missing ? HostErrMissing : NoError);
				BMKillHandle(&handle);
				for (const ElementHeadRecord& head : heads) {
					if (!missing)
						model.elements[*model.Named(head)].layer = record.head.layer;
				}
			} else if (what < 14) {
				const bool add = random() % 3 != 0;
				name = add ? "select" : "deselect";
				const std::vector<ElementHeadRecord> heads = List(random, model);
				bool missing = false;
				for (const ElementHeadRecord& head : heads)
					missing = missing || model.elements.count(GuidOf(head.guid)) == 0;
				GSHandle handle = NeighbourHandle(heads);
				ASSERT_EQ(HostApi::SelectElements(handle, static_cast<Int32>(heads.size()), add),
						  missing ? HostErrMissing : NoError);
				BMKillHandle(&handle);
				for (const ElementHeadRecord& head : heads) {
					const auto found = std::find(model.selection.begin(), model.selection.end(), GuidOf(head.guid));
					if (missing)
						break;
					if (add && found == model.selection.end())
						model.selection.push_back(GuidOf(head.guid));
					else if (!add && found != model.selection.end())
						model.selection.erase(found);
				}
			} else if (what < 17) {
				name = "delete";
				const std::vector<ElementHeadRecord> heads = List(random, model);
				std::vector<GS::Guid> going;
				bool missing = false;
				for (const ElementHeadRecord& head : heads) {
					const GS::Guid* named = model.Named(head);
					missing = missing || named == nullptr;
					if (named != nullptr)
						going.push_back(*named);
				}
				GSHandle handle = HeadHandle(heads);
				ASSERT_EQ(HostApi::DeleteElements(handle, static_cast<Int32>(heads.size())),
						  missing ? HostErrMissing : NoError);
				BMKillHandle(&handle);
				for (const GS::Guid& guid : going) {
					model.elements.erase(guid);
					model.selection.erase(std::remove(model.selection.begin(), model.selection.end(), guid),
										  model.selection.end());
				}
			} else if (what < 19) {
				name = "save and open";
				Open(sim::WriteProjectFile(host_.Store()));
				model.Reopened();
			} else {
				name = "the other project";
				model.saved = sim::WriteProjectFile(host_.Store());
				open = 1 - open;
				Open(models[open].saved);
				models[open].Reopened();
			}
			Check(models[open], "step " + std::to_string(step) + ": " + name);
			if (HasFatalFailure())
				return;
		}
	}
}

}  // namespace host_element_sequence_test
}  // namespace
