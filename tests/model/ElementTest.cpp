// The element base over the stand-in host: identity, copies and transformations, header fields,
// locking and editability, groups, add-on data, 3D bounds and surface area, drawing primitives.
#include <memory>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/elements/Group.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/transforms/Transformation.h"
#include "framework/library/Primitive.h"
#include "framework/library/PrimitiveList.h"
#include "framework/model/GuidOperations.h"
#include "platform/api/AttributeRecords.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "tests/model/ElementTestSupport.h"

using namespace morvanix;
using modeltest::PlainElement;

namespace {

class ElementTest : public modeltest::ElementFixture {
protected:
	std::unique_ptr<Element> Wrap(UInt8 type, Int32 index)
	{
		ElementRove link(index, element_id(type), Plan());
		return std::unique_ptr<Element>(Plan()->GetElement(link, nullptr));
	}
};

TEST_F(ElementTest, AnEmptyLinkDoesNotExistAndCopiesShareTheFormButNotTheTransformations)
{
	PlainElement empty(ElementRecord{}, ElementRove());
	EXPECT_FALSE(empty.Exists());
	EXPECT_EQ(empty.GetDrawing(), nullptr);

	const Int32 index = Add(5);
	std::unique_ptr<Element> wall = Wrap(5, index);
	ASSERT_NE(wall, nullptr);
	EXPECT_TRUE(wall->Exists());
	wall->AddTransform(new Transformation(FourCharCode("DRAG"), false, CadPoint(1, 2, 0)));
	wall->AddTransform(new Transformation(FourCharCode("ROTZ"), false, CadPoint(3, 4, 0)));
	std::unique_ptr<Element> copy(wall->Clone());
	wall.reset();
	EXPECT_EQ(copy->GetTransformCount(), 2);
	std::unique_ptr<Transformation> first(copy->RemoveTransform());
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->GetKind(), FourCharCode("DRAG"));
	delete copy->RemoveTransform();
	EXPECT_EQ(copy->GetTransformCount(), 0);
	EXPECT_EQ(copy->RemoveTransform(), nullptr);
}

TEST_F(ElementTest, HeaderFieldsRoundTripAndLockingFollowsTeamWork)
{
	std::unique_ptr<Element> wall = Wrap(5, Add(5));
	const GS::Guid guid = modeltest::GuidNumber(99);
	wall->SetSecondGuid(guid);
	wall->SetStamp(0x123456789);
	wall->SetDrawOrder(7);
	wall->SetHeaderWord(0xBEEF);
	wall->SetGroupGuid(guid);
	EXPECT_EQ(wall->GetSecondGuid(), guid);
	EXPECT_EQ(wall->GetStamp(), 0x123456789);
	EXPECT_EQ(wall->GetDrawOrder(), 7);
	EXPECT_EQ(wall->GetHeaderWord(), 0xBEEF);
	EXPECT_TRUE(wall->IsGrouped());
	wall->ClearGroupGuid();
	EXPECT_FALSE(wall->IsGrouped());

	wall->SetLocked(true);
	EXPECT_EQ(wall->GetHostRecord().head.lockOwner, 1);
	host_.Store().Preferences().sharedProject = true;
	host_.Store().Preferences().teamworkUserId = 7;
	wall->SetLocked(true);
	EXPECT_EQ(wall->GetHostRecord().head.lockOwner, 7);
	EXPECT_FALSE(wall->IsEditable());
	wall->SetLocked(false);
	EXPECT_EQ(wall->GetHostRecord().head.lockOwner, 0);
}

TEST_F(ElementTest, EditableOverTheLayerFlags)
{
	std::unique_ptr<Element> wall = Wrap(5, Add(5));
	sim::HostAttribute& layer = host_.Store().Attributes().Add(2, "Walls");
	wall->GetHostRecord().head.layer = layer.record.header.index;
	for (UInt16 flags = 0; flags < 16; ++flags) {
		layer.record.header.flags = flags;
		EXPECT_EQ(wall->IsEditable(), (flags & 0x7) == 0) << flags;
	}
}

