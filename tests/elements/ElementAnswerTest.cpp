// What the element-level calls answer on demo.zrp, the way an add-on meets its elements: a wall
// found cold and alive, one whose element was deleted after it was found, and a new wrapper never
// stored. Every call answers for itself: true with no last error when it worked, false with the
// reason as the element's last error when it did not, never a silent false or a false true.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/elements/annotation/Text.h"
#include "framework/core/host/Host.h"
#include "framework/elements/component/ComponentElem.h"
#include "framework/elements/openings/Door.h"
#include "framework/elements/openings/Window.h"
#include "framework/elements/structure/Wall.h"
#include "framework/library/gdl/PrimitiveList.h"
#include "framework/library/parameters/ParameterRove.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "tests/elements/DemoProject.h"

namespace {
namespace element_answer_test {

using morvanix::Drawing;
using morvanix::Element;
using morvanix::ElementRove;
using morvanix::MemoryBlock;

enum class State { Live, Gone, NeverStored };

const char* StateName(State state)
{
	return state == State::Live ? "live" : state == State::Gone ? "gone" : "never stored";
}

class ElementAnswerTest : public elementtest::DemoProject {
protected:
	std::unique_ptr<Element> Find(const char* name)
	{
		return std::unique_ptr<Element>(Plan()->FindElement(ElementRove(sim::NameGuid(name), Plan())));
	}
	// A wall in the state: w3 alive, w2 deleted once found (a copy of its wrapper each time), or a
	// new one.
	std::unique_ptr<Element> WallIn(State state)
	{
		if (state == State::NeverStored)
			return std::unique_ptr<Element>(new morvanix::Wall);
		if (state == State::Live)
			return Find("w3");
		if (gone_ == nullptr) {
			gone_ = Find("w2");
			if (gone_ == nullptr)
				return nullptr;
			EXPECT_TRUE(Plan()->DeleteElement(gone_->GetRove()));
		}
		return std::unique_ptr<Element>(gone_->Clone());
	}
	bool Observed(const char* name) { return Elements().Find(PlanDatabase, sim::NameGuid(name))->observed; }

