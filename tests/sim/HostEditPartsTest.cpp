// The stand-in host's edit call moves all of an element: seeded random drags, turns and mirrors of
// the elements of every-type.zrp, each checked against a model of where every point and direction
// must be (each element's edits composed with its owners'): record points, memo polygons, a wall's
// outline, a roof's pivot polygon, a marker's cut line, a curtain wall's parts, a roof's skylight,
// the angles of objects, lamps, columns, arcs and symbol labels, the mirrored flag of an object,
// the bend of polygon arcs, 3D bodies, and boxes that go on holding what they held. The host
// checks its own invariants at every call.
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/DraftingRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/FieldTable.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/LabelRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/ObjectRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostInvariants.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/support/SourceText.h"

namespace {
namespace host_edit_parts_test {

const sim::HostDatabase Plan{1, 0, 0};
constexpr double Pi = 3.14159265358979323846;

// A plane map p -> a * p + t (a of determinant 1 or -1).
struct Map {
	double a[4] = {1, 0, 0, 1};
	double tx = 0.0, ty = 0.0;

	void Apply(double& x, double& y) const
	{
		const double nx = a[0] * x + a[1] * y + tx;
		y = a[2] * x + a[3] * y + ty;
		x = nx;
	}
	void Turn(double& x, double& y) const
	{
		const double nx = a[0] * x + a[1] * y;
		y = a[2] * x + a[3] * y;
		x = nx;
	}
	bool Mirrors() const { return a[0] * a[3] - a[1] * a[2] < 0.0; }
	// This map after other.
	void Then(const Map& other)
	{
		const double b[4] = {other.a[0] * a[0] + other.a[1] * a[2], other.a[0] * a[1] + other.a[1] * a[3],
							 other.a[2] * a[0] + other.a[3] * a[2], other.a[2] * a[1] + other.a[3] * a[3]};
		other.Apply(tx, ty);
		std::memcpy(a, b, sizeof a);
	}
};

// The element's plane points in a fixed order: its record's (its kind's table), its memo polygon,
// a wall's outline, a roof's pivot polygon, a marker's cut line.
std::vector<std::pair<double, double>> PointsOf(sim::HostElement& element)
{
	std::vector<std::pair<double, double>> points;
	const UInt8 type = static_cast<UInt8>(element.record.head.typeID);
	ForEachPoint(sim::ElementFieldsOfType(type), reinterpret_cast<unsigned char*>(&element.record),
				 sizeof element.record, [&](double& x, double& y, double*) { points.emplace_back(x, y); });
	const auto add = [&](const std::map<UInt32, std::string>& fields, UInt32 field, std::size_t first) {
		auto found = fields.find(field);
		if (found == fields.end())
			return;
		for (std::size_t i = first; i < found->second.size() / sizeof(PolygonCoordRecord); ++i) {
			PolygonCoordRecord point;
			std::memcpy(&point, found->second.data() + i * sizeof point, sizeof point);
			points.emplace_back(point.x, point.y);
		}
	};
	add(element.memo, MemoField(0), 1);
	add(element.outline, MemoField(0), 1);
	if (type == 9)
		add(element.memo, MemoField(148), 1);
	if (type == 25 || type == 33)
		add(element.memo, MemoField(SectionLineMemoByte), 0);
	return points;
}

// The arc angles of the element's memo polygon.
std::vector<double> ArcsOf(const sim::HostElement& element)
{
	std::vector<double> arcs;
	auto found = element.memo.find(MemoField(8));
	if (found != element.memo.end()) {
		for (std::size_t i = 0; i < found->second.size() / sizeof(PolygonArcRecord); ++i) {
			PolygonArcRecord arc;
			std::memcpy(&arc, found->second.data() + i * sizeof arc, sizeof arc);
			arcs.push_back(arc.angle);
		}
	}
	return arcs;
}

double DoubleAt(const sim::HostElement& element, std::size_t offset)
{
	double value;
	std::memcpy(&value, reinterpret_cast<const unsigned char*>(&element.record) + offset, sizeof value);
	return value;
}

// Directions as unit vectors agree (angles a whole turn apart are one direction).
::testing::AssertionResult SameDirection(double angle, double x, double y)
{
	if (std::fabs(std::cos(angle) - x) < 1e-7 && std::fabs(std::sin(angle) - y) < 1e-7)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "angle " << angle << " is not the direction (" << x << ", " << y << ")";
}

// A direction an element keeps, at its record offset; an object's and lamp's with the half turn a
// mirrored one stores.
struct Direction {
	const char* name;
	std::size_t offset;
	bool object;
};

class HostEditPartsTest : public sim::SimHostTest, public ::testing::WithParamInterface<unsigned> {
protected:
	HostEditPartsTest()
	{
		std::string error;
		EXPECT_TRUE(sim::ReadProjectFile(zeltest::SourceText("sim/host/projects/every-type.zrp"), host_.Store(), error))
			<< error;
	}
	sim::HostElement& Element(const std::string& name)
	{
		sim::HostElement* element = host_.Store().Elements().Find(Plan, sim::NameGuid(name));
		EXPECT_NE(element, nullptr) << name;
		return *element;
	}
	GSErrCode Edit(const std::string& name, const HostEditRecord& edit)
	{
		ElementNeigRecord neighbour{};
		std::memcpy(neighbour.guid, Element(name).record.head.guid, sizeof neighbour.guid);
		GSHandle handle = BMAllocateHandle(sizeof neighbour, 0, 0);
		std::memcpy(*handle, &neighbour, sizeof neighbour);
		const GSErrCode result = HostApi::EditElements(handle, 1, &edit);
		BMKillHandle(&handle);
		return result;
	}
};

// Each element the test follows, with its owner ("" for none).
const std::pair<const char*, const char*> Followed[] = {
	{"wall1", ""},		   {"window1", "wall1"},	  {"roof1", ""},		  {"skylight1", "roof1"},
	{"polyroof1", ""},	   {"curtainwall1", ""},	  {"segment1", "curtainwall1"}, {"frame1", "segment1"},
	{"panel1", "curtainwall1"}, {"object1", ""},	  {"lamp1", ""},		  {"column1", ""},
	{"arc1", ""},		   {"circle1", ""},		   {"label1", ""},		   {"sectionmarker1", ""},
	{"text1", ""},		   {"slab1", ""},		   {"hatch1", ""},		   {"zone1", ""},
	{"freeform1", ""},	   {"picture1", ""},	   {"drawing1", ""},
};

// The corners of a plan box.
std::vector<std::pair<double, double>> Corners(double xMin, double yMin, double xMax, double yMax)
{
	return {{xMin, yMin}, {xMax, yMin}, {xMax, yMax}, {xMin, yMax}};
}

// The box holds the point (within rounding).
::testing::AssertionResult Holds(double xMin, double yMin, double xMax, double yMax, double x, double y)
{
	if (x >= xMin - 1e-7 && x <= xMax + 1e-7 && y >= yMin - 1e-7 && y <= yMax + 1e-7)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside " << xMin << ".." << xMax << " x "
										 << yMin << ".." << yMax;
}

// A body's vertices where its matrix puts them.
std::vector<HostCoord3D> PlacedVertices(const sim::HostBody3D& body)
{
	std::vector<HostCoord3D> placed;
	const double* m = body.transform.tmx;
	for (const HostCoord3D& p : body.vertices)
		placed.push_back(HostCoord3D{m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
									 m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]});
	return placed;
}

TEST_P(HostEditPartsTest, EveryPointAndDirectionFollowsItsElementsEdits)
{
	std::mt19937 random(GetParam());
	std::uniform_real_distribution<double> coordinate(-20.0, 20.0);
	std::uniform_real_distribution<double> angle(-Pi, Pi);

	std::map<std::string, Map> maps;
	std::map<std::string, std::vector<std::pair<double, double>>> start;
	std::map<std::string, std::vector<double>> startArcs;
	for (const auto& followed : Followed) {
		maps[followed.first] = Map();
		start[followed.first] = PointsOf(Element(followed.first));
		startArcs[followed.first] = ArcsOf(Element(followed.first));
	}
	const Direction directions[] = {{"object1", offsetof(ObjectElementRecord, angle), true},
									{"lamp1", offsetof(ObjectElementRecord, angle), true},
									{"column1", 192, false},  // its axis
									{"label1", offsetof(LabelElementRecord, spacing), false},
									{"circle1", offsetof(ArcElementRecord, furtherAngle), false}};
	std::map<std::string, double> startDirection;
	for (const Direction& direction : directions) {
		const sim::HostElement& element = Element(direction.name);
		const bool mirrored = direction.object && reinterpret_cast<const ObjectElementRecord&>(element.record).flags[3] != 0;
		startDirection[direction.name] = DoubleAt(element, direction.offset) + (mirrored ? Pi : 0.0);
	}
	// Boxes: the picture's and the placed drawing's in their records, the object's 'CABO' box, the
	// free form's body; each must go on holding what it held.
	Element("object1").boundsBox = HostBox3D{2.5, 2.5, 3.5, 3.5, 0.0, 1.0};
	std::map<std::string, std::vector<std::pair<double, double>>> boxed;
	const auto box2D = [this](const char* name) {
		HostBox2D box;
		std::memcpy(&box, reinterpret_cast<const unsigned char*>(&Element(name).record) + (std::string(name) == "picture1" ? 112 : 656),
					sizeof box);
		return box;
	};
	for (const char* name : {"picture1", "drawing1"}) {
		const HostBox2D box = box2D(name);
		boxed[name] = Corners(box.xMin, box.yMin, box.xMax, box.yMax);
	}
	boxed["object1"] = Corners(2.5, 2.5, 3.5, 3.5);
	ASSERT_FALSE(Element("freeform1").bodies.empty());
	const std::vector<HostCoord3D> startVertices = PlacedVertices(Element("freeform1").bodies[0]);
	const double arcBegin = DoubleAt(Element("arc1"), offsetof(ArcElementRecord, beginAngle));
	const double arcEnd = DoubleAt(Element("arc1"), offsetof(ArcElementRecord, endAngle));

	for (int step = 0; step < 60; ++step) {
		const std::string name = Followed[random() % (sizeof Followed / sizeof Followed[0])].first;
		if (name == "window1")
			continue;  // nothing of its own to move
		HostEditRecord edit{};
		Map map;
		const int kind = static_cast<int>(random() % 3);
		if (kind == 0) {
			edit.kind = FourCharCode("DRAG");
			edit.begin = {coordinate(random), coordinate(random), 0.0};
			edit.end = {coordinate(random), coordinate(random), 0.0};
			map.tx = edit.end.x - edit.begin.x;
			map.ty = edit.end.y - edit.begin.y;
		} else if (kind == 1) {
			const double turn = angle(random);
			edit.kind = FourCharCode("ROTZ");
			edit.origin = {coordinate(random), coordinate(random)};
			edit.begin = {edit.origin.x + 2.0, edit.origin.y, 0.0};
			edit.end = {edit.origin.x + 3.0 * std::cos(turn), edit.origin.y + 3.0 * std::sin(turn), 0.0};
			const double c = std::cos(turn), s = std::sin(turn);
			map.a[0] = c, map.a[1] = -s, map.a[2] = s, map.a[3] = c;
			map.tx = edit.origin.x - (c * edit.origin.x - s * edit.origin.y);
			map.ty = edit.origin.y - (s * edit.origin.x + c * edit.origin.y);
		} else {
			const double axis = angle(random);
			edit.kind = FourCharCode("MIRR");
			edit.begin = {coordinate(random), coordinate(random), 0.0};
			edit.end = {edit.begin.x + std::cos(axis), edit.begin.y + std::sin(axis), 0.0};
			const double c = std::cos(2.0 * axis), s = std::sin(2.0 * axis);
			map.a[0] = c, map.a[1] = s, map.a[2] = s, map.a[3] = -c;
			map.tx = edit.begin.x - (c * edit.begin.x + s * edit.begin.y);
			map.ty = edit.begin.y - (s * edit.begin.x - c * edit.begin.y);
		}
		ASSERT_EQ(Edit(name, edit), NoError) << step;
		// The element and everything it owns, through any depth of owners.
		for (const auto& followed : Followed) {
			for (std::string owner = followed.first; !owner.empty();) {
				if (owner == name) {
					maps[followed.first].Then(map);
					break;
				}
				std::string next;
				for (const auto& candidate : Followed) {
					if (owner == candidate.first)
						next = candidate.second;
				}
				owner = next;
			}
		}

		for (const auto& followed : Followed) {
			const std::string what = std::string(followed.first) + " at step " + std::to_string(step);
			const Map& model = maps[followed.first];
			const auto now = PointsOf(Element(followed.first));
			ASSERT_EQ(now.size(), start[followed.first].size()) << what;
			for (std::size_t i = 0; i < now.size(); ++i) {
				double x = start[followed.first][i].first, y = start[followed.first][i].second;
				model.Apply(x, y);
				ASSERT_NEAR(now[i].first, x, 1e-7) << what << ", point " << i;
				ASSERT_NEAR(now[i].second, y, 1e-7) << what << ", point " << i;
			}
			const std::vector<double> arcs = ArcsOf(Element(followed.first));
			for (std::size_t i = 0; i < arcs.size(); ++i)
				ASSERT_EQ(arcs[i], model.Mirrors() ? -startArcs[followed.first][i] : startArcs[followed.first][i]) << what;
		}
		for (const Direction& direction : directions) {
			const std::string what = std::string(direction.name) + " at step " + std::to_string(step);
			const Map& model = maps[direction.name];
			double x = std::cos(startDirection[direction.name]), y = std::sin(startDirection[direction.name]);
			model.Turn(x, y);
			const sim::HostElement& element = Element(direction.name);
			double now = DoubleAt(element, direction.offset);
			if (direction.object) {
				const UInt8 mirrored = reinterpret_cast<const ObjectElementRecord&>(element.record).flags[3];
				ASSERT_EQ(mirrored != 0, model.Mirrors()) << what;
				now += mirrored != 0 ? Pi : 0.0;
			}
			ASSERT_TRUE(SameDirection(now, x, y)) << what;
		}
		// The arc keeps its sweep, counter-clockwise from the image of its begin (mirrored: of its
		// end, the image running the other way).
		const sim::HostElement& arc = Element("arc1");
		const double begin = DoubleAt(arc, offsetof(ArcElementRecord, beginAngle));
		ASSERT_NEAR(DoubleAt(arc, offsetof(ArcElementRecord, endAngle)) - begin, arcEnd - arcBegin, 1e-9) << step;
		const double from = maps["arc1"].Mirrors() ? arcEnd : arcBegin;
		double bx = std::cos(from), by = std::sin(from);
		maps["arc1"].Turn(bx, by);
		ASSERT_TRUE(SameDirection(begin, bx, by)) << "arc1 at step " << step;
		for (const auto& corners : boxed) {
			double xMin, yMin, xMax, yMax;
			if (corners.first == "object1") {
				const HostBox3D& box = *Element("object1").boundsBox;
				xMin = box.xMin, yMin = box.yMin, xMax = box.xMax, yMax = box.yMax;
				ASSERT_EQ(box.zMax - box.zMin, 1.0) << step;
			} else {
				const HostBox2D box = box2D(corners.first.c_str());
				xMin = box.xMin, yMin = box.yMin, xMax = box.xMax, yMax = box.yMax;
			}
			for (auto corner : corners.second) {
				maps[corners.first].Apply(corner.first, corner.second);
				ASSERT_TRUE(Holds(xMin, yMin, xMax, yMax, corner.first, corner.second)) << corners.first << " at step " << step;
			}
		}
		const sim::HostBody3D& body = Element("freeform1").bodies[0];
		const std::vector<HostCoord3D> placed = PlacedVertices(body);
		for (std::size_t i = 0; i < placed.size(); ++i) {
			double x = startVertices[i].x, y = startVertices[i].y;
			maps["freeform1"].Apply(x, y);
			ASSERT_NEAR(placed[i].x, x, 1e-7) << "freeform1 vertex " << i << " at step " << step;
			ASSERT_NEAR(placed[i].y, y, 1e-7) << "freeform1 vertex " << i << " at step " << step;
			ASSERT_NEAR(placed[i].z, startVertices[i].z, 1e-9) << "freeform1 vertex " << i << " at step " << step;
			ASSERT_TRUE(Holds(body.box.xMin, body.box.yMin, body.box.xMax, body.box.yMax, x, y)) << step;
		}
		ASSERT_EQ(sim::HostInvariants::FirstBreach(host_.Store()), "") << step;
	}
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostEditPartsTest, ::testing::Values(1u, 2u, 3u));

}  // namespace host_edit_parts_test
}  // namespace
