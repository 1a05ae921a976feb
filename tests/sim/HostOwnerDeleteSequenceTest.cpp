// Seeded random sequences of creates and deletes over owners and their parts (a curtain wall's
// segments, frames, panels, junctions and accessories; a wall's windows and doors; a roof's
// skylights; objects and lamps naming an owner, which may itself be a part), with saves and opens
// between, checked against a model after every step. A delete's list mixes owners, their parts,
// heads of elements gone (by an earlier delete, or along with an owner), heads by index alone or
// by GUID alone and twice-listed elements: an owner takes its parts, a part alone leaves its owner,
// a missing head is answered and the rest still go. Every saved text opens and writes back the same.
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/CurtainWallRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/JoineryRecords.h"
#include "platform/api/ObjectRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostElementParts.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostGuids.h"
#include "sim/host/HostIFC.h"
#include "sim/host/HostInvariants.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/sim/RandomHeads.h"

namespace {
namespace host_owner_delete_sequence_test {

const sim::HostDatabase Plan{1, 0, 0};

// Owners two deep (a segment's frame, an object in a window in a wall), walls joined to each other
// and to a part, IFC data on owners and parts, and a selection holding parts.
const char* const Project = "plan current window\n"
							"  wall @w1 begin=0,0 end=6,0 thickness=0.3\n"
							"    polygon 0,-0.15 6,-0.15 6,0.15 0,0.15\n"
							"  wall @w2 begin=6,0 end=6,4 thickness=0.3\n"
							"    joins @w1 list=1 flag=1\n"
							"    joins @n1 list=5\n"
							"  window @n1 owner=@w1 position=2 width=0.9\n"
							"  door @d1 owner=@w1 position=4 width=1\n"
							"  window @n2 owner=@w2 position=1 width=0.9\n"
							"  object @o1 ownerGuid=@w1 position=3,0\n"
							"  object @o2 ownerGuid=@n2 position=6,1\n"
							"  object @o3 position=9,9\n"
							"  lamp @l1 ownerGuid=@r1 position=2,2\n"
							"  roof @r1 roofCounts.coordinateCount=5 roofCounts.contourCount=1\n"
							"    polygon 0,0 8,0 8,6 0,6\n"
							"  skylight @k1 owner=@r1 anchor=2,2,3\n"
							"  curtainwall @cw1 begin=0,8,0 end=6,8,0\n"
							"    polygon 0,8 6,8 6,8.2 0,8.2\n"
							"    segment @s1 begin=0,8,0 end=6,8,0\n"
							"      polygon 0,8 6,8 6,11 0,11\n"
							"      frame @f1 begin=0,8,0 end=0,11,0\n"
							"    frame @f2\n"
							"    panel @p1\n"
							"    junction @j1\n"
							"    accessory @a1\n"
							"  curtainwall @cw2 begin=0,12,0 end=4,12,0\n"
							"    polygon 0,12 4,12 4,12.2 0,12.2\n"
							"    segment @s2 begin=0,12,0 end=4,12,0\n"
							"      polygon 0,12 4,12 4,15 0,15\n"
							"      frame @f3 begin=0,12,0 end=0,15,0\n"
							"      frame @f4 begin=4,12,0 end=4,15,0\n"
							"    panel @p2\n"
							"    panel @p3\n"
							"  object @o4 ownerGuid=@p2 position=1,12\n"
							"  text @t1 content=\"keep\"\n"
							"  select @n1 @t1 @s1 @f1 @o4\n"
							"ifc @cw1 property set=S name=N single IfcLabel \"cw\"\n"
							"ifc @s1 property set=S name=N single IfcLabel \"s\"\n"
							"ifc @n1 property set=S name=N single IfcLabel \"n\"\n";

using hosttest::GuidOf;

// What the model holds of an element: where it sits and the owner it names.
struct Held {
	Int32 type = 0;
	Int32 index = 0;
	GS::Guid owner;
};

struct Model {
	std::map<GS::Guid, Held> elements;
	std::map<Int32, Int32> listLength;

