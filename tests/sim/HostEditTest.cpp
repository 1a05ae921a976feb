// The stand-in host's edit call moves the memo polygon and the points of the element's record
// through its kind's field table: a drag by end - begin (z too), a rotation about the origin, a
// mirror across begin -> end; the head stays as it was.
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/api/ElementRecords.h"
#include "platform/api/FieldTable.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace host_edit_test {

namespace {

// A record view with a 2D point at 112 and a 3D point at 128, under a type no kind uses.
constexpr UInt8 ShapeType = 14;
const FieldInfo shapeFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"origin", 112, 16, FieldKind::Point2D, nullptr},
	{"top", 128, 24, FieldKind::Point3D, nullptr},
};
const RecordFields shapeTable{"ShapeRecord", 2832, shapeFields, 3};

class HostEditTest : public sim::SimHostTest {
protected:
	HostEditTest()
	{
		sim::RegisterElementKind(sim::ElementKind{"shape", ShapeType, &shapeTable});
		guid_ = GS::Guid("5A5A0001-0000-4000-8000-000000000044");
		element_ = &Add();
	}

	sim::HostElement& Add()
	{
		sim::HostElements& elements = host_.Store().Elements();
		const sim::HostDatabase plan{1, 0, 0};
		const Int32 index = elements.Add(plan, ShapeType, guid_);
		sim::HostElement& element = *elements.Find(plan, ShapeType, index);
		Put(element, 112, HostCoord2D{1.0, 0.0});
		Put(element, 128, HostCoord3D{2.0, 0.0, 3.0});
		const PolygonCoordRecord polygon[] = {{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}};
		element.memo[MemoField(0)].assign(reinterpret_cast<const char*>(polygon), sizeof polygon);
		return element;
	}

	template <typename T>
	static void Put(sim::HostElement& element, std::size_t offset, const T& value)
	{
		std::memcpy(reinterpret_cast<unsigned char*>(&element.record) + offset, &value, sizeof value);
	}
	template <typename T>
	T Get(std::size_t offset) const
	{
		T value;
		std::memcpy(&value, reinterpret_cast<const unsigned char*>(&element_->record) + offset, sizeof value);
		return value;
	}
	PolygonCoordRecord Vertex(std::size_t i) const
	{
		PolygonCoordRecord point;
		std::memcpy(&point, element_->memo.at(MemoField(0)).data() + i * sizeof point, sizeof point);
		return point;
	}

	GSErrCode Edit(UInt32 kind, HostCoord3D begin, HostCoord3D end, HostCoord2D origin = {0.0, 0.0})
	{
		ElementNeigRecord neighbour{};
		neighbour.neigID = 0;
		std::memcpy(neighbour.guid, &guid_, sizeof neighbour.guid);
		GSHandle handle = BMAllocateHandle(sizeof neighbour, 0, 0);
		std::memcpy(*handle, &neighbour, sizeof neighbour);
		HostEditRecord edit{};
		edit.kind = kind;
		edit.origin = origin;
		edit.begin = begin;
		edit.end = end;
		const GSErrCode result = HostApi::EditElements(handle, 1, &edit);
		BMKillHandle(&handle);
		return result;
	}

	GS::Guid guid_;
	sim::HostElement* element_ = nullptr;
};

TEST_F(HostEditTest, DragMovesRecordPointsAndPolygonByEndMinusBegin)
{
	const ElementHeadRecord head = element_->record.head;
	ASSERT_EQ(Edit(FourCharCode("DRAG"), {1.0, 1.0, 0.0}, {3.0, 0.0, 2.0}), NoError);
	EXPECT_EQ(Get<HostCoord2D>(112).x, 3.0);
	EXPECT_EQ(Get<HostCoord2D>(112).y, -1.0);
	EXPECT_EQ(Get<HostCoord3D>(128).x, 4.0);
	EXPECT_EQ(Get<HostCoord3D>(128).z, 5.0);
	EXPECT_EQ(Vertex(1).x, 3.0);
	EXPECT_EQ(Vertex(2).y, 0.0);
	// The head as it was but the modification stamp, which is new.
	ElementHeadRecord moved = element_->record.head;
	EXPECT_GT(moved.stamp, head.stamp);
	moved.stamp = head.stamp;
	EXPECT_EQ(std::memcmp(&head, &moved, sizeof head), 0);
}

TEST_F(HostEditTest, RotateTurnsAboutTheOriginAndMirrorReflectsAcrossTheLine)
{
	// A quarter turn about (1, 0): the begin direction (1, 0) to the end direction (0, 1).
	ASSERT_EQ(Edit(FourCharCode("ROTZ"), {2.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {1.0, 0.0}), NoError);
	EXPECT_NEAR(Get<HostCoord2D>(112).x, 1.0, 1e-12);
	EXPECT_NEAR(Get<HostCoord2D>(112).y, 0.0, 1e-12);
	EXPECT_NEAR(Get<HostCoord3D>(128).x, 1.0, 1e-12);
	EXPECT_NEAR(Get<HostCoord3D>(128).y, 1.0, 1e-12);
	EXPECT_EQ(Get<HostCoord3D>(128).z, 3.0);
	EXPECT_NEAR(Vertex(2).x, 0.0, 1e-12);
	EXPECT_NEAR(Vertex(2).y, -1.0, 1e-12);

	// Across the diagonal y = x: (1, 1) stays, (x, y) becomes (y, x).
	ASSERT_EQ(Edit(FourCharCode("MIRR"), {0.0, 0.0, 0.0}, {2.0, 2.0, 0.0}), NoError);
	EXPECT_NEAR(Get<HostCoord3D>(128).x, 1.0, 1e-12);
	EXPECT_NEAR(Vertex(2).x, -1.0, 1e-12);
	EXPECT_NEAR(Vertex(2).y, 0.0, 1e-12);

	// A mirror line of no length and an unknown edit answer an error and move nothing.
	EXPECT_EQ(Edit(FourCharCode("MIRR"), {1.0, 1.0, 0.0}, {1.0, 1.0, 0.0}), HostErrBadParameters);
	EXPECT_EQ(Edit(FourCharCode("STRE"), {1.0, 1.0, 0.0}, {2.0, 1.0, 0.0}), HostErrBadParameters);
	EXPECT_NEAR(Get<HostCoord3D>(128).x, 1.0, 1e-12);
}

}  // namespace

}  // namespace host_edit_test
}  // namespace