TEST_F(ElementTest, GroupsAreFoundThroughTheDrawingAndNestedGroupsGiveTheOuterOne)
{
	const Int32 outer = Add(28);
	const Int32 inner = Add(28);
	const Int32 wallIndex = Add(5);
	std::memcpy(At(28, inner).record.head.groupGuid, At(28, outer).record.head.guid, 16);
	std::memcpy(At(5, wallIndex).record.head.groupGuid, At(28, inner).record.head.guid, 16);
	std::unique_ptr<Element> wall = Wrap(5, wallIndex);
	EXPECT_EQ(wall->GetMainGroupGuid(), GuidAt(28, outer));
	std::unique_ptr<Group> group(wall->GetGroup());
	ASSERT_NE(group, nullptr);
	EXPECT_EQ(group->GetGuid(), GuidAt(28, inner));
	std::unique_ptr<Group> main(wall->GetMainGroup());
	ASSERT_NE(main, nullptr);
	EXPECT_EQ(main->GetGuid(), GuidAt(28, outer));

	// A wall as the group: no Group, nothing left behind.
	const Int32 other = Add(5);
	std::memcpy(At(5, wallIndex).record.head.groupGuid, At(5, other).record.head.guid, 16);
	wall = Wrap(5, wallIndex);
	EXPECT_EQ(wall->GetGroup(), nullptr);
	host_.Store().Services().FailCall("Goodies GMGR", HostErrMissing);
	EXPECT_FALSE(IsGuidSet(wall->GetMainGroupGuid()));
}

TEST_F(ElementTest, AddOnDataRoundTripsWithVersionSignAndRenumbering)
{
	std::unique_ptr<Element> wall = Wrap(5, Add(5));
	std::unique_ptr<MemoryBlock> none(wall->GetUserData());
	EXPECT_EQ(none->GetHandle(), nullptr);

	host_.ClearCallLog();
	EXPECT_FALSE(wall->SetUserData(MemoryBlock(), false, true, Element::AddonDataFlags));
	EXPECT_EQ(host_.CountCalls("SetElementUserData"), 0u);

	MemoryBlock block("abc", 3);
	Elements().renumberOnSet = 9;
	ASSERT_TRUE(wall->SetUserData(block, false, true, Element::AddonDataFlags));
	EXPECT_EQ(wall->GetRove().GetIndex(), 9);
	EXPECT_EQ(wall->GetHostRecord().head.index, 9);
	const sim::HostElement& stored = At(5, 9);
	ASSERT_TRUE(stored.userData.has_value());
	EXPECT_EQ(stored.userData->dataVersion, 1);
	EXPECT_EQ(stored.userData->platformSign, 22359);
	EXPECT_EQ(stored.userData->flags, Element::AddonDataFlags);
	EXPECT_TRUE(stored.observed);
	std::unique_ptr<MemoryBlock> read(wall->GetUserData());
	ASSERT_EQ(read->Size(), 3);
	EXPECT_EQ(std::string(*read->GetHandle(), 3), "abc");

	// Marking observes even when the host refuses the data.
	At(5, 9).observed = false;
	host_.FailEntry("SetElementUserData", HostErrMissing);
	EXPECT_FALSE(wall->SetUserData(block, false, true, 1));
	EXPECT_TRUE(At(5, 9).observed);
	host_.ClearFailures();

	EXPECT_TRUE(wall->RemoveUserData());
	read.reset(wall->GetUserData());
	EXPECT_EQ(read->GetHandle(), nullptr);

	// A failing read of the element leaves no memo handle behind.
	At(5, 9).memo[0] = "0123456789abcdef";
	ElementRecord record;
	EXPECT_TRUE(wall->GetHostElement(record, nullptr));
	host_.FailEntry("GetElementWithMemo", HostErrMissing);
	EXPECT_FALSE(wall->GetHostElement(record, nullptr));
}

