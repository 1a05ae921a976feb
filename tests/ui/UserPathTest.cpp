// Point and path input over the stand-in host's scripted user: each input call takes the queued
// tracks and clicks, the path collects the adjusted points, and a cancelled input takes back only
// its own vertices.
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/core/text/String.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/ui/input/RubberBander.h"
#include "framework/ui/input/UserPath.h"
#include "framework/ui/input/UserPoint.h"
#include "platform/api/HostApi.h"
#include "platform/api/InputRecords.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace user_path_test {

namespace {

using morvanix::CadPoint;
using morvanix::PolyPoint;
using morvanix::String;
using morvanix::UserPath;
using sim::HostInputAct;
using Kind = sim::HostInputAct::Kind;

// Drives interactive point, line, arc and polygon input without a user: a test queues tracks,
// clicks and end acts, calls an input method on a path, then checks the vertices, the return value
// and what the host was asked. Acts are consumed in order across successive host calls, so one
// queue can feed several inputs or both halves of one. Evidence comes from three places: the path
// itself, the host's call log and raw request records, and a recorder that sees the cursor
// feedback. The recorder can also run code in the middle of an input, which is how restarts,
// nested inputs and path deletion are exercised. The host is global, so the fixture resets it
// around each test.
HostInputAct Act(Kind kind, double x = 0.0, double y = 0.0)
{
	HostInputAct act;
	act.kind = kind;
	act.x = x;
	act.y = y;
	return act;
}

// Records what the path draws; may act on the path from inside the host's tracking.
class Recorder : public morvanix::RubberBander {
public:
	// Counts host calls rather than cursor moves: an input that is restarted from a callback
	// begins twice.
	void Begin() override { ++begins; }
	void Draw(const PolyPoint& last, const PolyPoint& point, bool track, bool guided) override
	{
		draws.push_back(CadPoint(point.GetX(), point.GetY(), 0.0));
		lasts.push_back(CadPoint(last.GetX(), last.GetY(), 0.0));
		tracks.push_back(track);
		EXPECT_TRUE(guided);
		// The hook runs after the draw has been recorded, so a callback that restarts the input or
		// destroys another path finds this draw already in the vectors.
		if (onDraw)
			onDraw();
	}
	int begins = 0;
	std::vector<CadPoint> draws;
	// The point the feedback is drawn from; in a constrained line it is the path's last vertex.
	std::vector<CadPoint> lasts;
	std::vector<bool> tracks;
	std::function<void()> onDraw;
};

// Clears the project and the host's state both before and after a test, because the host is a
// global that outlives the fixture. Paths local to a test body are destroyed before the fixture's
// destructor runs, so an active path found there was left behind by an input that did not clean
// up.
class UserPathTest : public sim::SimHostTest {
protected:
	UserPathTest()
	{
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
	}
	~UserPathTest() override
	{
		EXPECT_EQ(nullptr, UserPath::GetActivePath());
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
	}

	sim::HostInput& Input() { return host_.Store().Input(); }
	void Queue(std::initializer_list<HostInputAct> acts)
	{
		// Appends behind whatever is still queued. Acts that one input leaves over would feed the
		// next, which is why some tests check that the queue ends empty.
		for (const HostInputAct& act : acts)
			Input().Queue(act);
	}
	// The calls of the interface entry in order, the drivers' lines left out.
	std::vector<std::string> InputCalls() const
	{
		std::vector<std::string> calls;
		for (const std::string& line : host_.CallLog()) {
			// 10 is the length of "Interface " with its trailing space; the two must change
			// together.
			if (line.compare(0, 10, "Interface ") == 0)
				calls.push_back(line);
		}
		return calls;
	}
	// Copies the raw bytes of a host call into a typed record. The index is zero-based and counts
	// host calls, not path methods: GetLine on an empty path makes call 0 a point input and call 1
	// the line input. An index past the last call throws from at(). The record type must be
	// trivially copyable for the memcpy.
	template <typename Record>
	Record Received(std::size_t call) const
	{
		Record record;
		const std::string& bytes = const_cast<sim::SimHost&>(host_).Store().Input().calls.at(call).record;
		EXPECT_EQ(sizeof record, bytes.size());
		std::memcpy(&record, bytes.data(), sizeof record);
		return record;
	}

