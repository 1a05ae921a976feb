// Seeded random sequences of an add-on that holds wrappers of demo.zrp's walls, column and texts
// while the drawing edits their elements: moves (given, pending in a change, by link), element tool
// operations through lists of links (group, ungroup, lock, unlock, draw order), header changes,
// stores and changes of held wrappers and of their clones, copies stored as new, deletes, add-on
// data, callbacks that make the drawings anew, and the project saved and opened again. A model
// says after each step what the host holds of each element and which held wrapper is current;
// every answer (true, false, the last error) is compared with it.
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/geometry/transforms/Transformation.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/Element.h"
#include "framework/model/elements/ElementCollection.h"
#include "platform/api/ColumnRecords.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/TextRecords.h"
#include "platform/api/WallRecords.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/DemoProject.h"

namespace {
namespace held_wrapper_sequence_test {

using morvanix::Drawing;
using morvanix::Element;
using morvanix::ElementRove;

const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};
const sim::HostDatabase worksheet{DatabaseTypeWorksheet, 1, 501};
constexpr UInt8 modelled[] = {1, 2, 15};

class LinkList : public morvanix::ElementCollection {
public:
	morvanix::ElemRefList* NewRefList() const override { return list.Clone(); }
	UInt32 GetCount() const override { return list.GetCount(); }
	void UpdateFromHeads(GSConstHandle, Int32) override {}

	morvanix::ElemRefList list;
};

// What the host holds of one element, as far as the steps change it.
struct State {
	bool inWorksheet = false;
	double x = 0.0;
	Int16 layer = 0;
	UInt16 lock = 0;
	UInt8 drawOrder = 0;
	bool grouped = false;
	bool operator==(const State& other) const
	{
		return inWorksheet == other.inWorksheet && x == other.x && layer == other.layer && lock == other.lock &&
			   drawOrder == other.drawOrder && grouped == other.grouped;
	}
};

struct Data {
	bool has = false;
	std::string bytes;
};

morvanix::Layer LayerOf(Int16 index)
{
	return morvanix::Layer(morvanix::AttributeRove(index, morvanix::AttributeType::Layer, nullptr));
}

State StateOf(const sim::HostElement& element, bool inWorksheet)
{
	State state;
	state.inWorksheet = inWorksheet;
	const ElementRecord& record = element.record;
	switch (record.head.typeID) {
		case 1:
			state.x = reinterpret_cast<const WallElementRecord&>(record).begin.x;
			break;
		case 2:
			state.x = reinterpret_cast<const ColumnElementRecord&>(record).origin.x;
			break;
		default:
			state.x = reinterpret_cast<const TextElementRecord&>(record).x;
			break;
	}
	state.layer = record.head.layer;
	state.lock = record.head.lockOwner;
	state.drawOrder = record.head.drawOrder;
	GS::Guid group;
	std::memcpy(static_cast<void*>(&group), record.head.groupGuid, sizeof group);
	state.grouped = group != GS::Guid();
	return state;
}

GS::Guid GuidOf(const sim::HostElement& element)
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), element.record.head.guid, sizeof guid);
	return guid;
}

// A wrapper the add-on holds, and what the model says of it.
struct Held {
	GS::Guid guid;
	std::unique_ptr<Element> wrapper;
	State view;          // the element as the wrapper holds it
	bool current;        // no edit of its element since it read, was read again or stored
	bool otherProject;  // read before the project was opened again
};

enum Operation {
	Read,
	Store,
	MoveGiven,
	ChangeWithPending,
	MoveByLink,
	Tool,
	Header,
	UserData,
	Clone,
	CopyAsNew,
	Delete,
	Callback,
	Reopen,
	OperationCount
};

const char* const operationNames[] = {"read", "store", "move given", "change with pending", "move by link",
									  "tool", "header", "user data", "clone", "copy as new", "delete",
									  "callback", "reopen"};

class HeldWrapperSequenceTest : public elementtest::DemoProject {
protected:
	HeldWrapperSequenceTest()
	{
		for (const sim::HostDatabase& database : {plan, worksheet}) {
			for (UInt8 type : modelled) {
				for (const auto& element : Elements().byDatabase.at(database).byType[type]) {
					if (element != nullptr)
						model[GuidOf(*element)] = StateOf(*element, database.type == worksheet.type);
				}
			}
		}
		for (const auto& entry : model) {
			const sim::HostElement& element = *Elements().Find(Where(entry.first), entry.first);
			data[entry.first] = Data{element.userData.has_value(), element.userData ? element.userData->bytes : ""};
		}
	}

