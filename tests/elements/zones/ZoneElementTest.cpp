// The zone over its record and the stand-in host: levels against the home storey, pen roles,
// texts cut to whole characters, the polygon's holes and reference point, the stamp from the
// category (and the record's kept when the category's cannot be found), the memo written back
// and the host's measured values, 32-bit ones too.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/elements/component/Gable.h"
#include "framework/elements/zones/ZoneElement.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/QuantityRecords.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace zone_element_test {

using namespace morvanix;

namespace {

// Sets up one zone on the upper storey, with its stamps, categories and storeys, and tests
// ZoneElement against it. Record gives the host's stored record and Make wraps its present state,
// so a test changes the record first and makes the zone afterwards. Setters are checked through
// the wrapper's own record; the memo test also writes to the host and reads the zone back through
// a new wrapper. The zone has no polygon at first, and tests that need one build it with Square.
class ZoneElementTest : public modeltest::ElementFixture {
protected:
	ZoneElementTest()
	{
		sim::HostLibraryParts& parts = host_.Store().LibraryParts();
		// Takes the first place in the library so that the wanted stamp is number 2. The record's
		// own stampIndex is 1, which lets a test tell the category's stamp from the record's.
		parts.Add("Other", 4, 0.0, 0.0);
		parts.Add("Zone Stamp", 6, 1.0, 2.0);
		// Must directly follow the adding of the stamp, since back() is the part added last.
		// Without this parameter a new zone's memo would have no parameters to carry.
		parts.parts.back().parameters.push_back(sim::HostLibraryParts::NumberParameter("A", 4, 1.25));
		// Category 1 names a part that exists. Category 2, added next, names one that is in no
		// library, for the case where the record's stamp is kept.
		std::strcpy(host_.Store().Attributes().Add(9, "Office").record.zoneCategory.stampName, "Zone Stamp");
		std::strcpy(host_.Store().Attributes().Add(9, "Lost").record.zoneCategory.stampName, "Nowhere");
		host_.Store().Elements().storeys = {sim::HostStorey{0, 0, false, 0.0, "Ground"},
											 sim::HostStorey{1, 1, false, 3.0, "Upper"}};
		host_.Store().Elements().topLevel = 6.0;
		zoneIndex = Add(17);
		ZoneElementRecord& zone = Record();
		zone.head.storey = 1;
		zone.head.memoFlag = 1;  // a zone carries its polygon in the memo
		zone.category = 1;
		zone.stampIndex = 1;
		zone.pen = 2;
		zone.secondPen = 3;
		zone.thirdPen = 4;
		zone.fourthPen = 5;
		zone.secondPosition = {7.0, 8.0};
	}
	// Looks the zone up on each call and reinterprets its record; what is written here is the
	// host's own data.
	ZoneElementRecord& Record() { return reinterpret_cast<ZoneElementRecord&>(At(17, zoneIndex).record); }
	ZoneElement Make() { return ZoneElement(At(17, zoneIndex).record, ElementRove(At(17, zoneIndex).record.head, Plan())); }
	// Corners run counterclockwise from the lower left, the first not repeated at the end. The
	// caller receives a raw pointer and passes it on to SetPolygon or AddSubPolygon.
	static CadPolygon* Square(double x, double y, double side)
	{
		CadPolygon* square = new CadPolygon(0, 3, true);
		for (const CadPoint& p : {CadPoint(x, y, 0), CadPoint(x + side, y, 0), CadPoint(x + side, y + side, 0),
								  CadPoint(x, y + side, 0)})
			square->Append(new PolyPoint(p, 0.0, 0));
		return square;
	}

