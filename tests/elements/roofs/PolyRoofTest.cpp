// The multi-plane roof: its pivot polygon through the host memo, and its conversion into
// single-plane roofs by the stand-in host's decomposition (hips, gables, overhangs, mixed slopes,
// a pivot polygon the host refuses).
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/elements/roofs/PivotPoint.h"
#include "framework/elements/roofs/PolyRoof.h"
#include "framework/elements/roofs/Roof.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "tests/elements/roofs/RoofSupport.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace poly_roof_test {

using namespace morvanix;
using namespace rooftest;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Degree = Pi / 180.0;

// A closed contour in the host memo's layout: the marker, the points, the first again.
std::string Coordinates(const std::vector<XY>& points)
{
	std::vector<PolygonCoordRecord> entries{{0.0, 0.0}};
	for (const XY& p : points)
		entries.push_back(PolygonCoordRecord{p.x, p.y});
	entries.push_back(entries[1]);
	return std::string(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(PolygonCoordRecord));
}

std::string Ends(std::size_t points)
{
	const Int32 ends[2] = {0, static_cast<Int32>(points) + 1};
	return std::string(reinterpret_cast<const char*>(ends), sizeof ends);
}

// Pivot records for the edges: entry k belongs to the edge ending at coordinate k, so edge e (from
// point e to point e + 1) has entry e + 2. A slope below 0 makes the edge a gable.
std::string PivotRecords(const std::vector<double>& slopes)
{
	std::vector<PivotRecord> records(slopes.size() + 2);
	std::memset(static_cast<void*>(records.data()), 0, records.size() * sizeof(PivotRecord));
	for (std::size_t e = 0; e < slopes.size(); ++e) {
		PivotRecord& record = records[e + 2];
		if (slopes[e] < 0.0)
			record.gable = 1;
		else
			std::memcpy(record.slope, &slopes[e], sizeof(double));
	}
	return std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(PivotRecord));
}

PolygonCountsRecord CountsOf(std::size_t points)
{
	return PolygonCountsRecord{static_cast<Int32>(points) + 1, 1, 0, 0};
}

class PolyRoofTest : public modeltest::ElementFixture {
protected:
	// A multi-plane roof at elevation 3 over the roof polygon, with the pivot polygon and slopes
	// (degrees; below 0: a gable).
	std::unique_ptr<PolyRoof> Make(const std::vector<XY>& roof, const std::vector<XY>& pivot,
								   const std::vector<double>& degrees)
	{
		const Int32 index = Add(9);
		sim::HostElement& element = At(9, index);
		PolyRoofElementRecord& record = AsPolyRoof(element.record);
		record.kind = 1;
		record.elevation = 3.0;
		record.pen = 5;
		record.roofCounts = CountsOf(roof.size());
		record.pivotCounts = CountsOf(pivot.size());
		element.memo[MemoField(0)] = Coordinates(roof);
		element.memo[MemoField(4)] = Ends(roof.size());
		element.memo[MemoField(148)] = Coordinates(pivot);
		element.memo[MemoField(152)] = Ends(pivot.size());
		std::vector<double> slopes;
		for (double d : degrees)
			slopes.push_back(d < 0.0 ? -1.0 : d * Degree);
		element.memo[MemoField(164)] = PivotRecords(slopes);
		std::unique_ptr<Element> made(Plan()->FindElement(ElementRove(GuidAt(9, index), Plan())));
		PolyRoof* poly = dynamic_cast<PolyRoof*>(made.get());
		if (poly != nullptr)
			made.release();
		return std::unique_ptr<PolyRoof>(poly);
	}

	void SetUp() override
	{
		Drawing::ReleaseCreators();
		Drawing::RegisterCreator(&PolyRoof::Create, false, element_id(9));
		Drawing::RegisterCreator(&Roof::Create, false, element_id(9));
	}

	// The planes' footprint areas in plane order.
	static std::vector<double> Areas(PolyRoof& roof)
	{
		std::vector<double> areas;
		for (UInt32 i = 0; i < roof.GetPlaneCount(); ++i) {
			std::unique_ptr<CadPolygon> footprint(roof.GetPlane(i)->GetPolygon());
			areas.push_back(footprint != nullptr ? footprint->GetArea(true, false) : -1.0);
		}
		return areas;
	}
};

const std::vector<XY> Rectangle = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};

