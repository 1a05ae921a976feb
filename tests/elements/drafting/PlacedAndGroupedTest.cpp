// Hotspots, placed drawings, pictures, groups, proxies, section and elevation markers and the
// construction memo over their records and the stand-in host: memo parts through the host's
// memo, memo flags of new records, the cut line's geometry and levels.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "framework/core/memory/Memory.h"
#include "framework/elements/drafting/ConstructionMemo.h"
#include "framework/elements/drafting/CutPlaneReference.h"
#include "framework/elements/drafting/Group.h"
#include "framework/elements/drafting/Hotspot.h"
#include "framework/elements/drafting/ImageElement.h"
#include "framework/elements/drafting/PlacedDrawing.h"
#include "framework/elements/drafting/ProxyElem.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/library/parts/Image.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Section.h"
#include "framework/model/memos/AttributeMemoStore.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace placed_and_grouped_test {

using namespace morvanix;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Lays a type-specific layout over the generic record without copying, so a write through the
// result changes the record passed in. The cast checks nothing: R has to be the layout that
// belongs to the record's type.
template <class R>
R& View(ElementRecord& record)
{
	return reinterpret_cast<R&>(record);
}

// Takes two digits for one byte, so "4E" gives the single byte 0x4E. A last digit without a
// partner is dropped by the loop's bound, and std::stoi throws on a pair that does not start with
// a hex digit.
std::string FromHex(const std::string& hex)
{
	std::string bytes;
	for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
		bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
	return bytes;
}

// A 3 by 2 PNG.
const std::string Png = FromHex(
	"89504E470D0A1A0A0000000D49484452000000030000000208060000009D74661A0000001F49444154789C636060906BE062906B146190"
	"6B626010017244801C11B9260030030433E90B914E0000000049454E44AE426082");

// Packs the values as raw doubles in the machine's own byte order, which is how the tests put a
// cut line into the host memo: x, y, x, y without a header. Two points are four values, or 32
// bytes.
std::string Points(std::initializer_list<double> values)
{
	std::string bytes(values.size() * sizeof(double), '\0');
	std::size_t at = 0;
	for (double value : values) {
		// A string's buffer need not be aligned for a double, so the bytes are copied rather than
		// assigned through a cast pointer.
		std::memcpy(&bytes[at], &value, sizeof value);
		at += sizeof value;
	}
	return bytes;
}

// Returns a new polygon that the caller has to hand on or free. It gives three corners and does
// not repeat the first one; the round trip through the host still expects a closed polygon of
// three vertices.
CadPolygon* Triangle()
{
	auto* polygon = new CadPolygon(3, 0, false);
	polygon->InsertVertex(new PolyPoint(CadPoint(0, 0, 0), 0.0, 0), CadPolygon::NotFound);
	polygon->InsertVertex(new PolyPoint(CadPoint(2, 0, 0), 0.0, 0), CadPolygon::NotFound);
	polygon->InsertVertex(new PolyPoint(CadPoint(0, 2, 0), 0.0, 0), CadPolygon::NotFound);
	return polygon;
}

// Adds to the element fixture the two steps that these tests share: naming a host element by type,
// index and drawing, and writing a wrapper's state back to the host.
class PlacedAndGroupedTest : public modeltest::ElementFixture {
protected:
	// The drawing defaults to the plan. Elements added to another database need their own drawing
	// here, because the type and index by themselves do not say which database is meant.
	ElementRove Link(UInt8 type, Int32 index, Drawing* drawing = nullptr)
	{
		return ElementRove(index, element_id(type), drawing != nullptr ? drawing : Plan());
	}
	// Changes the host element through the wrapper's new record and memo.
	void StoreBack(Element& element)
	{
		std::unique_ptr<ElementRecord> record(element.NewHostRecord());
		UInt32 mask = 0;
		// StoreMemo sets the mask to the parts that the host is to change. It may also return null
		// with a mask of 0, as a marker without a line does, so the memo is tested before it is
		// released.
		ElementMemoRecord* memo = element.StoreMemo(mask);
		ASSERT_EQ(HostApi::ChangeElement(record.get(), nullptr, memo, mask, false), NoError);
		if (memo != nullptr) {
			// The memo goes in two steps, after the host has read it: disposing releases what the
			// fields hold, and delete then frees the record itself.
			HostApi::DisposeElementMemo(memo);
			delete memo;
		}
	}
};

