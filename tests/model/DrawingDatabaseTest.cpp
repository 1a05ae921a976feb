/*
 * Tests how drawings store, change, select and walk their elements against a simulated host. Most
 * tests put elements into the host, find them through a drawing, act on them, and then compare
 * both the logged host calls and the records left behind. The log is cleared just before the step
 * under test, so that calls from the preparation are not counted. The last test reads a whole demo
 * project and compares complete walks, order included.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/ElementCollection.h"
#include "framework/model/drawings/Detail.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/drawings/Elevation.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/drawings/Layout.h"
#include "framework/model/drawings/Storey.h"
#include "framework/model/drawings/Section.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "framework/core/memory/Memory.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/model/ElementTestSupport.h"
#include "tests/support/SourceText.h"

namespace {
namespace drawing_database_test {

using namespace morvanix;

namespace {

// A plain element that hands the host a memo with one live handle when its head says it has one.
class MemoElement : public modeltest::PlainElement {
public:
	using PlainElement::PlainElement;
	// Set to false while the head's memo byte is 1, this gives the contradiction that a store and
	// a change must refuse.
	bool withMemo = true;
	ElementMemoRecord* StoreMemo(UInt32& mask) override
	{
		if (!withMemo)
			return nullptr;
		auto* memo = new ElementMemoRecord;
		// Zeroed so that each field but the one filled next is a null handle, not a stray pointer.
		std::memset(memo, 0, sizeof *memo);
		memo->fields[0] = MemAllocHandle(16);
		mask = 1;
		// The record goes to the caller, which must free both the handle and the record; nothing
		// here keeps the pointer.
		return memo;
	}
};

// Presents a fixed list as a collection, so that the selection calls can be given any set of
// links, an empty one included.
class ListCollection : public ElementCollection {
public:
	explicit ListCollection(const ElemRefList& list) : list_(list) {}
	// A clone, so that whatever the receiver does with its list leaves the member as it was.
	ElemRefList* NewRefList() const override { return list_.Clone(); }
	UInt32 GetCount() const override { return list_.GetCount(); }
	void UpdateFromHeads(GSConstHandle, Int32) override {}

private:
	ElemRefList list_;
};

class DrawingDatabaseTest : public modeltest::ElementFixture {
protected:
	sim::HostServices& Services() { return host_.Store().Services(); }
	Project& TheProject() { return *theHost.GetProject(); }

	static ElementRecord NewRecord(UInt8 type)
	{
		ElementRecord record;
		// Every field a test does not set is zero, memoFlag among them, so a record announces no
		// memo until a test sets that byte.
		std::memset(&record, 0, sizeof record);
		record.head.typeID = type;
		return record;
	}

	// Gathers the GUIDs in the order the iterator gives them, so comparing the result checks order
	// and duplicates as well as membership. The cast is there because the iterator yields const
	// elements while the link is read through a non-const one.
	std::vector<GS::Guid> Walk(Drawing& drawing, const Drawing::Filter& filter)
	{
		std::vector<GS::Guid> seen;
		for (Drawing::const_iterator it = drawing.cbegin(filter); !it.AtEnd(); ++it)
			seen.push_back(const_cast<Element&>(*it).GetRove().GetGuid());
		return seen;
	}
};

TEST_F(DrawingDatabaseTest, StoreCreatesThenChangesAndTheMemoByteWithoutAMemoSendsNothing)
{
	Drawing& plan = *Plan();
	// Index 0 and no drawing: the link names nothing yet, so even a store that is not forced has
	// to create.
	MemoElement element(NewRecord(5), ElementRove(0, element_id(5), nullptr));
	element.withMemo = false;
	ASSERT_TRUE(plan.StoreElement(element, false));
	EXPECT_EQ(1u, host_.CountCalls("CreateElement 5 0"));
	// The store writes the new identity back into the element's link: GUID, index and drawing.
	// That is what turns the next store into a change.
	EXPECT_NE(GS::Guid(), element.GetRove().GetGuid());
	EXPECT_EQ(&plan, element.GetRove().GetDrawing());
	const Int32 index = element.GetRove().GetIndex();
	EXPECT_EQ(element.GetRove().GetGuid(), GuidAt(5, index));

	// It names an element of this drawing now: the second store changes it in place.
	host_.ClearCallLog();
	ASSERT_TRUE(plan.StoreElement(element, false));
	EXPECT_EQ(1u, host_.CountCalls("ChangeElement 5 " + std::to_string(index)));
	EXPECT_EQ(0u, host_.CountCalls("CreateElement"));
	// Forced: a second element.
	ASSERT_TRUE(plan.StoreElement(element, true));
	EXPECT_EQ(1u, host_.CountCalls("CreateElement"));
	EXPECT_NE(index, element.GetRove().GetIndex());

	// Byte 76 says a memo comes but none does: neither call reaches the host; what was built is
	// freed (the live block check after the test sees any handle left).
	element.GetHostRecord().head.memoFlag = 1;
	host_.ClearCallLog();
	EXPECT_FALSE(plan.StoreElement(element, false));
	EXPECT_FALSE(plan.ChangeElement(element, nullptr, nullptr));
	EXPECT_EQ(0u, host_.CountCalls("CreateElement"));
	EXPECT_EQ(0u, host_.CountCalls("ChangeElement"));

	// With a memo it goes, and the memo's handles are freed whether the host takes it or not.
	element.withMemo = true;
	EXPECT_TRUE(plan.StoreElement(element, false));
	EXPECT_TRUE(plan.ChangeElement(element, nullptr, nullptr));
	MemoElement fresh(NewRecord(5), ElementRove(0, element_id(5), nullptr));
	fresh.GetHostRecord().head.memoFlag = 1;
	// Makes the host refuse the create after the memo has been built, the path on which the memo
	// is most easily leaked.
	Services().FailCall("CreateElement 5 0", HostErrMissing);
	EXPECT_FALSE(plan.StoreElement(fresh, false));
	EXPECT_EQ(HostErrMissing, plan.GetLastError());
	// A refused create leaves the link without a GUID, so the element does not pass for a stored
	// one.
	EXPECT_EQ(GS::Guid(), fresh.GetRove().GetGuid());
}

TEST_F(DrawingDatabaseTest, StoringAnotherDrawingsElementChangesItWhereItLivesAndACopyIsMadeHere)
{
	// The last two numbers are those GetSection is asked for below; all three name the database in
	// the lookup at the end.
	Services().AddDatabase(2, 1, 101);
	Drawing& plan = *Plan();
	const Int32 index = Add(15);
	std::unique_ptr<Element> element(plan.FindElement(ElementRove(GuidAt(15, index), &plan)));
	ASSERT_NE(nullptr, element);
	Section& section = *TheProject().GetSection(1, 101);
	// A change: the plan's element is changed in the plan, nothing is made in the section.
	host_.ClearCallLog();
	// The element's own link decides where the change goes, not the drawing the call is made on.
	ASSERT_TRUE(section.StoreElement(*element, false));
	EXPECT_EQ(0u, host_.CountCalls("CreateElement"));
	EXPECT_EQ(1u, host_.CountCalls("ChangeElement"));
	EXPECT_EQ(&plan, element->GetRove().GetDrawing());
	EXPECT_EQ(GuidAt(15, index), element->GetRove().GetGuid());
	EXPECT_EQ(NoError, section.GetLastError());
	// A copy (isNew) is made in the section.
	host_.ClearCallLog();
	ASSERT_TRUE(section.StoreElement(*element, true));
	EXPECT_EQ(1u, host_.CountCalls("CreateElement 15"));
	EXPECT_EQ(0u, host_.CountCalls("ChangeElement"));
	EXPECT_EQ(&section, element->GetRove().GetDrawing());
	EXPECT_NE(GuidAt(15, index), element->GetRove().GetGuid());
	// Looks in the host's own store, which shows that the copy really lies in the section's
	// database and not just that its link says so.
	EXPECT_NE(nullptr, Elements().Find(sim::HostDatabase{2, 1, 101}, element->GetRove().GetGuid()));
}

TEST_F(DrawingDatabaseTest, ChangeTakesTheSourcesRecordAndTheMaskAndRebuildsTheLink)
{
	Drawing& plan = *Plan();
	const Int32 index = Add(5);
	std::unique_ptr<Element> element(plan.FindElement(ElementRove(GuidAt(5, index), &plan)));
	ASSERT_NE(nullptr, element);
	std::unique_ptr<Element> source(element->Clone());
	source->GetHostRecord().head.layer = 7;
	source->GetHostRecord().head.storey = 2;
	// The mask lets the layer through and keeps the storey.
	std::unique_ptr<Element> mask(element->Clone());
	// An all-zero mask lets no field through; the next line opens the layer alone.
	std::memset(&mask->GetHostRecord(), 0, sizeof(ElementRecord));
	// All bits set, in the field's own type whatever its width. The source asks for layer 7 and
	// storey 2: the 7 arrives, while the storey stays at 0.
	mask->GetHostRecord().head.layer = static_cast<decltype(mask->GetHostRecord().head.layer)>(~0);
	host_.ClearCallLog();
	ASSERT_TRUE(plan.ChangeElement(*element, source.get(), mask.get()));
	EXPECT_EQ(1u, host_.CountCalls("ChangeElementMore 1"));
	EXPECT_EQ(7, At(5, index).record.head.layer);
	EXPECT_EQ(0, At(5, index).record.head.storey);
	EXPECT_EQ(GuidAt(5, index), element->GetRove().GetGuid());
	EXPECT_EQ(index, element->GetRove().GetIndex());

	// Taken out of the host directly, so the element object still holds a link that no longer
	// leads anywhere; the change must fail and leave an error.
	Elements().Remove(PlanDatabase, 5, index);
	EXPECT_FALSE(plan.ChangeElement(*element, nullptr, nullptr));
	EXPECT_NE(NoError, plan.GetLastError());
}

TEST_F(DrawingDatabaseTest, HeaderChangesWithNothingGivenOrAnotherDrawingsLinkCallNoHost)
{
	Drawing& plan = *Plan();
	const Int32 index = Add(5);
	std::unique_ptr<Element> element(plan.FindElement(ElementRove(GuidAt(5, index), &plan)));
	ASSERT_NE(nullptr, element);
	host_.ClearCallLog();
	// The three nulls are layer, storey and group. With none given there is nothing to change,
	// which counts as success.
	EXPECT_TRUE(plan.ChangeElementHeader(*element, nullptr, nullptr, nullptr));
	EXPECT_TRUE(host_.CallLog().empty());

	Services().AddDatabase(2, 1, 101);
	const GS::Guid group = modeltest::GuidNumber(99);
	// Unlike StoreElement, which follows the link to the plan, a header change is refused when the
	// element belongs to another drawing.
	EXPECT_FALSE(TheProject().GetSection(1, 101)->ChangeElementHeader(*element, nullptr, nullptr, &group));
	EXPECT_EQ(0u, host_.CountCalls("ChangeElementMore"));

	// Whole fields reach the host: a basement storey, a layer above 255, all of the group GUID.
	At(5, index).record.head.storey = 0;
	// Known starting values, so the -1 and 300 checked below can only come from the header change.
	At(5, index).record.head.layer = 1;
	ASSERT_TRUE(plan.ChangeElementHeader(*element, nullptr, nullptr, &group));
	EXPECT_EQ(1u, host_.CountCalls("ChangeElementMore 1"));
	EXPECT_EQ(0, std::memcmp(At(5, index).record.head.groupGuid, &group, sizeof group));
	Storey basement(nullptr, String("Basement"), -1, -3.0, 3.0);
	// 300 does not fit in one byte: cut to eight bits it would arrive as 44.
	Layer layer(AttributeRove(300, 2, nullptr));
	ASSERT_TRUE(plan.ChangeElementHeader(*element, &layer, &basement, nullptr));
	EXPECT_EQ(-1, At(5, index).record.head.storey);
	EXPECT_EQ(300, At(5, index).record.head.layer);
	// The group set by the call before must survive a change that passes no group.
	EXPECT_EQ(0, std::memcmp(At(5, index).record.head.groupGuid, &group, sizeof group));
}

TEST_F(DrawingDatabaseTest, MemoMaskZeroAsksForEveryPartAndAFailureLeavesNoHandle)
{
	Drawing& plan = *Plan();
	const Int32 index = Add(5);
	const ElementRove link(GuidAt(5, index), &plan);
	host_.ClearCallLog();
	ElementMemoRecord* memo = plan.GetElementMemo(link, 0);
	ASSERT_NE(nullptr, memo);
	// Zero is not passed on as it is: the host gets 4026531839, which is 0xEFFFFFFF, every bit but
	// bit 28.
	EXPECT_EQ(1u, host_.CountCalls("GetElementMemo 4026531839"));
	// The caller owns the memo in two layers: this call frees what the record holds, and the
	// delete frees the record. The order matters, as the handles are reached through the record.
	HostApi::DisposeElementMemo(memo);
	delete memo;
	memo = plan.GetElementMemo(link, 4);
	ASSERT_NE(nullptr, memo);
	// Compared as a whole line, because the earlier request is still in the log and its number
	// also begins with 4.
	EXPECT_EQ(1, std::count(host_.CallLog().begin(), host_.CallLog().end(), std::string("GetElementMemo 4")));
	HostApi::DisposeElementMemo(memo);
	delete memo;

	Services().FailCall("GetElementMemo 4026531839", HostErrMissing);
	EXPECT_EQ(nullptr, plan.GetElementMemo(link, 0));
	EXPECT_EQ(HostErrMissing, plan.GetLastError());
}

TEST_F(DrawingDatabaseTest, TheSelectionIsAskedOnceAndSortedAndAnEmptyCollectionClearsIt)
{
	Drawing& plan = *Plan();
	for (int i = 0; i < 3; ++i) {
		Add(5);
		Add(2);
	}
	// Selected out of order and with the types mixed, so the ascending order checked below is not
	// simply the order given here.
	Elements().Select(PlanDatabase, {GuidAt(5, 3), GuidAt(2, 2), GuidAt(5, 1)});
	host_.ClearCallLog();
	ElemRefList* first = plan.GetSelection(true);
	ElemRefList* second = plan.GetSelection(true);
	// The same list object comes back, so it stays the drawing's own and a caller must not delete
	// it.
	EXPECT_EQ(first, second);
	EXPECT_EQ(1u, host_.CountCalls("GetSelection"));
	ASSERT_EQ(3u, second->GetCount());
	for (UInt32 i = 1; i < second->GetCount(); ++i)
		EXPECT_TRUE(*(*second)[i - 1] < *(*second)[i]) << i;

	ElemRefList none;
	host_.ClearCallLog();
	plan.SetSelectionFrom(ListCollection(none));
	// Compares the full list of select calls, so a needless add of no elements would fail the test
	// too.
	EXPECT_EQ((std::vector<std::string>{"SelectElements 0 remove"}),
			  [&] {
				  std::vector<std::string> selects;
				  for (const std::string& line : host_.CallLog())
					  if (line.rfind("SelectElements", 0) == 0)
						  selects.push_back(line);
				  return selects;
			  }());
	EXPECT_EQ(0u, plan.GetSelection(false)->GetCount());

	ElemRefList two;
	// The list takes over the links made with new; nothing here deletes them.
	two.Append(new ElementRove(GuidAt(2, 1), &plan));
	two.Append(new ElementRove(GuidAt(2, 3), &plan));
	host_.ClearCallLog();
	plan.SetSelectionFrom(ListCollection(two));
	// Replacing a selection is one clear and one add carrying both links, not a call for each
	// link.
	EXPECT_EQ(1u, host_.CountCalls("SelectElements 0 remove"));
	EXPECT_EQ(1u, host_.CountCalls("SelectElements 2 add"));
	EXPECT_EQ(2u, plan.GetSelection(true)->GetCount());

	// Adding to the selection leaves the last error as it was, whatever the host answers.
	const GSErrCode before = plan.GetLastError();
	Services().FailCall("SelectElements 1 add", HostErrBadParameters);
	plan.AddToSelection(ElementRove(GuidAt(2, 2), &plan));
	plan.AddToSelectionFrom(ListCollection(two));
	EXPECT_EQ(before, plan.GetLastError());
	Services().callFailures.clear();
}

TEST_F(DrawingDatabaseTest, AFailedSwitchStopsEveryElementCallBeforeTheHost)
{
	Services().AddDatabase(2, 1, 101);
	Section& section = *TheProject().GetSection(1, 101);
	const Int32 index = Add(15, sim::HostDatabase{2, 1, 101});
	Drawing& plan = *Plan();
	std::unique_ptr<Element> element(plan.FindElement(ElementRove(GuidAt(5, Add(5)), &plan)));
	ASSERT_NE(nullptr, element);
	MemoElement fresh(NewRecord(15), ElementRove());
	ElemRefList list;
	list.Append(new ElementRove(GuidAt(5, 1), &plan));

	// A database other than the section's is current, so each call on the section has to switch
	// first, and that switch is what fails.
	Services().currentDatabase = sim::HostDatabase{1, 0, 0};
	Services().FailCall("Database CDAT", HostErrMissing);
	host_.ClearCallLog();
	EXPECT_FALSE(section.StoreElement(fresh, false));
	EXPECT_FALSE(section.ChangeElement(fresh, nullptr, nullptr));
	EXPECT_EQ(nullptr, section.GetElementMemo(ElementRove(index, element_id(15), &section), 0));
	// On failure there is still a list to read, an empty one, where the element and memo lookups
	// give null.
	EXPECT_EQ(0u, section.GetSelection(true)->GetCount());
	section.SetSelectionFrom(ListCollection(list));
	section.ClearSelection();
	EXPECT_EQ(nullptr, section.FindElement(ElementRove(index, element_id(15), &section)));
	// The walk begins at its end, so a loop over the section does nothing.
	EXPECT_TRUE(section.cbegin(Drawing::Filter(false, false)).AtEnd());
	ElemRefList linked;
	section.GetLinkedElements(ElementRove(index, element_id(15), &section), linked);
	EXPECT_EQ(0u, linked.GetCount());
	section.AddToSelection(ElementRove(index, element_id(15), &section));
	// Environment questions are not bound to a database, nor is freeing a memo a store built before
	// it made its database current.
	for (const std::string& line : host_.CallLog())
		EXPECT_TRUE(line.find("Database GDAT") == 0 || line.find("Database CDAT") == 0 ||
					line.find("Environment") == 0 || line == "DisposeElementMemo")
			<< line;
}

std::string DemoText()
{
	return zeltest::SourceText("sim/host/projects/demo.zrp");
}

TEST_F(DrawingDatabaseTest, TheDemoProjectWalksToTheExpectedElements)
{
	const std::string text = DemoText();
	// Stops here when no text was read; otherwise each walk below would fail for that one reason.
	ASSERT_FALSE(text.empty());
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, host_.Store(), error)) << error;
	// Lets the expected walks be written with the short names of the elements instead of GUIDs.
	const auto g = [](const char* name) { return sim::NameGuid(name); };
	Project& project = TheProject();
	const Drawing::Filter any(false, false);

	// By type: a curtain wall's parts (38-42) are elements of the plan too.
	EXPECT_EQ((std::vector<GS::Guid>{g("w1"), g("w2"), g("w3"), g("c1"), g("b1"), g("n1"), g("d1"), g("t1"), g("t2"),
									 g("l1"), g("l3"), g("z1"), g("sm1"), g("sm2"), g("em1"), g("cw1"), g("cws1"),
									 g("cws2"), g("cwf1"), g("cwf2"), g("cwp1"), g("cwp2"), g("cwj1"), g("cwa1")}),
			  Walk(*Plan(), any));
	// Each flag narrows the walk by itself: w1 passes only the first, l1 only the second, and t1
	// passes both.
	EXPECT_EQ((std::vector<GS::Guid>{g("w1"), g("t1")}), Walk(*Plan(), Drawing::Filter(true, false)));
	EXPECT_EQ((std::vector<GS::Guid>{g("t1"), g("l1")}), Walk(*Plan(), Drawing::Filter(false, true)))
		<< "add-on data";

	// The section: its own text, then its proxies as the plan elements they show, nothing else of the plan.
	EXPECT_EQ((std::vector<GS::Guid>{g("t3"), g("w1"), g("t1")}), Walk(*project.GetSection(1, 101), any));
	// Restricting the type to 15 drops w1 but keeps t1, so a proxy is judged by the plan element
	// it shows.
	EXPECT_EQ((std::vector<GS::Guid>{g("t3"), g("t1")}),
			  Walk(*project.GetSection(1, 101), Drawing::Filter(element_id(15), false, false, false)));
	// Must come out empty, not repeat section 101 or fall back to the plan.
	EXPECT_TRUE(Walk(*project.GetSection(1, 102), any).empty());
	// w2 is in the plan's walk as well, so the elevation gives the plan element. By contrast, t4
	// and l2 below are found only in their own drawings.
	EXPECT_EQ((std::vector<GS::Guid>{g("w2")}), Walk(*project.GetElevation(1, 201), any));
	EXPECT_TRUE(Walk(*project.GetElevation(1, 202), any).empty());
	EXPECT_EQ((std::vector<GS::Guid>{g("t4")}), Walk(*project.GetDetail(1, 301), any));
	EXPECT_EQ((std::vector<GS::Guid>{g("l2")}), Walk(*project.GetLayout(1, 20), any));
	EXPECT_TRUE(Walk(*project.GetLayout(1, 5), any).empty());
}

}  // namespace

}  // namespace drawing_database_test
}  // namespace
