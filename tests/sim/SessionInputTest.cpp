// The scripted user's input acts: how the script reads them, and how the host's interactive input
// plays them to the add-on's callbacks and records.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/api/HostApi.h"
#include "platform/api/InputRecords.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace session_input_test {

namespace {

// Parsed input acts are queued through the player and wait there until a host input call such as
// IPOI, ILIN, IARC or IPOL takes them. That call runs the queued acts at once and passes each
// cursor to the callbacks below, which log what they got in this shared list. A test must
// therefore queue its acts before it makes the host call, because a call that finds nothing queued
// is answered as escaped. Afterwards the tests compare the callback log, the returned records, the
// host's call log and the player's failure counts.
std::vector<std::string> seen;

// Moves every cursor one unit right and notes what it was given.
void Shift(InputCursorRecord* cursor)
{
	// Logged before the shift, so "cursor 1" goes with a final x of 2. The cast drops any fraction
	// to keep the expected texts short.
	seen.push_back("cursor " + std::to_string(static_cast<int>(cursor->position.x)) + " " +
				   std::to_string(cursor->track));
	cursor->position.x += 1.0;
}

void Add(InputCursorRecord* cursor)
{
	// Sees the position Shift has already changed: a click at x 1 is logged here as "add 2".
	seen.push_back("add " + std::to_string(static_cast<int>(cursor->position.x)));
}

void Remove()
{
	seen.push_back("remove");
}

void Throw(InputCursorRecord*)
{
	// Thrown before the cursor is touched, so the pick must keep the user's own coordinates.
	throw std::runtime_error("callback failed");
}

// The host call takes its callback as an untyped pointer, so the function pointer has to be cast.
void* Callback(InputPointCallback callback)
{
	return reinterpret_cast<void*>(callback);
}

class SessionInputTest : public sim::SimHostTest {
protected:
	// The log is global to the file, so without this a test would see the entries of the one
	// before.
	SessionInputTest() { seen.clear(); }

	// Playing an input act only queues it, hence no failure and no report lines here. A failed
	// ASSERT leaves this helper, not the calling test.
	void Play(const std::string& text)
	{
		sim::SessionScript script;
		ASSERT_TRUE(script.Parse(text, "s.zss")) << script.Error();
		for (const sim::SessionStep& step : script.Steps()) {
			std::vector<sim::PlayedLine> lines;
			std::string failure;
			EXPECT_TRUE(player.Play(step, lines, failure));
			EXPECT_EQ("", failure);
			EXPECT_TRUE(lines.empty());
		}
	}

