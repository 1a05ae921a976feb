// The project file's polygon lines and tool defaults: a polygon with a hole and arcs lands in the
// memo's polygon layout and writes back as the same lines; bytes that no line makes stay raw; a
// kind's own place gets the polygon and its counts; bad lines fail with their line.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/MemoRecords.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/PolygonStatements.h"
#include "sim/host/project/ProjectFile.h"

namespace {
namespace project_polygon_test {

namespace {

// A type no kind may claim yet; the writer names it by its kind once one does.
constexpr UInt8 FreeType = 43;

// Gives the word the writer will use for the type: the keyword when a kind has claimed it,
// otherwise the prefix and the number, such as "element 43" in a plan or "43" after defaults. The
// expected texts hold in both cases.
std::string FreeTypeWord(const char* before)
{
	const sim::ElementKind* kind = sim::ElementKindOfType(FreeType);
	return kind != nullptr ? kind->keyword : before + std::to_string(FreeType);
}

// Copies the bytes into typed entries because a string's buffer need not be aligned for them. A
// tail shorter than one entry is dropped: 40 bytes of 16-byte entries give two. Entry must be a
// type that may be copied bytewise.
template <typename Entry>
std::vector<Entry> EntriesOf(const std::string& bytes)
{
	std::vector<Entry> entries(bytes.size() / sizeof(Entry));
	std::memcpy(static_cast<void*>(entries.data()), bytes.data(), entries.size() * sizeof(Entry));
	return entries;
}

// Throws when the name is not in the plan, since it returns a reference and callers use it
// unchecked.
const sim::HostElement& Element(const sim::HostStore& store, const char* name)
{
	const sim::HostElement* element = store.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid(name));
	if (element == nullptr)
		throw std::runtime_error("no element");
	return *element;
}

TEST(ProjectPolygonTest, OutlineWithAHoleAndArcsLandsInTheMemoLayoutAndWritesBack)
{
	// The text is already in the writer's own order and spelling, which lets the test demand it
	// back unchanged. The slab's counts agree with its polygon: 5 + 4 coordinates, 2 contours, 2
	// arcs.
	const std::string text =
		"# Zel Rove project\n"
		"plan current window\n"
		"  slab @s1 memoFlag=1 counts.coordinateCount=9 counts.contourCount=2 counts.arcCount=2\n"
		"    polygon 0,0 6,0 6,4~1.5 0,4~-0.25\n"
		"    polygon 1,1 2,1 2,2\n"
		"  hatch @h1 memoFlag=1\n"
		"    polygon open 0,0 3,0~0.5 3,2.125\n"
		"model\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	EXPECT_EQ(sim::WriteProjectFile(store), text);

	const sim::HostElement& slab = Element(store, "s1");
	// The polygon is spread over four memo fields: coordinates at 0, contour ends at 4, arcs at 8
	// and point ids at 12.
	const auto coordinates = EntriesOf<PolygonCoordRecord>(slab.memo.at(MemoField(0)));
	const auto ends = EntriesOf<Int32>(slab.memo.at(MemoField(4)));
	const auto arcs = EntriesOf<PolygonArcRecord>(slab.memo.at(MemoField(8)));
	const auto ids = EntriesOf<Int32>(slab.memo.at(MemoField(12)));
	// Marker, five outline coordinates (the first repeated), four of the hole.
	ASSERT_EQ(coordinates.size(), 10u);
	EXPECT_EQ(coordinates[0].x, 0.0);
	EXPECT_EQ(coordinates[5].x, 0.0);
	EXPECT_EQ(coordinates[5].y, 0.0);
	EXPECT_EQ(coordinates[6].x, 1.0);
	// Each end is the index of a contour's last coordinate, its closing repeat: 5 for the outline,
	// 5 + 4 = 9 for the hole. The leading 0 goes with the marker entry.
	EXPECT_EQ(ends, (std::vector<Int32>{0, 5, 9}));
	ASSERT_EQ(arcs.size(), 2u);
	// The angle in "6,4~1.5" belongs to the edge that ends at that point. It is the third point,
	// entry 3, so the arc runs from 2 to 3.
	EXPECT_EQ(arcs[0].begin, 2);
	EXPECT_EQ(arcs[0].end, 3);
	EXPECT_EQ(arcs[0].angle, 1.5);
	EXPECT_EQ(arcs[1].end, 4);
	EXPECT_EQ(arcs[1].angle, -0.25);
	// Ids run across the contours; each repeat carries its first's; entry 0 is the last.
	EXPECT_EQ(ids, (std::vector<Int32>{7, 1, 2, 3, 4, 1, 5, 6, 7, 5}));

	const sim::HostElement& hatch = Element(store, "h1");
	const auto open = EntriesOf<PolygonCoordRecord>(hatch.memo.at(MemoField(0)));
	// An open contour has no closing repeat, so three points and the marker make four entries.
	ASSERT_EQ(open.size(), 4u);
	// The marker's x tells the two forms apart: -1 for an open polygon, 0 for a closed one.
	EXPECT_EQ(open[0].x, -1.0);
	EXPECT_EQ(EntriesOf<Int32>(hatch.memo.at(MemoField(4))), (std::vector<Int32>{0, 3}));
}

TEST(ProjectPolygonTest, ClosingArcSitsOnTheFirstPointAndOddBytesStayRaw)
{
	sim::HostPolygonText polygon;
	std::string error;
	// An angle on the first point bends the closing edge, which runs from the last point back to
	// the first.
	ASSERT_TRUE(sim::ParsePolygonContour({"0,0~3", "1,0", "1,1"}, polygon, error)) << error;
	const sim::HostPolygonFields fields = sim::EncodePolygon(polygon);
	const auto arcs = EntriesOf<PolygonArcRecord>(fields.at(MemoField(8)));
	ASSERT_EQ(arcs.size(), 1u);
	// Entry 3 is the last point, 1,1, and entry 4 the repeat of the first. The decoder must put
	// the angle back on the first point, not on the repeat.
	EXPECT_EQ(arcs[0].begin, 3);
	EXPECT_EQ(arcs[0].end, 4);
	sim::HostPolygonText back;
	ASSERT_TRUE(sim::DecodePolygon(fields, back));
	EXPECT_EQ(back.contours[0][0].arc, 3.0);

	// Bytes no line makes: a repeat that is not the first point, other ids, a lone coordinate field.
	sim::HostPolygonFields moved = fields;
	// Byte 64 starts entry 4, the closing repeat, which then no longer equals the first point.
	moved[MemoField(0)][16 * 4] = 1;
	sim::HostPolygonFields renumbered = fields;
	// Byte 4 starts the id of entry 1, which the encoder numbers 1.
	renumbered[MemoField(12)][4] = 9;
	sim::HostPolygonFields lone{{MemoField(0), fields.at(MemoField(0))}};
	for (const sim::HostPolygonFields* odd : {&moved, &renumbered, &lone})
		EXPECT_FALSE(sim::DecodePolygon(*odd, back));

	// A coordinate field with no contour ends or ids beside it cannot be told as a polygon line,
	// so it must stay a raw memo line.
	const std::string text =
		"# Zel Rove project\n"
		"plan current window\n"
		"  slab @s1 memoFlag=1\n"
		"    memo 0 0000000000000000000000000000000000000000000000000000000000001040\n"
		"model\n";
	sim::HostStore store;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	EXPECT_EQ(sim::WriteProjectFile(store), text);
}

TEST(ProjectPolygonTest, AKindsOwnPlaceTakesThePolygonAndItsCounts)
{
	// The lambdas below capture nothing, so the polygon and counts they reach need static storage.
	static sim::HostPolygonFields kept;
	static sim::HostPolygonCounts counted;
	sim::PolygonPlace place;
	place.fields = [](sim::HostElement&) -> sim::HostPolygonFields& { return kept; };
	place.constFields = [](const sim::HostElement&) -> const sim::HostPolygonFields& { return kept; };
	place.stored = [](sim::HostElement&, const sim::HostPolygonCounts& counts) { counted = counts; };
	// The table of places outlives this test, so the former entry is kept and put back.
	const sim::PolygonPlace before = sim::PolygonPlaceOfType(FreeType);
	sim::RegisterPolygonPlace(FreeType, place);
	const std::string text =
		"# Zel Rove project\n"
		"plan current window\n"
		"  " + FreeTypeWord("element ") + " @e1\n"
		"    polygon 0,0 2,0~1 2,2\n"
		"    polygon 0.5,0.5 1,0.5 1,1\n"
		"model\n";
	sim::HostStore store;
	std::string error;
	// The result is held and asserted only after the place is restored; a fatal assertion here
	// would return early and leave the test's place registered for later tests.
	const bool read = sim::ReadProjectFile(text, store, error);
	const std::string written = sim::WriteProjectFile(store);
	sim::RegisterPolygonPlace(FreeType, before);
	ASSERT_TRUE(read) << error;
	EXPECT_EQ(written, text);
	// The polygon went to the registered place, so nothing may be left in the element's own memo.
	EXPECT_TRUE(Element(store, "e1").memo.empty());
	// Two contours of three points, each with its closing repeat, make 8; the marker entry is not
	// counted.
	EXPECT_EQ(counted.coordinates, 8);
	EXPECT_EQ(counted.contours, 2);
	EXPECT_EQ(counted.arcs, 1);
}

TEST(ProjectPolygonTest, ToolDefaultsOfKindsAndTypesReadAndWriteBack)
{
	const std::string text =
		"# Zel Rove project\n"
		"defaults wall layer=3\n"
		"defaults wall variation=2 layer=4\n"
		"defaults " + FreeTypeWord("") + " layer=5\n"
		"plan current window\n"
		"model\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	EXPECT_EQ(sim::WriteProjectFile(store), text);
	const auto& defaults = store.Services().toolDefaults;
	// Defaults are keyed by type and variation, and a line without a variation goes to 0. Wall is
	// type 1, so its second line lands at {1, 2}.
	ASSERT_EQ(defaults.count({FreeType, 0}), 1u);
	EXPECT_EQ(defaults.at({1, 2}).head.layer, 4);
	EXPECT_EQ(defaults.at({FreeType, 0}).head.typeID, FreeType);

	// The older word reads the same and is written the newer way.
	ASSERT_TRUE(sim::ReadProjectFile("tool text layer=2\n", store, error)) << error;
	EXPECT_NE(sim::WriteProjectFile(store).find("\ndefaults text layer=2\n"), std::string::npos);
}

TEST(ProjectPolygonTest, BadPolygonAndDefaultsLinesFailWithTheirLine)
{
	// The messages are compared whole, so rewording one in the reader means changing it here too.
	// Lines count from 1.
	const struct {
		const char* text;
		const char* error;
	} cases[] = {
		{"plan\n  slab @s\n    polygon 0,0 1,0\n", "line 3: a closed contour needs at least 3 points"},
		{"plan\n  slab @s\n    polygon open 0,0\n", "line 3: an open contour needs at least 2 points"},
		{"plan\n  slab @s\n    polygon 0,0 1,x 1,1\n", "line 3: bad polygon point \"1,x\" (x,y or x,y~angle)"},
		{"plan\n  slab @s\n    polygon 0,0 1,0~ 1,1\n", "line 3: bad polygon point \"1,0~\" (x,y or x,y~angle)"},
		{"plan\n  slab @s\n    polygon 0,0,0 1,0 1,1\n", "line 3: bad polygon point \"0,0,0\" (x,y or x,y~angle)"},
		{"plan\n  slab @s\n    polygon open 0,0~1 1,0\n", "line 3: an open polygon's first point ends no edge"},
		{"plan\n  slab @s\n    polygon 0,0 1,0 1,1\n    polygon open 0,0 1,0\n",
		 "line 4: only a polygon's first contour may be open"},
		{"plan\n  slab @s\n    polygon open 0,0 1,0\n    polygon 0,0 1,0 1,1\n", "line 4: an open polygon has one contour"},
		{"plan\n  slab @s\n    polygon a=1\n", "line 3: \"polygon\" takes points, not \"a=\""},
		{"plan\n  slab @s\n    memo 0 00\n    polygon 0,0 1,0 1,1\n",
		 "line 4: polygon lines and raw polygon memo fields together"},
		{"plan\n  slab @s\n    polygon 0,0 1,0 1,1\n    memo 0 00\n", "line 4: memo field 0 given twice"},
		{"defaults 46 layer=1\n", "line 1: number out of range: 46"},
		{"defaults nothing\n", "line 1: unknown element kind \"nothing\""},
		{"defaults wall layer=1\ndefaults wall layer=2\n", "line 2: defaults wall twice"},
	};
	for (const auto& entry : cases) {
		// A new store for each row keeps what an earlier bad text left behind out of the next.
		sim::HostStore store;
		std::string error;
		EXPECT_FALSE(sim::ReadProjectFile(entry.text, store, error)) << entry.text;
		EXPECT_EQ(error, entry.error) << entry.text;
	}
}

}  // namespace

}  // namespace project_polygon_test
}  // namespace
