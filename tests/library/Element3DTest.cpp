// An element's 3D form read from the stand-in host's 3D data: shared edges and vertices, holes,
// the body transformation, bodies that cannot be read, faces on edges, bounds and areas.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/library/model3d/Model.h"
#include "framework/library/model3d/ModelProxy.h"
#include "framework/model/drawings/Project.h"
#include "platform/modeler/Model.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/Model3DRecords.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace element3_d_test {

using namespace morvanix;

namespace {

constexpr UInt8 WallType = 5;

// Stands for the model's element walk: it names the model a 3D link is read from.
typedef ModelProxy ProxyOf;

// Elements are put into the host's store first and read afterwards. AddWith returns the store
// index, and RoveOf and Read take that index to find the same element again.
class Element3DTest : public modeltest::ElementFixture {
protected:
	// The bodies go straight into the stored element's record, so an empty vector gives an element
	// that exists but has no 3D data.
	Int32 AddWith(std::vector<sim::HostBody3D> bodies)
	{
		const Int32 index = Add(WallType);
		At(WallType, index).bodies = bodies;
		return index;
	}
	// The GUID is looked up by index when this is called, so the rove of an element that is to be
	// removed has to be taken beforehand.
	ElementRove RoveOf(Int32 index) { return ElementRove(GuidAt(WallType, index), index, element_id(WallType), 0, Plan()); }
	// Reads the element by its own rove, without a model link. The tests compare this route with
	// the one through Model and ModelProxy.
	Element3D Read(Int32 index) { return Element3D(RoveOf(index), nullptr); }
};

TEST_F(Element3DTest, TwoQuadsShareOneEdgeAndTheirVertices)
{
	// The quads list eight corners and eight sides. Two corners and one side coincide, which
	// leaves 8 - 2 = 6 vertices and 8 - 1 = 7 edges.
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
	// Signed references count edges from 1 so that the sign can carry the direction. Edge 1
	// counted from 0 is 2 walked forward and -2 walked back; with a 0-based number, edge 0 could
	// not show a direction.
	EXPECT_EQ(second.GetEdgeReference(3, true), -2);
	EXPECT_EQ(second.GetEdgeReference(3, false), 1) << "unsigned: the 0-based edge";
	const Edge shared = form.GetEdge(0, 1);
	EXPECT_EQ(shared.GetLeftFace(), 1) << "the backward pass meets the later face first";
	EXPECT_EQ(shared.GetRightFace(), 0);
	// Edge 0 is a side of the first quad alone, so one of its two face slots stays NoFace3D. Code
	// that follows an edge to its neighbour has to expect this.
	EXPECT_EQ(form.GetEdge(0, 0).GetRightFace(), NoFace3D);
	EXPECT_DOUBLE_EQ(first.GetNormal().GetZ(), 1.0);
	// Bodies and faces count from 0, so with two faces and one body these are the first indices
	// past the end.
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
	// Four outer edges, one separator and four hole edges make 9 entries. The separator sits at
	// index 4 and the hole's edges follow at 5 to 8, so the edge count of a face with holes is
	// larger than its number of real edges.
	ASSERT_EQ(face.GetEdgeCount(), 9);
	EXPECT_EQ(face.GetEdgeReference(4, true), NoFace3D);
	EXPECT_EQ(face.GetEdgeReference(4, false), NoFace3D);
	// The separator is a valid index: it gives an empty edge and does not throw. A loop over a
	// face's edges therefore has to test for IsEmpty.
	EXPECT_TRUE(form.GetBody(0).GetFaceEdge(0, 4).IsEmpty());
	EXPECT_FALSE(form.GetBody(0).GetFaceEdge(0, 5).IsEmpty());

	CadPolygon polygon(0, 0, true);
	// The outer contour lands in the polygon itself and each hole in a sub-polygon, so the
	// separator turns into a split and adds no vertex.
	form.GetFacePolygon(0, 0, polygon);
	EXPECT_EQ(polygon.GetCount(), 4);
	ASSERT_EQ(polygon.GetSubPolygonCount(), 1);
	EXPECT_EQ(polygon.GetSubPolygon(0)->GetCount(), 4);
	// The 4 by 4 outline less the 1 by 1 hole: 16 - 1 = 15.
	EXPECT_DOUBLE_EQ(form.GetFaceArea(0, 0), 15.0);
}

TEST_F(Element3DTest, TheBodyMatrixMovesTheVertices)
{
	sim::HostBody3D body = sim::HostBody3D::Box({0, 0, 0}, {1, 1, 1});
	// Element 3 of the matrix is the shift along x, so a corner stored at x = 0 has to read as 5.
	body.transform.tmx[3] = 5.0;
	body.pen = 3;
	body.material = 7;
	body.edges[0].status = 1;
	// The edge gets a pen different from the body's 3, so the check below shows that the edge
	// answers with its own pen and not with the body's.
	body.edges[0].pen = 4;
	const Element3D form = Read(AddWith({body}));
	ASSERT_EQ(form.GetBodyCount(), 1);
	EXPECT_DOUBLE_EQ(form.GetVertex(0, 0).GetX(), 5.0);
	EXPECT_EQ(form.GetBody(0).GetPen(), 3);
	EXPECT_EQ(form.GetBody(0).GetMaterialIndex(), 7);
	EXPECT_TRUE(form.GetEdge(0, 0).IsInvisible());
	const Pen edgePen = form.GetEdge(0, 0).GetPen();
	EXPECT_EQ(edgePen.GetIndex(), 4);
	EXPECT_EQ(edgePen.GetType(), AttributeType::Pen);
	// The line is built from the moved vertices too; a start at 0 would mean the matrix was
	// skipped on this path.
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
	// The failure has to be lifted before the second read, which asks for the same element and now
	// expects all three bodies.
	host_.Store().Elements().failing3D.clear();

	const Element3D form = Read(index);
	EXPECT_EQ(form.GetBodyCount(), 3);
	// AllOfBody3D sums over the bodies: 3 x 8 = 24 vertices and 3 x 6 = 18 faces. The first and
	// third box are identical, yet both count, as vertices are shared within a body and not
	// between bodies.
	EXPECT_EQ(form.GetVertexCount(AllOfBody3D), 24);
	EXPECT_EQ(form.GetFaceCount(AllOfBody3D), 18);
	// The caller owns the returned box. It spans all the bodies: the middle one reaches z = 3
	// while the other two end at 1. A form without bodies gives null, as checked below.
	std::unique_ptr<Cube> bounds(form.GetBounds());
	ASSERT_NE(bounds, nullptr);
	EXPECT_DOUBLE_EQ(bounds->Max().GetZ(), 3.0);

	// No bodies at all: an element the host has no 3D data for.
	EXPECT_TRUE(Read(AddWith({})).IsEmpty());
	EXPECT_EQ(Read(AddWith({})).GetBounds(), nullptr);
}

TEST_F(Element3DTest, AnEdgeOfThreeFacesKeepsTheTwoHighest)
{
	// All three triangles use the side from (0,0,0) to (1,0,0), but an edge has room for two
	// faces. Filling starts from the last face, so face 2 takes the left slot, face 1 the right,
	// and face 0 is dropped.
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
		// The box's centre is (3, 0, 1.5). Any corner of the face will do here, because the dot
		// product of centre-to-corner with the normal is the centre's distance to the face plane,
		// which is positive when the normal points outward.
		const Vector3 out(corner.GetX() - 3.0, corner.GetY(), corner.GetZ() - 1.5);
		EXPECT_GT(out.Dot(face.GetNormal()), 0.0) << "face " << f;
	}
	modeltest::PlainElement wall(At(WallType, index).record, RoveOf(index));
	// Two sides of 6 x 3, two of 6 x 0.3 and two of 0.3 x 3: 36 + 3.6 + 1.8 = 41.4.
	EXPECT_NEAR(wall.GetSurfaceArea(), 41.4, 1e-9);
}