TEST_F(PlacedAndGroupedTest, PictureBoxReferencePointAndImageMemo)
{
	const Int32 index = Add(31);
	sim::HostElement& host = At(31, index);
	View<PictureElementRecord>(host.record).box = HostBox2D{1.0, 2.0, 5.0, 6.0};
	ImageElement picture(host.record, Link(31, index));
	EXPECT_EQ(picture.GetReferencePoint(), CadPoint(1.0, 2.0, 0.0));
	// Moving sets the lower left corner and carries the other one along: the box 1,2 to 5,6
	// becomes 0,0 to 4,4, so its width and height of 4 stay.
	picture.SetFrom(CadPoint(0.0, 0.0, 0.0));
	const HostBox2D& box = picture.PictureRecord().box;
	EXPECT_EQ(box.xMin, 0.0);
	EXPECT_EQ(box.yMin, 0.0);
	EXPECT_EQ(box.xMax, 4.0);
	EXPECT_EQ(box.yMax, 4.0);

	// Without a picture in the host memo: no image, a cleared flag, nothing named in the mask.
	EXPECT_EQ(picture.GetImage(), nullptr);
	std::unique_ptr<ElementRecord> record(picture.NewHostRecord());
	EXPECT_EQ(record->head.memoFlag, 0);

	host.memo[MemoField(PictureMemoByte)] = Png;
	// A second wrapper is built now that the memo holds the PNG, since the first one was already
	// asked for its image while the memo was empty.
	ImageElement stored(host.record, Link(31, index));
	Image* image = stored.GetImage();
	ASSERT_NE(image, nullptr);
	record.reset(stored.NewHostRecord());
	EXPECT_EQ(record->head.memoFlag, 1);
	ImageElement copy(stored);
	ASSERT_NE(copy.GetImage(), nullptr);
	// The copy holds an image object of its own, so either wrapper can go without taking the
	// other's image with it.
	EXPECT_NE(copy.GetImage(), image);
	UInt32 mask = 0;
	ElementMemoRecord* memo = copy.StoreMemo(mask);
	ASSERT_NE(memo, nullptr);
	// A picture is stored under the mask for the whole memo, unlike a marker's line, which has a
	// bit of its own.
	EXPECT_EQ(mask, allMemoParts);
	const GSHandle picture68 = memo->fields[MemoField(PictureMemoByte)];
	ASSERT_NE(picture68, nullptr);
	// The handle's size and content match the source exactly, so the image passes its file bytes
	// on as they came and does not encode them anew.
	EXPECT_EQ(std::string(*picture68, static_cast<std::size_t>(MemHandleSize(picture68))), Png);
	HostApi::DisposeElementMemo(memo);
	delete memo;
}