	const sim::HostDatabase& Where(const GS::Guid& guid) { return model.at(guid).inWorksheet ? worksheet : plan; }
	Drawing* Home(bool inWorksheet) { return DatabaseOf(inWorksheet ? worksheet : plan); }

	// An edit of the element: every held wrapper of it is older than it, but the one given.
	void Edited(const GS::Guid& guid, const Held* given = nullptr)
	{
		for (Held& held : helds) {
			if (held.guid == guid && &held != given)
				held.current = false;
		}
	}

	// The host against the model: each modelled element where it should be, as it should be; no
	// other element of the modelled types in the plan or the worksheet.
	void Check(const std::string& step)
	{
		SCOPED_TRACE(step);
		std::size_t found = 0;
		for (const sim::HostDatabase& database : {plan, worksheet}) {
			for (UInt8 type : modelled) {
				for (const auto& element : Elements().byDatabase.at(database).byType[type]) {
					if (element == nullptr)
						continue;
					++found;
					const GS::Guid guid = GuidOf(*element);
					ASSERT_EQ(model.count(guid), 1u) << "an element the steps did not make or kept after a delete";
					EXPECT_TRUE(StateOf(*element, database.type == worksheet.type) == model.at(guid))
						<< "type " << int(type) << " x " << StateOf(*element, false).x << " model " << model.at(guid).x;
					EXPECT_EQ(element->userData.has_value(), data.at(guid).has);
					if (element->userData && data.at(guid).has) {
						EXPECT_EQ(element->userData->bytes, data.at(guid).bytes);
					}
				}
			}
		}
		EXPECT_EQ(found, model.size());
	}

	std::vector<GS::Guid> Guids() const
	{
		std::vector<GS::Guid> guids;
		for (const auto& entry : model)
			guids.push_back(entry.first);
		return guids;
	}

	std::map<GS::Guid, State> model;
	std::map<GS::Guid, Data> data;
	std::vector<Held> helds;
};

