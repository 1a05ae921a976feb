// Seeded random sequences of an add-on that holds wrappers of demo.zrp's walls, column and texts
// while the drawing edits their elements: moves (given, pending in a change, by link), element tool
// operations through lists of links (group, ungroup, lock, unlock, draw order), header changes,
// stores and changes of held wrappers and of their clones, copies stored as new, deletes, add-on
// data, callbacks that make the drawings anew, and the project saved and opened again. A second
// editor, the host, edits them too: the user's moves, rotations and deletes as the host program
// plays them, another add-on's mirror, and the user's move of a curtain wall whose segment a held
// wrapper names. A project listener reads the project at every notification of a reopen. A model
// says after each step what the host holds of each element and which held wrapper is current
// (older than no edit by anyone); every answer (true, false, the last error) is compared with it.
#include <cmath>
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
#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/ProjectEvent.h"
#include "framework/core/events/ProjectSubscriber.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Plan.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostDrivers.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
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
	double y = 0.0;
	Int16 layer = 0;
	UInt16 lock = 0;
	UInt8 drawOrder = 0;
	bool grouped = false;
	// Rotations and mirrors leave the last bits of a coordinate to the host's arithmetic.
	bool operator==(const State& other) const
	{
		return inWorksheet == other.inWorksheet && std::fabs(x - other.x) < 1e-9 && std::fabs(y - other.y) < 1e-9 &&
			   layer == other.layer && lock == other.lock && drawOrder == other.drawOrder && grouped == other.grouped;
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
			state.y = reinterpret_cast<const WallElementRecord&>(record).begin.y;
			break;
		case 2:
			state.x = reinterpret_cast<const ColumnElementRecord&>(record).origin.x;
			state.y = reinterpret_cast<const ColumnElementRecord&>(record).origin.y;
			break;
		default:
			state.x = reinterpret_cast<const TextElementRecord&>(record).x;
			state.y = reinterpret_cast<const TextElementRecord&>(record).y;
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
	bool current;        // no edit of its element by anyone since it read, was read again or stored
	bool otherProject;  // read before the project was opened again
	bool part = false;  // the curtain-wall segment cws1: only read, stored, cloned
};

// The "{GUID}" text the host program's acts take.
std::string GuidWord(const GS::Guid& guid)
{
	char buffer[GS::Guid::TextLength + 1];
	const std::string text = guid.ConvertToString(buffer);
	return text.front() == '{' ? text : "{" + text + "}";
}

// What a project listener reads of the open project at a notification.
std::string Outline()
{
	morvanix::Project* project = morvanix::theHost.GetProject();
	morvanix::Plan* planDrawing = project->GetPlan();
	morvanix::ElemRefList* selection = planDrawing->GetSelection(false);
	return std::to_string(planDrawing->GetStoreyCount()) + " storeys, " + std::to_string(project->GetSectionCount()) +
		   " sections, " + std::to_string(project->GetWorksheetCount()) + " worksheets, " +
		   std::to_string(project->GetLayoutCount()) + " layouts, " +
		   std::to_string(selection != nullptr ? selection->GetCount() : 0) + " selected";
}

class OutlineListener : public morvanix::ProjectSubscriber {
public:
	bool Handle(morvanix::ProjectEvent&) override
	{
		heard.push_back(Outline());
		return false;
	}
	std::vector<std::string> heard;
};

class TestAddon : public morvanix::Addon {
public:
	morvanix::ProductDescription GetProduct() const override { return {morvanix::String("Test")}; }
	morvanix::String GetVersionText() const override { return morvanix::String("1.0"); }
	UInt32 QueryWord(UInt32) const override { return 0; }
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
	UserMove,
	UserRotate,
	HostMirror,
	UserDelete,
	OwnerMove,
	OperationCount
};

const char* const operationNames[] = {"read", "store", "move given", "change with pending", "move by link",
									  "tool", "header", "user data", "clone", "copy as new", "delete",
									  "callback", "reopen", "user move", "user rotate", "host mirror",
									  "user delete", "owner move"};

