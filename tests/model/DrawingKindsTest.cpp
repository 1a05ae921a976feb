/*
 * Runs the drawing classes against a simulated host. A test fills the host with databases and
 * elements, asks the project for drawings by position or by index and id, and checks the answers,
 * often together with the host calls that were logged. The fixture's host is the shared state: its
 * databases, current database and window, injected call failures and call log. The project keeps
 * what it has listed or read, so a test that wants a fresh answer calls ReleaseCachedParts and
 * fetches its drawing again. Injected failures stay in force until callFailures is cleared.
 */
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/library/model3d/Model.h"
#include "framework/model/drawings/Detail.h"
#include "framework/model/drawings/Document3D.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/drawings/Elevation.h"
#include "framework/model/drawings/InteriorElevation.h"
#include "framework/model/drawings/Layout.h"
#include "framework/model/drawings/Section.h"
#include "framework/model/drawings/Worksheet.h"
#include "framework/elements/drafting/CutPlaneReference.h"
#include "platform/api/DrawingRecords.h"
#include "platform/api/HostApi.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace drawing_kinds_test {

using namespace morvanix;

namespace {

class DrawingKindsTest : public modeltest::ElementFixture {
protected:
	sim::HostServices& Services() { return host_.Store().Services(); }
	Project& TheProject() { return *theHost.GetProject(); }

	// The GUIDs of the elements a walk visits, in order.
	std::vector<GS::Guid> Walk(Drawing& drawing, const Drawing::Filter& filter)
	{
		std::vector<GS::Guid> seen;
		// Goes through cbegin because the iterator from begin stores each element it leaves, which
		// would add host calls to a plain walk.
		for (Drawing::const_iterator it = drawing.cbegin(filter); !it.AtEnd(); ++it)
			seen.push_back(const_cast<Element&>(*it).GetRove().GetGuid());
		return seen;
	}