// The outline of every face as points, contour by contour.
std::vector<std::vector<std::vector<double>>> Outlines(const Element3D& form)
{
	// Nested as face, contour, then x, y, z in one flat row. The faces of all bodies follow each
	// other without a mark between bodies, so comparing two results also compares the order of
	// faces and vertices, and the coordinates exactly.
	std::vector<std::vector<std::vector<double>>> faces;
	for (Int32 b = 0; b < form.GetBodyCount(); ++b) {
		for (Int32 f = 0; f < form.GetFaceCount(b); ++f) {
			CadPolygon polygon(0, 0, true);
			form.GetFacePolygon(b, f, polygon);
			std::vector<std::vector<double>> face;
			const auto add = [&face](const CadPolygon& contour) {
				std::vector<double> points;
				for (Int32 i = 0; i < contour.GetCount(); ++i) {
					points.push_back(contour.GetVertex(i)->GetX());
					points.push_back(contour.GetVertex(i)->GetY());
					points.push_back(contour.GetVertex(i)->GetZ());
				}
				face.push_back(points);
			};
			// The outer contour goes in first and the holes after it, so entry 0 of a face is its
			// outline.
			add(polygon);
			for (Int32 h = 0; h < polygon.GetSubPolygonCount(); ++h)
				add(*polygon.GetSubPolygon(h));
			faces.push_back(face);
		}
	}
	return faces;
}

