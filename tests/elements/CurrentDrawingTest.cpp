// The element and drawing calls as an add-on uses them on demo.zrp, from the state a caller has: an
// element found cold (nothing of its memo read) and another drawing used in between. Whatever a
// lazy memo read or another drawing did to the host's current database, a copy lands in the drawing
// it is stored into, add-on data reaches the wrapper's own element, and a wall reads its own
// outline and connections; the host's holdings are checked after each.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/elements/annotation/Text.h"
#include "framework/elements/structure/Wall.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/text/TextMemo.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/HostApi.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/DemoProject.h"
#include "tests/elements/HostSnapshot.h"

namespace {
namespace current_drawing_test {

using morvanix::Drawing;
using morvanix::Element;
using morvanix::ElementRove;
using morvanix::String;

// These keys serve both ways: DatabaseOf turns one into the Drawing a test calls, and
// Elements().Find takes the same key to look at what the host holds there. Each has to name a
// database of demo.zrp, or the lookups come back empty.
const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};
const sim::HostDatabase sectionA{DatabaseTypeSection, 1, 101};
const sim::HostDatabase detail{DatabaseTypeDetail, 1, 301};
const sim::HostDatabase worksheet{DatabaseTypeWorksheet, 1, 501};

// The tests act through wrappers and drawings but check against the host's own records, so a
// wrapper that merely remembers what it was told cannot make a check pass.
class CurrentDrawingTest : public elementtest::DemoProject {
protected:
	// Each call makes a new wrapper that the caller owns, so nothing read through an earlier one
	// is carried over. A missing drawing gives null, as a missing element does, and callers assert
	// on it.
	std::unique_ptr<Element> Find(const sim::HostDatabase& database, const char* name)
	{
		Drawing* drawing = DatabaseOf(database);
		if (drawing == nullptr)
			return nullptr;
		return std::unique_ptr<Element>(drawing->FindElement(ElementRove(sim::NameGuid(name), drawing)));
	}
	// Something of another drawing: a lookup there, which makes it the host's current database.
	void UseOther(const sim::HostDatabase& database, const char* name) { Find(database, name); }
	// Returned by value, so a snapshot taken before a step stays as it was while the host changes.
	std::map<std::string, std::string> Held() { return elementtest::HostSnapshot(Elements()); }
	std::string ContentOf(const sim::HostDatabase& database, const GS::Guid& guid)
	{
		const sim::HostElement* element = Elements().Find(database, guid);
		if (element == nullptr)
			return "<none>";
		const auto found = element->memo.find(MemoField(TextContentMemoByte));
		if (found == element->memo.end())
			return std::string();
		// Going through c_str() ends the text at its first zero byte, so stored terminators do not
		// upset a comparison with a plain literal.
		return std::string(found->second.c_str());
	}
};

TEST_F(CurrentDrawingTest, ACopyStoredIntoAnotherDrawingLandsThereAndIsChangedThere)
{
	// A text and a wall, each into three kinds of database other than the plan they come from.
	const struct {
		const char* source;
		sim::HostDatabase target;
	} cases[] = {
		{"t1", worksheet}, {"t1", sectionA}, {"t1", detail}, {"w3", worksheet}, {"w3", sectionA}, {"w3", detail},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::string(c.source) + " into " + std::to_string(c.target.type));
		const std::map<std::string, std::string> before = Held();
		std::unique_ptr<Element> found = Find(plan, c.source);
		ASSERT_NE(found, nullptr);
		std::unique_ptr<Element> copy(found->Clone());
		Drawing* target = DatabaseOf(c.target);
		ASSERT_NE(target, nullptr);
		// Read afresh for each case because the guid of the next element follows from it: with 7
		// created so far, the copy must be the one named CreatedGuid(8).
		const UInt32 created = host_.Store().Services().createdElements;
		ASSERT_TRUE(target->StoreElement(*copy, true));
		ASSERT_EQ(host_.Store().Services().createdElements, created + 1);
		const GS::Guid made = sim::CreatedGuid(created + 1);
		EXPECT_NE(Elements().Find(c.target, made), nullptr) << "made in the target";
		EXPECT_EQ(Elements().Find(plan, made), nullptr) << "nothing made in the plan";
		EXPECT_EQ(copy->GetRove().GetDrawing(), target);
		EXPECT_EQ(copy->GetRove().GetGuid(), made);
		// Changed and stored again: the new element changes, nothing else of any drawing does.
		morvanix::TextMemo* text = dynamic_cast<morvanix::TextMemo*>(copy.get());
		// Only a text has a TextMemo. For the wall the cast gives null, and its ID is changed
		// instead.
		if (text != nullptr)
			text->SetText(String("Copy note"));
		else
			copy->SetID(String("W-COPY"));
		// Storing as new has made the copy name the new element, so this store must change that
		// one. Had it kept the source's identity, the plan's element would change or a second copy
		// would appear.
		ASSERT_TRUE(target->StoreElement(*copy, false));
		EXPECT_EQ(host_.Store().Services().createdElements, created + 1) << "no second copy";
		if (text != nullptr) {
			EXPECT_EQ(ContentOf(c.target, made), "Copy note");
		}
		std::map<std::string, std::string> after = Held();
		const std::string difference = elementtest::SnapshotDifference(before, after);
		// The first snapshot is older than both the creation and the change, so together they show
		// as a single "added" line. A touched source or neighbour would add a line of its own.
		EXPECT_EQ(std::count(difference.begin(), difference.end(), '\n'), 1) << difference;
		EXPECT_EQ(difference.rfind("added ", 0), 0u) << difference;
		// The next case starts from the project as it was.
		ASSERT_TRUE(target->DeleteElement(copy->GetRove()));
		// An empty difference shows that the delete took the copy and nothing else, which the next
		// case relies on for its own first snapshot.
		EXPECT_EQ(elementtest::SnapshotDifference(before, Held()), "");
	}
}