TEST_F(PlacedAndGroupedTest, PlacedDrawingTextsFlagAndMemoParts)
{
	const UInt8 source[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
	PlacedDrawing fresh(source);
	EXPECT_EQ(std::memcmp(fresh.GetSourceId(), source, 16), 0);
	EXPECT_EQ(fresh.DrawingRecord().factor, 1.0);
	EXPECT_EQ(fresh.DrawingRecord().setting, 4);

	const Int32 index = Add(30);
	sim::HostElement& host = At(30, index);
	auto& record = View<DrawingElementRecord>(host.record);
	// Both texts are filled, so the mode alone decides what the getters return: mode 1 gives an
	// empty string although the record holds "Plan A", and mode 2 gives the text.
	std::strcpy(record.textA, "Plan A");
	record.textAMode = 1;
	std::strcpy(record.textB, "Plan B");
	record.textBMode = 2;
	PlacedDrawing drawing(host.record, Link(30, index));
	EXPECT_TRUE(drawing.GetTextA().IsEmpty()) << "mode 1: not in use";
	EXPECT_EQ(std::string(drawing.GetTextB().CStr()), "Plan B");
	EXPECT_EQ(drawing.SetDrawingFlag(3), 3);

	// Neither clip polygon nor data block: a cleared flag and nothing written.
	std::unique_ptr<ElementRecord> made(drawing.NewHostRecord());
	EXPECT_EQ(made->head.memoFlag, 0);
	// The mask starts at a value other than 0 so that the check below proves StoreMemo cleared it.
	UInt32 mask = 7;
	ElementMemoRecord* memo = drawing.StoreMemo(mask);
	// With nothing to write, a placed drawing still returns a memo, which has to be disposed of
	// and deleted like a full one.
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 0u);
	HostApi::DisposeElementMemo(memo);
	delete memo;

	// A data block alone, then both.
	GSPtr block = MemAllocPtr(24);
	// The text is exactly 24 characters long, so the block holds no closing zero and can later be
	// compared with the host's bytes at full length.
	std::memcpy(block, "drawing data of 24 bytes", 24);
	drawing.SetData(block);
	made.reset(drawing.NewHostRecord());
	EXPECT_EQ(made->head.memoFlag, 1);
	drawing.SetPolygon(Triangle());
	// GetPolygon hands over a polygon that the caller must free, hence the unique_ptr around both
	// calls. GetData below differs: its block stays with the drawing and is not freed here.
	ASSERT_NE(std::unique_ptr<CadPolygon>(drawing.GetPolygon()), nullptr);
	EXPECT_TRUE(std::unique_ptr<CadPolygon>(drawing.GetPolygon())->IsClosed());
	StoreBack(drawing);
	EXPECT_EQ(host.memo.at(MemoField(DrawingDataMemoByte)), std::string("drawing data of 24 bytes"));
	// The clip polygon shows up in the host record as well as in the memo: one contour for the
	// triangle.
	EXPECT_EQ(View<DrawingElementRecord>(host.record).polygon.contourCount, 1);

	// Read back from the host: the data block comes as a pointer block.
	PlacedDrawing back(host.record, Link(30, index));
	GSPtr data = back.GetData();
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(MemPtrSize(data), 24);
	EXPECT_EQ(std::memcmp(data, "drawing data", 12), 0);
	std::unique_ptr<CadPolygon> clip(back.GetPolygon());
	ASSERT_NE(clip, nullptr);
	EXPECT_EQ(clip->GetCount(), 3);
	PlacedDrawing copy(back);
	// Copying duplicates the data block, so the two drawings do not share one pointer.
	EXPECT_NE(copy.GetData(), data);
}

TEST_F(PlacedAndGroupedTest, HotspotPenAndPosition)
{
	const Int32 index = Add(24);
	View<HotspotElementRecord>(At(24, index).record).pen = 3;
	Hotspot spot(At(24, index).record, Link(24, index));
	EXPECT_EQ(spot.GetPen(1).GetIndex(), 3);
	// Pen 1 is the one kept in the record; asking for pen 2 gives index 0 instead of repeating it.
	EXPECT_EQ(spot.GetPen(2).GetIndex(), 0);
	spot.SetFrom(CadPoint(2.0, 5.0, 1.0));
	// A hotspot is flat: the z of 1.0 passed to SetFrom is dropped and the point comes back with z
	// 0.
	EXPECT_EQ(spot.GetReferencePoint(), CadPoint(2.0, 5.0, 0.0));
	EXPECT_EQ(spot.GetPerimeter(), 0.0);
	Hotspot fresh;
	EXPECT_EQ(fresh.GetReferencePoint(), CadPoint());
	EXPECT_EQ(fresh.GetHostRecord().head.memoFlag, 0);
}