TEST_F(Element3DTest, ABoxReadsAlikeThroughTheQueriesAndTheModel)
{
	sim::HostBody3D box = sim::HostBody3D::Box({0, -0.15, 0}, {6, 0.15, 3});
	box.transform.tmx[3] = 5.0;
	// This element takes the first place in the model, so the one under test sits second and a
	// mix-up of positions or body numbers would show.
	const Int32 first = AddWith({sim::HostBody3D::Box({0, 0, 0}, {1, 1, 1})});
	const Int32 index = AddWith({box, sim::HostBody3D::FromContours({{
										 {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}},
										 {{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}},
									 }})});
	const Element3D queried = Read(index);

	// The model holds both elements in store order, each with its GUID.
	Model& model = *theHost.GetProject()->GetModel();
	// The host model counts elements, bodies, vertices, polygons and edges from 1, unlike
	// Element3D, which counts from 0. Element 2 here is therefore place 1 in the rove further
	// down, and asking for element 3 of two returns false.
	const GSModeler::Model* host = model.GetHostModel();
	ASSERT_NE(host, nullptr);
	ASSERT_EQ(host->GetElementCount(), 2);
	GSModeler::Element element;
	ASSERT_TRUE(host->GetElement(2, element));
	EXPECT_EQ(element.GetElemGuid(), GuidAt(WallType, index));
	EXPECT_EQ(element.GetBodyCount(), 2);
	EXPECT_FALSE(host->GetElement(3, element));
	const GSModeler::Body modelBox = element.GetBody(1);
	EXPECT_DOUBLE_EQ(modelBox.GetVertex(1).x, 5.0) << "model coordinates";
	EXPECT_EQ(modelBox.GetPolygon(1).GetConvexPolygonCount(), 1);
	EXPECT_EQ(element.GetBody(2).GetPolygon(1).GetConvexPolygonCount(), 0) << "a face with a hole";
	const GSModeler::Edge shared = modelBox.GetEdge(1);
	// Polygons count from 1, so 0 stands for no polygon. On a closed box an edge has a face on
	// both sides.
	EXPECT_NE(shared.GetPolygon1(), 0);
	EXPECT_NE(shared.GetPolygon2(), 0);

	ProxyOf proxy(&model);
	// The element rove is left empty on purpose: the proxy's owner value and place 1, counted from
	// 0, are enough to find the element, and the form fills in the rove itself.
	const Element3D served(Element3DRove(ElementRove(), proxy.AsOwner(), 1));
	EXPECT_EQ(served.GetModel(), host);
	EXPECT_EQ(served.GetRove().GetIndex(), index) << "the link names the element of the model element's GUID";
	ASSERT_EQ(served.GetBodyCount(), 2);
	EXPECT_EQ(Outlines(served), Outlines(queried));
	EXPECT_EQ(served.GetVertexCount(AllOfBody3D), queried.GetVertexCount(AllOfBody3D));
	EXPECT_EQ(served.GetEdgeCount(AllOfBody3D), queried.GetEdgeCount(AllOfBody3D));
	double area = 0.0;
	for (Int32 f = 0; f < served.GetFaceCount(0); ++f)
		area += served.GetFaceArea(0, f);
	// The same box as in the wall test, so again 41.4; the shift by 5 along x does not change
	// areas.
	EXPECT_NEAR(area, 41.4, 1e-9);
	std::unique_ptr<Cube> bounds(served.GetBounds());
	std::unique_ptr<Cube> ownBounds(queried.GetBounds());
	ASSERT_NE(bounds, nullptr);
	EXPECT_DOUBLE_EQ(bounds->Max().GetX(), ownBounds->Max().GetX()) << "the box as the host reports it";
	EXPECT_DOUBLE_EQ(bounds->Min().GetY(), ownBounds->Min().GetY());

	// Host faces answer their references as own data does: signed 1-based, the separator between
	// contours; unsigned the 0-based edge.
	const Face withHole = served.GetFace(1, 0);
	const Face ownWithHole = queried.GetFace(1, 0);
	ASSERT_EQ(withHole.GetEdgeCount(), ownWithHole.GetEdgeCount());
	for (Int32 k = 0; k < withHole.GetEdgeCount(); ++k) {
		EXPECT_EQ(withHole.GetEdgeReference(k, true), ownWithHole.GetEdgeReference(k, true)) << k;
		EXPECT_EQ(withHole.GetEdgeReference(k, false), ownWithHole.GetEdgeReference(k, false)) << k;
	}
	EXPECT_EQ(withHole.GetEdgeReference(4, true), NoFace3D);
	// The nine entries have indices 0 to 8, so 9 is the first one past the end.
	EXPECT_THROW(withHole.GetEdgeReference(9, true), std::out_of_range);
	EXPECT_DOUBLE_EQ(withHole.GetNormal().GetZ(), queried.GetFace(1, 0).GetNormal().GetZ());
	EXPECT_TRUE(served.GetBody(1).GetFaceEdge(0, 4).IsEmpty());
	const Edge hostEdge = served.GetEdge(0, 0);
	const Edge ownEdge = queried.GetEdge(0, 0);
	EXPECT_EQ(hostEdge.GetFirstIndex(), ownEdge.GetFirstIndex());
	EXPECT_EQ(hostEdge.GetSecondIndex(), ownEdge.GetSecondIndex());

	// Out of the model: no bodies; a first element keeps the numbers 1.. of its bodies.
	EXPECT_TRUE(Element3D(Element3DRove(ElementRove(), proxy.AsOwner(), 2)).IsEmpty());
	// With an owner of 0 and no proxy named, place 0 still leads to the first stored element.
	EXPECT_EQ(Element3D(Element3DRove(ElementRove(), 0, 0)).GetRove().GetIndex(), first);
}

