// The curtain wall over its record: attribute roles, fill, ID buffer, base line, edit state and the
// measured values the host computes (one marked value per query, nothing cached).
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "framework/elements/ElementFactories.h"
#include "platform/api/HostApi.h"
#include "platform/api/QuantityRecords.h"
#include "tests/elements/curtainwall/CurtainWallFixture.h"

namespace {
namespace curtain_wall_test {

using namespace morvanix;

namespace {

// Wraps the fixture's wall, of host type 37. The record tests edit the wrapper's own record
// through CurtainWallRecord, and the quantity test edits the host's element instead.
class CurtainWallTest : public curtaintest::CurtainWallFixture {
protected:
	// A pen with nothing but an index; the tests compare indices, so it needs no drawing.
	static Pen PenOf(Int16 index) { return Pen(AttributeRove(index, AttributeType::Pen, nullptr)); }
	// Each 8-byte value of the host's quantity record holds its byte position.
	void FillQuantities()
	{
		std::string& bytes = At(37, wallIndex).quantities;
		bytes.assign(ElementQuantityRecordSize, '\0');
		// The bound keeps the last write inside the buffer even if its size is no multiple of 8.
		// Position 40 then holds 40.0, so a getter's answer tells which byte it read.
		for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
			const double value = static_cast<double>(at);
			std::memcpy(&bytes[at], &value, sizeof value);
		}
	}
};

TEST_F(CurtainWallTest, FactoryTakesOnlyCurtainWalls)
{
	ElementRecord record = At(37, wallIndex).record;
	const ElementRove rove(record.head, Plan());
	std::unique_ptr<Element> made(CurtainWall::Create(record, rove));
	ASSERT_NE(dynamic_cast<CurtainWall*>(made.get()), nullptr);
	EXPECT_EQ(std::string(made->GetID().CStr()), "CW-1");
	// Only the type in the record is changed to a segment's; the link passed is the same as
	// before.
	record.head.typeID = 38;
	EXPECT_EQ(CurtainWall::Create(record, rove), nullptr);
}

// The wall has three pens, which start as 3, 4 and 5. Roles 0 and 1 read the first, 5 the second
// and 7 the third; an unknown or negative role reads pen 0.
TEST_F(CurtainWallTest, PensByRole)
{
	CurtainWall wall = MakeWall();
	const struct {
		Int32 role;
		Int32 pen;
	} reads[] = {{0, 3}, {1, 3}, {5, 4}, {7, 5}, {2, 0}, {-1, 0}, {8, 0}};
	for (const auto& read : reads)
		EXPECT_EQ(wall.GetPen(read.role).GetIndex(), read.pen) << read.role;

	// Writing differs from reading for role 0, which sets all three pens at once, while role 1
	// sets just the first. Role 2 is unknown and changes nothing.
	const struct {
		Int32 role;
		Int16 first, second, third;
	} writes[] = {{0, 9, 9, 9}, {1, 9, 4, 5}, {5, 3, 9, 5}, {7, 3, 4, 9}, {2, 3, 4, 5}};
	for (const auto& write : writes) {
		// A fresh wall for each row keeps one write from hiding in the next. The record is
		// examined directly, because GetPen would show the roles and not the fields.
		CurtainWall written = MakeWall();
		written.SetPen(PenOf(9), write.role);
		const CurtainWallElementRecord& record = written.CurtainWallRecord();
		EXPECT_EQ(record.pen, write.first) << write.role;
		EXPECT_EQ(record.secondPen, write.second) << write.role;
		EXPECT_EQ(record.thirdPen, write.third) << write.role;
	}
}

TEST_F(CurtainWallTest, FillAndLineTypeForMainRolesOnly)
{
	CurtainWall wall = MakeWall();
	for (Int32 role : {0, 1}) {
		// GetComposite makes a new object for each call, and the caller owns it.
		std::unique_ptr<Pattern> fill(wall.GetComposite(role));
		ASSERT_NE(dynamic_cast<Fill*>(fill.get()), nullptr) << role;
		EXPECT_EQ(fill->GetIndex(), 7);
	}
	EXPECT_EQ(std::unique_ptr<Pattern>(wall.GetComposite(2)), nullptr);
	// Fill index 0 means no fill: role 1 gave a fill a moment ago and now gives null.
	wall.CurtainWallRecord().fill = 0;
	EXPECT_EQ(std::unique_ptr<Pattern>(wall.GetComposite(1)), nullptr);

	// Role 5 has a pen of its own but no line type, so the write is ignored and role 0 still reads
	// 0.
	wall.SetLineStyle(LineStyle(AttributeRove(4, AttributeType::LineType, nullptr)), 5);
	EXPECT_EQ(wall.GetLineStyle(0).GetIndex(), 0);
	wall.SetLineStyle(LineStyle(AttributeRove(4, AttributeType::LineType, nullptr)), 1);
	EXPECT_EQ(wall.GetLineStyle(0).GetIndex(), 4);
	// Line type 4 is stored by now, yet a role outside 0 and 1 does not see it.
	EXPECT_EQ(wall.GetLineStyle(3).GetIndex(), 0);
}

TEST_F(CurtainWallTest, IdBaseLineAndEditState)
{
	CurtainWall wall = MakeWall();
	// Twenty letters go in and fifteen stay, as the last of the 16 bytes is kept for the
	// terminator.
	wall.SetID("ABCDEFGHIJKLMNOPQRST");
	EXPECT_EQ(std::string(wall.GetID().CStr()), "ABCDEFGHIJKLMNO");
	// A buffer the host filled to its end is read within it.
	std::memset(wall.CurtainWallRecord().id, 'x', sizeof wall.CurtainWallRecord().id);
	// There is no terminator in the buffer now, so the length has to come from its size of 16
	// bytes.
	EXPECT_EQ(wall.GetID().Length(), 16);

	// The end point's third coordinate must not turn up as the angle of the edge, which is
	// straight in any case.
	wall.CurtainWallRecord().end.z = 2.0;
	const PolyEdge edge = wall.GetBaseEdge();
	EXPECT_DOUBLE_EQ(wall.GetEndPoint().GetAngle(), 0.0);
	EXPECT_DOUBLE_EQ(edge.End().GetAngle(), 0.0);
	EXPECT_DOUBLE_EQ(edge.End().GetX(), 6.0);
	EXPECT_DOUBLE_EQ(wall.GetReferencePoint().GetX(), 0.0);

	EXPECT_TRUE(wall.IsUnflagged());
	wall.CurtainWallRecord().editState = 1;
	EXPECT_FALSE(wall.IsUnflagged());
	wall.CurtainWallRecord().storedLength = 6.5;
	wall.CurtainWallRecord().tailWord = -12;
	EXPECT_DOUBLE_EQ(wall.GetStoredLength(), 6.5);
	EXPECT_EQ(wall.GetRecordTailWord(), -12);
}

// Every quantity was filled with its own byte position, so the expected number in a row is also
// the place the value must come from. Two getters share byte 40.
TEST_F(CurtainWallTest, EachQuantityAsksItsOwnValue)
{
	FillQuantities();
	CurtainWall wall = MakeWall();
	const struct {
		double (*get)(CurtainWall&);
		double byte;
	} cases[] = {
		{[](CurtainWall& w) { return w.GetMeasure15(); }, 40},	{[](CurtainWall& w) { return w.GetMeasure15Again(); }, 40},
		{[](CurtainWall& w) { return w.GetSurfaceArea(); }, 112}, {[](CurtainWall& w) { return w.GetHeight(); }, 136},
		{[](CurtainWall& w) { return w.GetLength(); }, 128},	  {[](CurtainWall& w) { return w.GetQuantity72(); }, 48},
		{[](CurtainWall& w) { return w.GetQuantity73(); }, 56},	  {[](CurtainWall& w) { return w.GetQuantity74(); }, 64},
		{[](CurtainWall& w) { return w.GetQuantity75(); }, 72},	  {[](CurtainWall& w) { return w.GetQuantity76(); }, 80},
		{[](CurtainWall& w) { return w.GetQuantity77(); }, 88},	  {[](CurtainWall& w) { return w.GetQuantity78(); }, 96},
		{[](CurtainWall& w) { return w.GetQuantity79(); }, 104},
	};
	for (const auto& c : cases) {
		// Emptied for each getter, so the count of 1 shows that each asks the host anew, even the
		// second one reading byte 40.
		host_.ClearCallLog();
		EXPECT_DOUBLE_EQ(c.get(wall), c.byte);
		EXPECT_EQ(host_.CountCalls("GetElementQuantities"), 1u) << c.byte;
	}
	// After a success, a failing host reads 0.0: nothing is kept from the last answer.
	char text[64];
	// The failure is set for this call on this wall's guid. Both values asked for next were read
	// successfully above, as 40 and 136, and would still be returned if they were cached.
	host_.Store().Services().FailCall("GetElementQuantities " + std::string(wallGuid.ConvertToString(text)), -1);
	EXPECT_DOUBLE_EQ(wall.GetMeasure15(), 0.0);
	EXPECT_DOUBLE_EQ(wall.GetHeight(), 0.0);
}

TEST_F(CurtainWallTest, NewWallTakesHostDefaultsAndClosesItsPolygon)
{
	// The polygon is made open on purpose, to show that the wall's constructor closes it.
	CadPolygon* square = new CadPolygon(0, 0, false);
	for (const CadPoint& p : {CadPoint(0, 0, 0), CadPoint(2, 0, 0), CadPoint(2, 1, 0)})
		square->Append(new PolyPoint(p, 0.0, 0));
	CurtainWall wall(square);
	EXPECT_EQ(wall.GetRove().GetTypeID().typeID, CurtainWall::TypeID);
	// Index 0, because the host has not yet been given this wall.
	EXPECT_EQ(wall.GetRove().GetIndex(), 0);
	EXPECT_EQ(wall.GetHostRecord().head.typeID, CurtainWall::TypeID);
	EXPECT_EQ(wall.GetHostRecord().head.memoFlag, 1);
	EXPECT_EQ(wall.GetPen(1).GetIndex(), 1);
	ASSERT_NE(wall.Outline().GetPolygon(), nullptr);
	EXPECT_TRUE(wall.Outline().GetPolygon()->IsClosed());

	// The new record carries the polygon's counts; its head is the link's.
	std::unique_ptr<ElementRecord> made(wall.NewHostRecord());
	const PolygonCountsRecord& header = reinterpret_cast<CurtainWallElementRecord&>(*made).polygon;
	// Three vertices and the repeated first point; closing the polygon is what makes it 4.
	EXPECT_EQ(header.coordinateCount, 4);
	EXPECT_EQ(header.contourCount, 1);
	EXPECT_EQ(header.arcCount, 0);
}

TEST_F(CurtainWallTest, RegistrationServesEveryPartType)
{
	// Creators left from earlier tests are dropped first, so a type is served below only if this
	// registration covers it.
	Drawing::ReleaseCreators();
	RegisterCurtainWallFactories();
	const struct {
		UInt8 type;
		bool (*is)(const Element*);
	} cases[] = {
		{37, [](const Element* e) { return dynamic_cast<const CurtainWall*>(e) != nullptr; }},
		{38, [](const Element* e) { return dynamic_cast<const CurtainWallSegment*>(e) != nullptr; }},
		{39, [](const Element* e) { return dynamic_cast<const CurtainWallFrame*>(e) != nullptr; }},
		{40, [](const Element* e) { return dynamic_cast<const CurtainWallPanel*>(e) != nullptr; }},
		{41, [](const Element* e) { return dynamic_cast<const CurtainWallJunction*>(e) != nullptr; }},
		{42, [](const Element* e) { return dynamic_cast<const CurtainWallAccessory*>(e) != nullptr; }},
	};
	for (const auto& c : cases) {
		// Everything but the type is zero, so the type alone decides which class is made.
		ElementRecord record{};
		record.head.typeID = c.type;
		std::unique_ptr<Element> made(Drawing::CreateWrapper(record, ElementRove(record.head, nullptr), nullptr));
		// If no creator is found the result is null, the cast gives null too, and the row fails
		// without a crash.
		EXPECT_TRUE(c.is(made.get())) << int(c.type);
	}
}

}  // namespace

}  // namespace curtain_wall_test
}  // namespace
