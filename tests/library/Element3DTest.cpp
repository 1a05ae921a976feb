// An element's 3D form read from the stand-in host's 3D data: shared edges and vertices, holes,
// the body transformation, bodies that cannot be read, faces on edges, bounds and areas.
#include <cmath>
#include <memory>
#include <stdexcept>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/library/model3d/Element3D.h"
#include "platform/api/Model3DRecords.h"
#include "tests/model/ElementTestSupport.h"

using namespace morvanix;

namespace {

constexpr UInt8 WallType = 5;

class Element3DTest : public modeltest::ElementFixture {
protected:
	Int32 AddWith(std::vector<sim::HostBody3D> bodies)
	{
		const Int32 index = Add(WallType);
		At(WallType, index).bodies = bodies;
		return index;
	}
	ElementRove RoveOf(Int32 index) { return ElementRove(GuidAt(WallType, index), index, element_id(WallType), 0, Plan()); }
	Element3D Read(Int32 index) { return Element3D(RoveOf(index), nullptr); }
};

TEST_F(Element3DTest, TwoQuadsShareOneEdgeAndTheirVertices)
{
	const Int32 index = AddWith({sim::HostBody3D::FromFaces({
		{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
		{{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}},
	})});
	const Element3D form = Read(index);
	ASSERT_EQ(form.GetBodyCount(), 1);
	EXPECT_EQ(form.GetVertexCount(0), 6);
	EXPECT_EQ(form.GetEdgeCount(0), 7);
	EXPECT_EQ(form.GetFaceCount(0), 2);
	const Face first = form.GetFace(0, 0);
	const Face second = form.GetFace(0, 1);
	// The first face's second edge runs (1,0)->(1,1); the second face walks it back as its last.
	EXPECT_EQ(first.GetEdgeReference(1, true), 2);
	EXPECT_EQ(second.GetEdgeReference(3, true), -2);
	EXPECT_EQ(second.GetEdgeReference(3, false), 1) << "unsigned: the 0-based edge";
	const Edge shared = form.GetEdge(0, 1);
	EXPECT_EQ(shared.GetLeftFace(), 1) << "the backward pass meets the later face first";
	EXPECT_EQ(shared.GetRightFace(), 0);
	EXPECT_EQ(form.GetEdge(0, 0).GetRightFace(), NoFace3D);
	EXPECT_DOUBLE_EQ(first.GetNormal().GetZ(), 1.0);
	EXPECT_THROW(form.GetFace(0, 2), std::out_of_range);
	EXPECT_THROW(form.GetBody(1), std::out_of_range);
}

TEST_F(Element3DTest, AHoleIsASeparatorAndASubPolygon)
{
	const Int32 index = AddWith({sim::HostBody3D::FromContours({{
		{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}},
		{{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}},
	}})});
	const Element3D form = Read(index);
	ASSERT_EQ(form.GetFaceCount(0), 1);
	const Face face = form.GetFace(0, 0);
	ASSERT_EQ(face.GetEdgeCount(), 9);
	EXPECT_EQ(face.GetEdgeReference(4, true), NoFace3D);
	EXPECT_EQ(face.GetEdgeReference(4, false), NoFace3D);
	EXPECT_TRUE(form.GetBody(0).GetFaceEdge(0, 4).IsEmpty());
	EXPECT_FALSE(form.GetBody(0).GetFaceEdge(0, 5).IsEmpty());

	CadPolygon polygon(0, 0, true);
	form.GetFacePolygon(0, 0, polygon);
	EXPECT_EQ(polygon.GetCount(), 4);
	ASSERT_EQ(polygon.GetSubPolygonCount(), 1);
	EXPECT_EQ(polygon.GetSubPolygon(0)->GetCount(), 4);
	EXPECT_DOUBLE_EQ(form.GetFaceArea(0, 0), 15.0);
}

TEST_F(Element3DTest, TheBodyMatrixMovesTheVertices)
{
	sim::HostBody3D body = sim::HostBody3D::Box({0, 0, 0}, {1, 1, 1});
	body.transform.tmx[3] = 5.0;
	body.pen = 3;
	body.material = 7;
	body.edges[0].status = 1;
	const Element3D form = Read(AddWith({body}));
	ASSERT_EQ(form.GetBodyCount(), 1);
	EXPECT_DOUBLE_EQ(form.GetVertex(0, 0).GetX(), 5.0);
	EXPECT_EQ(form.GetBody(0).GetPen(), 3);
	EXPECT_EQ(form.GetBody(0).GetMaterial(), 7);
	EXPECT_TRUE(form.GetEdge(0, 0).IsInvisible());
	const Line line = form.GetEdgeLine(0, 0);
	EXPECT_DOUBLE_EQ(line.Start().GetX(), 5.0);
}

TEST_F(Element3DTest, BodiesThatCannotBeReadAreLeftOut)
{
	const sim::HostBody3D box = sim::HostBody3D::Box({0, 0, 0}, {1, 1, 1});
	const Int32 index = AddWith({box, sim::HostBody3D::Box({0, 0, 2}, {1, 1, 3}), box});
	// Face-edge 10 lies in the second face of every body: each body is left out.
	host_.Store().Elements().failing3D.insert(std::make_pair(Int32(Component3DFaceEdge), 10));
	EXPECT_TRUE(Read(index).IsEmpty());
	host_.Store().Elements().failing3D.clear();

	const Element3D form = Read(index);
	EXPECT_EQ(form.GetBodyCount(), 3);
	EXPECT_EQ(form.GetVertexCount(AllOfBody3D), 24);
	EXPECT_EQ(form.GetFaceCount(AllOfBody3D), 18);
	std::unique_ptr<Cube> bounds(form.GetBounds());
	ASSERT_NE(bounds, nullptr);
	EXPECT_DOUBLE_EQ(bounds->Max().GetZ(), 3.0);

	// No bodies at all: an element the host has no 3D data for.
	EXPECT_TRUE(Read(AddWith({})).IsEmpty());
	EXPECT_EQ(Read(AddWith({})).GetBounds(), nullptr);
}

TEST_F(Element3DTest, AnEdgeOfThreeFacesKeepsTheTwoHighest)
{
	const Element3D form = Read(AddWith({sim::HostBody3D::FromFaces({
		{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
		{{1, 0, 0}, {0, 0, 0}, {0, 0, 1}},
		{{0, 0, 0}, {1, 0, 0}, {0, -1, 1}},
	})}));
	const Edge edge = form.GetEdge(0, 0);
	EXPECT_EQ(edge.GetLeftFace(), 2);
	EXPECT_EQ(edge.GetRightFace(), 1);
}

TEST_F(Element3DTest, AWallBoxMeasuresEveryFaceInItsOwnPlane)
{
	const Int32 index = AddWith({sim::HostBody3D::Box({0, -0.15, 0}, {6, 0.15, 3})});
	const Element3D form = Read(index);
	EXPECT_EQ(form.GetVertexCount(0), 8);
	EXPECT_EQ(form.GetEdgeCount(0), 12);
	EXPECT_EQ(form.GetFaceCount(0), 6);
	for (Int32 f = 0; f < 6; ++f) {
		// Outward: the normal points away from the box's centre.
		const Face face = form.GetFace(0, f);
		CadPolygon polygon(0, 0, true);
		form.GetFacePolygon(0, f, polygon);
		const CadPoint corner = *polygon.GetVertex(0);
		const Vector3 out(corner.GetX() - 3.0, corner.GetY(), corner.GetZ() - 1.5);
		EXPECT_GT(out.Dot(face.GetNormal()), 0.0) << "face " << f;
	}
	modeltest::PlainElement wall(At(WallType, index).record, RoveOf(index));
	EXPECT_NEAR(wall.GetSurfaceArea(), 41.4, 1e-9);
}

}  // namespace