	static void ExpectVertex(const UserPath& path, Int32 index, double x, double y, double angle = 0.0)
	{
		SCOPED_TRACE("vertex " + std::to_string(index));
		// Guards the dereference below, since a missing vertex is answered with null. A fatal
		// assertion leaves only this helper, so the calling test carries on with its next line.
		ASSERT_LT(index, path.GetCount());
		const PolyPoint* vertex = path.GetVertex(index);
		EXPECT_NEAR(x, vertex->GetX(), 1e-9);
		EXPECT_NEAR(y, vertex->GetY(), 1e-9);
		EXPECT_NEAR(angle, vertex->GetAngle(), 1e-9);
	}
	// Puts vertices on the path without any host input, so a test can start from a given shape.
	// Angle 0 makes the edges straight. The points are allocated here and handed to the path; the
	// tests never delete them.
	static void AddVertices(UserPath& path, std::initializer_list<CadPoint> points)
	{
		for (const CadPoint& point : points)
			path.AddPoint(new PolyPoint(point, 0.0, 0));
	}
};

TEST_F(UserPathTest, GetPointTakesTheClickAndEscapeAddsNothing)
{
	// The raw pointer is kept only to read the recordings while the path is alive; the test does
	// not delete it.
	Recorder* recorder = new Recorder;
	UserPath path(recorder);
	path.SetPointPrompt(String("Click to select the text origin"));
	// Three acts serve two calls: the first GetPoint consumes the track and ends on the click, the
	// second gets the escape.
	Queue({Act(Kind::Track, 1, 2), Act(Kind::Click, 3, 4), Act(Kind::Escape)});
	ASSERT_TRUE(path.GetPoint());
	ASSERT_EQ(1, path.GetCount());
	ExpectVertex(path, 0, 3, 4);
	EXPECT_FALSE(path.GetPoint());
	EXPECT_EQ(1, path.GetCount());
	EXPECT_EQ(1, path.GetCommittedCount());
	EXPECT_EQ(InputCalls(), (std::vector<std::string>{"Interface IPOI \"Click to select the text origin\"",
													   "Interface IPOI \"Click to select the text origin\""}));
	// The track and the click both reached the rubber bander through the cursor callback.
	ASSERT_EQ(2u, recorder->draws.size());
	EXPECT_EQ(2.0, recorder->draws[0].GetY());
	// The log shows the raw cursor and then the position after the path's callback. They agree
	// here because a plain point input has no constraint.
	EXPECT_EQ(1u, host_.CountCalls("Driver INPUT click 3,4 -> 3,4,0"));
	// Stays at zero because the escape was queued; only an input that finds the queue dry is
	// counted.
	EXPECT_EQ(0u, Input().unanswered);
	EXPECT_TRUE(Input().queue.empty());
}

TEST_F(UserPathTest, GetPointWithNothingQueuedIsAnEscapeTheHostCounts)
{
	UserPath path;
	EXPECT_FALSE(path.GetPoint());
	EXPECT_EQ(0, path.GetCount());
	EXPECT_EQ(1u, Input().unanswered);
}

TEST_F(UserPathTest, PickedElementComesFromTheClickedNeighbour)
{
	UserPath path;
	// The first queued click carries no element, the second does. Checking after each GetPoint
	// shows that the picked element belongs to the latest input.
	HostInputAct click = Act(Kind::Click, 1, 1);
	click.element.neigID = 1;  // a wall
	click.element.guid[0] = 0x42;
	Queue({Act(Kind::Click, 0, 0), click});
	ASSERT_TRUE(path.GetPoint());
	EXPECT_TRUE(path.GetPickedElement().GetGuid().IsNull());
	EXPECT_EQ(0u, path.GetPickedElement().GetNeigID());
	ASSERT_TRUE(path.GetPoint());
	const morvanix::ElementRove picked = path.GetPickedElement();
	// Compares just the first byte of the GUID, the one byte the test set.
	EXPECT_EQ(0x42, reinterpret_cast<const UInt8*>(&picked.GetGuid())[0]);
	EXPECT_EQ(1u, picked.GetNeigID());
}

TEST_F(UserPathTest, GetLineOnAnEmptyPathTakesTwoPointsAndEscapeLeavesItEmpty)
{
	UserPath path;
	path.SetPointPrompt(String("point"));
	path.SetLinePrompt(String("line"));
	// An empty path has no start, so the first click answers a point input with the point prompt
	// and the second a line input starting at 1,1.
	Queue({Act(Kind::Click, 1, 1), Act(Kind::Click, 4, 5)});
	ASSERT_TRUE(path.GetLine(false));
	ASSERT_EQ(2, path.GetCount());
	ExpectVertex(path, 0, 1, 1);
	ExpectVertex(path, 1, 4, 5);
	EXPECT_EQ(InputCalls(), (std::vector<std::string>{"Interface IPOI \"point\"", "Interface ILIN \"line\" from 1,1,0"}));

	UserPath other;
	Queue({Act(Kind::Click, 1, 1), Act(Kind::Escape)});
	// The escape comes in the line half, yet the start point goes too: both points belong to one
	// GetLine, which adds both or neither.
	EXPECT_FALSE(other.GetLine(false));
	EXPECT_EQ(0, other.GetCount());
	EXPECT_EQ(0, other.GetCommittedCount());
}

TEST_F(UserPathTest, ConstrainedLineEndsOnTheLineThroughTheLastTwoVertices)
{
	Recorder* recorder = new Recorder;
	UserPath path(recorder);
	AddVertices(path, {CadPoint(0, 0, 0), CadPoint(1, 0, 0)});
	// The last two vertices lie on the x axis, so the cursor loses its y: the track 2,3 becomes
	// 2,0 and the click 3,2 ends the line at 3,0.
	Queue({Act(Kind::Track, 2, 3), Act(Kind::Click, 3, 2)});
	ASSERT_TRUE(path.GetLine(true));
	ASSERT_EQ(3, path.GetCount());
	ExpectVertex(path, 2, 3, 0);
	// The host was handed the constrained cursor too.
	EXPECT_EQ(1u, host_.CountCalls("Driver INPUT track 2,3 -> 2,0,0"));
	ASSERT_EQ(2u, recorder->draws.size());
	EXPECT_EQ(1.0, recorder->lasts[0].GetX());

	// With one vertex the direction comes first, from a plain line input without a callback.
	UserPath single;
	AddVertices(single, {CadPoint(1, 1, 0)});
	host_.ClearCallLog();
	// The click at 1,3 only sets a vertical direction through 1,1 and adds no vertex. The click at
	// 5,2 then drops onto that line at 1,2, so the path has two vertices, not three.
	Queue({Act(Kind::Click, 1, 3), Act(Kind::Click, 5, 2)});
	ASSERT_TRUE(single.GetLine(true));
	ASSERT_EQ(2, single.GetCount());
	ExpectVertex(single, 1, 1, 2);
	// Without a callback the driver logs no line for the direction click, so the count is zero
	// although the click was taken.
	EXPECT_EQ(0u, host_.CountCalls("Driver INPUT click 1,3"));
}

TEST_F(UserPathTest, GetArcRunsALineFirstAndItsEscapeKeepsTheLine)
{
	UserPath path;
	AddVertices(path, {CadPoint(0, 0, 0)});
	// One vertex gives no tangent for an arc, so the first click draws the line to 1,0. The circle
	// about 0,0 through that vertex has radius 1, so the click at 0,2 keeps its direction and
	// lands on 0,1.
	Queue({Act(Kind::Click, 1, 0), Act(Kind::Track, 3, 1), Act(Kind::Click, 0, 2)});
	ASSERT_TRUE(path.GetArc());
	ASSERT_EQ(3, path.GetCount());
	ExpectVertex(path, 1, 1, 0);
	// The click went onto the circle about the anchor through the last vertex, and the edge turns
	// three quarters to the left about (1, 1), tangent to the line along x.
	ExpectVertex(path, 2, 0, 1, morvanix::ThreeHalfPi);
	const std::vector<std::string> calls = InputCalls();
	ASSERT_EQ(2u, calls.size());
	EXPECT_EQ("Interface ILIN \"\" from 0,0,0", calls[0]);
	EXPECT_EQ("Interface IARC \"\" about 0,0,0 from 1,0,0", calls[1]);
	const ArcInputRecord arc = Received<ArcInputRecord>(1);
	EXPECT_EQ(1, arc.arcInput);
	// The tracked cursor went onto the circle about the anchor through the last vertex.
	const std::string tracked = "Driver INPUT track 3,1 -> " +
								sim::CoordinateText(HostCoord3D{std::cos(std::atan2(1.0, 3.0)), std::sin(std::atan2(1.0, 3.0)), 0.0});
	// The cursor at 3,1 keeps its direction and takes radius 1, about 0.949,0.316. The expected
	// text goes through CoordinateText rather than being typed in as digits.
	EXPECT_EQ(1u, host_.CountCalls(tracked)) << tracked;

	UserPath escaped;
	AddVertices(escaped, {CadPoint(0, 0, 0)});
	Queue({Act(Kind::Click, 1, 0), Act(Kind::Escape)});
	EXPECT_FALSE(escaped.GetArc());
	// Unlike the two halves of GetLine, the line drawn ahead of an arc stays when the arc is
	// cancelled: the start and the line's end remain.
	EXPECT_EQ(2, escaped.GetCount());

	// The host may put the end over the start.
	UserPath overStart;
	AddVertices(overStart, {CadPoint(0, 0, 0), CadPoint(1, 0, 0)});
	// Two vertices already give a tangent, so no line input runs and one click is enough. The
	// result must equal the ordinary case, three quarters of a turn to 0,1, although the host
	// reports the end differently.
	Input().arcEndAtStart = true;
	Queue({Act(Kind::Click, 0, 1)});
	ASSERT_TRUE(overStart.GetArc());
	ExpectVertex(overStart, 2, 0, 1, morvanix::ThreeHalfPi);
}

TEST_F(UserPathTest, PolygonAddsRemovesAndNeverRemovesCommittedVertices)
{
	UserPath path;
	// Remove drops the fourth click, 0,1. Add then takes a vertex at the last tracked cursor, 5,5,
	// so four vertices remain.
	Queue({Act(Kind::Click, 0, 0), Act(Kind::Click, 1, 0), Act(Kind::Click, 1, 1), Act(Kind::Click, 0, 1),
		   Act(Kind::Remove), Act(Kind::Track, 5, 5), Act(Kind::Add), Act(Kind::Done)});
	ASSERT_TRUE(path.GetPolygon(false, true));
	ASSERT_EQ(4, path.GetCount());
	ExpectVertex(path, 0, 0, 0);
	ExpectVertex(path, 1, 1, 0);
	ExpectVertex(path, 2, 1, 1);
	ExpectVertex(path, 3, 5, 5);

	// Removing past the vertices of earlier inputs takes none of them.
	Queue({Act(Kind::Remove), Act(Kind::Remove), Act(Kind::Click, 3, 3), Act(Kind::Remove), Act(Kind::Remove),
		   Act(Kind::Click, 7, 7), Act(Kind::Done)});
	// The first two removes find nothing of this input and change nothing. The click at 3,3 is
	// removed again, the next remove has no effect, and only 7,7 joins the four earlier vertices.
	ASSERT_TRUE(path.GetPolygon(false, false));
	ASSERT_EQ(5, path.GetCount());
	ExpectVertex(path, 3, 5, 5);
	ExpectVertex(path, 4, 7, 7);

	// Escape takes back this input's points.
	Queue({Act(Kind::Click, 9, 9), Act(Kind::Escape)});
	EXPECT_FALSE(path.GetPolygon(false, true));
	EXPECT_EQ(5, path.GetCount());

	// Rollback never removes below the committed count, whatever that count says.
	path.SetCommittedCount(9);
	// The committed count of 9 exceeds the five vertices. Rollback removes nothing and brings the
	// count back down to 5.
	path.Rollback();
	EXPECT_EQ(5, path.GetCount());
	EXPECT_EQ(5, path.GetCommittedCount());
}

TEST_F(UserPathTest, HostPolygonTakesTheFirstArcEndingAtEachCoordinate)
{
	UserPath path;
	sim::HostInputPolygon polygon;
	// Entry 0 makes no vertex of its own: coordinates 1, 2 and 3 become vertices 0, 1 and 2.
	polygon.coords = {{0, 0}, {0, 0}, {4, 0}, {4, 4}};
	// Each arc names its begin, its end and its angle, and the end decides which vertex gets the
	// angle. The arc ending at 1 gives vertex 0 its 0.25. Two arcs end at 2, and the first listed
	// wins, so vertex 1 gets 0.5 and not 0.9. None ends at 3, so vertex 2 stays straight.
	polygon.arcs = {{1, 2, 0.5}, {0, 2, 0.9}, {3, 1, 0.25}};
	Queue({Act(Kind::Click, 0, 0)});
	Input().QueuePolygon(polygon);
	ASSERT_TRUE(path.GetPolygon(true, true));
	ASSERT_EQ(3, path.GetCount());
	ExpectVertex(path, 0, 0, 0, 0.25);
	ExpectVertex(path, 1, 4, 0, 0.5);
	ExpectVertex(path, 2, 4, 4, 0.0);
	// Call 0 was the point input that took the start click, so the polygon request is call 1.
	const PolygonInputRecord record = Received<PolygonInputRecord>(1);
	EXPECT_EQ(0, record.method);
	EXPECT_EQ(1, record.hostPolygon);
	// Both handles went back to the memory manager (the fixture counts them).
}

TEST_F(UserPathTest, HostPolygonWithCountsBeyondItsHandlesOrCancelledRollsBack)
{
	struct Case {
		const char* name;
		Int32 coordCount;
		Int32 arcCount;
	};
	// Each case overstates one count. Four coordinate entries carry only three vertices, as entry
	// 0 makes none, so a count of 4 reaches past the end; two arcs are claimed where one exists.
	// Such a result is refused as a whole, and the start click is taken back as well.
	for (const Case& c : {Case{"coordinates", 4, -1}, Case{"arcs", -1, 2}}) {
		SCOPED_TRACE(c.name);
		UserPath path;
		sim::HostInputPolygon polygon;
		polygon.coords = {{0, 0}, {0, 0}, {4, 0}, {4, 4}};
		polygon.arcs = {{1, 2, 0.5}};
		polygon.coordCount = c.coordCount;
		polygon.arcCount = c.arcCount;
		Queue({Act(Kind::Click, 0, 0)});
		Input().QueuePolygon(polygon);
		EXPECT_FALSE(path.GetPolygon(true, false));
		EXPECT_EQ(0, path.GetCount());
	}
	UserPath cancelled;
	Queue({Act(Kind::Click, 0, 0), Act(Kind::Click, 1, 1), Act(Kind::Escape)});
	EXPECT_FALSE(cancelled.GetPolygon(true, false));
	EXPECT_EQ(0, cancelled.GetCount());

	// Clicked in host-polygon mode: the start, then the clicks.
	UserPath clicked;
	// The first click answers the point input for the start, the other two the polygon input,
	// giving three vertices.
	Queue({Act(Kind::Click, 0, 0), Act(Kind::Click, 2, 0), Act(Kind::Click, 2, 2), Act(Kind::Done)});
	ASSERT_TRUE(clicked.GetPolygon(true, false));
	EXPECT_EQ(3, clicked.GetCount());
	EXPECT_EQ(3, Received<PolygonInputRecord>(1).method);
}

TEST_F(UserPathTest, TypeBlockFollowsTheHostKeyOrder)
{
	struct Case {
		const char* name;
		std::vector<std::pair<Int32, Int32>> values;  // (key, value); key 0 the default
		bool flag;
		std::vector<Int32> block;
	};
	// The keys do not map to the block in numeric order: key 2 fills index 8 and key 13 index 11.
	// Key 0 fills all 14 entries, and a specific key overrides it at its own index alone.
	const std::vector<Case> cases = {
		{"key 2 = 5", {{2, 5}}, true, {0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}},
		{"empty", {}, false, std::vector<Int32>(14, 0)},
		{"default 7", {{0, 7}}, true, std::vector<Int32>(14, 7)},
		{"key 13 over default 1", {{0, 1}, {13, 9}}, true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 1, 1}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Restarts the call numbering for each case, since the records below are fetched by the
		// fixed indices 0 to 2.
		Input().calls.clear();
		UserPath path;
		for (const auto& value : c.values)
			path.SetTypeValue(value.second, value.first);
		EXPECT_EQ(c.flag, path.HasTypeValues());
		// Three clicks make exactly three host calls: GetLine on the empty path takes a point and
		// a line, and GetArc then finds two vertices and needs no line of its own.
		Queue({Act(Kind::Click, 0, 0), Act(Kind::Click, 1, 0), Act(Kind::Click, 1, 1)});
		ASSERT_TRUE(path.GetLine(false));
		ASSERT_TRUE(path.GetArc());
		const PointInputRecord point = Received<PointInputRecord>(0);
		const LineInputRecord line = Received<LineInputRecord>(1);
		const ArcInputRecord arc = Received<ArcInputRecord>(2);
		EXPECT_EQ(c.flag, point.typeBlockFlag);
		EXPECT_EQ(c.flag, line.typeBlockFlag);
		EXPECT_EQ(c.flag, arc.typeBlockFlag);
		EXPECT_EQ(c.block, std::vector<Int32>(point.typeBlock, point.typeBlock + 14));
		EXPECT_EQ(c.block, std::vector<Int32>(line.typeBlock, line.typeBlock + 14));
		EXPECT_EQ(c.block, std::vector<Int32>(arc.typeBlock, arc.typeBlock + 14));
	}
	UserPath cleared;
	cleared.SetTypeValue(4, 3);
	cleared.ClearTypeValue(3);
	EXPECT_FALSE(cleared.HasTypeValues());
	cleared.SetTypeValue(4, 3);
	// Clearing key 0 reaches beyond the default: the value set for key 3 is gone too.
	cleared.ClearTypeValue(0);
	EXPECT_EQ(0, cleared.GetTypeValue(3));
}

TEST_F(UserPathTest, SetStartPointFromACallbackRestartsTheInputFromIt)
{
	Recorder* recorder = new Recorder;
	UserPath path(recorder);
	AddVertices(path, {CadPoint(0, 0, 0)});
	bool restarted = false;
	recorder->onDraw = [&] {
		// The callback runs on each draw, so without this flag every later cursor event would set
		// the start point again.
		if (!restarted) {
			restarted = true;
			path.SetStartPoint(PolyPoint(CadPoint(7, 8, 0), 0.0, 0));
		}
	};
	// The track triggers the restart, and the click at 1,1 ends the first host call, whose point
	// is discarded. The second call starts from 7,8 and takes the click at 2,2. The point 7,8 only
	// anchors the input and does not become a vertex.
	Queue({Act(Kind::Track, 1, 1), Act(Kind::Click, 1, 1), Act(Kind::Click, 2, 2)});
	ASSERT_TRUE(path.GetLine(false));
	EXPECT_EQ(InputCalls(),
			  (std::vector<std::string>{"Interface ILIN \"\" from 0,0,0", "Interface ILIN \"\" from 7,8,0"}));
	ASSERT_EQ(2, path.GetCount());
	ExpectVertex(path, 1, 2, 2);
	EXPECT_EQ(2, recorder->begins);
	EXPECT_TRUE(Input().queue.empty());

	// A polygon input starts again from the point too.
	host_.ClearCallLog();
	restarted = false;
	// The first Done ends the call that was interrupted, the second the restarted one. Unlike the
	// line, the polygon keeps what was clicked before the restart, so both 3,3 and 4,4 are added.
	Queue({Act(Kind::Track, 1, 1), Act(Kind::Click, 3, 3), Act(Kind::Done), Act(Kind::Click, 4, 4), Act(Kind::Done)});
	ASSERT_TRUE(path.GetPolygon(false, false));
	EXPECT_EQ(InputCalls(),
			  (std::vector<std::string>{"Interface IPOL \"\" from 2,2,0", "Interface IPOL \"\" from 7,8,0"}));
	ASSERT_EQ(4, path.GetCount());
	ExpectVertex(path, 2, 3, 3);
	ExpectVertex(path, 3, 4, 4);
}

TEST_F(UserPathTest, AnInputStartedDuringAnotherAsksTheHostNothing)
{
	Recorder* recorder = new Recorder;
	UserPath path(recorder);
	UserPath nested;
	std::vector<bool> answers;
	// Tries inputs on another path and on the running path itself. Each must return false without
	// a host call and leave the outer path active. Exactly three answers also show that the single
	// click drew once.
	recorder->onDraw = [&] {
		answers.push_back(nested.GetPoint());
		answers.push_back(path.GetLine(false));
		answers.push_back(nested.GetPolygon(false, true));
		EXPECT_EQ(&path, UserPath::GetActivePath());
	};
	Queue({Act(Kind::Click, 1, 1)});
	ASSERT_TRUE(path.GetPoint());
	EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
	EXPECT_EQ(1u, InputCalls().size());
	EXPECT_EQ(0, nested.GetCount());
}

// A helper path made and dropped inside the running input's feedback leaves that input running:
// its vertices stay, it stays the active path, and what it adds afterwards is whole.
TEST_F(UserPathTest, DroppingAnotherPathLeavesTheRunningInputAlone)
{
	Recorder* recorder = new Recorder;
	UserPath polygon(recorder);
	recorder->onDraw = [&] {
		// Constructed and destroyed on each draw, so neither step may touch the active path that
		// the running input depends on.
		UserPath helper;
		EXPECT_EQ(&polygon, UserPath::GetActivePath());
	};
	Queue({Act(Kind::Click, 0, 0), Act(Kind::Track, 1, 0), Act(Kind::Click, 1, 0), Act(Kind::Track, 1, 1),
		   Act(Kind::Click, 1, 1), Act(Kind::Done)});
	ASSERT_TRUE(polygon.GetPolygon(false, true));
	ASSERT_EQ(3, polygon.GetCount());
	ExpectVertex(polygon, 2, 1, 1);

	Recorder* lineRecorder = new Recorder;
	UserPath line(lineRecorder);
	AddVertices(line, {CadPoint(0, 0, 0), CadPoint(1, 0, 0)});
	lineRecorder->onDraw = [] { UserPath helper; };
	// Ending at 3,0 rather than at the raw click 3,2 shows that the constraint also outlives the
	// helpers dropped during tracking.
	Queue({Act(Kind::Track, 2, 3), Act(Kind::Click, 3, 2)});
	ASSERT_TRUE(line.GetLine(true));
	ASSERT_EQ(3, line.GetCount());
	ExpectVertex(line, 2, 3, 0);

	// A path with vertices of its own deleted while another path's input runs: the running input
	// keeps its path active to the end and takes its point.
	UserPath* doomed = new UserPath;
	AddVertices(*doomed, {CadPoint(5, 5, 0)});
	Recorder* last = new Recorder;
	UserPath outer(last);
	last->onDraw = [&] {
		EXPECT_EQ(&outer, UserPath::GetActivePath());
		delete doomed;
		// Nulling the pointer makes a further draw harmless, as deleting null does nothing, and
		// lets the test tell afterwards that the callback really ran.
		doomed = nullptr;
		EXPECT_EQ(&outer, UserPath::GetActivePath());
	};
	Queue({Act(Kind::Click, 2, 2)});
	ASSERT_TRUE(outer.GetPoint());
	EXPECT_EQ(nullptr, doomed) << "the input's callback never ran";
	EXPECT_EQ(nullptr, UserPath::GetActivePath());
	ASSERT_EQ(1, outer.GetCount());
	ExpectVertex(outer, 0, 2, 2);
}

// Every index that names no vertex answers none: negative ones, and any on an empty path, also
// after a rollback emptied it.
TEST_F(UserPathTest, NegativeIndicesAndEmptyPathsHaveNoVertex)
{
	UserPath path;
	// The two overloads refuse differently: the one taking a next point returns a value and so
	// throws, the other returns a pointer and answers null. The smallest Int32 is written as a
	// subtraction because 2147483648 does not fit an int, so negating it would give the list a
	// second, wider type.
	for (const Int32 index : {-1, -2, 0, 1, UserPath::LastVertex, -2147483647 - 1}) {
		SCOPED_TRACE(index);
		EXPECT_THROW(path.GetVertex(index, nullptr), std::out_of_range);
		EXPECT_EQ(nullptr, path.GetVertex(index));
	}
	Queue({Act(Kind::Click, 1, 1), Act(Kind::Click, 2, 2), Act(Kind::Escape)});
	EXPECT_FALSE(path.GetPolygon(false, false));
	ASSERT_EQ(0, path.GetCount());
	EXPECT_THROW(path.GetVertex(-1, nullptr), std::out_of_range);
	EXPECT_EQ(nullptr, path.GetVertex(-1));
	AddVertices(path, {CadPoint(3, 4, 0)});
	// With one vertex present, -1 is still refused; it does not count back from the end.
	EXPECT_THROW(path.GetVertex(-1, nullptr), std::out_of_range);
	EXPECT_EQ(3.0, path.GetVertex(0, nullptr).GetX());
}

TEST_F(UserPathTest, ALongPromptKeepsWholeCharactersWithin255Bytes)
{
	// 254 ASCII bytes, then two-byte characters: only whole ones within 255 bytes.
	std::string text(254, 'a');
	// 23 characters of two bytes add 46 to the 254, giving 300.
	for (int i = 0; i < 23; ++i)
		text += "\xC3\xA9";
	ASSERT_EQ(300u, text.size());
	UserPath path;
	path.SetPointPrompt(String(text.c_str()));
	path.SetArcPrompt(String(text.c_str()));
	Queue({Act(Kind::Click, 0, 0), Act(Kind::Click, 1, 0), Act(Kind::Click, 1, 1)});
	ASSERT_TRUE(path.GetPoint());
	ASSERT_TRUE(path.GetLine(false));
	ASSERT_TRUE(path.GetArc());
	const std::string& point = Input().calls.at(0).record;
	EXPECT_EQ(std::string(254, 'a'), std::string(point.data()));
	// The first two-byte character would occupy bytes 254 and 255, one more than the 255-byte
	// limit allows. It is dropped whole, so byte 254 is already the terminator and no half
	// character remains.
	EXPECT_EQ(0, point[254]);
	EXPECT_EQ(0, point[255]);
	EXPECT_EQ(0, point[256]);
	EXPECT_EQ(0, point[257]) << "the type-block flag";
	const std::string& arc = Input().calls.at(2).record;
	EXPECT_EQ(std::string(254, 'a'), std::string(arc.data()));
	EXPECT_EQ(1, arc[256]);
	EXPECT_EQ(0, arc[257]);
}

TEST_F(UserPathTest, GetVertexResolvesHooksAndRefusesIndicesAtTheCount)
{
	// A hook that lies halfway to the vertex after it.
	struct Halfway : morvanix::UserPoint {
		Halfway* Clone() const override { return new Halfway(*this); }
		CadPoint Resolve(const PolyPoint* next) const override
		{
			// With no following vertex there is nothing to lie halfway to, so the hook stays at
			// its own position.
			if (next == nullptr)
				return CadPoint(GetX(), GetY(), GetZ());
			return CadPoint((GetX() + next->GetX()) / 2, (GetY() + next->GetY()) / 2, 0.0);
		}
	};
	UserPath path(nullptr, nullptr, new Halfway);
	EXPECT_THROW(path.GetVertex(UserPath::LastVertex, nullptr), std::out_of_range);
	EXPECT_THROW(path.GetVertex(0, nullptr), std::out_of_range);
	// The hook is made from the prototype given to the constructor. Its own position is 0,0, and
	// the 0.3 passed as angle does not appear in the resolved vertex.
	path.AddPoint(path.MakeUserPoint(PolyPoint(CadPoint(0, 0, 0), 0.3, 4)));
	path.AddPoint(new PolyPoint(CadPoint(4, 2, 0), 0.0, 0));
	// A null next point means the path's own following vertex, 4,2, is used, so the hook resolves
	// to 2,1.
	const PolyPoint first = path.GetVertex(0, nullptr);
	EXPECT_EQ(2.0, first.GetX());
	EXPECT_EQ(1.0, first.GetY());
	EXPECT_EQ(0.0, first.GetAngle());
	const PolyPoint next(CadPoint(2, 2, 0), 0.0, 0);
	// An explicit next point replaces the stored neighbour: halfway from 0 to 2 gives x = 1
	// instead of 2.
	const PolyPoint beside = path.GetVertex(0, &next);
	EXPECT_EQ(1.0, beside.GetX());
	EXPECT_EQ(4.0, path.GetVertex(UserPath::LastVertex, nullptr).GetX());
	EXPECT_THROW(path.GetVertex(2, nullptr), std::out_of_range);
	EXPECT_EQ(nullptr, path.Clone());
}

}  // namespace

}  // namespace user_path_test
}  // namespace
