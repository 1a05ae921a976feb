// Lines, polylines, arcs and fills over their records and the stand-in host: factories and the
// registry's 2D rows, geometry, attribute roles, ID buffers, the polygon memo through the host and
// the fill's measured values.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "framework/elements/drafting/Circle.h"
#include "framework/elements/drafting/Dimension.h"
#include "framework/elements/drafting/Hatch.h"
#include "framework/elements/drafting/Hotspot.h"
#include "framework/elements/drafting/ImageElement.h"
#include "framework/elements/drafting/LineElement.h"
#include "framework/elements/drafting/PlacedDrawing.h"
#include "framework/elements/drafting/PolyLine.h"
#include "framework/elements/annotation/Label.h"
#include "framework/elements/annotation/Text.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/CadArc.h"
#include "framework/model/attributes/ArrowStyle.h"
#include "framework/model/attributes/Fill.h"
#include "framework/elements/ElementFactories.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/text/TextStyle.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace linework_test {

using namespace morvanix;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Gives a record with its type set and zeros elsewhere. The tests rely on this: attribute indices
// start at 0, which stands for none.
ElementRecord RecordOf(UInt8 type)
{
	ElementRecord record;
	std::memset(&record, 0, sizeof record);
	record.head.typeID = type;
	return record;
}

// Reads the shared record as the layout of one type. It returns a reference into the record, so
// writes change the record itself, and R has to be the layout that fits the record's type.
template <class R>
R& View(ElementRecord& record)
{
	return reinterpret_cast<R&>(record);
}