TEST_F(PlacedAndGroupedTest, GroupsNameValuesMemoAndSameness)
{
	const Int32 index = Add(28);
	sim::HostElement& host = At(28, index);
	Group group(host.record, Link(28, index));
	group.SetName(String(std::string(40, 'g').c_str()));
	// The name is cut, not refused: of the 40 characters given, the first 31 remain.
	EXPECT_EQ(std::string(group.GetName().CStr()), std::string(31, 'g'));
	EXPECT_EQ(group.SetValueA(-4), -4);
	EXPECT_EQ(group.GetValueA(), -4);

	// No handle: a cleared flag, nothing written.
	std::unique_ptr<ElementRecord> made(group.NewHostRecord());
	EXPECT_EQ(made->head.memoFlag, 0);
	UInt32 mask = 1;
	ElementMemoRecord* memo = group.StoreMemo(mask);
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 0u);
	// An empty group behaves like an empty placed drawing: a memo comes back, but its group field
	// is null and the mask is 0.
	EXPECT_EQ(memo->fields[MemoField(GroupMemoByte)], nullptr);
	HostApi::DisposeElementMemo(memo);
	delete memo;

	host.memo[MemoField(GroupMemoByte)] = "group bytes";
	Group held(host.record, Link(28, index));
	ASSERT_NE(held.GetHandle(), nullptr);
	made.reset(held.NewHostRecord());
	EXPECT_EQ(made->head.memoFlag, 1);
	held.SetHandle(MemAllocHandle(5));
	// A handle points to a pointer, so it is dereferenced once to reach the 5 bytes. They replace
	// the 11 bytes of "group bytes" completely, and nothing of the longer text may remain at the
	// host.
	std::memcpy(*held.GetHandle(), "other", 5);
	StoreBack(held);
	EXPECT_EQ(host.memo.at(MemoField(GroupMemoByte)), "other");

	// The same group GUID on the plan twice, and once on a section.
	const GS::Guid shared = modeltest::GuidNumber(900);
	// The two plan elements differ in type, so a match between them cannot come from their type.
	// The third shares its type with the first but lies in another database, so only the drawing
	// can set it apart.
	const Int32 a = Add(19);
	const Int32 b = Add(20);
	const sim::HostDatabase section{2, 1, 101};
	const Int32 c = Add(19, section);
	for (ElementRecord* record : {&At(19, a).record, &At(20, b).record, &At(19, c, section).record})
		std::memcpy(record->head.groupGuid, &shared, sizeof shared);
	// The numbers 1 and 101 are those of the section database above; the link for the third
	// element needs this drawing rather than the plan.
	Drawing* sectionDrawing = theHost.GetProject()->GetSection(1, 101);
	ASSERT_NE(sectionDrawing, nullptr);
	Group onPlan(At(19, a).record, Link(19, a));
	modeltest::PlainElement second(At(20, b).record, Link(20, b));
	modeltest::PlainElement elsewhere(At(19, c, section).record, Link(19, c, sectionDrawing));
	EXPECT_TRUE(onPlan.IsSameGroup(second));
	EXPECT_FALSE(onPlan.IsSameGroup(elsewhere));
	// This element lies on the plan too but was not given the shared group GUID, so being on the
	// same drawing is not enough.
	modeltest::PlainElement ungrouped(At(28, index).record, Link(28, index));
	EXPECT_FALSE(onPlan.IsSameGroup(ungrouped));
}

TEST_F(PlacedAndGroupedTest, ProxyFindsItsTargetUntilItIsDeleted)
{
	// The wall is on the plan and the proxy in a section, so finding the target means looking
	// beyond the proxy's own drawing.
	const Int32 wall = Add(1);
	const sim::HostDatabase section{2, 1, 101};
	const Int32 index = Add(29, section);
	auto& record = View<ProxyElementRecord>(At(29, index, section).record);
	record.targetType = 1;
	// The proxy names its target by type and GUID and holds no index; the index checked below is
	// found through the lookup.
	std::memcpy(record.targetGuid, At(1, wall).record.head.guid, 16);
	ProxyElem proxy(At(29, index, section).record, Link(29, index, theHost.GetProject()->GetSection(1, 101)));
	std::unique_ptr<Element> target(proxy.GetTarget());
	ASSERT_NE(target, nullptr);
	EXPECT_EQ(target->GetRove().GetIndex(), wall);
	EXPECT_EQ(target->GetRove().GetTypeID().typeID, 1);
	ASSERT_TRUE(Elements().Remove(PlanDatabase, 1, wall));
	// The same proxy object is asked again after the removal and must return null, so it may not
	// hold on to the target it found before.
	EXPECT_EQ(std::unique_ptr<Element>(proxy.GetTarget()), nullptr);
	UInt32 mask = 3;
	// A proxy has no memo: it returns null and clears the mask that came in as 3.
	EXPECT_EQ(proxy.StoreMemo(mask), nullptr);
	EXPECT_EQ(mask, 0u);
}