	std::unique_ptr<Element> gone_;
};

TEST_F(ElementAnswerTest, EveryCallAboutTheElementAnswersForItself)
{
	const std::string bytes = "<annotation/>";
	const MemoryBlock block(bytes.data(), static_cast<GSSize>(bytes.size()));
	std::unique_ptr<Element> t2 = Find("t2");
	ASSERT_NE(t2, nullptr);
	const struct {
		const char* name;
		std::function<bool(Element&)> call;
		// A new wrapper's record is the tool's defaults: reading it works.
		bool refusedNew = true;
	} calls[] = {
		{"SetUserData", [&](Element& e) { return e.SetUserData(block, false, false, Element::AddonDataFlags); }},
		{"SetUserData marked", [&](Element& e) { return e.SetUserData(block, false, true, Element::AddonDataFlags); }},
		{"RemoveUserData", [](Element& e) { return e.RemoveUserData(); }},
		{"SetObserved on", [](Element& e) { return e.SetObserved(true); }},
		{"SetObserved off", [](Element& e) { return e.SetObserved(false); }},
		{"RoveTo", [&](Element& e) { return e.RoveTo(*t2); }},
		{"GetPrimitives", [](Element& e) {
			 morvanix::PrimitiveList list;
			 return e.GetPrimitives(list, false);
		 }},
		{"Refresh", [](Element& e) { return dynamic_cast<morvanix::Wall&>(e).Refresh(); }, false},
	};
	for (State state : {State::Live, State::Gone, State::NeverStored}) {
		for (const auto& c : calls) {
			SCOPED_TRACE(std::string(c.name) + ", " + StateName(state));
			std::unique_ptr<Element> wall = WallIn(state);
			ASSERT_NE(wall, nullptr);
			// A refusal earlier must not stand for this call's answer, nor a success for a refusal.
			const bool works = state == State::Live || (state == State::NeverStored && !c.refusedNew);
			wall->ReportResult(works ? HostErrBadParameters : NoError);
			EXPECT_EQ(c.call(*wall), works);
			if (works)
				EXPECT_EQ(wall->GetLastError(), NoError);
			else
				EXPECT_NE(wall->GetLastError(), NoError) << "a refusal names its reason";
		}
	}
	// A new wrapper reads the tool's defaults: the read worked.
	morvanix::Wall fresh;
	ElementRecord record;
	EXPECT_TRUE(fresh.GetHostElement(record, nullptr));
	EXPECT_EQ(fresh.GetLastError(), NoError);
	std::unique_ptr<Element> gone = WallIn(State::Gone);
	EXPECT_FALSE(gone->GetHostElement(record, nullptr));
	EXPECT_EQ(gone->GetLastError(), HostErrMissing);
	// The element's answers are its own: the drawing's last error stays that of its own calls.
	ASSERT_TRUE(Plan()->StoreElement(*t2, false));
	EXPECT_FALSE(gone->SetObserved(true));
	EXPECT_EQ(Plan()->GetLastError(), NoError);
}

TEST_F(ElementAnswerTest, RefusalsBeforeTheHostIsAskedAndHostFailuresNameTheirReason)
{
	std::unique_ptr<Element> t1 = Find("t1");
	std::unique_ptr<Element> t2 = Find("t2");
	ASSERT_NE(t1, nullptr);
	ASSERT_NE(t2, nullptr);

	// An empty block is refused unasked.
	host_.ClearCallLog();
	EXPECT_FALSE(t1->SetUserData(MemoryBlock(), false, false, Element::AddonDataFlags));
	EXPECT_EQ(t1->GetLastError(), Element::EmptyDataError);
	EXPECT_EQ(host_.CountCalls("SetElementUserData"), 0u);

	// A block set while the observation asked for with it fails is no success, and says why.
	const std::string bytes = "<annotation/>";
	const MemoryBlock block(bytes.data(), static_cast<GSSize>(bytes.size()));
	host_.FailEntry("ObserveElement", HostErrBadParameters);
	EXPECT_FALSE(t1->SetUserData(block, false, true, Element::AddonDataFlags));
	host_.ClearFailures();
	EXPECT_EQ(t1->GetLastError(), HostErrBadParameters);
	ASSERT_TRUE(Elements().Find(PlanDatabase, sim::NameGuid("t1"))->userData.has_value()) << "the block was set";
	EXPECT_FALSE(Observed("t1"));
	EXPECT_TRUE(t1->SetUserData(block, false, true, Element::AddonDataFlags));
	EXPECT_TRUE(Observed("t1"));

	// Links: made, undone once, and an undo of what is not linked is refused.
	EXPECT_TRUE(t1->RoveTo(*t2));
	EXPECT_TRUE(t1->UnlinkFrom(*t2));
	EXPECT_EQ(t1->GetLastError(), NoError);
	EXPECT_FALSE(t1->UnlinkFrom(*t2));
	EXPECT_EQ(t1->GetLastError(), HostErrMissing);

	// The tool: the host's refusal is the reason.
	host_.FailEntry("Interface", HostErrBadParameters);
	EXPECT_FALSE(t1->SelectTool());
	host_.ClearFailures();
	EXPECT_EQ(t1->GetLastError(), HostErrBadParameters);

	// Tool defaults: a wrapper without any to write is refused unasked; a door writes its own, and
	// the host's refusal is the reason.
	std::unique_ptr<Element> wall = Find("w3");
	host_.ClearCallLog();
	EXPECT_FALSE(wall->ChangeDefaults());
	EXPECT_EQ(wall->GetLastError(), Element::NoDefaultsError);
	EXPECT_EQ(host_.CountCalls("ChangeElementDefaults"), 0u);
	std::unique_ptr<Element> door = Find("d1");
	ASSERT_NE(dynamic_cast<morvanix::Door*>(door.get()), nullptr);
	EXPECT_TRUE(door->ChangeDefaults());
	EXPECT_EQ(door->GetLastError(), NoError);
	host_.FailEntry("ChangeElementDefaults", HostErrBadParameters);
	EXPECT_FALSE(door->ChangeDefaults());
	host_.ClearFailures();
	EXPECT_EQ(door->GetLastError(), HostErrBadParameters);

	// A change of its parameters answers likewise: the host's refusal to open them is the reason.
	auto& part = dynamic_cast<morvanix::Door&>(*door);
	host_.Store().Services().FailCall("Goodies OPAR", HostErrBadParameters);
	EXPECT_FALSE(part.ChangeParameter(morvanix::ParameterRove(morvanix::String("A")), false, false));
	host_.Store().Services().callFailures.clear();
	EXPECT_EQ(door->GetLastError(), HostErrBadParameters);

	// A copy starts without an answer: the one it was made from was the source's.
	std::unique_ptr<Element> copy(door->Clone());
	EXPECT_EQ(copy->GetLastError(), NoError);
}

TEST_F(ElementAnswerTest, APartOfAnotherKindIsRefusedWithItsReasonAndChangesNothing)
{
	morvanix::Library* library = morvanix::theHost.GetLibrary();
	ASSERT_NE(library, nullptr);
	const struct {
		const char* name;
		UInt32 kind;  // of the part offered
		bool takes;
	} cases[] = {
		{"d1", morvanix::Window::PartKind, false},
		{"n1", morvanix::Door::PartKind, false},
		{"l1", morvanix::Door::PartKind, false},
		{"d1", 0, true},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::string(c.name) + " offered kind " + std::to_string(c.kind));
		std::unique_ptr<Element> found = Find(c.name);
		auto* placed = dynamic_cast<morvanix::ComponentElem*>(found.get());
		ASSERT_NE(placed, nullptr);
		const ElementRecord before = found->GetHostRecord();
		const morvanix::ComponentRove part = placed->GetComponentRove();
		placed->ReportResult(c.takes ? HostErrBadParameters : NoError);
		EXPECT_EQ(placed->SetComponent(morvanix::ComponentRove(2, c.kind, library), false, false), c.takes);
		EXPECT_EQ(found->GetLastError(), c.takes ? NoError : Element::WrongPartError);
		if (!c.takes) {
			EXPECT_EQ(std::memcmp(&found->GetHostRecord(), &before, sizeof before), 0);
			EXPECT_EQ(placed->GetComponentRove().GetIndex(), part.GetIndex());
		}
	}
}

TEST_F(ElementAnswerTest, AStoreNotAsNewOfAGoneElementMakesNoneAndSaysWhy)
{
	std::unique_ptr<Element> gone = WallIn(State::Gone);
	ASSERT_NE(gone, nullptr);
	const UInt32 created = host_.Store().Services().createdElements;
	EXPECT_FALSE(Plan()->StoreElement(*gone, false));
	// The drawing deleted it after the wrapper read it: the wrapper is older than its element.
	EXPECT_EQ(Plan()->GetLastError(), Drawing::StaleElementError);
	EXPECT_EQ(host_.Store().Services().createdElements, created);
	// Stored as new, it is an element again.
	EXPECT_TRUE(Plan()->StoreElement(*gone, true));
	EXPECT_EQ(host_.Store().Services().createdElements, created + 1);
}

}  // namespace element_answer_test
}  // namespace
