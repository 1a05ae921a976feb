// Seeded random sequences of what an add-on does with the texts of demo.zrp: find one cold after
// another drawing was used, change its content and store it (through its own drawing or through
// another one), copy it into a drawing, give it add-on data or take it away, put it on another
// layer. After every step the host must hold exactly what a model of those steps says: each text in
// its database with its content, data and layer, and no other text anywhere.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/elements/annotation/Text.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/DemoProject.h"

namespace {
namespace random_sequence_test {

using morvanix::Drawing;
using morvanix::Element;
using morvanix::ElementRove;
using morvanix::String;

struct Place {
	sim::HostDatabase database;
	const char* other;  // an element of it used to make it current
};

const Place places[] = {
	{{DatabaseTypePlan, 0, 0}, "w3"},		   {{DatabaseTypeSection, 1, 101}, "t3"},
	{{DatabaseTypeDetail, 1, 301}, "t4"},	   {{DatabaseTypeInteriorElevation, 1, 401}, "t5"},
	{{DatabaseTypeWorksheet, 1, 501}, "t6"},
};
constexpr std::size_t placeCount = sizeof places / sizeof places[0];

// What the host must hold of one text.
struct Held {
	std::size_t place;
	std::string content;
	bool hasData;
	std::string data;
	Int16 layer;
};

class RandomSequenceTest : public elementtest::DemoProject {
protected:
	RandomSequenceTest()
	{
		const std::pair<const char*, std::size_t> texts[] = {{"t1", 0}, {"t2", 0}, {"t3", 1},
															 {"t4", 2}, {"t5", 3}, {"t6", 4}};
		for (const auto& text : texts) {
			const GS::Guid guid = sim::NameGuid(text.first);
			const sim::HostElement* element = Elements().Find(places[text.second].database, guid);
			EXPECT_NE(element, nullptr) << text.first;
			if (element == nullptr)
				continue;
			model[guid] = Held{text.second, Content(*element), element->userData.has_value(),
							   element->userData ? element->userData->bytes : std::string(),
							   element->record.head.layer};
		}
	}

	static std::string Content(const sim::HostElement& element)
	{
		const auto found = element.memo.find(MemoField(TextContentMemoByte));
		return found != element.memo.end() ? std::string(found->second.c_str()) : std::string();
	}
	Drawing* DrawingAt(std::size_t place)
	{
		const sim::HostDatabase& d = places[place].database;
		return DatabaseOf(d);
	}
	void UseOther(std::size_t place)
	{
		Drawing* drawing = DrawingAt(place);
		std::unique_ptr<Element>(drawing->FindElement(ElementRove(sim::NameGuid(places[place].other), drawing)));
	}
	std::unique_ptr<Element> FindCold(const GS::Guid& guid)
	{
		Drawing* drawing = DrawingAt(model.at(guid).place);
		return std::unique_ptr<Element>(drawing->FindElement(ElementRove(guid, drawing)));
	}

	// The host against the model: every modelled text where it should be with its content, data and
	// layer; no text the model does not know in any database.
	void Check(const std::string& step)
	{
		SCOPED_TRACE(step);
		for (const auto& entry : model) {
			const Held& held = entry.second;
			const sim::HostElement* element = Elements().Find(places[held.place].database, entry.first);
			ASSERT_NE(element, nullptr) << "a text missing from its drawing";
			EXPECT_EQ(Content(*element), held.content);
			EXPECT_EQ(element->userData.has_value(), held.hasData);
			if (element->userData && held.hasData) {
				EXPECT_EQ(element->userData->bytes, held.data);
			}
			EXPECT_EQ(element->record.head.layer, held.layer);
		}
		std::size_t texts = 0;
		for (const auto& database : Elements().byDatabase) {
			for (const auto& text : database.second.byType[morvanix::Text::TypeID]) {
				if (text == nullptr)
					continue;
				++texts;
				GS::Guid guid;
				std::memcpy(static_cast<void*>(&guid), text->record.head.guid, sizeof guid);
				ASSERT_EQ(model.count(guid), 1u) << "a text the steps did not make";
				EXPECT_TRUE(places[model.at(guid).place].database == database.first) << "a text in another drawing";
			}
		}
		EXPECT_EQ(texts, model.size());
	}