TEST_F(Element3DTest, TheModelIsMadeAgainAfterAChange)
{
	AddWith({sim::HostBody3D::Box({0, 0, 0}, {1, 1, 1})});
	Model& model = *theHost.GetProject()->GetModel();
	ASSERT_NE(model.GetHostModel(), nullptr);
	EXPECT_EQ(model.GetHostModel()->GetElementCount(), 1);
	const Int32 second = AddWith({sim::HostBody3D::Box({0, 0, 2}, {1, 1, 3})});
	EXPECT_EQ(model.GetHostModel()->GetElementCount(), 1) << "kept until reset";
	// Read from the element itself, so this form has the second element's body even though the
	// model made earlier does not know that element yet.
	const Element3D before = Read(second);
	model.Reset();
	EXPECT_EQ(model.GetHostModel()->GetElementCount(), 2);
	EXPECT_EQ(before.GetBodyCount(), 1);
	EXPECT_DOUBLE_EQ(before.GetVertex(0, 0).GetZ(), 2.0);
	// Asks the host for the element's body numbers directly, without the Model. A first number of
	// -1 means the host gave an error; real numbers start at 1.
	const auto bodiesOf = [](const ElementRove& rove) {
		ElementHeadRecord head;
		rove.MakeElemHead(head, false);
		Element3DInfoRecord info{};
		const GSErrCode error = HostApi::Get3DInfo(&head, &info);
		return std::make_pair(error == NoError ? info.firstBody : -1, info.lastBody);
	};
	const Int32 third = AddWith({sim::HostBody3D::Box({0, 0, 4}, {1, 1, 5}), sim::HostBody3D::Box({0, 0, 6}, {1, 1, 7})});
	// Taken while the element is still stored, so that the query after the removal asks for an
	// element that is gone.
	const ElementRove secondRove = RoveOf(second);
	// The first and second element have one body each, numbers 1 and 2, so the third's two bodies
	// are 3 and 4. Removing the second moves them to 2 and 3, which is why body numbers must not
	// be kept across a change to the store.
	EXPECT_EQ(bodiesOf(RoveOf(third)), std::make_pair(3, 4)) << "bodies numbered in store order";
	host_.Store().Elements().Remove(PlanDatabase, WallType, second);
	EXPECT_EQ(bodiesOf(RoveOf(third)), std::make_pair(2, 3)) << "numbered again after a removal";
	EXPECT_EQ(bodiesOf(secondRove).first, -1);
	model.Reset();
	EXPECT_EQ(model.GetHostModel()->GetElementCount(), 2);
	EXPECT_EQ(before.GetBodyCount(), 1) << "a form read before keeps its bodies";
}