TEST_F(CurrentDrawingTest, ACopyStoredAfterItsTextWasReadLandsInTheTargetToo)
{
	std::unique_ptr<Element> found = Find(plan, "t1");
	ASSERT_NE(found, nullptr);
	ASSERT_EQ(dynamic_cast<morvanix::TextMemo&>(*found).GetText(), String("Brick walls"));
	// Here the text is already loaded when the clone is made, whereas the test above clones a
	// wrapper whose memo was never read. Both ways must carry the content into the target.
	std::unique_ptr<Element> copy(found->Clone());
	const UInt32 created = host_.Store().Services().createdElements;
	ASSERT_TRUE(DatabaseOf(worksheet)->StoreElement(*copy, true));
	EXPECT_NE(Elements().Find(worksheet, sim::CreatedGuid(created + 1)), nullptr);
	EXPECT_EQ(ContentOf(worksheet, sim::CreatedGuid(created + 1)), "Brick walls");
}

TEST_F(CurrentDrawingTest, ADataBlockReachesTheWrappersElementWhateverDrawingWasUsedLast)
{
	std::unique_ptr<Element> t1 = Find(plan, "t1");
	ASSERT_NE(t1, nullptr);
	const std::string block = "<annotation>new</annotation>";
	const std::map<std::string, std::string> before = Held();
	// The section's text may have no data at all. An empty record then stands in, so the later
	// comparison works in either case.
	const sim::HostUserData t3Data = Elements().Find(sectionA, sim::NameGuid("t3"))->userData.value_or(sim::HostUserData());

	// Another drawing is used again before each of the three calls on t1, since the call before
	// may itself have made the plan current and would hide a call that relies on that.
	UseOther(sectionA, "t3");
	morvanix::MemoryBlock data(block.data(), static_cast<GSSize>(block.size()));
	ASSERT_TRUE(t1->SetUserData(data, false, false, Element::AddonDataFlags));
	const sim::HostElement* held = Elements().Find(plan, sim::NameGuid("t1"));
	ASSERT_TRUE(held->userData.has_value());
	EXPECT_EQ(held->userData->bytes, block);
	EXPECT_EQ(Elements().Find(sectionA, sim::NameGuid("t3"))->userData.value_or(sim::HostUserData()).bytes,
			  t3Data.bytes)
		<< "the section's text keeps its data";

	UseOther(worksheet, "t6");
	std::unique_ptr<morvanix::MemoryBlock> read(t1->GetUserData());
	ASSERT_NE(read, nullptr);
	EXPECT_EQ(static_cast<std::size_t>(read->Size()), block.size());

	UseOther(sectionA, "t3");
	ASSERT_TRUE(t1->RemoveUserData());
	EXPECT_FALSE(Elements().Find(plan, sim::NameGuid("t1"))->userData.has_value());
	std::map<std::string, std::string> after = Held();
	// The snapshot predates the new block, so setting and removing that block cancel out. What
	// remains is the loss of the block t1 had at the start.
	const std::string difference = elementtest::SnapshotDifference(before, after);
	// Only t1 changed: it lost the block the project gave it.
	EXPECT_EQ(std::count(difference.begin(), difference.end(), '\n'), 1) << difference;
}