TEST_F(HeldWrapperSequenceTest, EveryAnswerIsTheModelsAndNoStoreUndoesAnEdit)
{
	const morvanix::MoveTransform move(morvanix::Vector3(1, 0, 0), morvanix::CadPoint(0, 0, 0));
	std::size_t met[OperationCount] = {};
	std::size_t refused = 0;
	std::size_t otherProject = 0;
	const std::string start = sim::WriteProjectFile(host_.Store());
	const std::map<GS::Guid, State> startModel = model;
	const std::map<GS::Guid, Data> startData = data;
	for (unsigned seed : {3u, 11u, 29u, 42u, 2026u, 7u}) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(start, host_.Store(), error)) << error;
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		helds.clear();
		model = startModel;
		data = startData;
		std::mt19937 random(seed);
		const auto pick = [&random](std::size_t count) {
			return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
		};
		Check("start");
		for (int step = 0; step < 2500; ++step) {
			// Reopening is rare: it takes every held wrapper out of play.
			Operation operation = static_cast<Operation>(pick(OperationCount));
			if (operation == Reopen && pick(8) != 0)
				operation = Read;
			if (helds.empty() || (helds.size() < 3 && pick(2) == 0))
				operation = Read;
			// The add-on lets go of its oldest wrappers.
			while (helds.size() > 16)
				helds.erase(helds.begin());
			++met[operation];
			const std::string name = "step " + std::to_string(step) + " " + operationNames[operation];
			SCOPED_TRACE(name);
			Held* held = helds.empty() ? nullptr : &helds[pick(helds.size())];
			const Int16 layer = static_cast<Int16>(1 + pick(2));
			switch (operation) {
				case Read: {
					const std::vector<GS::Guid> guids = Guids();
					const GS::Guid guid = guids[pick(guids.size())];
					Drawing* home = Home(model.at(guid).inWorksheet);
					std::unique_ptr<Element> wrapper(home->FindElement(ElementRove(guid, home)));
					ASSERT_NE(wrapper, nullptr);
					helds.push_back(Held{guid, std::move(wrapper), model.at(guid), true, false});
					break;
				}
				case Store: {
					held->wrapper->SetLayer(LayerOf(layer));
					held->view.layer = layer;
					// Through the plan: a worksheet element is changed where it lives.
					const bool done = Home(false)->StoreElement(*held->wrapper, false);
					if (held->otherProject) {
						EXPECT_FALSE(done);
						EXPECT_EQ(Home(false)->GetLastError(), Drawing::OtherProjectError);
						++otherProject;
					} else if (!held->current) {
						EXPECT_FALSE(done);
						EXPECT_EQ(Home(false)->GetLastError(), Drawing::StaleElementError);
						++refused;
					} else {
						ASSERT_TRUE(done) << std::hex << Home(false)->GetLastError();
						model.at(held->guid) = held->view;
						Edited(held->guid, held);
					}
					break;
				}
				case MoveGiven:
				case ChangeWithPending: {
					const bool pending = operation == ChangeWithPending;
					bool done = false;
					if (pending) {
						held->wrapper->AddTransform(move.Clone());
						held->wrapper->SetLayer(LayerOf(layer));
						done = Home(false)->ChangeElement(*held->wrapper, nullptr, nullptr);
						held->wrapper->ClearTransforms();
					} else {
						done = Home(false)->ApplyTransformations(*held->wrapper, &move);
					}
					const bool exists = model.count(held->guid) == 1;
					if (held->otherProject) {
						EXPECT_FALSE(done);
						EXPECT_EQ(Home(false)->GetLastError(), Drawing::OtherProjectError);
						++otherProject;
					} else if (pending && !held->current) {
						EXPECT_FALSE(done);
						EXPECT_EQ(Home(false)->GetLastError(), Drawing::StaleElementError);
						held->view.layer = layer;
						++refused;
					} else if (!exists) {
						EXPECT_FALSE(done);
					} else {
						ASSERT_TRUE(done) << std::hex << Home(false)->GetLastError();
						State& state = model.at(held->guid);
						if (pending)
							state.layer = layer;
						state.x += 1.0;
						held->view = state;
						held->current = true;
						Edited(held->guid, held);
					}
					break;
				}
				case MoveByLink: {
					ElementRove link(held->wrapper->GetRove());
					const bool done = Home(false)->TransformElement(link, move);
					if (held->otherProject) {
						EXPECT_FALSE(done);
						EXPECT_EQ(Home(false)->GetLastError(), Drawing::OtherProjectError);
					} else if (model.count(held->guid) == 0) {
						EXPECT_FALSE(done);
					} else {
						ASSERT_TRUE(done) << std::hex << Home(false)->GetLastError();
						model.at(held->guid).x += 1.0;
						Edited(held->guid);
					}
					break;
				}
				case Tool: {
					static const struct {
						bool (Drawing::*operation)(const morvanix::ElementCollection&);
						void (*apply)(State&);
					} tools[] = {
						{&Drawing::Group, [](State& s) { s.grouped = true; }},
						{&Drawing::Ungroup, [](State& s) { s.grouped = false; }},
						{&Drawing::Lock, [](State& s) { s.lock = 1; }},
						{&Drawing::Unlock, [](State& s) { s.lock = 0; }},
						{&Drawing::ToolOFR1, [](State& s) { s.drawOrder = 255; }},
						{&Drawing::ToolOBA1, [](State& s) { s.drawOrder = 0; }},
						// A step stops at the front and at the back.
						{&Drawing::ToolOFR0, [](State& s) { s.drawOrder = s.drawOrder < 255 ? static_cast<UInt8>(s.drawOrder + 1) : s.drawOrder; }},
						{&Drawing::ToolOBA0, [](State& s) { s.drawOrder = s.drawOrder > 0 ? static_cast<UInt8>(s.drawOrder - 1) : s.drawOrder; }},
					};
					const std::size_t which = pick(sizeof tools / sizeof tools[0]);
					LinkList list;
					std::vector<GS::Guid> listed;
					for (const GS::Guid& guid : Guids()) {
						// A group is of one drawing: the plan's elements.
						if (pick(3) == 0 && !(which == 0 && model.at(guid).inWorksheet)) {
							listed.push_back(guid);
							list.list.Append(new ElementRove(guid, Home(model.at(guid).inWorksheet)));
						}
					}
					// Now and then a held wrapper's link: of a project closed since, it spoils the list.
					bool spoilt = false;
					if (held != nullptr && held->otherProject && pick(4) == 0) {
						list.list.Append(new ElementRove(held->wrapper->GetRove()));
						spoilt = true;
					}
					const bool done = (Home(false)->*tools[which].operation)(list);
					if (spoilt) {
						EXPECT_FALSE(done);
						EXPECT_EQ(Home(false)->GetLastError(), Drawing::OtherProjectError);
						break;
					}
					ASSERT_TRUE(done) << std::hex << Home(false)->GetLastError();
					for (const GS::Guid& guid : listed) {
						tools[which].apply(model.at(guid));
						Edited(guid);
					}
					break;
				}
				case Header: {
					const morvanix::Layer given = LayerOf(layer);
					Drawing* home = Home(held->view.inWorksheet);
					const bool done = home->ChangeElementHeader(*held->wrapper, &given, nullptr, nullptr);
					if (held->otherProject) {
						EXPECT_FALSE(done);
						EXPECT_EQ(home->GetLastError(), Drawing::OtherProjectError);
					} else if (!held->current) {
						EXPECT_FALSE(done);
						EXPECT_EQ(home->GetLastError(), Drawing::StaleElementError);
						++refused;
					} else {
						ASSERT_TRUE(done) << std::hex << home->GetLastError();
						held->view.layer = layer;
						model.at(held->guid).layer = layer;
						Edited(held->guid, held);
					}
					break;
				}
				case UserData: {
					// Not part of a store: the wrapper, current or not, stays as it was.
					if (held->otherProject || model.count(held->guid) == 0)
						break;
					const std::string bytes = "<data step=\"" + std::to_string(step) + "\"/>";
					const morvanix::MemoryBlock block(bytes.data(), static_cast<GSSize>(bytes.size()));
					ASSERT_TRUE(held->wrapper->SetUserData(block, false, false, Element::AddonDataFlags));
					data.at(held->guid) = Data{true, bytes};
					break;
				}
				case Clone: {
					Held copy{held->guid, std::unique_ptr<Element>(held->wrapper->Clone()), held->view, held->current,
							  held->otherProject};
					helds.push_back(std::move(copy));
					break;
				}
				case CopyAsNew: {
					// A copy of an older wrapper is made all the same; one of a project closed since
					// could no longer read its memo.
					if (held->otherProject || model.size() > 12)
						break;
					std::unique_ptr<Element> copy(held->wrapper->Clone());
					const UInt32 created = host_.Store().Services().createdElements;
					Drawing* home = Home(held->view.inWorksheet);
					const bool done = home->StoreElement(*copy, true);
					// A wrapper of a deleted element whose memo it never read has none to copy.
					if (!done && model.count(held->guid) == 0) {
						EXPECT_EQ(home->GetLastError(), Drawing::MemoNotWrittenError);
						break;
					}
					ASSERT_TRUE(done) << std::hex << home->GetLastError();
					const GS::Guid fresh = sim::CreatedGuid(created + 1);
					ASSERT_EQ(copy->GetGuid(), fresh);
					model[fresh] = held->view;
					// Whatever data the host gave the copy is what it holds from now on.
					const sim::HostElement* made = Elements().Find(Where(fresh), fresh);
					ASSERT_NE(made, nullptr);
					data[fresh] =
						Data{made->userData.has_value(), made->userData ? made->userData->bytes : std::string()};
					helds.push_back(Held{fresh, std::move(copy), held->view, true, false});
					break;
				}
				case Delete: {
					if (model.size() < 4)
						break;
					const std::vector<GS::Guid> guids = Guids();
					const GS::Guid guid = guids[pick(guids.size())];
					Drawing* home = Home(model.at(guid).inWorksheet);
					ASSERT_TRUE(Home(false)->DeleteElement(ElementRove(guid, home)));
					model.erase(guid);
					data.erase(guid);
					Edited(guid);
					break;
				}
				case Callback:
					// The drawings of other kinds are made anew: the held wrappers hold none of them.
					morvanix::theHost.Reset();
					break;
				case Reopen: {
					const std::string saved = sim::WriteProjectFile(host_.Store());
					std::string error;
					ASSERT_TRUE(sim::ReadProjectFile(saved, host_.Store(), error)) << error;
					morvanix::theHost.DeleteProject();
					morvanix::theHost.Reset();
					for (Held& each : helds)
						each.otherProject = true;
					break;
				}
				case OperationCount:
					break;
			}
			Check(name);
			if (HasFatalFailure())
				return;
		}
	}
	for (std::size_t i = 0; i < OperationCount; ++i) {
		EXPECT_GE(met[i], i == Reopen ? 100u : 1000u) << operationNames[i];
	}
	EXPECT_GE(refused, 1000u);
	EXPECT_GE(otherProject, 500u);
}

}  // namespace held_wrapper_sequence_test
}  // namespace
