// The project file's drafting elements: each kind's record keys, polygon lines whose counts land
// in the record, a marker's cut line, memo bytes of groups, pictures and drawing data; the text
// writes back as it was read, and bad cut lines fail with their line.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/api/DraftingRecords.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"

namespace {
namespace drafting_project_test {

namespace {

// Reads drafting elements from project text, looks at their records and memo bytes, and requires
// the writer to give back the very same text. The texts are therefore kept in the writer's own
// form, down to the heading line, the order of keys and the closing model line. Other cases check
// that wrong cut lines are refused with a usable message, and that a stored count is not lost when
// no polygon line could produce it. Elements are found by name in the plan, and a missing one
// throws.
const sim::HostElement& Element(const sim::HostStore& store, const char* name)
{
	const sim::HostElement* element = store.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid(name));
	if (element == nullptr)
		throw std::runtime_error("no element");
	return *element;
}

// Nothing checks that R fits the element's type, so the caller must name the record that belongs
// to the kind it looked up.
template <class R>
const R& View(const sim::HostElement& element)
{
	return reinterpret_cast<const R&>(element.record);
}

TEST(DraftingProjectTest, EveryDraftingKindReadsAndWritesBack)
{
	const std::string text =
		"# Zel Rove project\n"
		"plan current window\n"
		"  dimension @d1 linePen=3 settingA=2 flag2=1 text.size=0.25 marker.arrow.arrowType=4 reference=1,2\n"
		"  hatch @h1 memoFlag=1 contourPen=2 pen5=5 pen7=7 fill=3 id=\"H-1\"\n"
		"    polygon 0,0 4,0 4,4 0,4\n"
		"    polygon 1,1 1,2 2,2 2,1\n"
		"  line @n1 pen=1 end=3,4\n"
		"  polyline @p1 memoFlag=1 pen=4\n"
		"    polygon open 0,0 3,0~0.5 3,2\n"
		"  arc @a1 centre=1,1 radius=2 endAngle=1.5\n"
		"  circle @c1 radius=1 ratio=1\n"
		"  hotspot @s1 pen=2 position=5,5\n"
		"  sectionmarker @m1 memoFlag=1 bottom=3 top=7 pointCount=2 directionKept=1 cutPlane=1,101\n"
		"    cutline 1,1 4,5\n"
		"  group @g1 memoFlag=1 name=\"Stair\" valueA=2\n"
		"    memo 14 6772\n"
		"  drawing @r1 memoFlag=1 pen=1 textB=\"Plan\" textBMode=2 factor=1 setting=4\n"
		"    polygon 0,0 2,0 2,2\n"
		"    memo 19 64617461\n"
		"  picture @i1 memoFlag=1 box.xMin=1 box.yMin=2 box.xMax=5 box.yMax=6 setting=4\n"
		"    memo 17 89504E47\n"
		"model\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	// Equal text alone would not notice a key stored in the wrong field, since the writer could
	// fetch it from the same wrong place. The field checks below cover that.
	EXPECT_EQ(sim::WriteProjectFile(store), text);

	const auto& hatch = View<HatchElementRecord>(Element(store, "h1"));
	// Two contours of four points, each closed by its starting point again: 5 + 5 = 10.
	EXPECT_EQ(hatch.polygon.coordinateCount, 10);
	EXPECT_EQ(hatch.polygon.contourCount, 2);
	EXPECT_EQ(hatch.fill, 3);
	const auto& polyline = View<PolyLineElementRecord>(Element(store, "p1"));
	// An open polygon gets no closing point, so its three points stay three.
	EXPECT_EQ(polyline.polygon.coordinateCount, 3);
	EXPECT_EQ(polyline.polygon.arcCount, 1);
	// Three points and the closing one.
	EXPECT_EQ(View<DrawingElementRecord>(Element(store, "r1")).polygon.coordinateCount, 4);
	EXPECT_EQ(Element(store, "c1").record.head.typeID, 22);
	// The dotted key marker.arrow.arrowType reaches a member of a nested record.
	EXPECT_EQ(View<DimensionElementRecord>(Element(store, "d1")).marker.arrow.arrowType, 4);
	const sim::HostElement& marker = Element(store, "m1");
	EXPECT_EQ(View<CutPlaneMarkerRecord>(marker).pointCount, 2);
	// Two points of two 8-byte doubles each: 2 * 16 = 32 bytes, in step with pointCount=2.
	EXPECT_EQ(marker.memo.at(MemoField(SectionLineMemoByte)).size(), 32u);
	// A memo line holds its bytes as hex pairs, so eight digits give these four characters, with
	// no terminator added.
	EXPECT_EQ(Element(store, "r1").memo.at(MemoField(DrawingDataMemoByte)), "data");
}

TEST(DraftingProjectTest, BadCutLinesFailWithTheirLine)
{
	// In order: too few points, a coordinate that is no number, a cut line given twice, an element
	// that is no marker, and a key where a point belongs.
	const struct {
		const char* lines;
		const char* reason;
	} cases[] = {
		{"  sectionmarker @m1\n    cutline 1,1\n", "2 points"},
		{"  sectionmarker @m1\n    cutline 1,1 x,2\n", "bad cut line point"},
		{"  sectionmarker @m1\n    cutline 1,1 2,2\n    cutline 3,3 4,4\n", "second cut line"},
		{"  hatch @h1\n    cutline 1,1 2,2\n", "markers"},
		{"  sectionmarker @m1\n    cutline 1,1 a=2\n", "takes points"},
	};
	for (const auto& c : cases) {
		sim::HostStore store;
		std::string error;
		// Each case gets a fresh store and is wrapped into a whole project, so the cut line is the
		// one thing wrong with it.
		EXPECT_FALSE(sim::ReadProjectFile(std::string("plan current\n") + c.lines + "model\n", store, error))
			<< c.lines;
		// The message must name a line and the reason; the line's number is not compared.
		EXPECT_NE(error.find("line "), std::string::npos) << error;
		EXPECT_NE(error.find(c.reason), std::string::npos) << error;
	}
}

TEST(DraftingProjectTest, ACountThatDisagreesWithItsLinesStaysAKey)
{
	// Counts that the polygon lines would not make are the file's own: written back as keys.
	const std::string text =
		"# Zel Rove project\n"
		"plan current window\n"
		"  hatch @h1 memoFlag=1 polygon.coordinateCount=9\n"
		"    memo 0 0000000000000000000000000000000000000000000000000000000000000000\n"
		"model\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	EXPECT_EQ(sim::WriteProjectFile(store), text);
}

}  // namespace

}  // namespace drafting_project_test
}  // namespace