class HeldWrapperSequenceTest : public elementtest::DemoProject {
protected:
	HeldWrapperSequenceTest()
	{
		morvanix::Addon::ResetOnceGuards();
		morvanix::Addon::SetGlobal(&addon);
		addon.Subscribe(&listener);
		addon.RegisterInterface();
		addon.Initialize();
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

	~HeldWrapperSequenceTest() override
	{
		addon.Unsubscribe(&listener);
		morvanix::Addon::SetGlobal(nullptr);
	}

	// The user's act as the host program plays it ("move {GUID} 1,2"), then the add-on's next
	// callback.
	void Play(const std::string& word, const GS::Guid& guid, std::vector<double> numbers)
	{
		sim::SessionStep step;
		step.word = word;
		step.arguments = {GuidWord(guid), "-", "-"};
		step.coordinates = std::move(numbers);
		sim::SessionPlayer player(host_);
		std::vector<sim::PlayedLine> lines;
		std::string failure;
		ASSERT_TRUE(player.Play(step, lines, failure));
		ASSERT_EQ(failure, "");
		morvanix::theHost.Reset();
	}

	// The plan's modelled elements: the user edits the plan.
	std::vector<GS::Guid> PlanGuids() const
	{
		std::vector<GS::Guid> guids;
		for (const auto& entry : model) {
			if (!entry.second.inWorksheet)
				guids.push_back(entry.first);
		}
		return guids;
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
		EXPECT_EQ(Elements().Find(plan, sim::NameGuid("cws1"))->record.head.layer, partLayer);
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
	// The layer the host holds of the segment cws1, which moves with its curtain wall cw1.
	Int16 partLayer = 0;
	TestAddon addon;
	OutlineListener listener;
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
		const GS::Guid segment = sim::NameGuid("cws1");
		partLayer = Elements().Find(plan, segment)->record.head.layer;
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
			Held* held = helds.empty() ? nullptr : &helds[pick(helds.size())];
			// A segment's wrapper is only read, stored and cloned.
			if (held != nullptr && held->part && operation != Clone && operation != Read && operation < Callback &&
				operation != Tool && operation != Delete)
				operation = Store;
			++met[operation];
			const std::string name = "step " + std::to_string(step) + " " + operationNames[operation];
			SCOPED_TRACE(name);
			const Int16 layer = static_cast<Int16>(1 + pick(2));
			switch (operation) {
				case Read: {
					if (pick(6) == 0) {
						std::unique_ptr<Element> part(Home(false)->FindElement(ElementRove(segment, Home(false))));
						ASSERT_NE(part, nullptr);
						helds.push_back(Held{segment, std::move(part), State(), true, false, true});
						break;
					}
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
					if (held->part && !held->otherProject && held->current) {
						ASSERT_TRUE(done) << std::hex << Home(false)->GetLastError();
						partLayer = layer;
						Edited(held->guid, held);
						break;
					}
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
				case UserMove:
				case UserRotate:
				case UserDelete: {
					const std::vector<GS::Guid> guids = PlanGuids();
					if (guids.empty() || (operation == UserDelete && model.size() < 4))
						break;
					const GS::Guid guid = guids[pick(guids.size())];
					// The user works in the plan's window, between two callbacks of the add-on.
					host_.Store().Services().currentDatabase = plan;
					State& state = model.at(guid);
					if (operation == UserMove) {
						ASSERT_NO_FATAL_FAILURE(Play("move", guid, {1, 2}));
						state.x += 1.0;
						state.y += 2.0;
					} else if (operation == UserRotate) {
						ASSERT_NO_FATAL_FAILURE(Play("rotate", guid, {0, 0, 90}));
						state = State{state.inWorksheet, -state.y, state.x, state.layer, state.lock, state.drawOrder, state.grouped};
					} else {
						ASSERT_NO_FATAL_FAILURE(Play("delete", guid, {}));
						model.erase(guid);
						data.erase(guid);
					}
					Edited(guid);
					break;
				}
				case HostMirror: {
					// The user, or another add-on, mirrors an element across the plan's y axis.
					const std::vector<GS::Guid> guids = PlanGuids();
					if (guids.empty())
						break;
					const GS::Guid guid = guids[pick(guids.size())];
					host_.Store().Services().currentDatabase = plan;
					if (pick(2) == 0) {
						ASSERT_NO_FATAL_FAILURE(Play("mirror", guid, {0, 0, 0, 1}));
						model.at(guid).x = -model.at(guid).x;
						Edited(guid);
						break;
					}
					ElementNeigRecord neig;
					std::memset(&neig, 0, sizeof neig);
					std::memcpy(neig.guid, static_cast<const void*>(&guid), sizeof neig.guid);
					GSHandle neighbours = BMAllocateHandle(sizeof neig, 0, 0);
					std::memcpy(*neighbours, &neig, sizeof neig);
					HostEditRecord edit;
					std::memset(&edit, 0, sizeof edit);
					edit.kind = FourCharCode("MIRR");
					edit.end.y = 1.0;
					const GSErrCode mirrored = HostApi::EditElements(neighbours, 1, &edit);
					BMKillHandle(&neighbours);
					ASSERT_EQ(mirrored, NoError);
					morvanix::theHost.Reset();
					model.at(guid).x = -model.at(guid).x;
					Edited(guid);
					break;
				}
				case OwnerMove:
					// The user moves the curtain wall: its segment moves with it.
					host_.Store().Services().currentDatabase = plan;
					ASSERT_NO_FATAL_FAILURE(Play("move", sim::NameGuid("cw1"), {0.5, 0}));
					Edited(segment);
					break;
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
							  held->otherProject, held->part};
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
					// The add-on read the project in this callback; the user selects, saves, closes and
					// opens it again.
					Outline();
					std::vector<GS::Guid> chosen;
					for (const GS::Guid& guid : PlanGuids()) {
						if (pick(2) == 0)
							chosen.push_back(guid);
					}
					Elements().Select(plan, chosen);
					const std::string saved = sim::WriteProjectFile(host_.Store());
					listener.heard.clear();
					ASSERT_EQ(sim::HostDrivers(host_).NotifyProject(32), NoError);
					std::string error;
					ASSERT_TRUE(sim::ReadProjectFile(saved, host_.Store(), error)) << error;
					ASSERT_EQ(sim::HostDrivers(host_).NotifyProject(4), NoError);
					morvanix::theHost.Reset();
					ASSERT_EQ(listener.heard.size(), 2u);
					EXPECT_EQ(listener.heard.back(), Outline()) << "the listener read the project closed before";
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
		EXPECT_GE(met[i], i == Reopen ? 100u : 500u) << operationNames[i];
	}
	EXPECT_GE(refused, 1000u);
	EXPECT_GE(otherProject, 500u);
}

}  // namespace held_wrapper_sequence_test
}  // namespace
