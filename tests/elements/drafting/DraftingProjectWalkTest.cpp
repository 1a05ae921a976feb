// Every drafting kind from a project file through its wrapper: the registry makes its class, all
// memo parts load, the new host record is the stored one byte for byte, the memo written back
// names exactly the wrapper's fields, and changing the element with them changes nothing (but
// where a contour starts).
#include <cstring>
#include <memory>
#include <string>

#include "framework/elements/drafting/Circle.h"
#include "framework/elements/drafting/CutPlaneReference.h"
#include "framework/elements/drafting/Dimension.h"
#include "framework/elements/drafting/Group.h"
#include "framework/elements/drafting/Hatch.h"
#include "framework/elements/drafting/Hotspot.h"
#include "framework/elements/drafting/ImageElement.h"
#include "framework/elements/drafting/LineElement.h"
#include "framework/elements/drafting/PlacedDrawing.h"
#include "framework/elements/drafting/PolyLine.h"
#include "framework/elements/drafting/ProxyElem.h"
#include "framework/elements/ElementFactories.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace drafting_project_walk_test {

using namespace morvanix;

namespace {

// Holds each drafting kind, with arcs and circles as separate rows since both become Circle. A
// name such as @n1 stands for a guid, which the test finds again with NameGuid. The value after ~
// is a vertex's arc angle, and the proxy lies in the section's database and not in the plan.
const char* const Project =
	"plan current window\n"
	"  dimension @d1 linePen=3 settingA=2 text.size=0.25 reference=1,2\n"
	"  hatch @h1 contourPen=2 fill=3 id=\"H-1\" memoFlag=1\n"
	"    polygon 0,0 4,0 4,4~0.5 0,4\n"
	"    polygon 1,1 1,2 2,2 2,1\n"
	"  line @n1 pen=1 end=3,4\n"
	"  polyline @p1 pen=4 memoFlag=1\n"
	"    polygon open 0,0 3,0~0.5 3,2\n"
	"  arc @a1 centre=1,1 radius=2 endAngle=1.5\n"
	"  circle @c1 radius=1 ratio=1\n"
	"  hotspot @s1 pen=2 position=5,5\n"
	"  sectionmarker @m1 bottom=3 top=7 directionKept=1 cutPlane=1,101 memoFlag=1\n"
	"    cutline 1,1 4,5 6,5\n"
	"  elevationmarker @m2 bottom=0 top=3 cutPlane=1,201 memoFlag=1\n"
	"    cutline 0,0 2,0\n"
	"  group @g1 name=\"Stair\" valueA=2 memoFlag=1\n"
	"    memo 14 677275707065\n"
	"  drawing @r1 pen=1 textB=\"Plan\" textBMode=2 factor=1 setting=4 memoFlag=1\n"
	"    polygon 0,0 2,0 2,2\n"
	"    memo 19 64617461\n"
	"  picture @i1 box.xMin=1 box.yMin=2 box.xMax=5 box.yMax=6 setting=4 memoFlag=1\n"
	"    memo 17 89504E470D0A1A0A\n"
	"section 1,101 title=\"S-01\" name=\"Section A\"\n"
	"  proxy @x1 targetType=19 targetGuid=@n1\n"
	"model\n";

// Starts each test with the project above in the host's store and a freshly filled registry of
// creators.
class DraftingProjectWalkTest : public modeltest::ElementFixture {
protected:
	// The steps are in order: the store is filled, the creators are registered, and then the
	// framework's project is dropped, so that drawings are built anew from the store that was just
	// read.
	DraftingProjectWalkTest()
	{
		std::string error;
		// EXPECT is used because a fatal assertion returns from the function, which a constructor
		// does not permit.
		EXPECT_TRUE(sim::ReadProjectFile(Project, host_.Store(), error)) << error;
		Drawing::ReleaseCreators();
		Drawing::RegisterCoreCreators();
		RegisterElementFactories();
		theHost.DeleteProject();
		theHost.Reset();
	}
};

// Takes each element through the whole cycle of wrapping, loading, storing and changing, then
// compares the host's element with copies made before the cycle.
TEST_F(DraftingProjectWalkTest, EachKindLoadsStoresAndChangesNothing)
{
	// memoMask is the exact mask StoreMemo must report, with 0 for a kind that has no memo. The
	// drawing's 0x801 joins bit 0, its polygon, with bit 11. section picks the database where the
	// element lies.
	const struct {
		const char* name;
		bool (*is)(const Element*);
		UInt32 memoMask;
		bool section;
	} rows[] = {
		{"d1", [](const Element* e) { return dynamic_cast<const LinearDimension*>(e) != nullptr; }, 0, false},
		{"h1", [](const Element* e) { return dynamic_cast<const Hatch*>(e) != nullptr; }, 0x1, false},
		{"n1", [](const Element* e) { return dynamic_cast<const LineElement*>(e) != nullptr; }, 0, false},
		{"p1", [](const Element* e) { return dynamic_cast<const PolyLine*>(e) != nullptr; }, 0x1, false},
		{"a1", [](const Element* e) { return dynamic_cast<const Circle*>(e) != nullptr; }, 0, false},
		{"c1", [](const Element* e) { return dynamic_cast<const Circle*>(e) != nullptr; }, 0, false},
		{"s1", [](const Element* e) { return dynamic_cast<const Hotspot*>(e) != nullptr; }, 0, false},
		{"m1", [](const Element* e) { return dynamic_cast<const SectionReference*>(e) != nullptr; }, 0x8000, false},
		{"m2", [](const Element* e) { return dynamic_cast<const ElevationReference*>(e) != nullptr; }, 0x8000, false},
		{"g1", [](const Element* e) { return dynamic_cast<const Group*>(e) != nullptr; }, allMemoParts, false},
		{"r1", [](const Element* e) { return dynamic_cast<const PlacedDrawing*>(e) != nullptr; }, 0x801, false},
		{"i1", [](const Element* e) { return dynamic_cast<const ImageElement*>(e) != nullptr; }, allMemoParts, false},
		{"x1", [](const Element* e) { return dynamic_cast<const ProxyElem*>(e) != nullptr; }, 0, true},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		// The host's database and the framework's drawing must mean the same place, or the element
		// found and the link made for its wrapper would not belong together.
		const sim::HostDatabase database = row.section ? sim::HostDatabase{2, 1, 101} : PlanDatabase;
		Drawing* drawing = row.section ? theHost.GetProject()->GetDatabase(2, 1, 101) : Plan();
		ASSERT_NE(drawing, nullptr);
		sim::HostElement* host = Elements().Find(database, sim::NameGuid(row.name));
		ASSERT_NE(host, nullptr);
		// Record and memo are copied by value, because ChangeElement below writes to the host's
		// own element.
		const ElementRecord stored = host->record;
		const std::map<UInt32, std::string> storedMemo = host->memo;
		std::unique_ptr<Element> element(Drawing::CreateWrapper(stored, ElementRove(stored.head, drawing)));
		// A missing creator gives null, which fails the cast and stops here, before the wrapper is
		// used.
		ASSERT_TRUE(row.is(element.get()));

		ElementMemoStore* store = nullptr;
		// All parts are loaded first, so that StoreMemo has the host's memo to give back.
		element->LoadMemo(allMemoParts, store);
		delete store;
		std::unique_ptr<ElementRecord> made(element->NewHostRecord());
		// The whole record is compared, including fields for which the wrapper has no accessor, so
		// none may be lost on the way.
		EXPECT_EQ(std::memcmp(made.get(), &stored, sizeof stored), 0) << "the record as the host keeps it";

		UInt32 mask = 0;
		ElementMemoRecord* memo = element->StoreMemo(mask);
		EXPECT_EQ(mask, row.memoMask);
		// A null memo and an empty mask go together; neither may come without the other.
		EXPECT_EQ(memo != nullptr, row.memoMask != 0);
		host_.ClearCallLog();
		// ChangeElement works in the host's current database, so for the proxy this has to be the
		// section. The plan is made current again after the call, as the next rows rely on it.
		if (row.section)
			host_.Store().Services().currentDatabase = database;
		EXPECT_EQ(HostApi::ChangeElement(made.get(), nullptr, memo, mask, false), NoError);
		if (memo != nullptr) {
			// The handles are released first and the block that points to them second; in the
			// other order the handles could no longer be reached.
			HostApi::DisposeElementMemo(memo);
			delete memo;
		}
		host_.Store().Services().currentDatabase = PlanDatabase;
		// But the modification stamp: the host renews it at every change.
		ElementRecord held = host->record;
		// The stamp is evened out in a copy, so the comparison can still run over the complete
		// record.
		held.head.stamp = stored.head.stamp;
		EXPECT_EQ(std::memcmp(&held, &stored, sizeof stored), 0) << "changing it back changes nothing";
		// A contour written back may start one vertex on: the polygon's fields keep their sizes and
		// contour ends; every other field its bytes.
		ASSERT_EQ(host->memo.size(), storedMemo.size());
		for (const auto& field : storedMemo) {
			ASSERT_EQ(host->memo.count(field.first), 1u) << field.first;
			// The contour ends at byte 4 are compared exactly although they belong to the polygon:
			// a shifted start reorders the coordinates but leaves the number in each contour as it
			// was. The other polygon fields keep their length and may change their order.
			if (field.first <= MemoField(12) && field.first != MemoField(4))
				EXPECT_EQ(host->memo.at(field.first).size(), field.second.size()) << field.first;
			else
				EXPECT_EQ(host->memo.at(field.first), field.second) << field.first;
		}
	}
}

}  // namespace

}  // namespace drafting_project_walk_test
}  // namespace
