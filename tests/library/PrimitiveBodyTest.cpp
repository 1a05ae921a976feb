// Bodies written as GDL body script, byte for byte.
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/files/DataBufferOut.h"
#include "framework/library/parameters/AttributeState.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/library/gdl/PrimitiveBody.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace primitive_body_test {

using namespace morvanix;

namespace {

constexpr UInt8 WallType = 5;

class PrimitiveBodyTest : public modeltest::ElementFixture {
protected:
	// Puts an element into the host store, gives it the bodies and wraps it, so the model is read
	// by way of the host. No bodies gives a model without any.
	std::shared_ptr<Element3D> Read(std::vector<sim::HostBody3D> bodies)
	{
		const Int32 index = Add(WallType);
		At(WallType, index).bodies = bodies;
		return std::make_shared<Element3D>(
			ElementRove(GuidAt(WallType, index), index, element_id(WallType), 0, Plan()), nullptr);
	}
	static std::string Script(PrimitiveBody& body, AttributeState* state, const CadPoint& offset = CadPoint())
	{
		String text;
		{
			// The inner scope ends the writer before the text is read. The 3D and 2D scripts go
			// into the same text, so expected strings also show that the 2D call adds nothing.
			DataBufferOut out(text, false);
			EXPECT_TRUE(body.Write3DScript(out, state, offset, 0));
			EXPECT_TRUE(body.Write2DScript(out, state, offset, 0));
			out.Flush();
		}
		return text.CStr();
	}
};

TEST_F(PrimitiveBodyTest, TheTriangleExample)
{
	// Vertices, edges and vects are numbered from 1 in the script. Each edge names its two
	// vertices and then its two faces, with 0 where there is no second face.
	PrimitiveBody body(Read({sim::HostBody3D::FromFaces({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}})}), false, true);
	EXPECT_EQ(Script(body, nullptr),
			  "vert 0, 0, 0\nvert 1, 0, 0\nvert 0, 1, 0\n"
			  "edge 1, 2, 1, 0, 262144\nedge 2, 3, 1, 0, 262144\nedge 3, 1, 1, 0, 262144\n"
			  "vect 0, 0, 1\n"
			  "pgon 3, 1, 262210, \n\t\t1, 2, 3\n"
			  "body 262176\n");
	std::unique_ptr<Cube> bounds = body.GetBounds();
	ASSERT_NE(bounds, nullptr);

	// With the 3D flag off nothing is written, even though the body has a face.
	PrimitiveBody hidden(Read({sim::HostBody3D::FromFaces({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}})}), true, false);
	EXPECT_EQ(Script(hidden, nullptr), "");
	PrimitiveBody none(Read({}), false, true);
	EXPECT_EQ(Script(none, nullptr), "");
	PrimitiveBody null(nullptr, false, true);
	EXPECT_EQ(Script(null, nullptr), "");
	EXPECT_EQ(null.GetBounds(), nullptr);
}

TEST_F(PrimitiveBodyTest, OppositeFacesShareAVectAndLongFacesWrap)
{
	// The second face is the first walked backwards. Its normal is the opposite one, so it refers
	// to vect 1 as -1, and it uses the same edges with negative numbers: from vertex 5 to vertex 4
	// is edge 4 reversed, or -4. After four edges the list goes on in a new line.
	PrimitiveBody body(Read({sim::HostBody3D::FromFaces({
						   {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}},
						   {{0, 1, 0}, {1, 2, 0}, {2, 1, 0}, {1, 0, 0}, {0, 0, 0}},
					   })}),
					   false, true);
	const std::string script = Script(body, nullptr, CadPoint(1, 0, 0));
	EXPECT_NE(script.find("vert 1, 0, 0\nvert 2, 0, 0\n"), std::string::npos) << "moved by the offset";
	EXPECT_EQ(script.find("vect 0, 0, -1"), std::string::npos);
	EXPECT_NE(script.find("vect 0, 0, 1\npgon 5, 1, 262210, \n\t\t1, 2, 3, 4, \n\t\t5\n"
						  "pgon 5, -1, 262210, \n\t\t-4, -3, -2, -1, \n\t\t-5\n"),
			  std::string::npos)
		<< script;
	EXPECT_NE(script.find("edge 1, 2, 2, 1, 262144\n"), std::string::npos) << "both faces on the edge";
}