TEST_F(PolyRoofTest, AHipRoofBecomesFourPlanesMeetingAtTheRidge)
{
	std::unique_ptr<PolyRoof> roof = Make(Rectangle, Rectangle, {30, 30, 30, 30});
	ASSERT_NE(roof, nullptr);
	ASSERT_EQ(roof->GetPlaneCount(), 4u);
	const std::vector<double> areas = Areas(*roof);
	const double expected[] = {21, 9, 21, 9};
	for (std::size_t i = 0; i < 4; ++i)
		EXPECT_NEAR(areas[i], expected[i], 1e-9) << i;
	EXPECT_NEAR(roof->GetSlopeAngle(), 30 * Degree, 1e-12);
	EXPECT_EQ(roof->GetPlane(4), nullptr);

	// The ridge: the two long planes share (3, 3) and (7, 3); every shared vertex lies on both.
	Roof* first = dynamic_cast<Roof*>(roof->GetPlane(0));
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->GetRoofKind(), 0);
	EXPECT_EQ(first->GetPen(1).GetIndex(), 5) << "the roof's common part";
	EXPECT_DOUBLE_EQ(first->GetBottomLevel(false), 3.0);
	int ridgeEnds = 0;
	for (UInt32 i = 0; i < 4; ++i) {
		std::unique_ptr<CadPolygon> a(roof->GetPlane(i)->GetPolygon());
		std::unique_ptr<Plane> planeA(static_cast<Roof*>(roof->GetPlane(i))->GetRoofPlane());
		for (Int32 v = 0; v < a->GetCount(); ++v) {
			const PolyPoint& p = *a->GetVertex(v);
			if (i == 0 && std::fabs(p.GetY() - 3.0) < 1e-9 && (std::fabs(p.GetX() - 3.0) < 1e-9 || std::fabs(p.GetX() - 7.0) < 1e-9))
				++ridgeEnds;
			for (UInt32 j = 0; j < 4; ++j) {
				if (j == i)
					continue;
				std::unique_ptr<CadPolygon> b(roof->GetPlane(j)->GetPolygon());
				std::unique_ptr<Plane> planeB(static_cast<Roof*>(roof->GetPlane(j))->GetRoofPlane());
				for (Int32 w = 0; w < b->GetCount(); ++w) {
					if (p.Distance2D(*b->GetVertex(w)) < 1e-9) {
						EXPECT_NEAR(planeA->GetZAt(p, 1e-9), planeB->GetZAt(p, 1e-9), 1e-9) << i << " " << j;
					}
				}
			}
		}
	}
	EXPECT_EQ(ridgeEnds, 2);
	// The ridge stands tan 30 * 3 above the eaves.
	std::unique_ptr<Plane> plane(first->GetRoofPlane());
	EXPECT_NEAR(plane->GetZAt(CadPoint(5, 3, 0), 1e-9), 3.0 + 3.0 * std::tan(30 * Degree), 1e-9);
	EXPECT_NEAR(plane->GetZAt(CadPoint(5, 0, 0), 1e-9), 3.0, 1e-9);
}

TEST_F(PolyRoofTest, GablesOverhangsAndMixedSlopes)
{
	struct Case {
		const char* name;
		std::vector<XY> roof;
		std::vector<XY> pivot;
		std::vector<double> degrees;
		std::vector<double> areas;
		double meanDegrees;
	};
	const std::vector<XY> triangle = {{0, 0}, {10, 0}, {5, 8}};
	const Case cases[] = {
		{"short edges gable", Rectangle, Rectangle, {30, -1, 30, -1}, {30, 30}, 30},
		{"overhang", {{-0.5, -0.5}, {10.5, -0.5}, {10.5, 6.5}, {-0.5, 6.5}}, Rectangle, {30, 30, 30, 30}, {}, 30},
		{"triangle", triangle, triangle, {20, 30, 40}, {}, 30},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		std::unique_ptr<PolyRoof> roof = Make(c.roof, c.pivot, c.degrees);
		ASSERT_NE(roof, nullptr);
		const std::vector<double> areas = Areas(*roof);
		if (!c.areas.empty()) {
			ASSERT_EQ(areas.size(), c.areas.size());
			for (std::size_t i = 0; i < areas.size(); ++i)
				EXPECT_NEAR(areas[i], c.areas[i], 1e-9) << i;
		}
		double total = 0.0;
		for (double a : areas)
			total += a;
		std::unique_ptr<CadPolygon> outline(roof->GetPolygon());
		ASSERT_NE(outline, nullptr);
		EXPECT_NEAR(total, outline->GetArea(true, false), 1e-9);
		EXPECT_NEAR(roof->GetSlopeAngle(), c.meanDegrees * Degree, 1e-12);
		EXPECT_EQ(roof->GetPlane(static_cast<UInt32>(areas.size())), nullptr);
	}
	std::unique_ptr<PolyRoof> eaves = Make(cases[1].roof, Rectangle, {30, 30, 30, 30});
	double total = 0.0;
	for (double a : Areas(*eaves))
		total += a;
	EXPECT_NEAR(total, 77.0, 1e-9);
}