// A closed square of side 4 with a square hole, or an open chain of three points.
CadPolygon* Square(bool closed, bool withHole)
{
	auto* polygon = new CadPolygon(4, withHole ? 1 : 0, closed);
	const double corners[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
	for (const auto& c : corners)
		polygon->InsertVertex(new PolyPoint(CadPoint(c[0], c[1], 0.0), 0.0, 0), CadPolygon::NotFound);
	if (withHole) {
		auto* hole = new CadPolygon(4, 0, true);
		// The hole runs clockwise, against the counterclockwise outline.
		const double inner[4][2] = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
		for (const auto& c : inner)
			hole->InsertVertex(new PolyPoint(CadPoint(c[0], c[1], 0.0), 0.0, 0), CadPolygon::NotFound);
		// The hole becomes part of the outline, so deleting the outline is all an owner has to do.
		polygon->AddSubPolygon(hole);
	}
	return polygon;
}

class LineworkTest : public modeltest::ElementFixture {
protected:
	// Links by type, index and plan, without a guid.
	ElementRove Link(UInt8 type, Int32 index) { return ElementRove(index, element_id(type), Plan()); }
};

// Fills the registry from empty and asks it for one wrapper per type, so that a missing creator or
// a wrong class shows up as a failed row.
TEST_F(LineworkTest, RegistryServesEachTwoDimensionalTypeWithItsClass)
{
	// Creators from other tests are removed first, since the registry is shared and would
	// otherwise hide a missing registration.
	Drawing::ReleaseCreators();
	Drawing::RegisterCoreCreators();
	RegisterElementFactories();
	RegisterElementFactories();  // a second call adds nothing
	const struct {
		UInt8 type;
		bool (*is)(const Element*);
	} rows[] = {
		{21, [](const Element* e) { return dynamic_cast<const Circle*>(e) != nullptr; }},
		{22, [](const Element* e) { return dynamic_cast<const Circle*>(e) != nullptr; }},
		{11, [](const Element* e) { return dynamic_cast<const LinearDimension*>(e) != nullptr; }},
		{18, [](const Element* e) { return dynamic_cast<const Hatch*>(e) != nullptr; }},
		{24, [](const Element* e) { return dynamic_cast<const Hotspot*>(e) != nullptr; }},
		{16, [](const Element* e) { return dynamic_cast<const Label*>(e) != nullptr; }},
		{19, [](const Element* e) { return dynamic_cast<const LineElement*>(e) != nullptr; }},
		{31, [](const Element* e) { return dynamic_cast<const ImageElement*>(e) != nullptr; }},
		{30, [](const Element* e) { return dynamic_cast<const PlacedDrawing*>(e) != nullptr; }},
		{20, [](const Element* e) { return dynamic_cast<const PolyLine*>(e) != nullptr; }},
		{15, [](const Element* e) { return dynamic_cast<const Text*>(e) != nullptr; }},
	};
	for (const auto& row : rows) {
		// A null drawing is enough here, because making the wrapper does not have to read from the
		// host.
		std::unique_ptr<Element> made(
			Drawing::CreateWrapper(RecordOf(row.type), ElementRove(1, element_id(row.type), nullptr)));
		EXPECT_TRUE(row.is(made.get())) << int(row.type);
	}
	// A full circle is an arc to the system, but its link stays the host's.
	std::unique_ptr<Element> circle(Drawing::CreateWrapper(RecordOf(22), ElementRove(1, element_id(22), nullptr)));
	ASSERT_NE(circle, nullptr);
	// The class answers 21 for both kinds, while the link keeps 22, the number by which the host
	// knows the element.
	EXPECT_EQ(circle->GetTypeID().typeID, 21);
	EXPECT_EQ(circle->GetRove().GetTypeID().typeID, 22);
	// No creator is registered for these types, and the answer is null rather than some general
	// wrapper.
	for (UInt8 type : {12, 23, 34})
		EXPECT_EQ(std::unique_ptr<Element>(Drawing::CreateWrapper(RecordOf(type), ElementRove())), nullptr);
	// Every factory refuses another type's record without making anything.
	EXPECT_EQ(Circle::Create(RecordOf(19), ElementRove()), nullptr);
	EXPECT_EQ(LineElement::Create(RecordOf(21), ElementRove()), nullptr);
	EXPECT_EQ(Hatch::Create(RecordOf(20), ElementRove()), nullptr);
}

// Covers reading an arc from its record, where reflection turns the sweep round, and writing one
// back, where direction has to be expressed through the begin and end angles.
TEST_F(LineworkTest, ArcSweepPerimeterAndArea)
{
	ElementRecord record = RecordOf(21);
	// A view into the record: each edit below is followed by a new Circle, which is built from the
	// record as it stands then.
	auto& arc = View<ArcElementRecord>(record);
	arc.radius = 1.0;
	arc.beginAngle = 0.0;
	arc.endAngle = Pi / 2.0;
	Circle plain(record, ElementRove());
	EXPECT_NEAR(plain.GetArc().GetSweepAngle(), Pi / 2.0, 1e-12);
	// Perimeter and area are those of the whole circle, 2 pi and pi for radius 1, although the arc
	// sweeps just a quarter.
	EXPECT_NEAR(plain.GetPerimeter(), 2.0 * Pi, 1e-12);
	EXPECT_NEAR(plain.GetArea(), Pi, 1e-12);
	arc.reflected = 1;
	// Reflection runs the other way from the same start to the same end: pi/2 - 2 pi = -3 pi/2.
	EXPECT_NEAR(Circle(record, ElementRove()).GetArc().GetSweepAngle(), -3.0 * Pi / 2.0, 1e-12);
	arc.reflected = 0;
	arc.endAngle = 0.0;  // a full circle of equal angles sweeps nothing
	EXPECT_EQ(Circle(record, ElementRove()).GetArc().GetSweepAngle(), 0.0);

	// SetArc takes centre, radius and angles, and resets ratio and reflection.
	arc.reflected = 1;
	arc.ratio = 0.5;
	Circle set(record, ElementRove());
	// The third argument is the sweep and the fourth the start, so the end angle is pi/2 + pi/4 =
	// 3 pi/4. The height of 9 is dropped, as the record is flat, and the downward normal does not
	// make the arc reflected.
	set.SetArc(CadArc(CadPoint(2.0, 3.0, 9.0), 2.5, Pi / 4.0, Pi / 2.0, Vector3(0.0, 0.0, -1.0)));
	EXPECT_EQ(set.GetReferencePoint(), CadPoint(2.0, 3.0, 0.0));
	EXPECT_EQ(set.GetRadius(), 2.5);
	EXPECT_NEAR(set.GetEndAngle(), 3.0 * Pi / 4.0, 1e-12);
	EXPECT_EQ(set.GetRatio(), 1.0);
	EXPECT_FALSE(set.IsReflected());

	// A clockwise arc keeps its own curve: a quarter from 90 to 0 degrees comes back as the quarter
	// from 0 to 90, not as the three quarters it leaves out.
	set.SetArc(CadArc(CadPoint(0.0, 0.0, 0.0), 1.0, -Pi / 2.0, Pi / 2.0, Vector3(0.0, 0.0, 1.0)));
	const CadArc back = set.GetArc();
	EXPECT_NEAR(back.GetSweepAngle(), Pi / 2.0, 1e-12);
	// The midpoint tells the two possible curves apart. The right quarter has it at 45 degrees,
	// where both coordinates are about 0.707; the other three quarters would have it at 225
	// degrees, with both negative.
	EXPECT_NEAR(back.GetMidPoint().GetX(), std::sqrt(0.5), 1e-12);
	EXPECT_NEAR(back.GetMidPoint().GetY(), std::sqrt(0.5), 1e-12);
	EXPECT_FALSE(set.IsReflected());
}

// Shows that a line answers to few roles: a role it does not know reads as nothing and is ignored
// when written.
TEST_F(LineworkTest, LineLengthRolesAndArrows)
{
	ElementRecord record = RecordOf(19);
	auto& line = View<LineElementRecord>(record);
	// With the start at the origin this gives the 3-4-5 triangle, so length and perimeter are both
	// exactly 5.
	line.end = {3.0, 4.0};
	line.pen = 6;
	line.lineType = 3;
	line.arrow = HostArrowRecord{2, 7, 0.25};
	LineElement element(record, ElementRove());
	EXPECT_DOUBLE_EQ(element.GetPerimeter(), 5.0);
	EXPECT_DOUBLE_EQ(element.GetLength(), 5.0);
	EXPECT_EQ(element.GetPen(1).GetIndex(), 6);
	EXPECT_EQ(element.GetPen(2).GetIndex(), 0);
	EXPECT_EQ(element.GetLineStyle(0).GetIndex(), 3);
	EXPECT_EQ(element.GetLineStyle(4).GetIndex(), 0);
	// Role 2 is unknown, so pen 6 stays; the same pen set under role 0 takes effect.
	element.SetPen(Pen(AttributeRove(9, AttributeType::Pen, nullptr)), 2);
	EXPECT_EQ(element.LineRecord().pen, 6);
	element.SetPen(Pen(AttributeRove(9, AttributeType::Pen, nullptr)), 0);
	EXPECT_EQ(element.LineRecord().pen, 9);

	// The style is an object of its own that the caller owns.
	std::unique_ptr<ArrowStyle> arrows(element.GetArrowStyle(1));
	ASSERT_NE(arrows, nullptr);
	EXPECT_EQ(arrows->GetArrowType(), 2);
	EXPECT_EQ(arrows->GetSize(), 0.25);
	EXPECT_EQ(element.GetArrowStyle(3), nullptr);
	arrows->SetSize(0.5);
	// The new size of 0.5 is in the style alone so far, and role 3 is not the line's. The record
	// still reads 0.25 until the style is set under role 0.
	element.SetArrowStyle(*arrows, 3);
	EXPECT_EQ(element.LineRecord().arrow.size, 0.25);
	element.SetArrowStyle(*arrows, 0);
	EXPECT_EQ(element.LineRecord().arrow.size, 0.5);

	// The record keeps two coordinates, so the height of 7 comes back as 0.
	element.SetFrom(CadPoint(1.0, 1.0, 7.0));
	EXPECT_EQ(element.GetReferencePoint(), CadPoint(1.0, 1.0, 0.0));
	// Starts nonzero to show that the mask is cleared: a line has no memo to store.
	UInt32 mask = 5;
	EXPECT_EQ(element.StoreMemo(mask), nullptr);
	EXPECT_EQ(mask, 0u);
}

// An ID has 16 bytes, the last for the terminator, which leaves 15 for text. UTF-8 characters may
// take several bytes, so the cut must not fall inside one.
TEST_F(LineworkTest, IdBuffersKeepWholeCharactersAndATerminator)
{
	// The two-byte character after 14 letters would need 16 bytes and is left out whole; after 13
	// letters it ends at exactly 15 and stays.
	const struct {
		std::string given;
		std::string kept;
	} cases[] = {
		{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
		{"ABCDEFGHIJKLMN\xC3\xA9", "ABCDEFGHIJKLMN"},  // "é" would not fit whole
		{"ABCDEFGHIJKLM\xC3\xA9", "ABCDEFGHIJKLM\xC3\xA9"},
		{"", ""},
	};
	for (const auto& c : cases) {
		Circle circle(RecordOf(21), ElementRove());
		// The buffer is filled with x so that a missing terminator would show as trailing letters.
		// The empty ID tests this most sharply.
		std::memset(circle.ArcRecord().id, 'x', sizeof circle.ArcRecord().id);
		circle.SetID(String(c.given.c_str()));
		EXPECT_EQ(std::string(circle.GetID().CStr()), c.kept) << c.given;
		EXPECT_EQ(circle.ArcRecord().hostField133[0], 0) << "nothing written past the field";
		Hatch hatch(RecordOf(18), ElementRove());
		hatch.SetID(String(c.given.c_str()));
		EXPECT_EQ(std::string(hatch.GetID().CStr()), c.kept) << c.given;
	}
	// An ID the host filled to the brim reads within its buffer.
	Circle full(RecordOf(21), ElementRove());
	// The field is full and the byte behind it is a z, so a read running past the field would
	// return a seventeenth letter.
	std::memset(full.ArcRecord().id, 'y', sizeof full.ArcRecord().id);
	full.ArcRecord().hostField133[0] = 'z';
	EXPECT_EQ(std::string(full.GetID().CStr()), std::string(16, 'y'));
}

// Takes the hatch through its attributes by role and ends with its polygon, which the hatch closes
// both when it is set and when it is built with one.
TEST_F(LineworkTest, HatchPensPatternTextAndClosedPolygon)
{
	Hatch hatch(RecordOf(18), ElementRove());
	// Role 0 sets the pens of roles 1, 5 and 7 together; writing role 5 afterwards changes that
	// one and leaves 7 at 4.
	hatch.SetPen(Pen(AttributeRove(4, AttributeType::Pen, nullptr)), 0);
	for (Int32 role : {1, 5, 7})
		EXPECT_EQ(hatch.GetPen(role).GetIndex(), 4) << role;
	hatch.SetPen(Pen(AttributeRove(8, AttributeType::Pen, nullptr)), 5);
	EXPECT_EQ(hatch.GetPen(5).GetIndex(), 8);
	EXPECT_EQ(hatch.GetPen(7).GetIndex(), 4);
	EXPECT_EQ(hatch.GetPen(2).GetIndex(), 0);

	EXPECT_EQ(hatch.GetComposite(1), nullptr) << "no fill";
	// Setting a fill of index 0 leaves the hatch without one.
	hatch.SetComposite(Fill(AttributeRove(0, AttributeType::Fill, nullptr)), 1);
	EXPECT_EQ(hatch.HatchRecord().fill, 0);
	hatch.SetComposite(Fill(AttributeRove(3, AttributeType::Fill, nullptr)), 1);
	// Written under role 1 and read under role 0: both reach the same field, and role 2 reaches
	// none.
	std::unique_ptr<Pattern> pattern(hatch.GetComposite(0));
	ASSERT_NE(pattern, nullptr);
	EXPECT_EQ(pattern->GetIndex(), 3);
	EXPECT_EQ(hatch.GetComposite(2), nullptr);

	// Pen 3 and size 0.004 are the two values followed through the text style below.
	hatch.HatchRecord().note = TextNoteRecord{3, 2, 0.004};
	std::unique_ptr<TextStyle> style(hatch.GetTextStyle(1));
	ASSERT_NE(style, nullptr);
	EXPECT_EQ(style->GetPen().GetIndex(), 3);
	EXPECT_EQ(hatch.GetTextStyle(5), nullptr);
	// The note is emptied after the style was taken from it, so the pen and size found afterwards
	// can only have come back through SetTextStyle.
	hatch.HatchRecord().note = TextNoteRecord{};
	hatch.SetTextStyle(*style, 0, 0, 0);
	EXPECT_EQ(hatch.HatchRecord().note.pen, 3);
	EXPECT_EQ(hatch.HatchRecord().note.size, 0.004);

	EXPECT_EQ(hatch.GetHoleCount(), 0) << "no polygon: no contour";
	// The polygon handed over is open; the hatch needs a closed outline and closes it.
	hatch.SetPolygon(Square(false, true));
	std::unique_ptr<CadPolygon> held(hatch.GetPolygon());
	ASSERT_NE(held, nullptr);
	EXPECT_TRUE(held->IsClosed());
	EXPECT_EQ(hatch.GetHoleCount(), 2) << "the outline and one hole";
	// The constructor closes an open polygon in the same way as SetPolygon does.
	Hatch built(Square(false, false));
	std::unique_ptr<CadPolygon> builtPolygon(built.GetPolygon());
	ASSERT_NE(builtPolygon, nullptr);
	EXPECT_TRUE(builtPolygon->IsClosed());
}

// Follows a polygon all the way: from the wrapper into a record and a memo, through ChangeElement
// into the host, and from there into a second wrapper.
TEST_F(LineworkTest, PolygonMemoGoesToTheHostAndComesBack)
{
	const Int32 index = Add(18);
	sim::HostElement& host = At(18, index);
	host.record.head.memoFlag = 1;	// a hatch carries memo data
	Hatch hatch(host.record, Link(18, index));
	hatch.SetPolygon(Square(true, true));
	UInt32 mask = 0;
	// The record with the counts and the memo with the points are made from the same polygon, with
	// no change in between, as the host takes them together.
	std::unique_ptr<ElementRecord> record(hatch.NewHostRecord());
	ElementMemoRecord* memo = hatch.StoreMemo(mask);
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 1u);
	const auto& counts = View<HatchElementRecord>(*record).polygon;
	EXPECT_EQ(counts.coordinateCount, 10);  // two closed contours of 4, each repeating its first point
	EXPECT_EQ(counts.contourCount, 2);
	ASSERT_EQ(HostApi::ChangeElement(record.get(), nullptr, memo, mask, false), NoError);
	// Frees the handles in the block; the block itself is freed by the delete that follows.
	HostApi::DisposeElementMemo(memo);
	delete memo;
	// The 10 counted coordinates and entry 0 in front of them.
	EXPECT_EQ(host.memo.at(MemoField(0)).size(), 11u * sizeof(PolygonCoordRecord));

	// A fresh wrapper reads it on demand.
	Hatch read(host.record, Link(18, index));
	// No LoadMemo is called here: the polygon is fetched when GetPolygon first asks for it.
	std::unique_ptr<CadPolygon> polygon(read.GetPolygon());
	ASSERT_NE(polygon, nullptr);
	EXPECT_EQ(polygon->GetCount(), 4);
	EXPECT_EQ(read.GetHoleCount(), 2);

	// A polyline without a polygon in its memo has none.
	const Int32 poly = Add(20);
	PolyLine empty(At(20, poly).record, Link(20, poly));
	// With an empty memo the answer is null and not a polygon without vertices.
	EXPECT_EQ(empty.GetPolygon(), nullptr);
}

// Three getters read three places in the host's quantity record; a failed query gives 0.0.
TEST_F(LineworkTest, HatchQuantitiesAreAskedOneByOne)
{
	const Int32 index = Add(18);
	sim::HostElement& host = At(18, index);
	// 32 bytes have room for the four values copied in next. The 0.0 at byte 8 is one that none of
	// the getters below should return.
	host.quantities.assign(32, '\0');
	const double values[] = {12.5, 0.0, 3.25, 7.75};  // bytes 0, 8, 16, 24
	std::memcpy(&host.quantities[0], values, sizeof values);
	Hatch hatch(host.record, Link(18, index));
	EXPECT_EQ(hatch.GetSurfaceArea(), 12.5);
	EXPECT_EQ(hatch.GetMeasure24(), 3.25);
	EXPECT_EQ(hatch.GetMeasure22(), 7.75);
	char text[64] = {};
	// The failure applies to this hatch's guid. The area was 12.5 a moment ago, so 0.0 shows that
	// the earlier answer is not kept.
	host_.Store().Services().FailCall("GetElementQuantities " + std::string(GuidAt(18, index).ConvertToString(text)),
									  HostErrMissing);
	EXPECT_EQ(hatch.GetSurfaceArea(), 0.0);
}

// A new element starts from the host's tool settings, but its class overrides some of them,
// chiefly geometry and the memo flag.
TEST_F(LineworkTest, DefaultsComeFromTheHostsTools)
{
	ElementRecord tool = RecordOf(21);
	View<ArcElementRecord>(tool).pen = 5;
	View<ArcElementRecord>(tool).radius = 9.0;
	tool.head.memoFlag = 1;
	// Tool defaults are stored by type and a second number, which is 0 here.
	host_.Store().Services().toolDefaults[{21, 0}] = tool;
	Circle circle;
	// The pen of 5 is taken from the tool, while the radius of 9 is replaced by 1 and the memo
	// flag is cleared, since an arc has no memo.
	EXPECT_EQ(circle.GetPen(0).GetIndex(), 5);
	EXPECT_EQ(circle.GetRadius(), 1.0);
	EXPECT_EQ(circle.GetRatio(), 1.0);
	EXPECT_EQ(circle.GetHostRecord().head.memoFlag, 0);

	ElementRecord fill = RecordOf(18);
	View<HatchElementRecord>(fill).contourPen = 2;
	host_.Store().Services().toolDefaults[{18, 0}] = fill;
	Hatch hatch;
	EXPECT_EQ(hatch.GetPen(1).GetIndex(), 2);
	// Here the override goes the other way: the tool's record has the flag at 0, and the hatch
	// sets it because its polygon lives in the memo.
	EXPECT_EQ(hatch.GetHostRecord().head.memoFlag, 1);
	PolyLine polyline;
	EXPECT_EQ(polyline.GetHostRecord().head.memoFlag, 1);
	LineElement line;
	EXPECT_EQ(line.GetHostRecord().head.memoFlag, 0);
	// The end point is at the origin in a new line.
	EXPECT_EQ(line.GetEndPoint(), CadPoint());
}

// Covers the pens by role, the marker with its options, and a memo that the dimension fetches but
// takes nothing from.
TEST_F(LineworkTest, DimensionPensMarkerAndEmptyMemo)
{
	const Int32 index = Add(11);
	sim::HostElement& host = At(11, index);
	// This view edits the host's own record, so the wrappers built from it below start with this
	// marker.
	auto& record = View<DimensionElementRecord>(host.record);
	record.marker.arrow = HostArrowRecord{4, 2, 0.3};
	record.marker.options[0] = 11;
	record.marker.options[2] = 13;
	LinearDimension dimension(host.record, Link(11, index));
	dimension.SetPen(Pen(AttributeRove(6, AttributeType::Pen, nullptr)), 0);
	// Role 0 reaches all the dimension's pens; role 15, set next, changes its own and leaves 14 at
	// 6.
	for (Int32 role : {1, 14, 15})
		EXPECT_EQ(dimension.GetPen(role).GetIndex(), 6) << role;
	dimension.SetPen(Pen(AttributeRove(7, AttributeType::Pen, nullptr)), 15);
	EXPECT_EQ(dimension.GetPen(15).GetIndex(), 7);
	EXPECT_EQ(dimension.GetPen(14).GetIndex(), 6);
	EXPECT_EQ(dimension.GetPen(3).GetIndex(), 0);

	EXPECT_EQ(dimension.GetArrowStyle(2), nullptr);
	std::unique_ptr<ArrowStyle> marker(dimension.GetArrowStyle(0));
	ASSERT_NE(marker, nullptr);
	EXPECT_EQ(marker->GetArrowType(), 4);
	// The marker was given pen 2 in the record, yet it reads 7: role 15 is the marker's own pen.
	EXPECT_EQ(marker->GetPen().GetIndex(), 7);
	EXPECT_EQ(marker->GetMarkerOptions()[2], 13);
	LinearDimension other(host.record, Link(11, index));
	other.SetArrowStyle(*marker, 1);
	EXPECT_EQ(other.DimRecord().marker.options[0], 11);
	// The second wrapper started from the host's record with marker pen 2, so the 7 shows that the
	// style was really written.
	EXPECT_EQ(other.DimRecord().marker.arrow.pen, 7);
	EXPECT_EQ(other.SetSettingC(42), 42);
	EXPECT_TRUE(other.SetFlag3(true));
	EXPECT_TRUE(other.GetFlag3());

	// Nonzero beforehand, so that the cleared mask can be told from one left untouched.
	UInt32 mask = 9;
	EXPECT_EQ(dimension.StoreMemo(mask), nullptr);
	EXPECT_EQ(mask, 0u);
	// Loading without a store fetches the element's memo, which the part leaves as it is.
	ElementMemoStore* store = nullptr;
	// A copy of the whole record, since the comparison after loading runs over all its bytes.
	const ElementRecord before = dimension.GetHostRecord();
	// With a null pointer passed in, LoadMemo makes the store itself and leaves it to the caller
	// to delete.
	dimension.LoadMemo(0, store);
	EXPECT_NE(store, nullptr);
	delete store;
	EXPECT_EQ(std::memcmp(&before, &dimension.GetHostRecord(), sizeof before), 0);
}

}  // namespace

}  // namespace linework_test
}  // namespace
