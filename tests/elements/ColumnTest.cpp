// The column wrapper over its record: factory, its own cross-section (square and circular, with
// veneer, turned), outer sizes, axes and attribute roles.
#include <cmath>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/elements/structure/Column.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Pen.h"

namespace {
namespace column_test {

using namespace morvanix;

namespace {

constexpr double Pi = 3.14159265358979323846;

class ColumnTest : public ::testing::Test {
protected:
	// A column outside a drawing asks the host's plan for its storey; the plan is made once and
	// kept, so it is made before the per-test count of live host blocks.
	static void SetUpTestSuite()
	{
		ElementRecord blank;
		std::memset(&blank, 0, sizeof blank);
		blank.head.typeID = Column::TypeID;
		Column(blank, ElementRove(0, element_id(Column::TypeID), nullptr)).GetBottomLevel(true);
	}
	static void TearDownTestSuite()
	{
		theHost.DeleteProject();
		theHost.Reset();
	}
	void SetUp() override
	{
		std::memset(&record, 0, sizeof record);
		record.head.typeID = Column::TypeID;
		column().origin = {8.0, 0.0};
		column().width = 0.6;
		column().depth = 0.6;
		column().height = 3.0;
	}
	ColumnElementRecord& column() { return reinterpret_cast<ColumnElementRecord&>(record); }
	Column Make() { return Column(record, ElementRove(0, element_id(Column::TypeID), nullptr)); }

	ElementRecord record;
};

TEST_F(ColumnTest, FactoryTakesOnlyColumnRecords)
{
	const ElementRove rove(0, element_id(Column::TypeID), nullptr);
	std::unique_ptr<Element> made(Column::Create(record, rove));
	ASSERT_NE(dynamic_cast<Column*>(made.get()), nullptr);
	std::unique_ptr<Element> copy(made->Clone());
	EXPECT_DOUBLE_EQ(static_cast<Column*>(copy.get())->GetWidth(), 0.6);
	record.head.typeID = 1;
	EXPECT_EQ(Column::Create(record, rove), nullptr);
}

TEST_F(ColumnTest, CircularCrossSectionIsFourQuarterArcs)
{
	column().circular = 1;
	column().depth = 5.0;  // the width is the diameter
	Column c = Make();
	std::unique_ptr<CadPolygon> polygon(c.GetPolygon());
	ASSERT_NE(polygon, nullptr);
	ASSERT_EQ(polygon->GetCount(), 4);
	const double corner = 0.6 * std::cos(Pi / 4.0) / 2.0;
	for (Int32 i = 0; i < 4; ++i) {
		const PolyPoint* v = polygon->GetVertex(i);
		EXPECT_NEAR(std::fabs(v->GetX() - 8.0), corner, 1e-9) << i;
		EXPECT_NEAR(std::fabs(v->GetY()), corner, 1e-9) << i;
		EXPECT_NEAR(v->GetAngle(), Pi / 2.0, 1e-12) << i;
	}
}

TEST_F(ColumnTest, SquareSectionWithVeneerTurnedAndKept)
{
	column().width = 0.4;
	column().depth = 0.2;
	column().veneer = 0.05;
	column().axisAngle = Pi / 4.0;
	column().secondAngle = Pi / 4.0;  // turned a quarter in all
	Column c = Make();
	EXPECT_NEAR(c.GetOuterWidth(), 0.5, 1e-12);
	EXPECT_NEAR(c.GetOuterDepth(), 0.3, 1e-12);
	// Slots 22 and 24 add up the cross-section's holes, and it has none: its own area and perimeter
	// are not answered there.
	EXPECT_EQ(c.GetHoleCount(), 0);
	EXPECT_EQ(c.GetMeasure22(), 0.0);
	EXPECT_EQ(c.GetMeasure24(), 0.0);
	std::unique_ptr<CadPolygon> polygon(c.GetPolygon());
	EXPECT_NEAR(polygon->GetArea(false, false), 0.5 * 0.3, 1e-9);
	std::unique_ptr<Cube> bounds(polygon->GetBounds());
	EXPECT_NEAR(bounds->Max().GetX() - bounds->Min().GetX(), 0.3, 1e-9);
	EXPECT_NEAR(bounds->Max().GetY() - bounds->Min().GetY(), 0.5, 1e-9);
	// The cross-section is kept for the wrapper's life.
	c.SetWidth(2.0);
	polygon.reset(c.GetPolygon());
	EXPECT_NEAR(polygon->GetArea(false, false), 0.5 * 0.3, 1e-9);
}

TEST_F(ColumnTest, AxesThroughTheOrigin)
{
	column().width = 0.4;
	column().depth = 0.2;
	Column c = Make();
	const PolyEdge along = c.GetAxis(false);
	EXPECT_NEAR(along.Start().GetX(), 7.8, 1e-9);
	EXPECT_NEAR(along.End().GetX(), 8.2, 1e-9);
	const PolyEdge across = c.GetAxis(true);
	EXPECT_NEAR(across.Start().GetY(), -0.1, 1e-9);
	EXPECT_NEAR(across.End().GetY(), 0.1, 1e-9);
	EXPECT_FALSE(across.IsArc());
}

TEST_F(ColumnTest, PenAndFillRoles)
{
	Column c = Make();
	c.SetPen(Pen(AttributeRove(7, AttributeType::Pen, nullptr)), 0);
	for (Int32 role : {0, 1, 9, 10, 11})
		EXPECT_EQ(c.GetPen(role).GetIndex(), 7) << role;
	EXPECT_EQ(c.GetPen(5).GetIndex(), 0);
	c.SetPen(Pen(AttributeRove(8, AttributeType::Pen, nullptr)), 5);
	EXPECT_EQ(c.ColumnRecord().thirdPen, 8);
	EXPECT_EQ(c.GetComposite(0), nullptr);
	c.ColumnRecord().fill = 3;
	std::unique_ptr<Pattern> fill(c.GetComposite(3));
	ASSERT_NE(dynamic_cast<Fill*>(fill.get()), nullptr);
	EXPECT_EQ(c.GetComposite(2), nullptr);
}

}  // namespace

}  // namespace column_test
}  // namespace