TEST_F(PolyRoofTest, ARefusedDecompositionGivesNoPlanesAndIsNotAskedAgain)
{
	const std::vector<XY> ell = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 8}, {0, 8}};
	std::unique_ptr<PolyRoof> roof = Make(ell, ell, {30, 30, 30, 30, 30, 30});
	ASSERT_NE(roof, nullptr);
	host_.ClearCallLog();
	EXPECT_EQ(roof->GetPlaneCount(), 0u);
	EXPECT_EQ(roof->GetPlane(0), nullptr);
	EXPECT_DOUBLE_EQ(roof->GetSlopeAngle(), 0.0) << "no planes, no slope (not 0/0)";
	EXPECT_FALSE(roof->Convert());
	EXPECT_EQ(host_.CountCalls("DecomposeElementParts"), 1u);

	// A copy has no roofs of its own and asks again.
	std::unique_ptr<Element> copy(roof->Clone());
	EXPECT_EQ(static_cast<PolyRoof*>(copy.get())->GetPlaneCount(), 0u);
	EXPECT_EQ(host_.CountCalls("DecomposeElementParts"), 2u);
}

TEST_F(PolyRoofTest, PivotPolygonThroughTheMemo)
{
	std::unique_ptr<PolyRoof> roof = Make(Rectangle, Rectangle, {30, 30, 30, -1});
	ASSERT_NE(roof, nullptr);
	CadPolygon* pivot = roof->GetPivotPolygon();
	ASSERT_NE(pivot, nullptr);
	ASSERT_EQ(pivot->GetCount(), 4);
	// Read from its second vertex on: vertex i ends the edge of record i + 2; the last one is the
	// gable's.
	for (Int32 i = 0; i < 4; ++i) {
		const PivotPoint* point = dynamic_cast<PivotPoint*>(pivot->GetVertex(i));
		ASSERT_NE(point, nullptr) << i;
		EXPECT_EQ(point->GetPivotRecord().gable, i == 3 ? 1 : 0) << i;
	}

	// Stored with the roof polygon: both parts' bits, and the records back as read.
	UInt32 mask = 0;
	std::unique_ptr<ElementMemoRecord> memo(roof->StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 0x80000001u);
	GSHandle records = memo->fields[MemoField(164)];
	ASSERT_NE(records, nullptr);
	// Stored from the last vertex on: the gable's record first and again as the closing repeat.
	EXPECT_EQ(reinterpret_cast<PivotRecord*>(*records)[1].gable, 1);
	EXPECT_EQ(reinterpret_cast<PivotRecord*>(*records)[4].gable, 0);
	EXPECT_EQ(reinterpret_cast<PivotRecord*>(*records)[5].gable, 1);
	std::unique_ptr<ElementRecord> full(roof->NewHostRecord());
	EXPECT_EQ(AsPolyRoof(*full).pivotCounts.coordinateCount, 5);
	EXPECT_EQ(AsPolyRoof(*full).roofCounts.coordinateCount, 5);
	HostApi::DisposeElementMemo(memo.get());

	// A pivot polygon of plain vertices writes no records; one pivot point makes zero records for
	// the others.
	roof->SetPivotPolygon(Contour({{0, 0}, {4, 0}, {4, 4}}).release());
	memo.reset(roof->StoreMemo(mask));
	EXPECT_EQ(memo->fields[MemoField(164)], nullptr);
	HostApi::DisposeElementMemo(memo.get());
	std::unique_ptr<CadPolygon> mixed = Contour({{0, 0}, {4, 0}, {4, 4}});
	PivotRecord record;
	std::memset(&record, 0, sizeof record);
	record.hostWords[3] = 42;
	PolyPoint* plain = mixed->GetVertex(1);
	mixed->GetVertexSlot(1) = new PivotPoint(record, *plain, 0.0, plain->GetVertexId());
	delete plain;
	roof->SetPivotPolygon(mixed.release());
	memo.reset(roof->StoreMemo(mask));
	records = memo->fields[MemoField(164)];
	ASSERT_NE(records, nullptr);
	const PivotRecord* stored = reinterpret_cast<PivotRecord*>(*records);
	// The pivot vertex (the second) is third in the stored sequence, after the last and the first.
	EXPECT_EQ(stored[3].hostWords[3], 42);
	EXPECT_EQ(stored[1].hostWords[3], 0);
	EXPECT_EQ(stored[2].hostWords[3], 0);
	EXPECT_EQ(stored[4].hostWords[3], 0);
	HostApi::DisposeElementMemo(memo.get());
}

}  // namespace

}  // namespace poly_roof_test
}  // namespace
