// every-type.zrp and demo.zrp stored back the way an add-on writes: a copied curtain wall stored
// again, every element a walk meets (proxies followed) found and stored back through the drawing
// walked, a symbol label whose text is emptied. What the host holds after each is checked.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/elements/annotation/Label.h"
#include "framework/elements/annotation/Text.h"
#include "framework/elements/curtainwall/CurtainWall.h"
#include "framework/elements/drafting/Group.h"
#include "framework/library/parameters/Parameter.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/CurtainWallRecords.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/DemoProject.h"
#include "tests/elements/EveryTypeProject.h"
#include "tests/elements/HostSnapshot.h"

namespace {
namespace store_back_test {

using morvanix::Drawing;
using morvanix::Element;
using morvanix::ElementRove;
using morvanix::String;

const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};

class EveryTypeStoreBackTest : public elementtest::EveryTypeProject {
protected:
	// The GUIDs of a curtain wall's parts of one kind, in list order.
	template <class Memo>
	static std::vector<GS::Guid> PartGuids(Memo& memo)
	{
		// Empty slots are skipped, so the result can be shorter than GetCount(). The size checks
		// in the tests therefore count real parts only.
		std::vector<GS::Guid> guids;
		for (UInt32 i = 0; i < memo.GetCount(); ++i) {
			if (memo.GetAt(i) != nullptr)
				guids.push_back(memo.GetAt(i)->GetGuid());
		}
		return guids;
	}
	std::unique_ptr<Element> Find(const char* name)
	{
		// Each call looks the element up again and hands the caller a wrapper of its own, null if
		// nothing is found. The tests use this after a store to read what was stored instead of
		// the wrapper they edited.
		return std::unique_ptr<Element>(Plan()->FindElement(ElementRove(sim::NameGuid(name), Plan())));
	}
	// A snapshot by value of everything the host holds, so one taken earlier stays as it was and
	// can be compared after later stores.
	std::map<std::string, std::string> Held() { return elementtest::HostSnapshot(Elements()); }
};

// Runs in two stages: the clone is stored as new, then the same wrapper is edited and stored as a
// change. The second stage works only if the first left the wrapper, and the parts inside it,
// linked to the new elements and no longer to the original's.
TEST_F(EveryTypeStoreBackTest, ACopiedCurtainWallStoresAgainAsAChangeOfTheNewWall)
{
	std::unique_ptr<Element> found = Find("curtainwall1");
	ASSERT_NE(found, nullptr);
	const std::map<std::string, std::string> original = Held();
	std::unique_ptr<Element> copy(found->Clone());
	const UInt32 created = host_.Store().Services().createdElements;
	ASSERT_TRUE(Plan()->StoreElement(*copy, true));
	const std::map<std::string, std::string> afterCopy = Held();
	// Read after the store, because only then does the copy's link name the new wall.
	const GS::Guid wall = copy->GetRove().GetGuid();
	ASSERT_NE(Elements().Find(plan, wall), nullptr);
	// Only a lower bound here; the exact number of new entries is counted from the snapshots
	// below.
	EXPECT_GE(host_.Store().Services().createdElements, created + 1);
	// The store as new added the new wall and one new part for each of the original's: segment,
	// frame, panel, junction and accessory.
	const std::string made = elementtest::SnapshotDifference(original, afterCopy);
	// The difference has one line for each entry that differs. No "changed" line means the
	// original wall and its parts were left alone, and the six lines are the new wall plus its
	// five parts.
	EXPECT_EQ(made.find("changed"), std::string::npos) << made;
	EXPECT_EQ(std::count(made.begin(), made.end(), '\n'), 6) << made;
	// The copy holds the new wall's parts (none of the original's), each held by the host as the
	// new wall's, or as its new segment's.
	morvanix::CurtainWall& copied = dynamic_cast<morvanix::CurtainWall&>(*copy);
	const std::vector<GS::Guid> segments = PartGuids(copied.Segments());
	// Must hold before the table below is built, since the frame's row takes segments[0] as its
	// expected owner.
	ASSERT_EQ(segments.size(), 1u);
	const struct {
		const char* kind;
		std::vector<GS::Guid> guids;
		const char* original;
		GS::Guid owner;
	} kinds[] = {{"segments", segments, "segment1", wall},
				 {"frames", PartGuids(copied.Frames()), "frame1", segments[0]},
				 {"panels", PartGuids(copied.Panels()), "panel1", wall},
				 {"junctions", PartGuids(copied.Junctions()), "junction1", wall},
				 {"accessories", PartGuids(copied.Accessories()), "accessory1", wall}};
	for (const auto& kind : kinds) {
		SCOPED_TRACE(kind.kind);
		ASSERT_EQ(kind.guids.size(), 1u);
		EXPECT_NE(kind.guids[0], sim::NameGuid(kind.original));
		const sim::HostElement* part = Elements().Find(plan, kind.guids[0]);
		ASSERT_NE(part, nullptr);
		GS::Guid owner;
		// The part's record is viewed through the head that curtain wall parts share, and the
		// owner's bytes are copied out into a GUID to be compared. For the frame this is the new
		// segment, for the other kinds the new wall.
		std::memcpy(static_cast<void*>(&owner), reinterpret_cast<const CurtainWallPartHead&>(part->record).ownerGuid,
					sizeof owner);
		EXPECT_EQ(owner, kind.owner);
	}

	copy->SetPen(morvanix::Pen(morvanix::AttributeRove(9, morvanix::AttributeType::Pen, nullptr)), 1);
	// A change of one of its panels goes with it.
	copied.Panels().GetAt(0)->SetID(String("P-9"));
	// Stored with false, that is as a change: the GUID must stay the same, and the panel's new ID
	// must travel with the wall without a store of its own.
	ASSERT_TRUE(Plan()->StoreElement(*copy, false)) << std::hex << Plan()->GetLastError();
	EXPECT_EQ(copy->GetRove().GetGuid(), wall);
	std::unique_ptr<Element> fresh(Plan()->FindElement(ElementRove(wall, Plan())));
	ASSERT_NE(fresh, nullptr);
	EXPECT_EQ(fresh->GetPen(1).GetIndex(), 9);
	morvanix::CurtainWall& freshWall = dynamic_cast<morvanix::CurtainWall&>(*fresh);
	ASSERT_EQ(freshWall.Panels().GetCount(), 1u);
	EXPECT_EQ(freshWall.Panels().GetAt(0)->GetID(), String("P-9"));
	// The change is the new wall's and its panel's alone.
	const sim::HostElement* newWall = Elements().Find(plan, wall);
	const sim::HostElement* newPanel = Elements().Find(plan, kinds[2].guids[0]);
	// The keys end in the index the host gave the new elements, so they are built from the host's
	// records and not written out.
	const std::string wallKey = "1,0,0 / 37 / " + std::to_string(newWall->record.head.index);
	const std::string panelKey = "1,0,0 / 40 / " + std::to_string(newPanel->record.head.index);
	// The whole text is compared, so an added, removed or further changed entry fails as well. The
	// wall's line is expected before the panel's.
	EXPECT_EQ(elementtest::SnapshotDifference(afterCopy, Held()), "changed " + wallKey + "\nchanged " + panelKey + "\n");
	// The original and its parts are as they were.
	for (const auto& entry : original)
		EXPECT_EQ(Held().at(entry.first), entry.second) << entry.first;
}

TEST_F(EveryTypeStoreBackTest, AnEmptiedSymbolLabelStoresItsParametersAndItsEmptyText)
{
	std::unique_ptr<Element> found = Find("label1");
	morvanix::Label* label = dynamic_cast<morvanix::Label*>(found.get());
	ASSERT_NE(label, nullptr);
	ASSERT_EQ(label->GetText(), String("Marker"));
	morvanix::Parameter* note = label->FindParameter(String("note"));
	ASSERT_NE(note, nullptr);
	note->SetValueText(String("Changed"), 0, 0);
	label->SetText(String());
	// Taken after the wrapper was edited and right before the store, so any difference found later
	// comes from the store.
	const std::map<std::string, std::string> before = Held();
	// The result is kept and not asserted at once, so that a refused store is examined too: it
	// must report an error and leave the host unchanged. The expectation after the branches still
	// fails the test in that case.
	const bool stored = Plan()->StoreElement(*label, false);
	std::unique_ptr<Element> again = Find("label1");
	morvanix::Label* fresh = dynamic_cast<morvanix::Label*>(again.get());
	ASSERT_NE(fresh, nullptr);
	String value;
	ASSERT_NE(fresh->FindParameter(String("note")), nullptr);
	fresh->FindParameter(String("note"))->GetValueText(value, 0, 0);
	if (stored) {
		EXPECT_EQ(value, String("Changed"));
		EXPECT_TRUE(fresh->GetText().IsEmpty());
	} else {
		EXPECT_NE(Plan()->GetLastError(), NoError);
		EXPECT_EQ(elementtest::SnapshotDifference(before, Held()), "");
	}
	EXPECT_TRUE(stored) << "an emptied text is stored as empty, as a text's is";

	// The text alone emptied.
	std::unique_ptr<Element> other = Find("label1");
	morvanix::Label* second = dynamic_cast<morvanix::Label*>(other.get());
	ASSERT_NE(second, nullptr);
	// The label's text is already empty from the store above. It gets a text first, so that
	// emptying it is a real change, this time with no parameter changed alongside. Both stores go
	// through the same wrapper.
	second->SetText(String("Again"));
	ASSERT_TRUE(Plan()->StoreElement(*second, false));
	second->SetText(String());
	ASSERT_TRUE(Plan()->StoreElement(*second, false));
	std::unique_ptr<Element> last = Find("label1");
	EXPECT_TRUE(dynamic_cast<morvanix::Label&>(*last).GetText().IsEmpty());

	// And a text given "" alike.
	std::unique_ptr<Element> text = Find("text1");
	ASSERT_NE(text, nullptr);
	dynamic_cast<morvanix::Text&>(*text).SetText(String());
	ASSERT_TRUE(Plan()->StoreElement(*text, false));
	std::unique_ptr<Element> textAgain = Find("text1");
	EXPECT_TRUE(dynamic_cast<morvanix::Text&>(*textAgain).GetText().IsEmpty());
}

// Every element a cbegin walk of the drawing meets (proxies followed to their plan elements),
// found through the drawing walked and stored back unchanged: nothing of the host changes.
void WalkFindAndStoreBack(Drawing& drawing, sim::SimHost& host)
{
	const std::map<std::string, std::string> before = elementtest::HostSnapshot(host.Store().Elements());
	const UInt32 created = host.Store().Services().createdElements;
	std::size_t met = 0;
	Drawing::Filter any(false, false);
	for (Drawing::const_iterator it = drawing.cbegin(any); !it.AtEnd(); ++it) {
		++met;
		// Looked up again from the link the walk gives, so the wrapper stored is separate from the
		// iterator's. The finds and stores happen in the middle of the walk, which has to carry on
		// correctly after them.
		std::unique_ptr<Element> found(drawing.FindElement(it->GetRove()));
		ASSERT_NE(found, nullptr);
		const bool stored = drawing.StoreElement(*found, false);
		// A refusal is accepted as long as it sets an error. Stored or refused, the element must
		// leave the host as it was, which is checked once after the walk.
		if (!stored) {
			EXPECT_NE(drawing.GetLastError(), NoError);
		}
	}
	// Without this, a walk that met nothing would pass every other check.
	EXPECT_GT(met, 0u);
	// An element reached through a proxy lives in another drawing than the one storing it; a store
	// that made a copy in the walked drawing would raise this count.
	EXPECT_EQ(host.Store().Services().createdElements, created) << "nothing made";
	EXPECT_EQ(elementtest::SnapshotDifference(before, elementtest::HostSnapshot(host.Store().Elements())), "");
}

TEST_F(EveryTypeStoreBackTest, ElementsMetThroughAProxyAreStoredWhereTheyLive)
{
	Drawing* section = morvanix::theHost.GetProject()->GetDatabase(DatabaseTypeSection, 1, 101);
	ASSERT_NE(section, nullptr);
	WalkFindAndStoreBack(*section, host_);
}

TEST_F(EveryTypeStoreBackTest, AnElementFindsItsGroupAfterAnotherDrawingWasUsed)
{
	// line1 belongs to the plan's group "Stair".
	const GS::Guid group = sim::NameGuid("group1");
	sim::HostElement* member = Elements().Find(plan, sim::NameGuid("line1"));
	ASSERT_NE(member, nullptr);
	// The membership is written straight into the host's record, and before the lookup, so that
	// the wrapper found below already carries it.
	std::memcpy(member->record.head.groupGuid, static_cast<const void*>(&group), sizeof member->record.head.groupGuid);
	std::unique_ptr<Element> found = Find("line1");
	ASSERT_NE(found, nullptr);
	Drawing* section = morvanix::theHost.GetProject()->GetDatabase(DatabaseTypeSection, 1, 101);
	ASSERT_NE(section, nullptr);
	// The group is in the plan, so with the section current the lookup succeeds only if it goes by
	// the element's own drawing.
	ASSERT_TRUE(section->MakeCurrent());
	EXPECT_EQ(found->GetMainGroupGuid(), group);
	// Made current again because the call before may have switched drawings, which would let the
	// second lookup start from the plan.
	ASSERT_TRUE(section->MakeCurrent());
	std::unique_ptr<morvanix::Group> main(found->GetMainGroup());
	ASSERT_NE(main, nullptr);
	EXPECT_EQ(main->GetRove().GetGuid(), group);
}

class DemoStoreBackTest : public elementtest::DemoProject {};

TEST_F(DemoStoreBackTest, ElementsMetThroughAProxyAreStoredWhereTheyLive)
{
	for (const sim::HostDatabase& database : {sim::HostDatabase{DatabaseTypeElevation, 1, 201},
											  sim::HostDatabase{DatabaseTypeInteriorElevation, 1, 401},
											  sim::HostDatabase{DatabaseTypeDocument3D, 1, 601},
											  sim::HostDatabase{DatabaseTypeSection, 1, 101}}) {
		// Names the drawing's type in a failure, since the helper's own messages do not say which
		// drawing was being walked.
		SCOPED_TRACE(database.type);
		Drawing* drawing = DatabaseOf(database);
		ASSERT_NE(drawing, nullptr);
		WalkFindAndStoreBack(*drawing, host_);
	}
}

TEST_F(DemoStoreBackTest, AnEmptiedTextLabelIsStoredEmptyAndANewOneWithoutTextSendsNothing)
{
	Drawing* drawing = DatabaseOf(plan);
	std::unique_ptr<Element> found(drawing->FindElement(ElementRove(sim::NameGuid("l1"), drawing)));
	morvanix::Label* label = dynamic_cast<morvanix::Label*>(found.get());
	ASSERT_NE(label, nullptr);
	label->SetText(String());
	ASSERT_TRUE(drawing->StoreElement(*label, false));
	const sim::HostElement* held = Elements().Find(plan, sim::NameGuid("l1"));
	ASSERT_NE(held, nullptr);
	// An emptied text is held as no memo entry at all, not as an entry with an empty string.
	EXPECT_EQ(held->memo.count(MemoField(TextContentMemoByte)), 0u);
	EXPECT_TRUE(held->userData.has_value()) << "the label keeps its data";

	const UInt32 created = host_.Store().Services().createdElements;
	// The braces matter: with parentheses the line would declare a function instead of a label.
	// This label was never stored, so unlike the emptied one it has no element in the host to
	// change, and its store must fail with an error and create nothing.
	morvanix::Label fresh{String()};
	EXPECT_FALSE(drawing->StoreElement(fresh, false));
	EXPECT_NE(drawing->GetLastError(), NoError);
	EXPECT_EQ(host_.Store().Services().createdElements, created);
}

}  // namespace store_back_test
}  // namespace