TEST_F(ElementTest, BoundsComeFromTheBodiesElseFromTheHostBoxFlat)
{
	const Int32 index = Add(5);
	At(5, index).bodies.push_back(sim::HostBody3D::FromFaces({
		{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}},
		{{0, 0, 4}, {1, 0, 4}, {1, 1, 4}, {0, 1, 4}},
		{{0, 0, 4}, {1, 1, 4}},
	}));
	std::unique_ptr<Element> wall = Wrap(5, index);
	host_.ClearCallLog();
	EXPECT_DOUBLE_EQ(wall->GetWidth(), 2.0);
	EXPECT_DOUBLE_EQ(wall->GetDepth(), 3.0);
	EXPECT_DOUBLE_EQ(wall->GetHeight(), 4.0);
	EXPECT_DOUBLE_EQ(wall->GetLength(), 2.0);
	EXPECT_EQ(host_.CountCalls("Database CABO"), 0u);
	EXPECT_DOUBLE_EQ(wall->GetSurfaceArea(), 7.0);

	const Int32 flat = Add(5);
	At(5, flat).boundsBox = HostBox3D{1, 2, 4, 6, 10, 20};
	std::unique_ptr<Element> slab = Wrap(5, flat);
	std::unique_ptr<Cube> box(slab->GetBounds3D());
	ASSERT_NE(box, nullptr);
	EXPECT_DOUBLE_EQ(box->GetWidth(), 3.0);
	EXPECT_DOUBLE_EQ(box->GetDepth(), 4.0);
	EXPECT_DOUBLE_EQ(box->GetHeight(), 0.0);
	EXPECT_DOUBLE_EQ(box->Min().GetZ(), 0.0);

	std::unique_ptr<Element> bare = Wrap(5, Add(5));
	EXPECT_DOUBLE_EQ(bare->GetWidth(), 0.0);
	EXPECT_DOUBLE_EQ(bare->GetSurfaceArea(), 0.0);
}

PrimitiveHandler captured = nullptr;

GSErrCode Capture(const ElementHeadRecord*, PrimitiveHandler handler)
{
	captured = handler;
	return NoError;
}