	Int32 zoneIndex = 0;
};

TEST_F(ZoneElementTest, LevelsAgainstTheHomeStorey)
{
	for (bool absolute : {true, false}) {
		ZoneElement zone = Make();
		// The upper storey lies at 3, so an elevation of 5 is stored as 2 above it. The second
		// argument makes no difference to the result.
		zone.SetElevation(5.0, absolute);
		EXPECT_DOUBLE_EQ(zone.ZoneRecord().bottom, 2.0) << absolute;
		EXPECT_DOUBLE_EQ(zone.GetBottomLevel(false), 2.0);
		EXPECT_DOUBLE_EQ(zone.GetBottomLevel(true), 5.0);
		EXPECT_DOUBLE_EQ(zone.GetFirstPosition().GetZ(), 5.0);
	}
	// No storey has index 5, so nothing is subtracted: the elevation is stored as it is and comes
	// back the same as an absolute level.
	Record().head.storey = 5;
	ZoneElement lost = Make();
	lost.SetElevation(5.0, true);
	EXPECT_DOUBLE_EQ(lost.GetBottomLevel(true), 5.0);
	EXPECT_DOUBLE_EQ(lost.ZoneRecord().bottom, 5.0);
}

TEST_F(ZoneElementTest, PensByRole)
{
	// Pen 9 marks what a role writes. Role 0 reads the first pen but writes all four; roles 1, 2,
	// 5 and 7 each read and write one. Role 3 has no pen: it reads 0 and writes nothing.
	const struct {
		Int32 role;
		Int32 read;
		Int16 first, second, third, fourth;
	} cases[] = {{0, 2, 9, 9, 9, 9}, {1, 2, 9, 3, 4, 5}, {2, 3, 2, 9, 4, 5},
				 {5, 4, 2, 3, 9, 5}, {7, 5, 2, 3, 4, 9}, {3, 0, 2, 3, 4, 5}};
	for (const auto& c : cases) {
		ZoneElement zone = Make();
		EXPECT_EQ(zone.GetPen(c.role).GetIndex(), c.read) << c.role;
		zone.SetPen(Pen(AttributeRove(9, AttributeType::Pen, nullptr)), c.role);
		const ZoneElementRecord& r = zone.ZoneRecord();
		EXPECT_EQ(r.pen, c.first) << c.role;
		EXPECT_EQ(r.secondPen, c.second) << c.role;
		EXPECT_EQ(r.thirdPen, c.third) << c.role;
		EXPECT_EQ(r.fourthPen, c.fourth) << c.role;
	}
	ZoneElement zone = Make();
	// Role 2 leaves the finish unset, role 1 sets it, and role 0 reads it.
	zone.SetFinish(Finish(static_cast<Int16>(6)), 2);
	EXPECT_EQ(zone.GetFinish(0).GetIndex(), 0);
	zone.SetFinish(Finish(static_cast<Int16>(6)), 1);
	EXPECT_EQ(zone.GetFinish(0).GetIndex(), 6);
	EXPECT_EQ(zone.GetFinish(3).GetIndex(), 0);
}

TEST_F(ZoneElementTest, TextsKeepWholeCharactersWithinTheirBuffers)
{
	// One character of two bytes in UTF-8, used to hit a buffer's limit in mid-character.
	const std::string e = "\xC3\xA9";
	const struct {
		void (ZoneElement::*set)(const String&);
		String (ZoneElement::*get)() const;
		// The limits are 15, 31 and 255 bytes. Fourteen letters and the two-byte character make
		// 16, one too many, and keeping 15 would split the character, so 14 remain; in the short
		// text 30 remain of 32 in the same way.
		std::string text;
		std::size_t kept;
	} cases[] = {
		{&ZoneElement::SetID, &ZoneElement::GetID, std::string(20, 'i'), 15},
		{&ZoneElement::SetID, &ZoneElement::GetID, std::string(14, 'i') + e, 14},
		{&ZoneElement::SetShortText, &ZoneElement::GetShortText, std::string(40, 's'), 31},
		{&ZoneElement::SetShortText, &ZoneElement::GetShortText, std::string(30, 's') + e, 30},
		{&ZoneElement::SetLongText, &ZoneElement::GetLongText, std::string(300, 'l'), 255},
		{&ZoneElement::SetLongText, &ZoneElement::GetLongText, "Office", 6},
	};
	for (const auto& c : cases) {
		ZoneElement zone = Make();
		(zone.*c.set)(String(c.text.c_str()));
		EXPECT_EQ(std::string((zone.*c.get)().CStr()), c.text.substr(0, c.kept)) << c.text;
	}
}

TEST_F(ZoneElementTest, HolesAndReferencePoint)
{
	ZoneElement zone = Make();
	EXPECT_EQ(zone.GetHoleCount(), 0);
	EXPECT_DOUBLE_EQ(zone.GetMeasure22(), 0.0);
	// Without a polygon: the second position, and moving changes only the level.
	EXPECT_DOUBLE_EQ(zone.GetReferencePoint().GetX(), 7.0);
	zone.SetFrom(CadPoint(1.0, 1.0, 4.0));
	// The level asked for is 4 and the storey lies at 3, so 1 is stored.
	EXPECT_DOUBLE_EQ(zone.GetBottomLevel(false), 1.0);
	EXPECT_EQ(zone.GetPolygon(), nullptr);

	CadPolygon* outline = Square(0, 0, 10);
	outline->AddSubPolygon(Square(1, 1, 1));
	CadPolygon* two = new CadPolygon(0, 0, true);
	for (const CadPoint& p : {CadPoint(3, 3, 0), CadPoint(5, 3, 0), CadPoint(5, 4, 0), CadPoint(3, 4, 0)})
		two->Append(new PolyPoint(p, 0.0, 0));
	outline->AddSubPolygon(two);
	outline->AddSubPolygon(Square(7, 7, std::sqrt(0.5)));
	zone.PolygonMemo::SetPolygon(outline);
	EXPECT_EQ(zone.GetHoleCount(), 3);
	// The areas of the three holes add up: 1 * 1 + 2 * 1 + 0.5 = 3.5.
	EXPECT_NEAR(zone.GetMeasure22(), 3.5, 1e-9);

	// Once there is a polygon the reference point is its first corner, with the storey's 3 plus
	// the stored 1 as height.
	const CadPoint reference = zone.GetReferencePoint();
	EXPECT_DOUBLE_EQ(reference.GetX(), 0.0);
	EXPECT_DOUBLE_EQ(reference.GetZ(), 4.0);
	// The outline is now moved as well, its first corner going from (0, 0) to (2, 1), and a height
	// of 3 is the storey's own level, leaving 0.
	zone.SetFrom(CadPoint(2.0, 1.0, 3.0));
	EXPECT_DOUBLE_EQ(zone.GetReferencePoint().GetX(), 2.0);
	EXPECT_DOUBLE_EQ(zone.GetReferencePoint().GetY(), 1.0);
	EXPECT_DOUBLE_EQ(zone.GetBottomLevel(false), 0.0);
}

TEST_F(ZoneElementTest, StampFromTheCategoryOrKept)
{
	// Too large for a signed 16-bit index, so it also shows that the kept value is not cut short
	// further down.
	Record().stampIndex = 40000;
	{
		ZoneElement zone = Make();
		EXPECT_EQ(zone.GetComponentRove().GetIndex(), 2);
		EXPECT_EQ(zone.GetStampIndex(), 2);
	}
	// A category whose stamp cannot be found: the record's stamp stays and is the part linked.
	Record().category = 2;
	ZoneElement kept = Make();
	EXPECT_EQ(kept.GetStampIndex(), 40000);
	EXPECT_EQ(kept.GetComponentRove().GetIndex(), 40000);

	// Changing to a category whose stamp exists links that stamp again and replaces the kept
	// 40000.
	kept.SetCategory(ZoneCategory(static_cast<Int16>(1)));
	EXPECT_EQ(kept.ZoneRecord().category, 1);
	EXPECT_EQ(kept.GetStampIndex(), 2);
	EXPECT_EQ(kept.GetCategory().GetRove().GetIndex(), 1);

	ZoneElement fresh{ZoneCategory(static_cast<Int16>(1))};
	EXPECT_EQ(fresh.GetComponentRove().GetIndex(), 2);
	EXPECT_EQ(fresh.GetHostRecord().head.typeID, ZoneElement::TypeID);
	EXPECT_DOUBLE_EQ(fresh.GetHeight(), 3.0);

	ZoneElement named(String("Zone Stamp"), theHost.GetLibrary());
	EXPECT_EQ(named.GetStampIndex(), 2);
	ZoneElement byDefault(true);
	EXPECT_EQ(byDefault.GetComponentRove().GetIndex(), 2) << "the default record's category 1";
	EXPECT_EQ(byDefault.GetStampIndex(), 2);
	const ElementRecord& host = At(17, zoneIndex).record;
	// The host's record still has the category 2 set above, and naming a stamp does not change it.
	ZoneElement existing(ElementRove(host.head, Plan()), ComponentRove(2, ZoneCategory::StampKind, nullptr));
	EXPECT_EQ(existing.ZoneRecord().category, 2);

	fresh.SetFlagC(true);
	EXPECT_EQ(fresh.ZoneRecord().flagC, 1);
	EXPECT_FALSE(fresh.IsFlagC());
}

TEST_F(ZoneElementTest, MemoWrittenWithPolygon)
{
	ZoneElement zone = Make();
	// Starts at a value other than 0 to show that StoreMemo resets the mask even when it returns
	// nothing.
	UInt32 mask = 9;
	EXPECT_EQ(zone.StoreMemo(mask), nullptr) << "no polygon";
	EXPECT_EQ(mask, 0u);

	// A new zone takes its stamp's default parameters.
	ZoneElement made{ZoneCategory(static_cast<Int16>(1))};
	made.PolygonMemo::SetPolygon(Square(0, 0, 2));
	std::unique_ptr<ElementMemoRecord> memo(made.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	// Polygon counts 1, gables 2 and parameters 4, so 1 + 4 = 5 here, and 7 once a gable is set.
	EXPECT_EQ(mask, 5u) << "polygon and the stamp's parameters, no gables";
	// Frees what the memo's handles hold; the unique_ptr deletes only the record. It has to come
	// before the pointer is reset, or the handles would be lost.
	HostApi::DisposeElementMemo(memo.get());
	made.SetGable(new Gable, 0);
	memo.reset(made.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 7u);
	HostApi::DisposeElementMemo(memo.get());

	zone.PolygonMemo::SetPolygon(Square(0, 0, 2));
	memo.reset(zone.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 1u) << "the host's zone has no parameters";
	std::unique_ptr<ElementRecord> record(zone.NewHostRecord());
	// The host's count is one more than the four corners, and the zone read back below has 4
	// again.
	EXPECT_EQ(reinterpret_cast<ZoneElementRecord&>(*record).polygon.coordinateCount, 5);
	ASSERT_EQ(HostApi::ChangeElement(record.get(), nullptr, memo.get(), mask, false), NoError);
	HostApi::DisposeElementMemo(memo.get());

	ZoneElement back = Make();
	ASSERT_NE(back.PolygonMemo::GetPolygon(), nullptr);
	EXPECT_EQ(back.PolygonMemo::GetPolygon()->GetCount(), 4);

	// A header that promises more than the handles hold is refused.
	ZoneElement wrong = Make();
	wrong.PolygonMemo::SetPolygon(Square(0, 0, 3));
	memo.reset(wrong.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	// The record from the first write is reused with a false count: the memo still holds a
	// square's 5 coordinates, not 50.
	reinterpret_cast<ZoneElementRecord&>(*record).polygon.coordinateCount = 50;
	EXPECT_EQ(HostApi::ChangeElement(record.get(), nullptr, memo.get(), mask, false), HostErrBadParameters);
	HostApi::DisposeElementMemo(memo.get());
}

TEST_F(ZoneElementTest, QuantitiesAtTheirBytes)
{
	std::string& bytes = At(17, zoneIndex).quantities;
	bytes.assign(ElementQuantityRecordSize, '\0');
	const double area = 12.5, perimeter = 14.0;
	// 40000 does not fit 16 signed bits and -3 needs its sign, so a getter of the wrong width or
	// signedness would fail. The two integers lie side by side, four bytes each.
	const Int32 first = 40000, second = -3;
	std::memcpy(&bytes[0], &area, sizeof area);
	std::memcpy(&bytes[208], &perimeter, sizeof perimeter);
	std::memcpy(&bytes[32], &first, sizeof first);
	std::memcpy(&bytes[36], &second, sizeof second);
	ZoneElement zone = Make();
	EXPECT_DOUBLE_EQ(zone.GetMeasure13(), 12.5);
	// Measures 13 and 15 both read the area at the start of the block.
	EXPECT_DOUBLE_EQ(zone.GetMeasure15(), 12.5);
	EXPECT_DOUBLE_EQ(zone.GetQuantity97(), 14.0);
	EXPECT_EQ(zone.GetQuantity81(), 40000);
	EXPECT_EQ(zone.GetQuantity82(), -3);
	EXPECT_DOUBLE_EQ(zone.GetQuantity80(), 0.0);
}

}  // namespace

}  // namespace zone_element_test
}  // namespace