	// The element a head names: by type and index and, with a GUID, only the GUID's; by GUID at
	// index 0. Null for none.
	const GS::Guid* Named(const ElementHeadRecord& head) const { return hosttest::NamedBy(elements, head); }
	// Deletes the element and, the host's way, every element naming it as owner, theirs too.
	void Delete(const GS::Guid& guid)
	{
		if (elements.erase(guid) == 0)
			return;
		std::vector<GS::Guid> parts;
		for (const auto& entry : elements) {
			if (entry.second.owner == guid)
				parts.push_back(entry.first);
		}
		for (const GS::Guid& part : parts)
			Delete(part);
	}
	// Live elements of one of the types; empty types take any.
	std::vector<GS::Guid> OfTypes(const std::vector<Int32>& types) const
	{
		std::vector<GS::Guid> found;
		for (const auto& entry : elements) {
			if (types.empty() || std::find(types.begin(), types.end(), entry.second.type) != types.end())
				found.push_back(entry.first);
		}
		return found;
	}
	// A save and open leaves each type's list as long as its last element's index.
	void Reopened() { listLength = hosttest::ListLengthsAfterReopen(elements); }
};

class HostOwnerDeleteSequenceTest : public sim::SimHostTest {
protected:
	void Open(const std::string& text)
	{
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(text, host_.Store(), error)) << error << "\n" << text;
	}
	sim::HostElement* Find(const GS::Guid& guid) { return host_.Store().Elements().Find(Plan, guid); }
	Int32 TypeOf(const char* name) { return Find(sim::NameGuid(name))->record.head.typeID; }

	Model Taken()
	{
		Model model;
		const auto& rows = host_.Store().Elements().byDatabase[Plan].byType;
		for (std::size_t type = 0; type < rows.size(); ++type) {
			if (!rows[type].empty())
				model.listLength[static_cast<Int32>(type)] = static_cast<Int32>(rows[type].size());
			for (const auto& element : rows[type]) {
				if (element == nullptr)
					continue;
				const ElementHeadRecord& head = element->record.head;
				model.elements[GuidOf(head.guid)] = Held{head.typeID, head.index, sim::OwnerOfPart(*element)};
				kept_.push_back(head);
			}
		}
		return model;
	}

	// The host holds exactly the model's elements, where the model says, naming the model's owners;
	// nothing selected, joined to a wall or holding IFC data is gone, and the project is whole.
	void Check(const Model& model)
	{
		std::size_t count = 0;
		for (const auto& row : host_.Store().Elements().byDatabase[Plan].byType) {
			for (const auto& element : row)
				count += element != nullptr ? 1 : 0;
		}
		ASSERT_EQ(count, model.elements.size());
		for (const auto& entry : model.elements) {
			const sim::HostElement* element = Find(entry.first);
			ASSERT_NE(element, nullptr);
			ASSERT_EQ(element->record.head.typeID, entry.second.type);
			ASSERT_EQ(element->record.head.index, entry.second.index);
			ASSERT_EQ(sim::OwnerOfPart(*element), entry.second.owner);
			for (const sim::HostWallJoin& join : element->joins)
				ASSERT_EQ(model.elements.count(join.other), 1u) << "a wall stays joined to a deleted element";
		}
		for (const ElementHeadRecord& head : kept_) {
			if (model.elements.count(GuidOf(head.guid)) == 0) {
				ASSERT_EQ(host_.Store().IFC().Find(GuidOf(head.guid)), nullptr) << "a deleted element keeps IFC data";
			}
		}
		for (const GS::Guid& selected : host_.Store().Elements().byDatabase[Plan].selection)
			ASSERT_EQ(model.elements.count(selected), 1u) << "a deleted element stays selected";
		ASSERT_EQ(sim::HostInvariants::FirstBreach(host_.Store()), "");
	}

	// A list of one to five heads: live elements' own heads (owners and parts alike), heads kept of
	// any element ever held, heads by index alone or GUID alone, and the entry before again.
	std::vector<ElementHeadRecord> List(std::mt19937& random, const Model& model)
	{
		return hosttest::RandomHeads(
			random, hosttest::HeadListShape{5, 10, 5, 8}, model.elements,
			[this](const GS::Guid& guid) { return Find(guid)->record.head; }, kept_);
	}

