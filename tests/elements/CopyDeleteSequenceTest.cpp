// Seeded random sequences over the walls, texts and labels of demo.zrp (the plan's and the
// worksheet's): stores of a wrapper or of its copy that are not "as new", copies stored as new,
// list deletes whose entries may name deleted elements or wrappers never stored, IFC properties
// added to and removed from walls and their copies, and calls on wrappers held after their element
// went. Every answer (true or false, and the last error) is checked against a model of what the
// steps did, and after every step the host must hold exactly what the model says: each element
// where it should be with its layer and a wall's IFC properties, and no other wall, text or label.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/settings/StringSetting.h"
#include "framework/elements/annotation/Label.h"
#include "framework/elements/annotation/Text.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/elements/ifc/IFCProperty.h"
#include "framework/elements/structure/Wall.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/Element.h"
#include "framework/model/elements/ElementCollection.h"
#include "sim/host/HostIFC.h"
#include "tests/elements/DemoProject.h"

namespace {
namespace copy_delete_sequence_test {

using morvanix::Drawing;
using morvanix::Element;
using morvanix::ElementRove;
using morvanix::String;

const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};
const sim::HostDatabase worksheet{DatabaseTypeWorksheet, 1, 501};
const UInt8 trackedTypes[] = {morvanix::Wall::TypeID, morvanix::Text::TypeID, morvanix::Label::TypeID};

// What the host must hold of one element.
struct Held {
	sim::HostDatabase database;
	UInt8 type;
	bool alive;
	Int16 layer;
	std::map<std::string, std::string> properties;  // a wall's, by name (one set)
};

class Links : public morvanix::ElementCollection {
public:
	morvanix::ElemRefList* NewRefList() const override { return list.Clone(); }
	UInt32 GetCount() const override { return list.GetCount(); }
	void UpdateFromHeads(GSConstHandle, Int32) override {}
	morvanix::ElemRefList list;
};

class CopyDeleteSequenceTest : public elementtest::DemoProject {
protected:
	CopyDeleteSequenceTest()
	{
		const std::pair<const char*, sim::HostDatabase> names[] = {
			{"w1", plan}, {"w2", plan}, {"w3", plan}, {"t1", plan}, {"t2", plan}, {"l1", plan}, {"l3", plan}, {"t6", worksheet}};
		for (const auto& name : names) {
			const GS::Guid guid = sim::NameGuid(name.first);
			const sim::HostElement* element = Elements().Find(name.second, guid);
			EXPECT_NE(element, nullptr) << name.first;
			if (element == nullptr)
				continue;
			model[guid] = Held{name.second, static_cast<UInt8>(element->record.head.typeID), true,
							   element->record.head.layer, HostProperties(guid)};
		}
	}

	Drawing* DrawingOf(const sim::HostDatabase& database) { return DatabaseOf(database); }
	std::unique_ptr<Element> FindCold(const GS::Guid& guid)
	{
		Drawing* drawing = DrawingOf(model.at(guid).database);
		return std::unique_ptr<Element>(drawing->FindElement(ElementRove(guid, drawing)));
	}
	std::map<std::string, std::string> HostProperties(const GS::Guid& guid)
	{
		std::map<std::string, std::string> properties;
		if (const sim::HostIFCData* data = host_.Store().IFC().Find(guid)) {
			for (const sim::HostIFCProperty& property : data->properties) {
				if (std::string(property.record.setName) == "Pset_Sequence")
					properties[property.record.name] = property.record.singleValue.textValue;
			}
		}
		return properties;
	}
	std::vector<GS::Guid> Alive(bool wallsOnly)
	{
		std::vector<GS::Guid> guids;
		for (const auto& entry : model) {
			if (entry.second.alive && (!wallsOnly || entry.second.type == morvanix::Wall::TypeID))
				guids.push_back(entry.first);
		}
		return guids;
	}

