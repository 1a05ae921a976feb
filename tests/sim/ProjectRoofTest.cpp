// Roofs, meshes and their kin in the project file: record fields by name, outlines whose counts
// land in the record, a multi-plane roof's pivot polygon with its slopes, a mesh's level lines and
// points, the lines written back as fields and memo lines that read to the same bytes, bad lines
// failing (in ProjectFileTest's table); and the session's answers to the object settings dialog.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/MemoRecords.h"
#include "platform/api/ObjectRecords.h"
#include "platform/api/ProfileRecords.h"
#include "platform/api/RoofRecords.h"
#include "platform/api/SlabRecords.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SessionScript.h"

namespace {
namespace project_roof_test {

namespace {

// Copies through memcpy because the string's bytes need not be aligned for Entry; a tail shorter
// than an entry is left out.
template <typename Entry>
std::vector<Entry> EntriesOf(const std::string& bytes)
{
	std::vector<Entry> entries(bytes.size() / sizeof(Entry));
	std::memcpy(static_cast<void*>(entries.data()), bytes.data(), entries.size() * sizeof(Entry));
	return entries;
}

// An unknown name throws, so the casts that callers make on the record never start from a null
// element.
const sim::HostElement& Element(const sim::HostStore& store, const char* name)
{
	const sim::HostElement* element = store.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid(name));
	if (element == nullptr)
		throw std::runtime_error("no element");
	return *element;
}

// The pivot line gives one slope per edge, a number of degrees or g for a gable, so
// slopes=30,g,30,g fits its four points.
const std::string Project =
	"# Zel Rove project\n"
	"plan current window\n"
	"  roof @r1 kind=1 elevation=3 pen=5\n"
	"    polygon 0,0 10,0 10,6 0,6\n"
	"    pivot 0,0 10,0 10,6 0,6 slopes=30,g,30,g\n"
	"  slab @s1 bottom=0.5 structure=-4\n"
	"    polygon 0,0 4,0 4,4\n"
	"  mesh @m1\n"
	"    polygon 0,0 8,0 8,8 0,8\n"
	"    ridge 1,1,0.5 4,1,0.5 6,3,1\n"
	"    point 2,5,1.25\n"
	"  object @o1 libIndex=2 a=1.5 angle=0.5 position=3,4\n"
	"  lamp @l1 libIndex=3\n"
	"  profile @p1 kind=1 pen=2\n"
	"  freeform @f1 elevation=2\n"
	"model\n";

// Casts each record to the type its line stands for and checks fields, counts and memo entries,
// then that a second read of the written file gives the same.
TEST(ProjectRoofTest, FieldsOutlinesPivotsAndLevelsRead)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(Project, store, error)) << error;

	const sim::HostElement& roof = Element(store, "r1");
	const auto& poly = reinterpret_cast<const PolyRoofElementRecord&>(roof.record);
	EXPECT_EQ(poly.kind, 1);
	EXPECT_EQ(poly.pen, 5);
	// Four points and the closing repeat make 5. The marker entry in the memo is not part of the
	// count.
	EXPECT_EQ(poly.roofCounts.coordinateCount, 5);
	EXPECT_EQ(poly.roofCounts.contourCount, 1);
	EXPECT_EQ(poly.pivotCounts.coordinateCount, 5);
	const auto pivot = EntriesOf<PolygonCoordRecord>(roof.memo.at(MemoField(148)));
	// Marker, four points and the repeat; pivot[2] is therefore the second point, 10,0.
	ASSERT_EQ(pivot.size(), 6u);
	EXPECT_EQ(pivot[2].x, 10.0);
	const auto records = EntriesOf<PivotRecord>(roof.memo.at(MemoField(164)));
	// The edge records run parallel to the coordinates, entry 0 included, so records[1] describes
	// the edge that starts at the first point.
	ASSERT_EQ(records.size(), 6u);
	double slope = 0.0;
	std::memcpy(&slope, records[1].slope, sizeof slope);
	// The file has degrees and the record radians, so 30 becomes about 0.5236; the tolerance
	// allows for rounding in the conversion.
	EXPECT_NEAR(slope, 30.0 * 3.14159265358979323846 / 180.0, 1e-15);
	// The two g entries are the second and fourth edges, hence records 2 and 4.
	EXPECT_EQ(records[2].gable, 1);
	EXPECT_EQ(records[4].gable, 1);
	EXPECT_EQ(std::memcmp(&records[5], &records[1], sizeof(PivotRecord)), 0) << "the closing repeat's edge";

	const auto& slab = reinterpret_cast<const SlabElementRecord&>(Element(store, "s1").record);
	EXPECT_EQ(slab.counts.coordinateCount, 4);
	EXPECT_EQ(slab.structure, -4);
	EXPECT_EQ(slab.bottom, 0.5);

	const sim::HostElement& mesh = Element(store, "m1");
	EXPECT_EQ(reinterpret_cast<const MeshElementRecord&>(mesh.record).counts.coordinateCount, 5);
	const auto levels = EntriesOf<MeshLevelCoordRecord>(mesh.memo.at(MemoField(32)));
	// The three ridge points and the single point share one list, which has no marker entry.
	ASSERT_EQ(levels.size(), 4u);
	EXPECT_EQ(levels[3].z, 1.25);
	// Each level line is closed by a running end count: 3 after the ridge, 4 after the point,
	// which is a line of one coordinate.
	EXPECT_EQ(EntriesOf<Int32>(mesh.memo.at(MemoField(36))), (std::vector<Int32>{3, 4}));

	const auto& object = reinterpret_cast<const ObjectElementRecord&>(Element(store, "o1").record);
	EXPECT_EQ(object.libIndex, 2);
	EXPECT_EQ(object.position.y, 4.0);
	EXPECT_EQ(reinterpret_cast<const ObjectElementRecord&>(Element(store, "l1").record).libIndex, 3);
	EXPECT_EQ(reinterpret_cast<const ProfileElementRecord&>(Element(store, "p1").record).kind, 1);
	EXPECT_EQ(reinterpret_cast<const FreeFormElementRecord&>(Element(store, "f1").record).elevation, 2.0);

	// Written back and read again: the same file.
	const std::string written = sim::WriteProjectFile(store);
	sim::HostStore again;
	ASSERT_TRUE(sim::ReadProjectFile(written, again, error)) << error << "\n" << written;
	EXPECT_EQ(sim::WriteProjectFile(again), written);
	// Equal texts alone would not show a value both reads get wrong in the same way, so the slope
	// and line-end bytes are compared with the first store's.
	EXPECT_EQ(Element(again, "r1").memo.at(MemoField(164)), roof.memo.at(MemoField(164)));
	EXPECT_EQ(Element(again, "m1").memo.at(MemoField(36)), mesh.memo.at(MemoField(36)));
}

// An answer is one whole number from zero up or the word cancel; a missing, negative, wordy or
// second argument makes the script fail to parse.
TEST(ProjectRoofTest, ObjectSettingsAnswersParse)
{
	sim::SessionScript script;
	ASSERT_TRUE(script.Parse("objs 2\nobjs cancel\n", "test.zss")) << script.Error();
	ASSERT_EQ(script.Steps().size(), 2u);
	EXPECT_EQ(script.Steps()[1].arguments[0], "cancel");
	for (const char* text : {"objs\n", "objs x\n", "objs 2 3\n", "objs -1\n"}) {
		sim::SessionScript wrong;
		EXPECT_FALSE(wrong.Parse(text, "test.zss")) << text;
	}
}

}  // namespace

}  // namespace project_roof_test
}  // namespace