	std::vector<ElementHeadRecord> kept_;
};

void SetOwner(ElementRecord& record, const GS::Guid& owner)
{
	UInt8* field = nullptr;
	switch (record.head.typeID) {
		case 4:
		case 5:
			field = reinterpret_cast<JoineryElementRecord&>(record).owner;
			break;
		case 6:
		case 7:
			field = reinterpret_cast<ObjectElementRecord&>(record).ownerGuid;
			break;
		case 44:
			field = reinterpret_cast<SkylightElementRecord&>(record).owner;
			break;
		default:
			field = reinterpret_cast<CurtainWallPartHead&>(record).ownerGuid;
			break;
	}
	std::memcpy(field, static_cast<const void*>(&owner), sizeof owner);
}

TEST_F(HostOwnerDeleteSequenceTest, DeletesOfOwnersAndPartsAcrossSavesMatchTheModel)
{
	Open(Project);
	const Int32 wall = TypeOf("w1");
	const Int32 roof = TypeOf("r1");
	const Int32 curtainWall = TypeOf("cw1");
	const Int32 segment = TypeOf("s1");
	// What a create makes, and the types its owner is picked from (any for objects and lamps).
	const struct {
		Int32 type;
		std::vector<Int32> owners;
	} makes[] = {
		{wall, {}}, {roof, {}},	 {4, {wall}}, {5, {wall}},	 {6, {}},	{7, {}},
		{44, {roof}}, {38, {curtainWall}}, {39, {curtainWall, segment}}, {41, {curtainWall}},
	};
	for (unsigned seed = 1; seed <= 40; ++seed) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		std::mt19937 random(seed);
		kept_.clear();
		Open(Project);
		Model model = Taken();
		for (int step = 0; step < 50; ++step) {
			const unsigned what = random() % 12;
			std::string name;
			if (what < 4) {
				const auto& make = makes[random() % (sizeof makes / sizeof makes[0])];
				name = "create " + std::to_string(make.type);
				ElementRecord record{};
				record.head.typeID = make.type;
				// A curtain wall's part comes only with its wall, and an owner must be held: the
				// host refuses either and makes nothing.
				bool refused = make.type >= 38 && make.type <= 42;
				GS::Guid owner;
				if (make.type != wall && make.type != roof) {
					const std::vector<GS::Guid> owners = model.OfTypes(make.owners);
					const GS::Guid gone = GuidOf(kept_[random() % kept_.size()].guid);
					if (model.elements.count(gone) == 0 && random() % 3 == 0) {
						owner = gone;
						refused = true;
					} else if (!owners.empty() && random() % 4 != 0) {
						owner = owners[random() % owners.size()];
					}
					SetOwner(record, owner);
				}
				const GSErrCode answer = HostApi::CreateElement(&record, nullptr);
				if (refused) {
					ASSERT_EQ(answer, HostErrBadParameters) << name;
				} else {
					ASSERT_EQ(answer, NoError) << name;
					ASSERT_EQ(record.head.index, ++model.listLength[record.head.typeID]) << name;
					model.elements[GuidOf(record.head.guid)] = Held{record.head.typeID, record.head.index, owner};
					kept_.push_back(record.head);
				}
			} else if (what < 10) {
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
				GSHandle handle = BMAllocateHandle(static_cast<GSSize>(heads.size() * sizeof(ElementHeadRecord)), 0, 0);
				std::memcpy(*handle, heads.data(), heads.size() * sizeof(ElementHeadRecord));
				ASSERT_EQ(HostApi::DeleteElements(handle, static_cast<Int32>(heads.size())),
						  missing ? HostErrMissing : NoError);
				BMKillHandle(&handle);
				for (const GS::Guid& guid : going)
					model.Delete(guid);
			} else {
				name = "save and open";
				const std::string saved = sim::WriteProjectFile(host_.Store());
				sim::HostStore fresh;
				std::string error;
				ASSERT_TRUE(sim::ReadProjectFile(saved, fresh, error)) << error << "\n" << saved;
				ASSERT_EQ(sim::HostInvariants::FirstBreach(fresh), "") << saved;
				ASSERT_EQ(sim::WriteProjectFile(fresh), saved);
				Open(saved);
				model.Reopened();
			}
			SCOPED_TRACE("step " + std::to_string(step) + ": " + name);
			Check(model);
			if (HasFatalFailure())
				return;
		}
	}
}

}  // namespace host_owner_delete_sequence_test
}  // namespace