	std::map<GS::Guid, Held> model;
};

TEST_F(RandomSequenceTest, EveryStepLeavesTheHostAsTheModelSays)
{
	for (unsigned seed : {1u, 7u, 42u, 2026u}) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		std::mt19937 random(seed);
		const auto pick = [&random](std::size_t count) {
			return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
		};
		Check("start");
		for (int step = 0; step < 60; ++step) {
			std::vector<GS::Guid> guids;
			for (const auto& entry : model)
				guids.push_back(entry.first);
			const GS::Guid guid = guids[pick(guids.size())];
			Held& held = model.at(guid);
			std::unique_ptr<Element> text = FindCold(guid);
			ASSERT_NE(text, nullptr);
			UseOther(pick(placeCount));
			const std::size_t operation = pick(6);
			std::string name = "step " + std::to_string(step) + " op " + std::to_string(operation);
			switch (operation) {
				case 0: {  // change through its own drawing
					held.content = "own " + std::to_string(step);
					dynamic_cast<morvanix::TextMemo&>(*text).SetText(String(held.content.c_str()));
					ASSERT_TRUE(DrawingAt(held.place)->StoreElement(*text, false)) << name;
					break;
				}
				case 1: {  // change stored through another drawing: made where it lives
					held.content = "other " + std::to_string(step);
					dynamic_cast<morvanix::TextMemo&>(*text).SetText(String(held.content.c_str()));
					ASSERT_TRUE(DrawingAt(pick(placeCount))->StoreElement(*text, false)) << name;
					break;
				}
				case 2: {  // a copy into a drawing, then changed there
					const std::size_t target = pick(placeCount);
					std::unique_ptr<Element> copy(text->Clone());
					const UInt32 created = host_.Store().Services().createdElements;
					ASSERT_TRUE(DrawingAt(target)->StoreElement(*copy, true)) << name;
					Held made = held;
					made.place = target;
					made.hasData = false;
					made.data.clear();
					// Whatever data the host gave the new text is what it holds from now on.
					const GS::Guid fresh = sim::CreatedGuid(created + 1);
					const sim::HostElement* element = Elements().Find(places[target].database, fresh);
					ASSERT_NE(element, nullptr) << name;
					made.hasData = element->userData.has_value();
					made.data = element->userData ? element->userData->bytes : std::string();
					model[fresh] = made;
					UseOther(pick(placeCount));
					model[fresh].content = "copy " + std::to_string(step);
					dynamic_cast<morvanix::TextMemo&>(*copy).SetText(String(model[fresh].content.c_str()));
					ASSERT_TRUE(DrawingAt(target)->StoreElement(*copy, false)) << name;
					break;
				}
				case 3: {  // add-on data
					held.hasData = true;
					held.data = "<data step=\"" + std::to_string(step) + "\"/>";
					morvanix::MemoryBlock block(held.data.data(), static_cast<GSSize>(held.data.size()));
					ASSERT_TRUE(text->SetUserData(block, false, false, Element::AddonDataFlags)) << name;
					break;
				}
				case 4: {  // add-on data taken away
					held.hasData = false;
					held.data.clear();
					ASSERT_TRUE(text->RemoveUserData()) << name;
					break;
				}
				case 5: {  // another layer, through its own drawing
					held.layer = held.layer == 2 ? 3 : 2;
					const morvanix::Layer layer(morvanix::AttributeRove(held.layer, morvanix::AttributeType::Layer, nullptr));
					ASSERT_TRUE(DrawingAt(held.place)->ChangeElementHeader(*text, &layer, nullptr, nullptr)) << name;
					break;
				}
			}
			Check(name);
			if (HasFatalFailure())
				return;
		}
	}
}

}  // namespace random_sequence_test
}  // namespace
