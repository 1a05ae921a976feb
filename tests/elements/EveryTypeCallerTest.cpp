// Single cases of every-type.zrp as a caller meets them: a text set on an annotation never read, a
// new profile given its polygon, a curtain-wall part refreshed and stored, a new object or lamp made
// from a part key, and the stand-in's get-memo of a mesh's outline alone.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/core/host/Host.h"
#include "framework/elements/annotation/Label.h"
#include "framework/elements/annotation/Text.h"
#include "framework/elements/curtainwall/CurtainWallAccessory.h"
#include "framework/elements/curtainwall/CurtainWallFrame.h"
#include "framework/elements/curtainwall/CurtainWallJunction.h"
#include "framework/elements/curtainwall/CurtainWallPanel.h"
#include "framework/elements/shapes/Object.h"
#include "framework/elements/shapes/Profile.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/library/parameters/Parameter.h"
#include "framework/library/parts/Library.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/TextRecords.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/HostParameters.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/EveryTypeProject.h"

namespace {
namespace every_type_caller_test {

using namespace morvanix;

namespace {

class EveryTypeCallerTest : public elementtest::EveryTypeProject {
protected:
	explicit EveryTypeCallerTest(const std::string& more = std::string()) : EveryTypeProject(more) {}

	// The caller owns the element. A name the plan does not hold is expected to come back as null,
	// which the tests assert against before use.
	std::unique_ptr<Element> Find(const char* name)
	{
		return std::unique_ptr<Element>(Plan()->FindElement(ElementRove(sim::NameGuid(name), Plan())));
	}
	// The lookup result is dereferenced unchecked, so the GUID must belong to an element of the
	// plan database. Copy the map if the state before a store is needed later.
	const std::map<UInt32, std::string>& HostMemo(const GS::Guid& guid)
	{
		return Elements().Find(PlanDatabase, guid)->memo;
	}
	// Same precondition as HostMemo: the name must exist on the plan.
	const sim::HostElement& Held(const char* name) { return *Elements().Find(PlanDatabase, sim::NameGuid(name)); }
};

TEST_F(EveryTypeCallerTest, TextSetOnANeverReadAnnotationKeepsItsParagraphFittedToTheNewContent)
{
	for (const char* name : {"text1", "label1"}) {
		SCOPED_TRACE(name);
		// A copy, taken before the store, so that the old paragraph is still there to build the
		// expected one from.
		const std::string paragraphs = HostMemo(sim::NameGuid(name)).at(MemoField(TextParagraphsMemoByte));
		// Exactly one record, which also keeps the memcpy into expected below within the string.
		ASSERT_EQ(paragraphs.size(), sizeof(TextParagraphRecord));
		std::unique_ptr<Element> element = Find(name);
		ASSERT_NE(element, nullptr);
		TextMemo* text = dynamic_cast<TextMemo*>(element.get());
		ASSERT_NE(text, nullptr);
		// Nothing has asked the element for its text or paragraphs yet, so the setter meets a memo
		// that was not read.
		text->SetText(String("Moved on"));
		ASSERT_TRUE(Plan()->StoreElement(*element, false));
		const std::map<UInt32, std::string>& memo = HostMemo(sim::NameGuid(name));
		// Nine bytes: the eight characters of "Moved on" and the terminating zero, which the host
		// keeps too.
		EXPECT_EQ(memo.at(MemoField(TextContentMemoByte)), std::string("Moved on", 9));
		// The one paragraph, its ruler's values as they were, now as long as the new content.
		ASSERT_EQ(memo.count(MemoField(TextParagraphsMemoByte)), 1u);
		TextParagraphRecord expected;
		std::memcpy(&expected, paragraphs.data(), sizeof expected);
		// The range counts characters without the terminating zero, hence 8 here against 9 bytes
		// of content.
		expected.range = 8;
		EXPECT_EQ(memo.at(MemoField(TextParagraphsMemoByte)),
				  std::string(reinterpret_cast<const char*>(&expected), sizeof expected));
	}
}

TEST_F(EveryTypeCallerTest, TextSetWhileTheHostCannotHandOutTheMemoIsNotStoredWithoutItsParagraphs)
{
	const GS::Guid guid = sim::NameGuid("text1");
	// Copied so that the whole memo can be compared after the refused store.
	const std::map<UInt32, std::string> held = HostMemo(guid);
	std::unique_ptr<Element> element = Find("text1");
	ASSERT_NE(element, nullptr);
	Text& text = dynamic_cast<Text&>(*element);
	// The failure has to be in place before SetText, so that setting the text and storing it both
	// run without a memo from the host.
	host_.FailEntry("GetElementMemo", HostErrMissing);
	text.SetText(String("Moved on"));
	EXPECT_FALSE(Plan()->StoreElement(*element, false));
	host_.ClearFailures();
	EXPECT_EQ(HostMemo(guid), held);
	// Set again with the host answering: the paragraphs are read and kept.
	text.SetText(String("Moved on"));
	// The same element object is stored again, so the refused attempt must not leave it in a state
	// that blocks a later one.
	ASSERT_TRUE(Plan()->StoreElement(*element, false));
	EXPECT_EQ(HostMemo(guid).at(MemoField(TextContentMemoByte)), std::string("Moved on", 9));
	EXPECT_EQ(HostMemo(guid).count(MemoField(TextParagraphsMemoByte)), 1u);
}

TEST_F(EveryTypeCallerTest, ANewSweepReachesTheHostWithItsProfilePolygon)
{
	Sweep sweep;
	CadPolygon triangle(3, 0, true);
	triangle.Append(new PolyPoint(CadPoint(0.0, 0.0, 0.0), 0.0, 0));
	triangle.Append(new PolyPoint(CadPoint(2.0, 0.0, 0.0), 0.0, 0));
	triangle.Append(new PolyPoint(CadPoint(0.0, 1.0, 0.0), 0.0, 0));
	triangle.RenumberVertices(false);
	sweep.SetProfilePolygon(triangle);
	// Read before the store: if the counter stands at n, the sweep gets the GUID made from n + 1.
	const UInt32 created = host_.Store().Services().createdElements;
	ASSERT_TRUE(Plan()->StoreElement(sweep, false));
	const GS::Guid guid = sim::CreatedGuid(created + 1);
	ASSERT_NE(Elements().Find(PlanDatabase, guid), nullptr);
	EXPECT_EQ(HostMemo(guid).count(MemoField(0)), 1u) << "the coordinates";
	EXPECT_EQ(HostMemo(guid).count(MemoField(4)), 1u) << "the contour ends";
	// Found again, it reads the same triangle back.
	std::unique_ptr<Element> found(Plan()->FindElement(ElementRove(guid, Plan())));
	Sweep* again = dynamic_cast<Sweep*>(found.get());
	ASSERT_NE(again, nullptr);
	const CadPolygon* profile = again->GetProfilePolygon();
	ASSERT_NE(profile, nullptr);
	ASSERT_EQ(profile->GetCount(), 3);
	// Legs of 2 and 1 give an area of 2 * 1 / 2 = 1.
	EXPECT_NEAR(profile->GetArea(true, false), 1.0, 1e-9);
}

TEST_F(EveryTypeCallerTest, ARefreshedCurtainWallPartStoresItsChangeAndLeavesItsWallAsItIs)
{
	// The wall and its segment are copied once, before the loop, so a change caused by an earlier
	// part would still show after a later one.
	const std::map<UInt32, std::string> wallMemo = Held("curtainwall1").memo;
	const ElementRecord wallRecord = Held("curtainwall1").record;
	const std::map<UInt32, std::string> segmentMemo = Held("segment1").memo;
	for (const char* name : {"frame1", "panel1", "junction1", "accessory1"}) {
		SCOPED_TRACE(name);
		std::unique_ptr<Element> element = Find(name);
		ASSERT_NE(element, nullptr);
		// Stays false when none of the casts below matches, so the assertion after them also
		// catches an element of an unexpected type.
		bool refreshed = false;
		if (auto* frame = dynamic_cast<CurtainWallFrame*>(element.get()))
			refreshed = frame->Refresh();
		else if (auto* panel = dynamic_cast<CurtainWallPanel*>(element.get()))
			refreshed = panel->Refresh();
		else if (auto* junction = dynamic_cast<CurtainWallJunction*>(element.get()))
			refreshed = junction->Refresh();
		else if (auto* accessory = dynamic_cast<CurtainWallAccessory*>(element.get()))
			refreshed = accessory->Refresh();
		ASSERT_TRUE(refreshed);
		// The ID is set after the refresh, so the store has a change of the part's own to carry to
		// the host.
		element->SetID(String("NEW"));
		EXPECT_TRUE(Plan()->StoreElement(*element, false));
		std::unique_ptr<Element> again = Find(name);
		ASSERT_NE(again, nullptr);
		EXPECT_EQ(again->GetID(), String("NEW"));
		EXPECT_EQ(Held("curtainwall1").memo, wallMemo);
		// Compares the raw bytes of the record, padding included, so even a rewritten field with
		// an equal meaning but other bits would show.
		EXPECT_EQ(std::memcmp(&Held("curtainwall1").record, &wallRecord, sizeof wallRecord), 0);
		EXPECT_EQ(Held("segment1").memo, segmentMemo);
	}
}

TEST_F(EveryTypeCallerTest, GetMemoOfAMeshsOutlineAloneLeavesItsLevelsToTheLevelPart)
{
	const ElementRove mesh(sim::NameGuid("mesh1"), Plan());
	// Turns a mask into the set of memo fields that came back non-null. A null memo gives an empty
	// set, which fails the comparisons below instead of crashing.
	const auto fields = [&](UInt32 mask) {
		std::unique_ptr<ElementMemoRecord> memo(Plan()->GetElementMemo(mesh, mask));
		std::map<UInt32, bool> given;
		if (memo == nullptr)
			return given;
		for (UInt32 field = 0; field < ElementMemoRecord::FieldCount; ++field) {
			if (memo->fields[field] != nullptr)
				given[field] = true;
		}
		// The contents are disposed while the record still exists; the unique_ptr then frees the
		// record itself.
		HostApi::DisposeElementMemo(memo.get());
		return given;
	};
	EXPECT_EQ(fields(0x1), (std::map<UInt32, bool>{{0, true}, {1, true}, {3, true}}));
	EXPECT_EQ(fields(0x10), (std::map<UInt32, bool>{{7, true}}));
	// Both bits together give the union of the two answers above: 0, 1 and 3 from the first, 7
	// from the second.
	EXPECT_EQ(fields(0x11), (std::map<UInt32, bool>{{0, true}, {1, true}, {3, true}, {7, true}}));
}

// The lamp and object tools' defaults given a blank record; the library makes its parts' sources,
// as it does once the add-on has started.
class NewFromPartKeyTest : public EveryTypeCallerTest {
protected:
	// The base constructor has already read the project and reset the framework when the creators
	// are registered.
	NewFromPartKeyTest() : EveryTypeCallerTest("defaults lamp\ndefaults object\n") { Library::RegisterCreators(); }
	// Undoes the registration before the base fixture is torn down, so it does not carry over into
	// the next test.
	~NewFromPartKeyTest() override { Library::ReleaseCreators(); }