// Runs marker tests on a host with two storeys, where bottom and top in the record are absolute
// levels and the cut line lives in the memo.
class MarkerTest : public PlacedAndGroupedTest {
protected:
	// A marker on storey 1 (level 3) with its cut line in the host memo.
	Int32 AddMarker(UInt8 type, const std::string& line, Int16 count, bool kept)
	{
		// Assigning replaces the storeys, so a test may call this repeatedly. The marker's storey
		// lies at level 3, which relative levels are measured from.
		Elements().storeys = {sim::HostStorey{0, 0, false, 0.0, "Ground"}, sim::HostStorey{1, 1, false, 3.0, "Upper"}};
		Elements().topLevel = 6.0;
		const Int32 index = Add(type);
		sim::HostElement& host = At(type, index);
		host.record.head.storey = 1;
		host.record.head.memoFlag = 1;	// a marker carries its line in the memo
		auto& record = View<CutPlaneMarkerRecord>(host.record);
		record.bottom = 3.0;
		record.top = 7.0;
		// The count is taken as given and may disagree with the length of the line; the test for
		// unreadable lines depends on that.
		record.pointCount = count;
		record.directionKept = kept ? 1 : 0;
		// An empty line leaves the field out of the memo, which stands for a marker without a line
		// at the host.
		if (!line.empty())
			host.memo[MemoField(SectionLineMemoByte)] = line;
		return index;
	}
};

TEST_F(MarkerTest, ReferencePointDirectionAndMoving)
{
	const Int32 index = AddMarker(25, Points({1, 1, 4, 5}), 2, true);
	SectionReference marker(At(25, index).record, Link(25, index));
	// The point combines two sources: x and y come from the line's first point and z from the
	// record's bottom level.
	EXPECT_EQ(marker.GetReferencePoint(), CadPoint(1.0, 1.0, 3.0));
	// The line runs from 1,1 to 4,5, a step of 3 in x and 4 in y, which is about 0.927 radians.
	EXPECT_NEAR(marker.GetDirection(), std::atan2(4.0, 3.0), 1e-12);
	EXPECT_EQ(marker.GetHeight(), 4.0);
	SectionReference reversed(marker);
	reversed.MarkerRecord().directionKept = 0;
	// Without the kept direction both components change sign, which turns the line by half a
	// circle to about -2.214 radians.
	EXPECT_NEAR(reversed.GetDirection(), std::atan2(-4.0, -3.0), 1e-12);

	marker.SetFrom(CadPoint(0.0, 0.0, 2.0));
	const CadPolygon* line = marker.GetCutLine();
	ASSERT_NE(line, nullptr);
	// The whole line moves with its first point: the shift from 1,1 to 0,0 takes the end from 4,5
	// to 3,4.
	EXPECT_EQ(*line->GetVertex(1), CadPoint(3.0, 4.0, 0.0));
	EXPECT_EQ(marker.GetBottomLevel(true), 2.0);
	// Moving changes the bottom but leaves the top at 7, so the height grows from 4 to 5. Code
	// that wants to keep the height has to set it again.
	EXPECT_EQ(marker.MarkerRecord().top, 7.0);

	// Written back under 0x8000, from entry 0.
	UInt32 mask = 0;
	ElementMemoRecord* memo = marker.StoreMemo(mask);
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 0x8000u);
	const GSHandle stored = memo->fields[MemoField(SectionLineMemoByte)];
	ASSERT_NE(stored, nullptr);
	EXPECT_EQ(std::string(*stored, static_cast<std::size_t>(MemHandleSize(stored))), Points({0, 0, 3, 4}));
	HostApi::DisposeElementMemo(memo);
	delete memo;
}