TEST_F(Element3DTest, MaterialsThroughTheirSource)
{
	// Attribute indices follow the order of adding: Concrete becomes 1 and Glass 2. Face 1 below
	// refers to 5, which nothing was added for, and gets a material with index 0 in place of an
	// error.
	host_.Store().Attributes().Add(6, "Concrete");
	host_.Store().Attributes().Add(6, "Glass");
	sim::HostBody3D box = sim::HostBody3D::Box({0, 0, 0}, {1, 1, 1});
	box.faces[0].material = 2;
	box.faces[1].material = 5;
	AddWith({box});
	const Element3D form(Element3DRove(ElementRove(), 0, 0));
	EXPECT_EQ(form.GetFace(0, 0).GetMaterialIndex(), 2);
	EXPECT_EQ(form.GetFace(0, 0).GetMaterial().GetName(), String("Glass")) << "the model's index as an attribute";
	EXPECT_EQ(form.GetFace(0, 1).GetMaterial().GetIndex(), 0) << "a material the host lacks: none";
	// The lookup takes the index as Int16 and as Int32; both are called here.
	EXPECT_EQ(FinishLookup::Attributes().GetFinish(Int16(1)).GetName(), String("Concrete"));
	EXPECT_EQ(FinishLookup::Attributes().GetFinish(Int32(2)).GetName(), String("Glass"));
}

TEST_F(Element3DTest, IntersectEdgesOffersEveryCrossing)
{
	const Element3D form = Read(AddWith({sim::HostBody3D::Box({0, 0, 0}, {2, 2, 2})}));
	IntersectList list;
	// A line across the bottom face at y = 1 crosses its edges x = 0 and x = 2.
	const Int32 accepted = form.IntersectEdges(Line(CadPoint(-1, 1, 0), CadPoint(3, 1, 0)), list, 1e-5);
	EXPECT_EQ(accepted, 2);
	ASSERT_EQ(list.GetCount(), 2u);
	std::vector<double> xs;
	for (const InterPoint* point : list)
		xs.push_back(point->GetX());
	// The order in which the edges are tried is not part of the contract, so the crossings are
	// sorted before they are compared.
	std::sort(xs.begin(), xs.end());
	EXPECT_NEAR(xs[0], 0.0, 1e-9);
	EXPECT_NEAR(xs[1], 2.0, 1e-9);
	// The list still holds the two points from above. The result counts what this call accepted,
	// so a form with no bodies gives 0 whatever the list contains.
	EXPECT_EQ(Element3D(boost::shared_ptr<Element3D::BodyViewList>(new Element3D::BodyViewList))
				  .IntersectEdges(Line(CadPoint(0, 0, 0), CadPoint(1, 0, 0)), list, 1e-5),
			  0);
}

TEST_F(Element3DTest, TheProxyStepsThroughTheModelElements)
{
	Model& model = *theHost.GetProject()->GetModel();
	EXPECT_EQ(model.GetElementCount(), 0);
	const Int32 first = AddWith({sim::HostBody3D::Box({0, 0, 0}, {1, 1, 1})});
	// An element without bodies sits between the two others, so stepping has to pass from the
	// first straight to the third stored element.
	AddWith({});
	const Int32 second = AddWith({sim::HostBody3D::Box({0, 0, 2}, {1, 1, 3})});
	// The count above already made the model while the store was empty; without a reset it would
	// stay at 0 elements.
	model.Reset();
	EXPECT_EQ(model.GetElementCount(), 2) << "elements without bodies are not in the model";
	// GetElement3D and Step hand over new forms that the caller must delete. Step returns null
	// past either end, so loops can use that as their stop.
	std::unique_ptr<Element3D> start(model.GetElement3D(0));
	ASSERT_NE(start, nullptr);
	EXPECT_EQ(start->GetRove().GetIndex(), first);
	ModelProxy& proxy = model.GetProxy();
	EXPECT_EQ(start->GetRove().GetAuxNumber(), proxy.AsOwner());
	EXPECT_EQ(std::unique_ptr<Element3D>(proxy.Step(start->GetRove(), false)), nullptr) << "back from the first";
	std::unique_ptr<Element3D> next(proxy.Step(start->GetRove(), true));
	ASSERT_NE(next, nullptr);
	EXPECT_EQ(next->GetRove().GetIndex(), second);
	// Place 1 counted from 0 among the model's elements. The bodiless element takes no place, so
	// this differs from the position in the store.
	EXPECT_EQ(next->GetRove().GetBodyNumber(), 1u);
	EXPECT_DOUBLE_EQ(next->GetVertex(0, 0).GetZ(), 2.0);
	EXPECT_EQ(std::unique_ptr<Element3D>(proxy.Step(next->GetRove(), true)), nullptr) << "on from the last";
	std::unique_ptr<Element3D> back(proxy.Step(next->GetRove(), false));
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->GetRove().GetIndex(), first);
}

}  // namespace

