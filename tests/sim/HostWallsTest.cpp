// The stand-in host's wall relation data and joinery memo parts, and the project file's words for
// walls, openings, columns and beams: read from a project, handed out in new handles that the
// free call (or the memo disposal) frees, bad requests and bad lines refused.
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/BeamRecords.h"
#include "platform/api/ColumnRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/JoineryRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/WallRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostInvariants.h"
#include "sim/host/HostWalls.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace host_walls_test {

namespace {

// Loads a project of joined walls with openings, a column and a beam, and checks the wall data the
// host gives out against it. The text doubles as the expected output of WriteProjectFile, so its
// key order and long key forms must stay as written. The fixture reads it anew for each test, and
// Entries turns the returned handles into vectors that can be compared. Relation and memo handles
// belong to the caller until the matching free or dispose call. The last test goes the other way:
// it changes a wall through the API and looks at the outline kept in the store.
const char* const Project =
	"# Zel Rove project\n"
	"plan current window\n"
	"  wall @w1 pen=1 secondPen=2 thirdPen=3 fourthPen=4 structure=-2 materialA=5 materialB=6 materialC=7 span=1 "
	"end=6,0 arcAngle=0.5 thickness=0.3 height=3 id=\"W1\"\n"
	"    joins @w2 list=1 flag=1\n"
	"    joins @w3 list=1\n"
	"    joins @w2 list=5\n"
	"    polygon 0,-0.15 6,-0.15~0.5 6,0.15 0,0.15\n"
	"    quantity 0 6\n"
	"    quantity 128 i:2\n"
	"  wall @w2 begin=6,0 end=6,4\n"
	"  wall @w3\n"
	"  column @c1 circular=1 origin=8,0 width=0.6 depth=0.6 height=3\n"
	"  beam @b1 end=3,4 height=0.4 bottom=2.6\n"
	"  window @n1 width=0.9 height=1.2 libIndex=2 flagD=1 flagF=1 owner=@w1 position=2 lower=0.9\n"
	"  window @n2 width=0.9 owner=@w2 position=1\n"
	"  window @n3 width=0.9 owner=@w1 position=4\n"
	"  door @d1 width=1 height=2.1 owner=@w1 position=5\n"
	"model\n";

class HostWallsTest : public sim::SimHostTest {
protected:
	HostWallsTest()
	{
		std::string error;
		EXPECT_TRUE(sim::ReadProjectFile(Project, host_.Store(), error)) << error;
	}
	// A null handle gives an empty vector, so a missing list and an empty one look the same here;
	// tests that care compare the handle itself with nullptr. Entry must match the record the host
	// stored, since the count is the handle's size divided by the entry's.
	template <class Entry>
	static std::vector<Entry> Entries(GSHandle handle)
	{
		std::vector<Entry> entries(handle != nullptr ? static_cast<std::size_t>(BMGetHandleSize(handle)) / sizeof(Entry) : 0);
		if (!entries.empty())
			std::memcpy(static_cast<void*>(entries.data()), *handle, entries.size() * sizeof(Entry));
		return entries;
	}
};

TEST_F(HostWallsTest, ProjectKeysWriteBackAndShortFormsMeanTheirFields)
{
	EXPECT_EQ(sim::WriteProjectFile(host_.Store()), Project);
	std::string error;
	// These short forms are for reading: pens= and materials= fill several fields in order, a bare
	// word such as span or circular sets its field to 1, at= means origin, and part= means
	// libIndex. The round trip above shows the written form, which spells out one key per field.
	ASSERT_TRUE(sim::ReadProjectFile("plan\n"
									 "  wall @w1 pens=1,2,3,4 materials=5,6,7 span\n"
									 "  column @c1 at=8,0 circular pens=4,3,2,1\n"
									 "  beam @b1 materials=1,2,3,4,5\n"
									 "  window @n1 part=2 flags=D,F,G owner=@w1 pens=1,9,10,11\n",
									 host_.Store(), error))
		<< error;
	const sim::HostDatabase plan{1, 0, 0};
	const auto& wall = reinterpret_cast<const WallElementRecord&>(host_.Store().Elements().Find(plan, sim::NameGuid("w1"))->record);
	EXPECT_EQ(wall.fourthPen, 4);
	EXPECT_EQ(wall.materialC, 7);
	EXPECT_EQ(wall.span, 1);
	const auto& column = reinterpret_cast<const ColumnElementRecord&>(host_.Store().Elements().Find(plan, sim::NameGuid("c1"))->record);
	EXPECT_EQ(column.origin.x, 8.0);
	EXPECT_EQ(column.circular, 1);
	EXPECT_EQ(column.pen, 4);
	const auto& beam = reinterpret_cast<const BeamElementRecord&>(host_.Store().Elements().Find(plan, sim::NameGuid("b1"))->record);
	EXPECT_EQ(beam.materials[4], 5);
	const auto& window = reinterpret_cast<const JoineryElementRecord&>(host_.Store().Elements().Find(plan, sim::NameGuid("n1"))->record);
	EXPECT_EQ(window.opening.libIndex, 2);
	// D, F and G are set and E is not, so the sum is 3.
	EXPECT_EQ(window.opening.flagD + window.opening.flagE + window.opening.flagF + window.opening.flagG, 3);
	// The fourth value of pens= on a window lands in penRole11.
	EXPECT_EQ(window.opening.penRole11, 11);
	// The owner is held as the wall's 16 GUID bytes, so the name @w1 must have been resolved to
	// the wall read before it.
	EXPECT_EQ(std::memcmp(window.owner, wall.head.guid, 16), 0);

	const struct {
		const char* text;
		const char* error;
	} cases[] = {
		{"plan\n  wall @w pens=1,2\n", "line 2: pens= takes 4 values"},
		{"plan\n  window @n flags=D,H\n", "line 2: flags= takes letters A to G"},
		{"plan\n  beam @b circular\n", "line 2: unknown key \"circular\" of beam"},
		{"plan\n  wall @w\n    joins @x list=6\n", "line 3: bad list \"6\" of a join"},
		{"plan\n  wall @w\n    joins @x side=1\n", "line 3: unknown key \"side\" of a join"},
		{"plan\n  wall @w\n    joins\n", "line 3: \"joins\" needs 1 argument(s)"},
		{"plan\n  wall @w\n    quantity 130=i:1\n", "line 3: quantity offset 130 is not a multiple of 4"},
		{"plan\n  wall @w\n    quantity 128=i:x\n", "line 3: bad number \"x\""},
	};
	for (const auto& entry : cases) {
		EXPECT_FALSE(sim::ReadProjectFile(entry.text, host_.Store(), error)) << entry.text;
		EXPECT_EQ(error, entry.error);
	}
}

TEST_F(HostWallsTest, RelationDataIsTheOutlineAndTheListsInNewHandles)
{
	WallRelationRecord relation;
	ASSERT_EQ(HostApi::GetWallRelation(sim::NameGuid("w1"), 1, &relation), NoError);
	// The outline has four points, and the closing repeat of the first makes five.
	EXPECT_EQ(relation.coordinateCount, 5);
	EXPECT_EQ(relation.contourCount, 1);
	EXPECT_EQ(relation.arcCount, 1);
	const auto coordinates = Entries<PolygonCoordRecord>(relation.coordinates);
	// Six entries for five coordinates: entry 0 is no point, so the first corner is entry 1 and
	// the second, at x = 6, is entry 2. The contour ends {0, 5} follow the same numbering.
	ASSERT_EQ(coordinates.size(), 6u);
	EXPECT_EQ(coordinates[2].x, 6.0);
	EXPECT_EQ(Entries<Int32>(relation.contourEnds), (std::vector<Int32>{0, 5}));
	ASSERT_EQ(Entries<PolygonArcRecord>(relation.arcs).size(), 1u);
	// The ~0.5 stands on the second corner, and that point is where the arc ends, hence 2.
	EXPECT_EQ(Entries<PolygonArcRecord>(relation.arcs)[0].end, 2);
	// A join's list=1 goes to lists[0] and list=5 to lists[4]. @w1 has two joins in the first
	// list, kept in file order (@w2 with its flag, then @w3), and one in the fifth.
	EXPECT_EQ(relation.listCounts[0], 2);
	const auto first = Entries<WallConnectionRecord>(relation.lists[0]);
	ASSERT_EQ(first.size(), 2u);
	const GS::Guid w3 = sim::NameGuid("w3");
	EXPECT_EQ(first[0].flag, 1);
	EXPECT_EQ(std::memcmp(first[1].guid, &w3, 16), 0);
	EXPECT_EQ(relation.lists[1], nullptr);
	EXPECT_EQ(relation.listCounts[1], 0);
	EXPECT_EQ(relation.listCounts[4], 1);
	// Freeing also sets the record's handles to null, so the same record can be passed to the next
	// request.
	ASSERT_EQ(HostApi::FreeWallRelation(&relation), NoError);
	EXPECT_EQ(relation.coordinates, nullptr);
	EXPECT_EQ(relation.lists[0], nullptr);

	// A wall without outline or connections: no handles at all.
	ASSERT_EQ(HostApi::GetWallRelation(sim::NameGuid("w3"), 1, &relation), NoError);
	EXPECT_EQ(relation.coordinates, nullptr);
	EXPECT_EQ(relation.coordinateCount, 0);
	// Freeing a record whose handles are null still answers NoError, so callers need not check
	// before they free.
	ASSERT_EQ(HostApi::FreeWallRelation(&relation), NoError);

	// Refused: no record, another related type, no wall of the GUID, an armed failure.
	EXPECT_EQ(HostApi::GetWallRelation(sim::NameGuid("w1"), 1, nullptr), HostErrBadParameters);
	EXPECT_EQ(HostApi::GetWallRelation(sim::NameGuid("w1"), 2, &relation), HostErrBadParameters);
	// @c1 exists but is a column, so no wall is found under its GUID.
	EXPECT_EQ(HostApi::GetWallRelation(sim::NameGuid("c1"), 1, &relation), HostErrMissing);
	EXPECT_EQ(HostApi::FreeWallRelation(nullptr), HostErrBadParameters);
	char text[GS::Guid::TextLength + 1];
	// Arms the failure for one call, named by its function and the GUID's text. @w2 is a real
	// wall, so the error below comes from the armed failure and not from a failed search.
	host_.Store().Services().FailCall("GetWallRelation " + std::string(sim::NameGuid("w2").ConvertToString(text)),
									  HostErrMissing);
	EXPECT_EQ(HostApi::GetWallRelation(sim::NameGuid("w2"), 1, &relation), HostErrMissing);
}

TEST_F(HostWallsTest, AWallsMemoListsItsWindowsAndDoorsWhenAsked)
{
	ElementMemoRecord memo;
	ASSERT_EQ(HostApi::GetElementMemo(sim::NameGuid("w1"), &memo, sim::WindowsMemoPart | sim::DoorsMemoPart), NoError);
	// The windows come in project order. @n2 stands between the two in the file but belongs to
	// @w2, so it is left out.
	const auto windows = Entries<GS::Guid>(memo.fields[MemoField(sim::WindowsMemoByte)]);
	ASSERT_EQ(windows.size(), 2u);
	EXPECT_EQ(windows[0], sim::NameGuid("n1"));
	EXPECT_EQ(windows[1], sim::NameGuid("n3"));
	const auto doors = Entries<GS::Guid>(memo.fields[MemoField(sim::DoorsMemoByte)]);
	ASSERT_EQ(doors.size(), 1u);
	EXPECT_EQ(doors[0], sim::NameGuid("d1"));
	HostApi::DisposeElementMemo(&memo);

	// Not asked, or not a wall: none.
	ASSERT_EQ(HostApi::GetElementMemo(sim::NameGuid("w1"), &memo, 0x4), NoError);
	EXPECT_EQ(memo.fields[MemoField(sim::WindowsMemoByte)], nullptr);
	HostApi::DisposeElementMemo(&memo);
	ASSERT_EQ(HostApi::GetElementMemo(sim::NameGuid("c1"), &memo, sim::WindowsMemoPart), NoError);
	EXPECT_EQ(memo.fields[MemoField(sim::WindowsMemoByte)], nullptr);
	HostApi::DisposeElementMemo(&memo);
	// A wall with no doors: no handle.
	ASSERT_EQ(HostApi::GetElementMemo(sim::NameGuid("w2"), &memo, sim::DoorsMemoPart | sim::WindowsMemoPart), NoError);
	EXPECT_EQ(memo.fields[MemoField(sim::DoorsMemoByte)], nullptr);
	EXPECT_EQ(Entries<GS::Guid>(memo.fields[MemoField(sim::WindowsMemoByte)]).size(), 1u);
	HostApi::DisposeElementMemo(&memo);
}

// A change of a wall's reference line, as a caller stores a moved or reshaped wall, takes its
// outline along: the two agree again, each point keeping its place along and across the line.
TEST_F(HostWallsTest, AChangedReferenceLineTakesTheOutlineAlong)
{
	sim::HostElement& element = *host_.Store().Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("w1"));
	// Reads the outline from the store at each call, through the captured reference, so it shows
	// the state after the latest change. The wall must have an outline, as at() throws for a
	// missing key.
	const auto points = [&element] {
		std::vector<PolygonCoordRecord> entries(element.outline.at(MemoField(0)).size() / sizeof(PolygonCoordRecord));
		std::memcpy(entries.data(), element.outline.at(MemoField(0)).data(), entries.size() * sizeof(PolygonCoordRecord));
		return entries;
	};
	const std::vector<PolygonCoordRecord> was = points();
	ASSERT_EQ(was.size(), 6u);
	// Starts from the element's present record, so a change keeps the other fields, and passes no
	// memo, so any new outline is the host's own work.
	const auto change = [&element](double bx, double by, double ex, double ey, double thickness) {
		ElementRecord record = element.record;
		auto& wall = reinterpret_cast<WallElementRecord&>(record);
		wall.begin = {bx, by};
		wall.end = {ex, ey};
		wall.thickness = thickness;
		return HostApi::ChangeElement(&record, nullptr, nullptr, 0, false);
	};