TEST_F(MarkerTest, LevelsAreAbsoluteAndRelativeToTheStorey)
{
	const Int32 index = AddMarker(33, Points({0, 0, 1, 0}), 2, true);
	ElevationReference marker(At(33, index).record, Link(33, index));
	marker.SetElevation(5.0, false);
	// With false the value is relative to the marker's storey: level 3 plus 5 gives an absolute
	// bottom of 8.
	EXPECT_EQ(marker.MarkerRecord().bottom, 8.0);
	EXPECT_EQ(marker.GetBottomLevel(false), 5.0);
	EXPECT_EQ(marker.GetBottomLevel(true), 8.0);
	marker.SetHeight(1.5);
	// The height is measured from the present bottom, so 8 plus 1.5 gives a top of 9.5. Setting
	// the elevation after the height would give another result.
	EXPECT_EQ(marker.MarkerRecord().top, 9.5);
	EXPECT_EQ(marker.GetLinkedElement().GetTypeID().typeID, 6);
	marker.MarkerRecord().cutPlane.index = 1;
	marker.MarkerRecord().cutPlane.id = 201;
	EXPECT_EQ(marker.GetViewDatabaseId().id, 201);
}

TEST_F(MarkerTest, CutLinesThatCannotBeReadGiveNone)
{
	// A point takes 16 bytes. The first two rows hold three points in 48 bytes, and the smaller of
	// record count and stored points is read. The fourth row's 20 bytes hold one whole point and a
	// remainder, the fifth has a single point, and neither makes a line.
	const struct {
		std::string line;
		Int16 count;
		Int32 points;  // read
	} cases[] = {
		{Points({1, 1, 4, 5, 7, 7}), 3, 3},
		{Points({1, 1, 4, 5, 7, 7}), 2, 2},  // the record's count rules
		{Points({1, 1, 4, 5}), 9, 2},        // a short handle is read as far as it goes
		{Points({1, 1, 4, 5}).substr(0, 20), 2, 0},
		{Points({1, 1}), 1, 0},
		{"", 2, 0},
	};
	for (const auto& c : cases) {
		const Int32 index = AddMarker(25, c.line, c.count, false);
		SectionReference marker(At(25, index).record, Link(25, index));
		const CadPolygon* line = marker.GetCutLine();
		EXPECT_EQ(line != nullptr ? line->GetCount() : 0, c.points) << c.count << " " << c.line.size();
		if (c.points == 0) {
			EXPECT_EQ(marker.GetReferencePoint(), CadPoint());
			// Without a line the direction starts from 1,0, and as it is not kept, it turns to
			// -1,0. The sign of the zero matters: atan2 gives Pi for 0 and -Pi for a negative
			// zero.
			EXPECT_NEAR(marker.GetDirection(), Pi, 1e-12) << "the x axis, reversed";
			UInt32 mask = 1;
			EXPECT_EQ(marker.StoreMemo(mask), nullptr);
			EXPECT_EQ(mask, 0u);
		}
	}
}

TEST_F(MarkerTest, AnUnloadedMarkerStoresTheLineItFindsAtTheHost)
{
	const Int32 index = AddMarker(25, Points({1, 1, 4, 5}), 2, true);
	SectionReference marker(At(25, index).record, Link(25, index));
	// The marker has not been asked for its line yet, so StoreMemo has to fetch it from the host
	// itself. A getter called before this point could take that case out of the test.
	ASSERT_FALSE(marker.IsLoaded());
	UInt32 mask = 0;
	ElementMemoRecord* memo = marker.StoreMemo(mask);
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 0x8000u);
	HostApi::DisposeElementMemo(memo);
	delete memo;
	StoreBack(marker);
	EXPECT_EQ(At(25, index).memo.at(MemoField(SectionLineMemoByte)), Points({1, 1, 4, 5}));
	EXPECT_EQ(View<CutPlaneMarkerRecord>(At(25, index).record).pointCount, 2);
}

// Loading does nothing here, so the lists of such a memo come from SetStructure or from
// assignment.
class TestConstruction : public ConstructionMemo {
public:
	void LoadFrom(UInt32, MemoStore*&) override {}
};