	// The host against the model.
	void Check(const std::string& step)
	{
		SCOPED_TRACE(step);
		std::size_t alive = 0;
		for (const auto& entry : model) {
			const Held& held = entry.second;
			const sim::HostElement* element = Elements().Find(held.database, entry.first);
			if (!held.alive) {
				EXPECT_EQ(element, nullptr) << "a deleted element is back";
				continue;
			}
			++alive;
			ASSERT_NE(element, nullptr) << "an element missing from its drawing";
			EXPECT_EQ(element->record.head.layer, held.layer);
			if (held.type == morvanix::Wall::TypeID) {
				EXPECT_EQ(HostProperties(entry.first), held.properties);
			}
		}
		std::size_t counted = 0;
		for (const sim::HostDatabase& database : {plan, worksheet}) {
			for (UInt8 type : trackedTypes) {
				for (const auto& element : Elements().byDatabase[database].byType[type]) {
					if (element == nullptr)
						continue;
					++counted;
					GS::Guid guid;
					std::memcpy(static_cast<void*>(&guid), element->record.head.guid, sizeof guid);
					ASSERT_EQ(model.count(guid), 1u) << "an element the steps did not make";
				}
			}
		}
		// The plan's other walls, texts and labels (of the openings' and the markers' kind) are
		// none: every one the demo holds is modelled.
		EXPECT_EQ(counted, alive);
	}

	static morvanix::IFCSingleValue* Property(const std::string& name, const std::string& text)
	{
		const morvanix::StringSetting value{String(text.c_str())};
		return new morvanix::IFCSingleValue(String(name.c_str()), String("Pset_Sequence"), String("IfcLabel"), String(),
											&value);
	}