namespace {

// The two ends of the range where plain Int32 arithmetic breaks: Lowest has no positive
// counterpart, so negating it overflows, and adding 1 to Highest overflows, so a loop running up
// to and including Highest cannot stop by its counter passing the end.
constexpr Int32 Lowest = std::numeric_limits<Int32>::min();
constexpr Int32 Highest = std::numeric_limits<Int32>::max();

// A host whose 3D answers lie: the tests read a wall box through it.
class Lying3DTest : public Element3DTest {
protected:
	void SetUp() override
	{
		// The base has to set up the host first, as AddWith writes into its store.
		Element3DTest::SetUp();
		index = AddWith({sim::HostBody3D::Box({0, 0, 0}, {1, 1, 1})});
	}
	// The hook sees each component record with the host's own result code and returns the code the
	// reader gets, so it can falsify a record, a failure or both. A new call replaces the former
	// hook.
	void Lie(std::function<GSErrCode(Component3DRecord&, GSErrCode)> rewrite)
	{
		host_.Store().Elements().rewrite3DComponent = std::move(rewrite);
	}
	void LieAboutBodies(Int32 first, Int32 last)
	{
		// The range alone is changed; the host's result code passes through, so the reader takes
		// the false numbers as a successful answer.
		host_.Store().Elements().rewrite3DInfo = [first, last](Element3DInfoRecord& info, GSErrCode answer) {
			info.firstBody = first;
			info.lastBody = last;
			return answer;
		};
	}
	// Read through the 3D form and through the element base, which builds its own.
	void ExpectEmpty(const char* what)
	{
		Element3D form(RoveOf(index), nullptr);
		EXPECT_TRUE(form.IsEmpty()) << what;
		modeltest::PlainElement wall(At(WallType, index).record, RoveOf(index));
		EXPECT_EQ(std::unique_ptr<Cube>(wall.GetBounds3D()), nullptr) << what;
		EXPECT_EQ(wall.GetSurfaceArea(), 0.0) << what;
	}
	// Counts the logged calls whose text contains the given piece. The log grows over the whole
	// test, so ClearCallLog has to come before the read that is to be measured.
	std::size_t Asked(const char* call) const
	{
		std::size_t count = 0;
		for (const std::string& line : host_.CallLog())
			count += line.find(call) != std::string::npos ? 1 : 0;
		return count;
	}