TEST_F(CurrentDrawingTest, AWallReadsItsOwnOutlineAndConnectionsAfterAnotherDrawingWasUsed)
{
	for (const sim::HostDatabase& other : {sectionA, worksheet}) {
		SCOPED_TRACE(other.type);
		std::unique_ptr<Element> found = Find(plan, "w3");
		morvanix::Wall* wall = dynamic_cast<morvanix::Wall*>(found.get());
		ASSERT_NE(wall, nullptr);
		// The name must belong to the drawing, t3 to the section and t6 to the worksheet: UseOther
		// drops the result, so a failed lookup would go unnoticed.
		UseOther(other, other == sectionA ? "t3" : "t6");
		std::unique_ptr<morvanix::CadPolygon> outline(wall->GetPolygon());
		ASSERT_NE(outline, nullptr);
		EXPECT_EQ(outline->GetCount(), 4);
		// Reading the outline may have made the plan current, so the other drawing is used again
		// before the connections are read.
		UseOther(other, other == sectionA ? "t3" : "t6");
		EXPECT_EQ(wall->GetRelationCount(), 1);
	}
}

TEST_F(CurrentDrawingTest, AWallsQuantityAndObservationAreItsOwn)
{
	std::unique_ptr<Element> found = Find(plan, "w3");
	ASSERT_NE(found, nullptr);
	UseOther(sectionA, "t3");
	EXPECT_DOUBLE_EQ(found->GetMeasure17(), 6.0) << "the plan wall's length";
	UseOther(sectionA, "t3");
	// Switched off and then on, so at least one of the two calls has to change the host's flag,
	// whatever the project held.
	ASSERT_TRUE(found->SetObserved(false));
	EXPECT_FALSE(Elements().Find(plan, sim::NameGuid("w3"))->observed);
	ASSERT_TRUE(found->SetObserved(true));
	EXPECT_TRUE(Elements().Find(plan, sim::NameGuid("w3"))->observed);
}

TEST_F(CurrentDrawingTest, EveryRefusedChangeSaysWhy)
{
	Drawing* drawing = DatabaseOf(plan);
	std::unique_ptr<Element> found = Find(plan, "t1");
	ASSERT_NE(found, nullptr);
	// A successful store first leaves the drawing's last error at NoError, so the error found
	// after a refusal must come from that refusal. The same store is repeated before the later
	// cases.
	ASSERT_TRUE(drawing->StoreElement(*found, false));
	ASSERT_EQ(drawing->GetLastError(), NoError);
	// Another drawing's element cannot go on a layer here.
	const morvanix::Layer layer(morvanix::AttributeRove(1, morvanix::AttributeType::Layer, nullptr));
	EXPECT_FALSE(DatabaseOf(worksheet)->ChangeElementHeader(*found, &layer, nullptr, nullptr));
	EXPECT_EQ(DatabaseOf(worksheet)->GetLastError(), Drawing::OtherDrawingError);
	// The database cannot be made current.
	ASSERT_TRUE(drawing->StoreElement(*found, false));
	// The host's entry keeps failing until ClearFailures, so the failure is set only after the
	// store that has to succeed.
	host_.FailEntry("Database", HostErrMissing);
	EXPECT_FALSE(drawing->StoreElement(*found, false));
	EXPECT_EQ(drawing->GetLastError(), Drawing::NotCurrentError);
	host_.ClearFailures();
	// A memo flag whose memo the host cannot hand out.
	std::unique_ptr<Element> cold = Find(plan, "t2");
	ASSERT_NE(cold, nullptr);
	ASSERT_TRUE(drawing->StoreElement(*found, false));
	host_.FailEntry("GetElementMemo", HostErrMissing);
	// The wrapper for t2 was found before the failure was set and its memo has not been read. With
	// the flag raised, the store needs that memo from the host and must refuse when it cannot get
	// it.
	cold->GetHostRecord().head.memoFlag = 1;
	EXPECT_FALSE(drawing->StoreElement(*cold, false));
	EXPECT_EQ(drawing->GetLastError(), Drawing::MemoNotWrittenError);
	host_.ClearFailures();
}

TEST_F(CurrentDrawingTest, DeletingAnotherDrawingsElementDeletesItWhereItLivesNotItsIndexHere)
{
	std::unique_ptr<Element> t1 = Find(plan, "t1");
	ASSERT_NE(t1, nullptr);
	const std::map<std::string, std::string> before = Held();
	// The worksheet holds a text at t1's index too (t6): it stays.
	ASSERT_EQ(Elements().Find(worksheet, sim::NameGuid("t6"))->record.head.index, t1->GetRove().GetIndex());
	// The worksheet is asked to delete by a rove that names the plan. Going by index in the called
	// drawing would take t6, so the rove's own drawing and guid must decide.
	ASSERT_TRUE(DatabaseOf(worksheet)->DeleteElement(t1->GetRove()));
	EXPECT_EQ(Elements().Find(plan, sim::NameGuid("t1")), nullptr);
	EXPECT_NE(Elements().Find(worksheet, sim::NameGuid("t6")), nullptr);
	const std::string difference = elementtest::SnapshotDifference(before, Held());
	// One line means that t1 is the only difference across all drawings in the snapshot.
	EXPECT_EQ(std::count(difference.begin(), difference.end(), '\n'), 1) << difference;
}

}  // namespace current_drawing_test
}  // namespace