TEST_F(ElementTest, PrimitivesOfEveryKindInOneList)
{
	const Int32 index = Add(5);
	std::vector<sim::HostPrimitive>& primitives = At(5, index).primitives;
	PrimitivePointRecord point{};
	point.head.kind = PrimitiveKindPoint;
	primitives.push_back(sim::HostPrimitive::Of(point));
	PrimitiveLineRecord line{};
	line.head.kind = PrimitiveKindLine;
	primitives.push_back(sim::HostPrimitive::Of(line));
	PrimitiveArcRecord arc{};
	arc.head.kind = PrimitiveKindArc;
	primitives.push_back(sim::HostPrimitive::Of(arc));
	PrimitiveTextRecord text{};
	text.head.kind = PrimitiveKindText;
	sim::HostPrimitive texts = sim::HostPrimitive::Of(text);
	texts.text = "eight";
	texts.unicodeText = u"uni";
	primitives.push_back(texts);
	PrimitiveTriangleRecord triangle{};
	triangle.head.kind = PrimitiveKindTriangle;
	primitives.push_back(sim::HostPrimitive::Of(triangle));
	// A closed square and a two-vertex open line.
	PrimitivePolygonRecord polygon{};
	polygon.head.kind = PrimitiveKindPolygon;
	polygon.coordinateCount = 5;
	polygon.contourCount = 1;
	sim::HostPrimitive square = sim::HostPrimitive::Of(polygon);
	square.coordinates = {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
	square.contourEnds = {0, 5};
	PrimitivePolygonRecord open = polygon;
	open.coordinateCount = 2;
	sim::HostPrimitive pair = sim::HostPrimitive::Of(open);
	pair.coordinates = {{-1, 0}, {0, 0}, {1, 0}};
	pair.contourEnds = {0, 2};
	PrimitiveHeadRecord hatchBegin{PrimitiveKindHatchBegin, 0, 0, 0, 0};
	sim::HostPrimitive distorted = sim::HostPrimitive::Of(hatchBegin);
	distorted.hatch = PrimitiveHatchRecord{};
	distorted.hatch->distortion = 1;
	PrimitiveHeadRecord hatchEnd{PrimitiveKindHatchEnd, 0, 0, 0, 0};
	PrimitiveHeadRecord objectBegin{PrimitiveKindObjectBegin, 0, 0, 0, 0};
	PrimitiveHeadRecord objectEnd{PrimitiveKindObjectEnd, 0, 0, 0, 0};
	PrimitiveHeadRecord picture{PrimitiveKindPicture, 0, 0, 0, 0};
	primitives.push_back(sim::HostPrimitive::Of(hatchBegin));  // no record: a plain polygon
	primitives.push_back(square);
	primitives.push_back(sim::HostPrimitive::Of(hatchEnd));
	primitives.push_back(distorted);
	primitives.push_back(square);
	primitives.push_back(sim::HostPrimitive::Of(hatchEnd));
	primitives.push_back(pair);
	primitives.push_back(sim::HostPrimitive::Of(picture));
	primitives.push_back(sim::HostPrimitive::Of(objectBegin));
	primitives.push_back(sim::HostPrimitive::Of(point));
	primitives.push_back(sim::HostPrimitive::Of(objectEnd));

	std::unique_ptr<Element> wall = Wrap(5, index);
	PrimitiveList list;
	ASSERT_TRUE(wall->GetPrimitives(list, false));
	std::vector<const Primitive*> kept;
	for (const PrimitiveEntry& entry : list)
		kept.push_back(entry.primitive.get());
	ASSERT_EQ(kept.size(), 8u);
	EXPECT_NE(dynamic_cast<const PrimitivePoint*>(kept[0]), nullptr);
	EXPECT_NE(dynamic_cast<const PrimitiveLine*>(kept[1]), nullptr);
	EXPECT_NE(dynamic_cast<const PrimitiveArc*>(kept[2]), nullptr);
	ASSERT_NE(dynamic_cast<const PrimitiveText*>(kept[3]), nullptr);
	EXPECT_EQ(std::string(dynamic_cast<const PrimitiveText*>(kept[3])->CStr()), "uni");
	EXPECT_NE(dynamic_cast<const PrimitivePolygon*>(kept[4]), nullptr);
	EXPECT_EQ(dynamic_cast<const PrimitiveHatch*>(kept[5]), nullptr);
	EXPECT_NE(dynamic_cast<const PrimitivePolygon*>(kept[5]), nullptr);
	EXPECT_NE(dynamic_cast<const PrimitiveDistortedHatch*>(kept[6]), nullptr);
	EXPECT_NE(dynamic_cast<const PrimitiveLine*>(kept[7]), nullptr);
	EXPECT_TRUE(std::next(list.begin(), 6)->inHatch);
	EXPECT_FALSE(std::next(list.begin(), 7)->inHatch);

	list.clear();
	ASSERT_TRUE(wall->GetPrimitives(list, true));
	EXPECT_EQ(list.size(), 9u);
	EXPECT_TRUE(list.back().inObject);

	// The collector answers an error once collecting is over.
	host_.Table().DecomposeElement = &Capture;
	list.clear();
	wall->GetPrimitives(list, false);
	host_.RestoreTable();
	ASSERT_NE(captured, nullptr);
	EXPECT_EQ(captured(reinterpret_cast<const PrimitiveHeadRecord*>(&point), nullptr), static_cast<GSErrCode>(0x81060388u));

	// An allocation failure passes out; the next call works.
	BMTest::FailAllAllocations(true);
	EXPECT_THROW(wall->GetPrimitives(list, false), std::exception);
	BMTest::ClearFailures();
	list.clear();
	EXPECT_TRUE(wall->GetPrimitives(list, false));
	EXPECT_EQ(list.size(), 8u);
}

}  // namespace