	Int32 index = 0;
};

TEST_F(Lying3DTest, ABodyWithANegativeCountIsEmpty)
{
	const struct {
		Int32 faces, edges, vertices;
	} rows[] = {{-1, 12, 8}, {6, -1, 8}, {6, 12, Lowest}, {Lowest, Lowest, Lowest}};
	// 6, 12 and 8 are a box's true counts. The first three rows spoil one count each, so each of
	// the three needs its own check.
	for (const auto& row : rows) {
		Lie([row](Component3DRecord& record, GSErrCode answer) {
			if (record.kind == Component3DBody) {
				record.faceCount = row.faces;
				record.edgeCount = row.edges;
				record.vertexCount = row.vertices;
			}
			return answer;
		});
		ExpectEmpty("negative count");
	}
	// A count far beyond what the host answers: no room made for it, the body empty at the first
	// face the host does not have.
	Lie([](Component3DRecord& record, GSErrCode answer) {
		if (record.kind == Component3DBody)
			record.faceCount = record.edgeCount = record.vertexCount = Highest;
		return answer;
	});
	ExpectEmpty("counts past the lists");
}

TEST_F(Lying3DTest, AFaceEdgeRangeFromBelowOneOrPastTheLastNumberIsRefused)
{
	const struct {
		Int32 first, last;
	} rows[] = {{Lowest, Highest}, {0, 3}, {-5, -2}, {Lowest, Lowest}};
	// The first row's length, last - first + 1, does not fit in 32 bits. The row 0 to 3 looks
	// harmless but starts below the first valid number, 1. Only face 2 is altered, and still the
	// whole body must go.
	for (const auto& row : rows) {
		Lie([row](Component3DRecord& record, GSErrCode answer) {
			if (record.kind == Component3DFace && record.number == 2) {
				record.firstFaceEdge = row.first;
				record.lastFaceEdge = row.last;
			}
			return answer;
		});
		ExpectEmpty("range from below 1");
	}

	// The last two numbers, answered by the host: read without the counter passing its end.
	Lie([](Component3DRecord& record, GSErrCode answer) {
		if (record.kind == Component3DFace && record.number == 1) {
			record.firstFaceEdge = Highest - 1;
			record.lastFaceEdge = Highest;
		}
		// The host has no face-edges with these numbers, so the hook answers for it with success:
		// edge 1 forward, then the same edge back. That gives a readable face of two entries at
		// the very end of the range.
		if (record.kind == Component3DFaceEdge && record.number >= Highest - 1) {
			record.edgeReference = record.number == Highest ? -1 : 1;
			return NoError;
		}
		return answer;
	});
	const Element3D form(RoveOf(index), nullptr);
	ASSERT_EQ(form.GetBodyCount(), 1);
	EXPECT_EQ(form.GetFaceCount(0), 6);
	ASSERT_EQ(form.GetFace(0, 0).GetEdgeCount(), 2);
	EXPECT_EQ(form.GetFace(0, 0).GetEdgeReference(0, true), 1);
	EXPECT_EQ(form.GetFace(0, 0).GetEdgeReference(1, true), -1);

	// Nor the end of the range at the last number, when the host does not answer it.
	Lie([](Component3DRecord& record, GSErrCode answer) {
		if (record.kind == Component3DFace && record.number == 1) {
			record.firstFaceEdge = Highest - 1;
			record.lastFaceEdge = Highest;
		}
		return answer;
	});
	ExpectEmpty("face-edges past the host's");
}

TEST_F(Lying3DTest, ReferencesWithoutAMagnitudeAreRefused)
{
	Lie([](Component3DRecord& record, GSErrCode answer) {
		if (record.kind == Component3DFaceEdge && record.number == 3)
			record.edgeReference = Lowest;
		return answer;
	});
	ExpectEmpty("edge reference");
	Lie([](Component3DRecord& record, GSErrCode answer) {
		if (record.kind == Component3DFace && record.number == 4)
			record.vectorReference = Lowest;
		return answer;
	});
	ExpectEmpty("vector reference");
}

TEST_F(Lying3DTest, ABodyRangeFromBelowOneOrPastTheHostsBodiesStaysSmall)
{
	LieAboutBodies(Highest - 1, Highest);
	ExpectEmpty("the last two body numbers");
	LieAboutBodies(Lowest, Highest);
	host_.ClearCallLog();
	ExpectEmpty("every 32-bit number");
	EXPECT_EQ(Asked("Get3DComponent"), 0u) << "a range from below 1 asks for nothing";
	// The range includes the element's real body 1, but it starts below 1 and is refused as a
	// whole; it is not cut down to its valid part.
	LieAboutBodies(0, 1);
	ExpectEmpty("a range from body 0");

	// From the element's own body to the last number: read until the host has no more bodies.
	LieAboutBodies(1, Highest);
	host_.ClearCallLog();
	const Element3D form(RoveOf(index), nullptr);
	EXPECT_EQ(form.GetBodyCount(), 1);
	EXPECT_EQ(form.GetFaceCount(AllOfBody3D), 6);
	// One query for body 1, which succeeds, and one for body 2, which fails and ends the walk. The
	// space after the 1 in the search text keeps longer numbers that begin with 1 from being
	// counted.
	EXPECT_EQ(Asked("Get3DComponent 1 "), 2u) << "the walk ends at the first body the host does not have";
}

}  // namespace

}  // namespace element3_d_test
}  // namespace