TEST_F(PlacedAndGroupedTest, ConstructionMemoRefusesMissingRecordsAndCopiesThem)
{
	// Builds three cores and a chosen number of edges. A hole can be put at core 1, in the middle,
	// or at edge 3, the last of four. The lists are handed to the memo and not freed here.
	auto build = [](bool nullCore, bool nullEdge, int edges) {
		auto* coreList = new ConstructionMemo::CoreList;
		auto* edgeList = new ConstructionMemo::EdgeList;
		for (int i = 0; i < 3; ++i)
			coreList->Append(nullCore && i == 1 ? nullptr : new ConstructionMemo::Core);
		for (int i = 0; i < edges; ++i)
			edgeList->Append(nullEdge && i == 3 ? nullptr : new ConstructionMemo::Edge);
		auto memo = std::make_unique<TestConstruction>();
		memo->SetStructure(coreList, edgeList);
		return memo;
	};
	// A valid structure has one edge more than it has cores, so three cores need four edges; three
	// or five edges are refused, and so is a null entry in either list.
	const struct {
		bool nullCore;
		bool nullEdge;
		int edges;
		bool stored;
	} cases[] = {
		{false, false, 4, true},
		{true, false, 4, false},
		{false, true, 4, false},
		{false, false, 3, false},
		{false, false, 5, false},
	};
	for (const auto& c : cases) {
		auto memo = build(c.nullCore, c.nullEdge, c.edges);
		AttributeMemoStore store;
		EXPECT_EQ(memo->Store(store), c.stored) << c.nullCore << c.nullEdge << c.edges;
		// Storing is all or nothing: a refused memo leaves both parts unset, even when one of its
		// lists is complete.
		EXPECT_EQ(store.Get(49) != nullptr, c.stored);
		EXPECT_EQ(store.Get(51) != nullptr, c.stored);
		if (c.stored) {
			// The sizes follow from the counts: 3 cores of 24 bytes make 72, and 4 edges of 32
			// bytes make 128.
			EXPECT_EQ(MemHandleSize(store.Get(49)), 72);
			EXPECT_EQ(MemHandleSize(store.Get(51)), 128);
		}
	}
	auto holed = build(true, false, 4);
	TestConstruction copy;
	// The cast selects the assignment of the base class. The source has a hole that Store refuses,
	// yet copying keeps it as null at the same index and duplicates the records around it.
	static_cast<ConstructionMemo&>(copy) = *holed;
	EXPECT_EQ(copy.GetCore(1), nullptr);
	ASSERT_NE(copy.GetCore(2), nullptr);
	EXPECT_NE(copy.GetCore(2), holed->GetCore(2));
}

}  // namespace

namespace {

TEST_F(MarkerTest, TheHostHandsOutTheCutLineAndDataBlockForTheirBitsOnly)
{
	const Int32 index = AddMarker(25, Points({1, 1, 4, 5}), 2, true);
	At(25, index).memo[MemoField(DrawingDataMemoByte)] = "block";
	// Either of 0x1 and 0x8000 brings the line, while 0x800 brings the data block. A bit of
	// neither, 0x4, leaves both null, and a mask of 0 counts as a request for everything, like
	// allMemoParts.
	const struct {
		UInt32 mask;
		bool line;
		bool data;
	} cases[] = {
		{0x1, true, false}, {0x8000, true, false}, {0x800, false, true}, {0x4, false, false},
		{allMemoParts, true, true}, {0, true, true},
	};
	for (const auto& c : cases) {
		std::unique_ptr<ElementMemoRecord> memo(Plan()->GetElementMemo(Link(25, index), c.mask));
		ASSERT_NE(memo, nullptr);
		EXPECT_EQ(memo->fields[MemoField(SectionLineMemoByte)] != nullptr, c.line) << c.mask;
		EXPECT_EQ(memo->fields[MemoField(DrawingDataMemoByte)] != nullptr, c.data) << c.mask;
		// Disposing has to come before the unique_ptr goes out of scope, because deleting the
		// record does not release what its fields hold.
		HostApi::DisposeElementMemo(memo.get());
	}
}

}  // namespace

namespace {

TEST_F(PlacedAndGroupedTest, PlacedDrawingNamesItsLibraryPart)
{
	const Int32 part = host_.Store().LibraryParts().Add("Frame", 4, 1.0, 1.0);
	const UInt8 source[16] = {};
	PlacedDrawing drawing(source);
	drawing.SetLibraryPart(String("Frame"));
	// The name is resolved to the index that the library gave the part when it was added, and the
	// record keeps that index.
	EXPECT_EQ(drawing.DrawingRecord().libIndex, part);
	drawing.SetLibraryPart(String(""));
	EXPECT_EQ(drawing.DrawingRecord().libIndex, 0);
}

}  // namespace

}  // namespace placed_and_grouped_test
}  // namespace