	// A proxy (type 29) in the database standing for the plan element of that type and index.
	Int32 AddProxy(const sim::HostDatabase& database, UInt8 type, Int32 index)
	{
		// The target must already be in the plan, since its GUID is copied below. The returned
		// index counts the proxies of this database, not the target's elements.
		const Int32 proxy = Add(ElementRove::ProxyType, database);
		// The record is viewed in place as a proxy record, so the writes below land in the host's
		// own element.
		auto& record = reinterpret_cast<ProxyElementRecord&>(At(ElementRove::ProxyType, proxy, database).record);
		record.targetType = type;
		// At without a database reads from the plan, whichever database holds the proxy.
		std::memcpy(record.targetGuid, At(type, index).record.head.guid, sizeof record.targetGuid);
		return proxy;
	}
};

TEST_F(DrawingKindsTest, KindsAnswerTheirNamesTypesAndCodes)
{
	Project& project = TheProject();
	struct Row {
		Drawing* drawing;
		const char* name;
		Int32 type;
		Int32 code;
	};
	// The test adds no databases, so the rows with an index and id also rely on those getters
	// giving a drawing for a pair the host does not list. Type and code are separate numberings: a
	// section is type 2 but code 3, and the 3D window is type 4 with code 0.
	const Row rows[] = {
		{project.GetPlan(), "Floor Plan", 1, 2},
		{project.GetSection(1, 1), "Section", 2, 3},
		{project.GetDetail(1, 1), "Detail", 3, 4},
		{project.GetModel(), "3D Window", 4, 0},
		{project.GetLayout(1, 1), "Layout", 5, 14},
		{project.GetElevation(1, 1), "Elevation", 10, 20},
		{project.GetInteriorElevation(1, 1), "Interior Elevation", 11, 21},
		{project.GetWorksheet(1, 1), "Worksheet", 12, 22},
		{project.GetDocument3D(1, 1), "3D Document", 13, 23},
	};
	for (const Row& row : rows) {
		ASSERT_NE(nullptr, row.drawing) << row.name;
		EXPECT_EQ(String(row.name), row.drawing->GetTypeName()) << row.name;
		EXPECT_EQ(row.type, row.drawing->GetDatabaseType()) << row.name;
		EXPECT_EQ(row.code, row.drawing->GetKindCode()) << row.name;
	}
	// The reference type is the element type of the plan marker: 25 here is the type the marker
	// test below adds for its sections.
	Int16 reference = 0;
	project.GetSection(1, 1)->GetReferenceType(reference);
	EXPECT_EQ(25, reference);
	project.GetElevation(1, 1)->GetReferenceType(reference);
	EXPECT_EQ(33, reference);
}

TEST_F(DrawingKindsTest, ListsKeepIdOrderAndLookupsByIdNeverFail)
{
	// Added out of order on purpose. Index sorts before id and masters (type 9) share the list
	// with layouts (type 5), so (0, 7), (1, 5), (1, 20) is the expected order.
	Services().AddDatabase(5, 1, 20);
	Services().AddDatabase(5, 1, 5);
	Services().AddDatabase(9, 0, 7).layout.name[0] = 'M';
	Services().AddDatabase(3, 2, 1);
	Project& project = TheProject();

	ASSERT_EQ(3, project.GetLayoutCount());
	EXPECT_TRUE(project.GetLayout(0)->IsMaster());
	EXPECT_EQ(7, project.GetLayout(0)->GetDatabaseId().id);
	EXPECT_EQ(String("Master Layout"), project.GetLayout(0)->GetTypeName());
	EXPECT_EQ(5, project.GetLayout(1)->GetDatabaseId().id);
	EXPECT_EQ(20, project.GetLayout(2)->GetDatabaseId().id);
	EXPECT_EQ(nullptr, project.GetLayout(3));
	EXPECT_EQ(project.GetLayout(0), project.GetDatabase(9, 0, 7));
	// Either layout type leads to the same object, so a caller need not know that (0, 7) is a
	// master.
	EXPECT_EQ(project.GetLayout(0), project.GetDatabase(5, 0, 7));

	EXPECT_EQ(1, project.GetDetailCount());
	EXPECT_EQ(nullptr, project.GetDetail(-1));
	EXPECT_EQ(nullptr, project.GetDetail(1));
	// Unlike a lookup by position, which gives null outside the list, a lookup by index and id
	// adds the missing drawing, so the count goes from 1 to 2.
	Detail* unlisted = project.GetDetail(0, 99);
	EXPECT_EQ(2, project.GetDetailCount());
	EXPECT_EQ(unlisted, project.GetDetail(0)) << "(0, 99) sorts before (2, 1)";

	// A failed listing stays empty until the next callback.
	project.ReleaseCachedParts();
	Services().FailCall("Database GDDI", HostErrMissing);
	EXPECT_EQ(nullptr, project.GetDetail(0));
	EXPECT_EQ(0, project.GetDetailCount());
	Services().callFailures.clear();
	EXPECT_EQ(0, project.GetDetailCount());
	project.ReleaseCachedParts();
	// Back to 1 rather than 2: (0, 99) was known only to the old list, and a new listing finds
	// just the host's (2, 1).
	EXPECT_EQ(1, project.GetDetailCount());
}

TEST_F(DrawingKindsTest, CurrentDatabaseMapsEveryType)
{
	Services().AddDatabase(2, 1, 1);
	Project& project = TheProject();
	for (Int32 type = 0; type <= 14; ++type) {
		Services().currentDatabase = sim::HostDatabase{type, 1, 1};
		Drawing* current = project.GetCurrentDatabase();
		// Types 0, 6, 7, 8 and 14 have no drawing and must give null.
		const bool mapped = type >= 1 && type <= 13 && type != 6 && type != 7 && type != 8;
		EXPECT_EQ(mapped, current != nullptr) << type;
		// Type 9 gives a drawing as well, but its reported type is not compared, since masters and
		// layouts share one class.
		if (current != nullptr && type != 9) {
			EXPECT_EQ(type, current->GetDatabaseType()) << type;
		}
	}
	Services().currentDatabase = sim::HostDatabase{4, 0, 0};
	EXPECT_EQ(project.GetModel(), project.GetCurrentDatabase());
}

TEST_F(DrawingKindsTest, LayoutsAreMadeAndDeletedOneByOne)
{
	Services().AddDatabase(9, 0, 7);
	Services().AddDatabase(5, 1, 5);
	Services().AddDatabase(5, 1, 20);
	Project& project = TheProject();
	Layout* made = project.NewLayout(String("Sheet"), project.GetLayout(0), String("Issue A"));
	ASSERT_NE(nullptr, made);
	EXPECT_EQ(4, project.GetLayoutCount());
	EXPECT_EQ(String("Sheet"), made->GetName());
	EXPECT_EQ(String("Issue A"), made->GetSecondText());
	// The reference is only a type, index and id. Looking it up must lead back to the very master
	// passed to NewLayout.
	const DatabaseReference master = made->GetMasterLayoutRef();
	EXPECT_EQ(9, master.type);
	EXPECT_EQ(project.GetLayout(0), project.GetDatabase(master.type, master.index, master.id));
	EXPECT_EQ(0, project.GetLayout(0)->GetMasterLayoutRef().type) << "a master has none";

	// Taken before the deletion to compare pointers afterwards: once (1, 5) leaves position 1,
	// this same object must move down from 2 to 1. Rebuilding the list with new objects would fail
	// here.
	Layout* second = project.GetLayout(2);
	ASSERT_TRUE(project.DeleteLayout(1, 5));
	EXPECT_EQ(3, project.GetLayoutCount()) << "only the deleted layout leaves the list";
	EXPECT_EQ(second, project.GetLayout(1));
	EXPECT_FALSE(project.DeleteLayout(1, 5)) << "the host no longer has it";
}

TEST_F(DrawingKindsTest, ALayoutWhoseRecordFailedStillTakesAName)
{
	Services().AddDatabase(5, 1, 5);
	host_.Store().Services().FailCall("Environment GLAY", HostErrMissing);
	Project& project = TheProject();
	Layout* layout = project.GetLayout(1, 5);
	EXPECT_TRUE(layout->GetName().IsEmpty());
	// The cached parts are not released, so SetName runs on the same object whose record could not
	// be read.
	Services().callFailures.clear();
	EXPECT_TRUE(layout->SetName(String("Renamed")));
	EXPECT_EQ(std::string("Renamed"), std::string(Services().FindDatabase(5, 1, 5)->layout.name));
}

TEST_F(DrawingKindsTest, DatabaseCallsSwitchFirstAndStopWhenTheSwitchFails)
{
	// The reference is kept because pixelSize is set through it further down.
	sim::HostDatabaseEntry& entry = Services().AddDatabase(3, 1, 2);
	entry.name = u"D-01";
	entry.title = u"Detail 1";
	entry.scale = 50.0;
	entry.extent = HostBox2D{-1.0, -2.0, 3.0, 4.0};
	Project& project = TheProject();
	Detail* detail = project.GetDetail(1, 2);
	EXPECT_EQ(String("D-01"), detail->GetName());
	EXPECT_EQ(String("Detail 1"), detail->GetTitle());
	EXPECT_EQ(50.0, detail->GetScale());
	std::unique_ptr<Cube> extent(detail->GetExtent(true));
	ASSERT_NE(nullptr, extent);
	EXPECT_EQ(-2.0, extent->Min().GetY());
	// The corners are given larger first, yet the host must get the smaller one first: (3, 4) and
	// (1, 2) become "1,2 3,4".
	detail->ZoomToBox(Cube(3.0, 4.0, 0.0, 1.0, 2.0, 0.0));
	EXPECT_EQ(1u, host_.CountCalls("Automation ZOOM 1,2 3,4"));

	// The window's pixels convert without a switch.
	Services().currentWindow = sim::HostDatabase{3, 1, 2};
	entry.pixelSize = 0.02;
	host_.ClearCallLog();
	project.ReleaseCachedParts();
	EXPECT_NEAR(0.02, project.GetDetail(1, 2)->GetPixelSize(), 1e-12);
	EXPECT_EQ(0u, host_.CountCalls("Database CDAT"));

	project.ReleaseCachedParts();
	detail = project.GetDetail(1, 2);
	// With the plan current, each call on the detail needs a switch, which is the call made to
	// fail next.
	Services().currentDatabase = sim::HostDatabase{1, 0, 0};
	Services().FailCall("Database CDAT", HostErrMissing);
	host_.ClearCallLog();
	EXPECT_EQ(0.0, detail->GetScale());
	EXPECT_EQ(nullptr, detail->GetExtent(false));
	EXPECT_TRUE(detail->GetName().IsEmpty());
	EXPECT_NE(0, detail->Redraw());
	// Nothing but the query for the current database and the attempted switch may be logged. Any
	// other call would have acted on the plan instead of the detail.
	for (const std::string& line : host_.CallLog())
		EXPECT_TRUE(line.find("Database GDAT") == 0 || line.find("Database CDAT") == 0) << line;
}

TEST_F(DrawingKindsTest, HDEEGoesOnPastAFailure)
{
	Add(5);
	Add(5);
	Add(5);
	Drawing& plan = *Plan();
	ElemRefList list;
	for (Int32 index = 1; index <= 3; ++index)
		list.Append(new ElementRove(index, element_id(5), &plan));
	// The failure applies to every HDEE call, so a count of 3 shows that the first one did not end
	// the loop, while the result still reports it.
	Services().FailCall("Database HDEE", HostErrMissing);
	EXPECT_FALSE(plan.ApplyHDEE(list));
	EXPECT_EQ(3u, host_.CountCalls("Database HDEE"));
	Services().callFailures.clear();
	EXPECT_TRUE(plan.ApplyDRWE(list));
}

TEST_F(DrawingKindsTest, IteratorsWalkEndAndThrowPastTheEnd)
{
	Drawing& plan = *Plan();
	const Drawing::Filter any(false, false);
	// With no elements the walk begins at its end, so even the first step is out of range.
	Drawing::const_iterator empty = plan.cbegin(any);
	EXPECT_TRUE(empty == plan.cend());
	EXPECT_THROW(++empty, std::out_of_range);

	Add(3);
	Add(7);
	Add(7);
	EXPECT_EQ((std::vector<GS::Guid>{GuidAt(3, 1), GuidAt(7, 1), GuidAt(7, 2)}), Walk(plan, any));

	std::vector<Int32> backward;
	for (Drawing::reverse_iterator it = plan.rbegin(Drawing::Filter(element_id(7), false, false, false)); !it.AtEnd();
		 ++it) {
		// Must come before the step, because the store happens when the iterator leaves the
		// element.
		it.SetStoreOnRelease(false);
		backward.push_back(it->GetRove().GetIndex());
	}
	EXPECT_EQ((std::vector<Int32>{2, 1}), backward);

	// A non-const iterator stores what it leaves unless told not to.
	host_.ClearCallLog();
	Drawing::iterator it = plan.begin(true, Drawing::Filter(element_id(7), false, false, false));
	// Leaves element 1 with storing still on, hence one change call. Element 2 is left after
	// storing is turned off, hence none.
	++it;
	EXPECT_EQ(1u, host_.CountCalls("ChangeElement 7 1"));
	it.SetStoreOnRelease(false);
	++it;
	EXPECT_EQ(0u, host_.CountCalls("ChangeElement 7 2"));
	EXPECT_TRUE(it.AtEnd());
}

TEST_F(DrawingKindsTest, ASectionWalkGoesThroughItsProxiesAndNeverIntoThePlan)
{
	const sim::HostDatabase sectionDatabase{2, 1, 101};
	Services().AddDatabase(2, 1, 101);
	// These take plan indexes 1 and 2, so the text shown through a proxy below gets index 3.
	Add(15);  // plan texts the walk must not reach
	Add(15);
	const Int32 wall = Add(5);
	const Int32 column = Add(7);
	const Int32 shownText = Add(15);
	const Int32 text = Add(15, sectionDatabase);
	AddProxy(sectionDatabase, 5, wall);
	AddProxy(sectionDatabase, 7, column);
	AddProxy(sectionDatabase, 15, shownText);
	Section& section = *TheProject().GetSection(1, 101);

	Drawing::Filter texts(element_id(15), false, false, false);
	// GuidAt looks in the plan, so the GUID of the section's own text is copied from its record.
	const GS::Guid sectionText = [&] {
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), At(15, text, sectionDatabase).record.head.guid, sizeof guid);
		return guid;
	}();
	EXPECT_EQ((std::vector<GS::Guid>{sectionText, GuidAt(15, shownText)}), Walk(section, texts))
		<< "its own texts, then the texts its proxies show";
	EXPECT_EQ((std::vector<GS::Guid>{sectionText, GuidAt(5, wall), GuidAt(7, column), GuidAt(15, shownText)}),
			  Walk(section, Drawing::Filter(false, false)))
		<< "the section's types in order, its proxies (type 29) each visited as the element it shows";
	// Crossing is on unless turned off. Without it the walk stops after the section's own texts.
	texts.crossTypes = false;
	EXPECT_EQ((std::vector<GS::Guid>{sectionText}), Walk(section, texts));

	// Proxies attach to the list's links and select in their place.
	ElemRefList list;
	// The column is shown by the section's second proxy, so its link gets owner index 2. Plan text
	// 1 has no proxy, so its link keeps owner type 0 and FindProxies leaves it out.
	list.Append(new ElementRove(GuidAt(7, column), Plan()));
	list.Append(new ElementRove(GuidAt(15, 1), Plan()));
	CutPlane::AttachProxies(list, section);
	EXPECT_EQ(ElementRove::ProxyType, list[0]->GetOwnerType().typeID);
	EXPECT_EQ(2u, list[0]->GetOwnerIndex());
	EXPECT_EQ(0, list[1]->GetOwnerType().typeID);
	std::unique_ptr<ElemRefList> proxies(section.FindProxies(list));
	ASSERT_EQ(1u, proxies->GetCount());
	EXPECT_EQ(2, (*proxies)[0]->GetIndex());
}

TEST_F(DrawingKindsTest, TheSectionFindsItsPlanMarker)
{
	Services().AddDatabase(2, 1, 101);
	Services().AddDatabase(2, 1, 102);
	// Section 102 gets marker 1 and section 101 gets marker 2, so taking the first marker found
	// would give the wrong index.
	for (Int32 id : {102, 101}) {
		const Int32 marker = Add(25);
		auto& record = reinterpret_cast<CutPlaneMarkerRecord&>(At(25, marker).record);
		record.cutPlane = DatabaseUnitId{0, 1, id};
	}
	std::unique_ptr<CutPlaneReference> reference(TheProject().GetSection(1, 101)->FindReference());
	ASSERT_NE(nullptr, reference);
	EXPECT_EQ(2, reference->GetRove().GetIndex());
	// The same index and id on an elevation finds nothing: its reference type is 33, and the
	// markers here are type 25.
	EXPECT_EQ(nullptr, TheProject().GetElevation(1, 101)->FindReference());
}

}  // namespace

}  // namespace drawing_kinds_test
}  // namespace