TEST_F(PrimitiveBodyTest, OwnDataEdgesWithoutFacesSeparatorsAndZeroNormals)
{
	// Built by hand, without the host, to reach states that FromFaces is not used for here.
	boost::shared_ptr<Body::Data> data(new Body::Data);
	data->faces.reset(new Body::Data::FaceList);
	data->edges.reset(new Body::Data::EdgeList);
	data->vertices.reset(new Body::Data::VertList);
	for (int i = 0; i < 3; ++i)
		data->vertices->push_back(boost::shared_ptr<CadPoint>(new CadPoint(i, 0, 0)));
	boost::shared_ptr<Edge::Data> loose(new Edge::Data);
	// Vertex indices count from 0 in the data and from 1 in the script, so 0 and 1 are written as
	// 1 and 2.
	loose->first = 0;
	loose->second = 1;
	loose->status = 2;
	loose->pen = 4;
	data->edges->push_back(loose);
	for (int f = 0; f < 2; ++f) {
		boost::shared_ptr<Face::Data> face(new Face::Data);
		// The middle entry separates two outlines and is written as 0; the last uses edge 1
		// backwards.
		face->edges->assign({1, NoFace3D, -1});
		face->status = 48;
		face->material = 3;
		data->faces->push_back(face);
	}
	// Of the status 7 only 3 is added to the body's usual 262176, giving 262179, while the face
	// status 48 is added whole: 262210 + 48 = 262258.
	data->status = 7;
	boost::shared_ptr<Element3D::BodyViewList> views(new Element3D::BodyViewList);
	views->push_back(boost::shared_ptr<Body>(new Body(data)));
	PrimitiveBody body(std::make_shared<Element3D>(views), false, true);
	EXPECT_EQ(Script(body, nullptr),
			  "vert 0, 0, 0\nvert 1, 0, 0\nvert 2, 0, 0\n"
			  "edge 1, 2, 0, 0, 2\n"
			  "vect 0, 0, 0\nvect 0, 0, 0\n"
			  "pgon 3, 1, 262258, \n\t\t1, 0, -1\n"
			  "pgon 3, 2, 262258, \n\t\t1, 0, -1\n"
			  "body 262179\n")
		<< "zero normals are never parallel: each its own vect";

	// With a state: a pen line for the edge and a material line on change only; the material is
	// the host's attribute of the face's index, none when the host has no such material.
	AttributeState missing(nullptr);
	// Has to run before the materials are added, while index 3 has no attribute in the host.
	EXPECT_EQ(Script(body, &missing).find("material"), std::string::npos);
	// The order matters: Brick is the third one added and so answers to the face's material 3.
	for (const char* name : {"Concrete", "Glass", "Brick"})
		host_.Store().Attributes().Add(6, name);
	// A fresh state, because a state remembers what was last written and leaves out lines that
	// would repeat it. Both faces share a material, so one line serves them.
	AttributeState state(nullptr);
	const std::string script = Script(body, &state);
	EXPECT_NE(script.find("pen 4\nedge 1, 2, 0, 0, 2\n"), std::string::npos) << script;
	EXPECT_NE(script.find("vect 0, 0, 0\nmaterial \"Brick\"\npgon 3, 1,"), std::string::npos) << script;
	EXPECT_EQ(script.find("material", script.find("material") + 1), std::string::npos) << "once";
}