	// Moved: every point by as much.
	ASSERT_EQ(change(2.0, 3.0, 8.0, 3.0, 0.3), NoError);
	std::vector<PolygonCoordRecord> now = points();
	// Starts at 1 because entry 0 is no point of the outline.
	for (std::size_t i = 1; i < now.size(); ++i) {
		EXPECT_NEAR(now[i].x, was[i].x + 2.0, 1e-12) << i;
		EXPECT_NEAR(now[i].y, was[i].y + 3.0, 1e-12) << i;
	}

	// Turned a quarter about its begin, twice as long and twice as thick: (0, -0.15) stays at the
	// begin, twice as far across; (6, 0.15) goes to the end.
	ASSERT_EQ(change(2.0, 3.0, 2.0, 15.0, 0.6), NoError);
	now = points();
	// The line now runs straight up from (2, 3) to (2, 15), 12 long instead of 6. Point 1 was 0
	// along and 0.15 to the right of the line; doubled that is 0.3, and right of an upward line is
	// +x, so x = 2.3. Point 3 was 6 along and 0.15 to the left: 12 along gives y = 15, and 0.3 to
	// the left gives x = 1.7.
	EXPECT_NEAR(now[1].x, 2.3, 1e-12);
	EXPECT_NEAR(now[1].y, 3.0, 1e-12);
	EXPECT_NEAR(now[3].x, 1.7, 1e-12);
	EXPECT_NEAR(now[3].y, 15.0, 1e-12);
	EXPECT_EQ(sim::HostInvariants::FirstBreach(host_.Store()), "");

	// A change that leaves the line, and one to a line that is no place, leave the outline.
	const std::string kept = element.outline.at(MemoField(0));
	ElementRecord record = element.record;
	reinterpret_cast<WallElementRecord&>(record).height = 9.0;
	ASSERT_EQ(HostApi::ChangeElement(&record, nullptr, nullptr, 0, false), NoError);
	EXPECT_EQ(element.outline.at(MemoField(0)), kept);
	// The host accepts the infinite end and answers NoError, but no outline can be worked out from
	// it, so the old one is kept. This comes last because the element now holds that end.
	ASSERT_EQ(change(2.0, 3.0, std::numeric_limits<double>::infinity(), 15.0, 0.6), NoError);
	EXPECT_EQ(element.outline.at(MemoField(0)), kept);
}

}  // namespace

}  // namespace host_walls_test
}  // namespace