	static sim::HostLibParameter Real(const char* name, double value)
	{
		LibPartParameterRecord record;
		// Zeroed first, so fields not set below have a known value and the name, copied at one
		// byte less than its size, stays terminated.
		std::memset(static_cast<void*>(&record), 0, sizeof record);
		record.typeID = 4;
		std::strncpy(record.name, name, sizeof record.name - 1);
		record.dim1 = 1;
		record.dim2 = 1;
		record.realValue = value;
		return sim::HostLibParameter(record);
	}
	// The names of the element's parameters, in order.
	static std::string Names(ComponentElem& element)
	{
		std::string names;
		ParameterList& list = element.GetParameters();
		for (UInt32 i = 0; i < list.GetCount(); ++i)
			names += (names.empty() ? "" : " ") + std::string(list.GetAt(i)->GetName().CStr());
		return names;
	}
	static std::string Value(ComponentElem& element, const char* name)
	{
		// A missing parameter reads as "-", which tells it apart from one whose text is empty.
		const Parameter* found = element.FindParameter(String(name));
		String text;
		return found != nullptr ? std::string(found->GetValueText(text, 0, 0).CStr()) : std::string("-");
	}
	// The parameter names the host keeps for a created element.
	std::string HostNames(UInt32 created)
	{
		// Reads the host's stored rows and not the framework's list, so it shows what really got
		// through the store. An element without the parameter field gives an empty string.
		const auto& memo = HostMemo(sim::CreatedGuid(created));
		const auto found = memo.find(sim::ParameterMemoField);
		std::string names;
		if (found == memo.end())
			return names;
		for (const sim::HostLibParameter& row : sim::DecodeParameters(found->second))
			names += (names.empty() ? "" : " ") + std::string(row.record.name);
		return names;
	}
};

TEST_F(NewFromPartKeyTest, ALampFromAPartKeyHoldsThePartsParameters)
{
	Lamp lamp(true, 4, theHost.GetLibrary(), Plan());
	EXPECT_EQ(Names(lamp), "A B power");
	// 60 is the part's own value; the test of the tool's values below shows it being replaced.
	EXPECT_EQ(Value(lamp, "power"), "60");
	const UInt32 created = host_.Store().Services().createdElements;
	ASSERT_TRUE(Plan()->StoreElement(lamp, false));
	EXPECT_EQ(HostNames(created + 1), "A B power");
}

TEST_F(NewFromPartKeyTest, AnObjectFromAPartKeyHoldsThePartsParameters)
{
	Object object(true, 3, theHost.GetLibrary(), Plan());
	EXPECT_EQ(Names(object), "A B seat");
	const UInt32 created = host_.Store().Services().createdElements;
	ASSERT_TRUE(Plan()->StoreElement(object, false));
	EXPECT_EQ(HostNames(created + 1), "A B seat");
}

TEST_F(NewFromPartKeyTest, TheToolsValuesOfTheSameNamesAreKeptAndOthersDropped)
{
	// Must be set before the lamp is constructed, as its list is inspected straight afterwards. Of
	// the two values, lumen has no counterpart among A, B and power and disappears, while power
	// goes from 60 to 75.
	host_.Store().LibraryParts().toolParameters[std::make_pair(UInt8(7), 0u)] = {Real("lumen", 800),
																				  Real("power", 75)};
	Lamp lamp(true, 4, theHost.GetLibrary(), Plan());
	EXPECT_EQ(Names(lamp), "A B power");
	EXPECT_EQ(Value(lamp, "power"), "75");
}

}  // namespace

namespace {

TEST_F(NewFromPartKeyTest, ANewSymbolLabelKeepsItsTextWhenItTakesItsPartsParameters)
{
	Label label(String("Marker"));
	// The text was given at construction, before the part; taking the part's parameters must add
	// A, B and note without clearing it.
	ASSERT_TRUE(label.SetComponent(ComponentRove(6, 9, theHost.GetLibrary()), false, false));
	EXPECT_EQ(label.GetText(), String("Marker"));
	EXPECT_EQ(Names(label), "A B note");
	const UInt32 created = host_.Store().Services().createdElements;
	ASSERT_TRUE(Plan()->StoreElement(label, false));
	// Six characters and the terminating zero make seven bytes.
	EXPECT_EQ(HostMemo(sim::CreatedGuid(created + 1)).at(MemoField(TextContentMemoByte)), std::string("Marker", 7));
}

}  // namespace

}  // namespace every_type_caller_test
}  // namespace