TEST_F(PrimitiveBodyTest, NormalsAreListedAsALinearSearchWouldListThem)
{
	// Directions from a small pool, each met again turned round or nudged within the tolerance,
	// some right at a grid line: the list and every face's reference match a walk over the list.
	std::mt19937 random(7);
	std::uniform_real_distribution<double> unit(-1.0, 1.0);
	std::vector<Vector3> pool;
	for (int i = 0; i < 40; ++i)
		pool.push_back(Vector3(unit(random), unit(random), unit(random)).GetUnit());
	pool.push_back(Vector3(0.0002, 0.6, 0.8).GetUnit());
	// The zero vector is parallel to nothing, itself included, so each time it is drawn it adds a
	// vect of its own.
	pool.push_back(Vector3(0, 0, 0));
	std::vector<Vector3> normals;
	for (int f = 0; f < 600; ++f) {
		Vector3 n = pool[static_cast<std::size_t>(random() % pool.size())];
		if (random() % 3 == 0)
			n = n * -1.0;
		// The nudge is at most 3e-6 on each axis, under the tolerance of 0.00001 used below, so
		// such a normal should usually meet its entry again.
		if (random() % 2 == 0)
			n = Vector3(n.GetX() + unit(random) * 3e-6, n.GetY() + unit(random) * 3e-6, n.GetZ() + unit(random) * 3e-6);
		normals.push_back(n);
	}
	std::vector<Vector3> expectedList;
	std::vector<Int32> expectedRefs;
	for (const Vector3& normal : normals) {
		// The nudge changes the length a little, so the vector is made a unit again before
		// comparing.
		const Vector3 n = normal.GetUnit();
		Int32 found = 0;
		// Stops at the first match, which decides the number when a normal lies within the
		// tolerance of two entries. Numbers count from 1, leaving 0 for none.
		for (std::size_t p = 0; p < expectedList.size() && found == 0; ++p)
			if (expectedList[p].IsParallel(n, 0.00001))
				found = static_cast<Int32>(p) + 1;
		if (found == 0) {
			expectedList.push_back(n);
			expectedRefs.push_back(static_cast<Int32>(expectedList.size()));
			continue;
		}
		const Vector3& stored = expectedList[static_cast<std::size_t>(found) - 1];
		// The normal counts as turned round when a component clearly changes sign: 0.8 against
		// -0.8 gives -0.64. Components near zero may differ in sign, as 2e-6 * -1e-6 is well above
		// -0.00001.
		const bool same = stored.GetX() * n.GetX() >= -0.00001 && stored.GetY() * n.GetY() >= -0.00001 &&
						  stored.GetZ() * n.GetZ() >= -0.00001;
		expectedRefs.push_back(same ? found : -found);
	}

	boost::shared_ptr<Body::Data> data(new Body::Data);
	data->faces.reset(new Body::Data::FaceList);
	data->edges.reset(new Body::Data::EdgeList);
	data->vertices.reset(new Body::Data::VertList);
	for (int i = 0; i < 3; ++i) {
		// The comparisons convert to 0 or 1 and give the corners (0,0), (1,0) and (0,1).
		data->vertices->push_back(boost::shared_ptr<CadPoint>(new CadPoint(i == 1, i == 2, 0)));
		boost::shared_ptr<Edge::Data> edge(new Edge::Data);
		edge->first = i;
		edge->second = (i + 1) % 3;
		data->edges->push_back(edge);
	}
	for (const Vector3& normal : normals) {
		boost::shared_ptr<Face::Data> face(new Face::Data);
		// All the faces use the same three edges and differ only in this normal, which is set as
		// drawn and not worked out from the vertices.
		face->normal = normal;
		face->edges->assign({1, 2, 3});
		data->faces->push_back(face);
	}
	boost::shared_ptr<Element3D::BodyViewList> views(new Element3D::BodyViewList);
	views->push_back(boost::shared_ptr<Body>(new Body(data)));
	PrimitiveBody body(std::make_shared<Element3D>(views), false, true);
	std::istringstream lines(Script(body, nullptr));
	Int32 vects = 0;
	std::vector<Int32> refs;
	for (std::string line; std::getline(lines, line);) {
		if (line.compare(0, 5, "vect ") == 0)
			++vects;
		// Reads the number after the first comma: "pgon 3, -2, ..." gives -2. The wrapped edge
		// lists start with tabs and are passed over.
		if (line.compare(0, 5, "pgon ") == 0)
			refs.push_back(std::stoi(line.substr(line.find(", ") + 2)));
	}
	EXPECT_EQ(vects, static_cast<Int32>(expectedList.size()));
	// Compares face by face, so the order of the vects is checked as well as their count.
	EXPECT_EQ(refs, expectedRefs);
}

}  // namespace

}  // namespace primitive_body_test
}  // namespace