	std::map<GS::Guid, Held> model;
	// Wrappers held across steps, some of elements deleted since.
	std::vector<std::unique_ptr<Element>> held;
};

TEST_F(CopyDeleteSequenceTest, EveryAnswerAndEveryStepAreWhatTheModelSays)
{
	const char* const propertyNames[] = {"A", "B", "C"};
	const ElementRove neverStored(0, morvanix::element_id(morvanix::Text::TypeID, 0), nullptr);
	const std::string bytes = "<annotation/>";
	const morvanix::MemoryBlock block(bytes.data(), static_cast<GSSize>(bytes.size()));
	std::map<std::size_t, int> met;
	for (unsigned seed : {3u, 11u, 57u, 2027u, 4242u, 90210u, 5u, 77u, 1234u, 65537u}) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		std::mt19937 random(seed);
		const auto pick = [&random](std::size_t count) {
			return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
		};
		const auto chance = [&pick](std::size_t percent) { return pick(100) < percent; };
		Check("start");
		for (int step = 0; step < 800; ++step) {
			std::vector<GS::Guid> alive = Alive(false);
			ASSERT_FALSE(alive.empty());
			// Copies keep a few elements alive for the deletes to take.
			const std::size_t operation = alive.size() < 4 ? 1 : pick(5);
			const std::string name = "step " + std::to_string(step) + " op " + std::to_string(operation);
			SCOPED_TRACE(name);
			bool done = true;
			switch (operation) {
				case 0: {  // a wrapper found now, or its copy, stored not as new: its element changes
					const GS::Guid guid = alive[pick(alive.size())];
					Held& element = model.at(guid);
					std::unique_ptr<Element> wrapper = FindCold(guid);
					ASSERT_NE(wrapper, nullptr);
					if (chance(50))
						wrapper.reset(wrapper->Clone());
					element.layer = element.layer == 2 ? 3 : 2;
					wrapper->GetHostRecord().head.layer = element.layer;
					const UInt32 created = host_.Store().Services().createdElements;
					const bool stored = DrawingOf(element.database)->StoreElement(*wrapper, false);
					EXPECT_TRUE(stored) << std::hex << DrawingOf(element.database)->GetLastError();
					EXPECT_EQ(host_.Store().Services().createdElements, created) << "a store not as new made one";
					EXPECT_TRUE(wrapper->GetGuid() == guid);
					held.push_back(std::move(wrapper));
					break;
				}
				case 1: {  // a copy stored as new, in the original's drawing
					// Walls are copied first while few are left, so that the IFC steps go on.
					const std::vector<GS::Guid> walls = Alive(true);
					const GS::Guid guid = !walls.empty() && walls.size() < 3 ? walls[pick(walls.size())] : alive[pick(alive.size())];
					const Held original = model.at(guid);
					std::unique_ptr<Element> found = FindCold(guid);
					ASSERT_NE(found, nullptr);
					auto* memo = dynamic_cast<morvanix::IFCMemo*>(found.get());
					if (memo != nullptr && chance(50))
						memo->FindProperty(String("A"), String());
					std::unique_ptr<Element> copy(found->Clone());
					ASSERT_TRUE(DrawingOf(original.database)->StoreElement(*copy, true));
					const GS::Guid made = copy->GetGuid();
					ASSERT_FALSE(made == guid);
					ASSERT_EQ(model.count(made), 0u);
					model[made] = Held{original.database, original.type, true, original.layer, {}};
					if (auto* copied = dynamic_cast<morvanix::IFCMemo*>(copy.get())) {
						for (const char* property : propertyNames)
							EXPECT_EQ(copied->FindProperty(String(property), String()), nullptr) << "the original's";
					}
					held.push_back(std::move(copy));
					break;
				}
				case 2: {  // a list delete; its entries may name gone elements or a wrapper never stored
					Links links;
					std::vector<GS::Guid> named;
					bool all = true;
					const std::size_t count = 1 + pick(3);
					// The last wall is left, so that the IFC steps go on.
					const std::vector<GS::Guid> walls = Alive(true);
					for (std::size_t i = 0; i < count && !held.empty(); ++i) {
						const Element& wrapper = *held[pick(held.size())];
						const GS::Guid guid = wrapper.GetRove().GetGuid();
						if (std::find(named.begin(), named.end(), guid) != named.end() ||
							(walls.size() == 1 && walls.front() == guid))
							continue;
						named.push_back(guid);
						all = all && model.at(guid).alive;
						links.list.Append(new ElementRove(wrapper.GetRove()));
					}
					if (links.list.GetCount() == 0 || chance(20)) {
						links.list.Insert(static_cast<UInt32>(pick(links.list.GetCount() + 1)), new ElementRove(neverStored));
						all = false;
					}
					Drawing* called = DrawingOf(chance(50) ? plan : worksheet);
					EXPECT_EQ(called->DeleteElements(links), all);
					EXPECT_EQ(called->GetLastError() == NoError, all) << std::hex << called->GetLastError();
					for (const GS::Guid& guid : named)
						model.at(guid).alive = false;
					break;
				}
				case 3: {  // an IFC property added to or removed from a wall found now
					const std::vector<GS::Guid> walls = Alive(true);
					done = !walls.empty();
					if (!done)
						break;
					const GS::Guid guid = walls[pick(walls.size())];
					Held& wall = model.at(guid);
					std::unique_ptr<Element> found = FindCold(guid);
					ASSERT_NE(found, nullptr);
					auto& memo = dynamic_cast<morvanix::IFCMemo&>(*found);
					const std::string property = propertyNames[pick(3)];
					if (chance(50)) {
						const std::string value = "v" + std::to_string(step);
						EXPECT_TRUE(memo.AddProperty(Property(property, value)));
						EXPECT_EQ(found->GetLastError(), NoError);
						wall.properties[property] = value;
					} else {
						const bool has = wall.properties.erase(property) > 0;
						EXPECT_EQ(memo.RemoveProperty(String(property.c_str()), String("Pset_Sequence")), has);
						EXPECT_EQ(found->GetLastError(), has ? NoError : Element::NoSuchPropertyError);
					}
					held.push_back(std::move(found));
					break;
				}
				case 4: {  // a wrapper held after its element went: refused with a reason, nothing made
					std::vector<Element*> gone;
					for (const auto& wrapper : held) {
						if (!model.at(wrapper->GetRove().GetGuid()).alive)
							gone.push_back(wrapper.get());
					}
					done = !gone.empty();
					if (!done)
						break;
					Element& wrapper = *gone[pick(gone.size())];
					wrapper.ReportResult(NoError);
					EXPECT_FALSE(wrapper.SetUserData(block, false, false, Element::AddonDataFlags));
					EXPECT_NE(wrapper.GetLastError(), NoError);
					const UInt32 created = host_.Store().Services().createdElements;
					Drawing* drawing = DrawingOf(model.at(wrapper.GetRove().GetGuid()).database);
					EXPECT_FALSE(drawing->StoreElement(wrapper, false));
					EXPECT_NE(drawing->GetLastError(), NoError);
					EXPECT_EQ(host_.Store().Services().createdElements, created);
					break;
				}
			}
			met[operation] += done ? 1 : 0;
			Check(name);
			if (HasFatalFailure())
				return;
		}
	}
	for (std::size_t operation = 0; operation < 5; ++operation)
		EXPECT_GT(met[operation], 1000) << "operation " << operation << " is met";
}

}  // namespace copy_delete_sequence_test
}  // namespace