	sim::SessionPlayer player{host_};
};

TEST(SessionInputScriptTest, ReadsTheInputActsAndRefusesMalformedOnes)
{
	sim::SessionScript script;
	ASSERT_TRUE(script.Parse("input track 1.5,-2\ninput click 3e2,0\ninput add\ninput remove\ninput done\n"
							 "input escape\n",
							 "s.zss"))
		<< script.Error();
	ASSERT_EQ(6u, script.Steps().size());
	EXPECT_EQ((std::vector<double>{1.5, -2.0}), script.Steps()[0].coordinates);
	EXPECT_EQ((std::vector<double>{300.0, 0.0}), script.Steps()[1].coordinates);
	EXPECT_EQ("escape", script.Steps()[5].arguments[0]);
	EXPECT_TRUE(script.Steps()[5].coordinates.empty());

	// Each refusal has its own message. "1,2,3" fails on the count of parts, while "1," has two
	// parts and fails on the empty second one. 1e999 overflows a double, and hexadecimal is
	// refused although the C library's number parsing would accept it.
	const struct {
		const char* text;
		const char* error;
	} refused[] = {
		{"input\n", "s.zss:1: \"input\" takes 1 or 2 arguments, not 0"},
		{"input jump\n", "s.zss:1: \"input\" takes track, click, add, remove, done or escape, not \"jump\""},
		{"input click\n", "s.zss:1: \"input click\" reads \"input click X,Y\""},
		{"input add 1,2\n", "s.zss:1: \"input add\" takes no position"},
		{"input track 1\n", "s.zss:1: \"1\" is not X,Y"},
		{"input track 1,2,3\n", "s.zss:1: \"1,2,3\" is not X,Y"},
		{"input track x,2\n", "s.zss:1: \"x\" is not a number"},
		{"input track 1,\n", "s.zss:1: \"\" is not a number"},
		{"input click 1e999,0\n", "s.zss:1: \"1e999\" is not a number"},
		{"input click 0x10,0\n", "s.zss:1: \"0x10\" is not a number"},
	};
	for (const auto& c : refused) {
		EXPECT_FALSE(script.Parse(c.text, "s.zss")) << c.text;
		EXPECT_EQ(c.error, script.Error()) << c.text;
	}
}

TEST_F(SessionInputTest, PointLineAndArcTakeTracksUntilAClickOrEscape)
{
	// Five acts for four calls: the track and first click go to the point, one click each to the
	// line and the arc, and the escape to the last point call.
	Play("input track 1,1\ninput click 2,5\ninput click 4,0\ninput click 6,0\ninput escape\n");
	PointInputRecord point;
	std::memset(&point, 0, sizeof point);
	std::strcpy(point.prompt, "Where?");
	ASSERT_EQ(NoError, HostApi::Interface(FourCharCode("IPOI"), &point, Callback(&Shift)));
	// The click came in at x 2 and Shift left it at 3; y is untouched. The track before it moved
	// the cursor but did not end the input.
	EXPECT_EQ(3.0, point.picked.x);
	EXPECT_EQ(5.0, point.picked.y);
	EXPECT_EQ((std::vector<std::string>{"cursor 1 1", "cursor 2 1"}), seen);

	LineInputRecord line;
	std::memset(&line, 0, sizeof line);
	line.start = HostCoord3D{3, 5, 0};
	// Without a callback the click is taken as it is.
	ASSERT_EQ(NoError, HostApi::Interface(FourCharCode("ILIN"), &line, nullptr));
	EXPECT_EQ(4.0, line.picked.x);

	ArcInputRecord arc;
	std::memset(&arc, 0, sizeof arc);
	// Set beforehand so that the check after the call can tell that the host cleared it.
	arc.endAtStart = 1;
	ASSERT_EQ(NoError, HostApi::Interface(FourCharCode("IARC"), &arc, Callback(&Shift)));
	EXPECT_EQ(7.0, arc.end.x);
	EXPECT_EQ(0, arc.endAtStart) << "the host clears it and writes the end at 368";
	EXPECT_EQ(sim::HostInput::EscapeAnswer, HostApi::Interface(FourCharCode("IPOI"), &point, Callback(&Shift)));

	const std::vector<std::string>& log = host_.CallLog();
	// The call is logged first, then one line per act with the position before and after the
	// callback.
	EXPECT_EQ("Interface IPOI \"Where?\"", log.at(0));
	EXPECT_EQ("Driver INPUT track 1,1 -> 2,1,0", log.at(1));
	EXPECT_EQ("Driver INPUT click 2,5 -> 3,5,0", log.at(2));
	EXPECT_EQ("Interface ILIN \"\" from 3,5,0", log.at(3));
	EXPECT_EQ(0u, player.NewInputFailures().size());
	EXPECT_EQ(0u, player.InputsLeft());
}

TEST_F(SessionInputTest, PolygonCallbacksAddAndRemoveUntilDone)
{
	// A click runs the cursor callback and then the add callback, so x 1 gives "cursor 1" and "add
	// 2". A track runs only the cursor callback. The separate add reuses the last shifted
	// position, 4 + 1 = 5, without a new cursor call.
	Play("input click 1,0\ninput track 4,0\ninput add\ninput remove\ninput done\n");
	PolygonInputRecord record;
	std::memset(&record, 0, sizeof record);
	PolygonInputCallbacks callbacks{&Shift, &Add, &Remove};
	ASSERT_EQ(NoError, HostApi::Interface(FourCharCode("IPOL"), &record, &callbacks));
	EXPECT_EQ((std::vector<std::string>{"cursor 1 1", "add 2", "cursor 4 1", "add 5", "remove"}), seen);
}

TEST_F(SessionInputTest, MissingMisplacedAndLeftoverInputIsReported)
{
	PointInputRecord point;
	std::memset(&point, 0, sizeof point);
	EXPECT_EQ(sim::HostInput::EscapeAnswer, HostApi::Interface(FourCharCode("IPOI"), &point, nullptr));
	// The add does not fit a point input: the next call uses it up and is escaped, leaving both
	// clicks queued. The call after that takes the click at 1,1, and the one at 2,2 is left over.
	Play("input add\ninput click 1,1\ninput click 2,2\n");
	EXPECT_EQ(sim::HostInput::EscapeAnswer, HostApi::Interface(FourCharCode("IPOI"), &point, nullptr));
	// The click stands where the user made it.
	EXPECT_EQ(NoError, HostApi::Interface(FourCharCode("IPOI"), &point, Callback(&Throw)));
	EXPECT_EQ(1.0, point.picked.x);
	EXPECT_EQ(1u, host_.CountCalls("Driver INPUT click 1,1 threw"));
	EXPECT_EQ((std::vector<std::string>{"1 input call(s) found no input queued and were escaped",
										 "1 input act(s) did not fit the input that took them",
										 "1 input callback call(s) let an exception escape"}),
			  player.NewInputFailures());
	EXPECT_TRUE(player.NewInputFailures().empty()) << "each failure is reported once";
	EXPECT_EQ(1u, player.InputsLeft());
}

TEST_F(SessionInputTest, HostPolygonHandsBackTheStartAndTheClicksInNewHandles)
{
	Play("input click 2,0\ninput click 2,2\ninput done\n");
	PolygonInputRecord record;
	std::memset(&record, 0, sizeof record);
	// With this flag set, the call's last argument is a record to fill in, not a set of callbacks.
	record.hostPolygon = 1;
	record.start = HostCoord3D{1, 1, 0};
	ReturnedPolygonRecord polygon;
	ASSERT_EQ(NoError, HostApi::Interface(FourCharCode("IPOL"), &record, &polygon));
	ASSERT_EQ(3, polygon.coordCount);
	EXPECT_EQ(0, polygon.arcCount);
	// Three points need four slots because the coordinates count from index 1. Slot 1 holds the
	// start 1,1 and slot 3 the last click 2,2; done adds no point.
	ASSERT_EQ(static_cast<GSSize>(4 * sizeof(HostCoord2D)), BMGetHandleSize(polygon.coords));
	const auto* coords = reinterpret_cast<const HostCoord2D*>(*polygon.coords);
	EXPECT_EQ(1.0, coords[1].x);
	EXPECT_EQ(2.0, coords[3].y);
	// Both handles belong to the caller, who has to free them.
	BMKillHandle(&polygon.coords);
	BMKillHandle(&polygon.arcs);
	EXPECT_EQ(1u, host_.CountCalls("Interface IPOL \"\" from 1,1,0 host polygon 0"));
}

TEST_F(SessionInputTest, RubberLinesAreKeptAndTheArmedOneFails)
{
	RubberLineRecord line;
	std::memset(&line, 0, sizeof line);
	line.end = HostCoord3D{1.25, -0.5, 0};
	line.mode = 2;
	// Arms the second call to fail. The failed line is still stored and logged, so both counts
	// below are 2.
	host_.Store().Input().failRubberLineAt = 2;
	EXPECT_EQ(NoError, HostApi::Interface(FourCharCode("DRLI"), &line, nullptr));
	EXPECT_NE(NoError, HostApi::Interface(FourCharCode("DRLI"), &line, nullptr));
	EXPECT_EQ(2u, host_.Store().Input().rubberLines.size());
	EXPECT_EQ(2u, host_.CountCalls("Interface DRLI 0,0,0 1.25,-0.5,0 2"));
	// This failure is chosen by the exact text of the logged call, so the text must match the
	// line's coordinates and mode.
	host_.Store().Services().FailCall("Interface DRLI 0,0,0 1.25,-0.5,0 2", HostErrMissing);
	EXPECT_EQ(HostErrMissing, HostApi::Interface(FourCharCode("DRLI"), &line, nullptr));
}

}  // namespace

}  // namespace session_input_test
}  // namespace
