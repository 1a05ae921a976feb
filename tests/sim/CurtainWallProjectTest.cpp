// Curtain walls and zones in the project file: parts under their wall (a frame also under its
// segment) become elements naming their owner, polygons set the records' headers, the extra keys
// land in their fields, zone categories name their stamp; the saved file reads back the same; the
// host hands a wall's parts and a segment's contour through get-memo, and creating a part fails.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/api/CurtainWallRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/ZoneRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHost.h"

namespace {
namespace curtain_wall_project_test {

namespace {

// Reads a project text with a curtain wall and a zone into a store, checks the typed records and
// owners, and saves it for a second read. The saved text is compared with a second save and not
// with this one, because saving adds keys such as memoFlag=1 on s1. A further case covers frames
// whose index order does not fit the nesting. The last one goes through an installed host, where
// the wall's parts and a segment's contour come out as memory blocks that the caller must dispose
// of.
const char* const Project =
	"zonecategory 2 name=\"Office\" stamp=\"Zone Stamp\"\n"
	"plan current window\n"
	"  curtainwall @cw1 begin=0,0 end=6,0 pens=3,4,5 fill=7 id=\"CW-1\"\n"
	"    polygon 0,0 6,0 6,0.2 0,0.2\n"
	"    segment @s1 id=\"S1\" begin=0,0 end=3,0\n"
	"      polygon 0,0 3,0 3,3~0.5 0,3\n"
	"      frame @f1 id=\"F1\"\n"
	"    segment @s2 id=\"S2\"\n"
	"    frame @f2 id=\"F2\"\n"
	"    panel @p1 value=1.5\n"
	"    junction @j1\n"
	"    accessory @a1\n"
	"  zone @z1 category=2 stamp=5 number=\"101\" name=\"Office\" bottom=0.5 height=3 first=1,2 second=3,4\n"
	"    polygon 0,0 4,0 4,4 0,4\n";

// Throws instead of returning null, so a missing element fails its test with the name and is not
// dereferenced. The lookup is in the plan, and the reference points into the store.
const sim::HostElement& Element(const sim::HostStore& store, const char* name)
{
	const sim::HostElement* element = store.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid(name));
	if (element == nullptr)
		throw std::runtime_error(std::string("no element ") + name);
	return *element;
}

// Valid for curtain wall parts alone: the record is viewed as a part head without a check of its
// type. The bytes are copied out because the record holds the GUID as a plain array.
GS::Guid OwnerOf(const sim::HostElement& part)
{
	GS::Guid owner;
	std::memcpy(static_cast<void*>(&owner), reinterpret_cast<const CurtainWallPartHead&>(part.record).ownerGuid, 16);
	return owner;
}

TEST(CurtainWallProjectTest, PartsNameTheirOwnersAndTheFileReadsBack)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(Project, store, error)) << error;

	const auto& wall = reinterpret_cast<const CurtainWallElementRecord&>(Element(store, "cw1").record);
	EXPECT_EQ(wall.head.typeID, 37);
	EXPECT_EQ(wall.pen, 3);
	EXPECT_EQ(wall.secondPen, 4);
	EXPECT_EQ(wall.thirdPen, 5);
	EXPECT_EQ(wall.fill, 7);
	EXPECT_DOUBLE_EQ(wall.end.x, 6.0);
	EXPECT_STREQ(wall.id, "CW-1");
	// Four corners are listed, but a closed contour counts its starting point again at the end: 4
	// + 1 = 5.
	EXPECT_EQ(wall.polygon.coordinateCount, 5);
	EXPECT_EQ(wall.polygon.contourCount, 1);

	const GS::Guid cw1 = sim::NameGuid("cw1");
	// f1 is left out because it stands under segment s1, which is its owner in place of the wall.
	for (const char* part : {"s1", "s2", "f2", "p1", "j1", "a1"})
		EXPECT_EQ(OwnerOf(Element(store, part)), cw1) << part;
	EXPECT_EQ(OwnerOf(Element(store, "f1")), sim::NameGuid("s1"));
	const auto& segment = reinterpret_cast<const CurtainWallSegmentRecord&>(Element(store, "s1").record);
	EXPECT_EQ(segment.polygon.coordinateCount, 5);
	// The one arc comes from the ~0.5 on the third point of the segment's polygon.
	EXPECT_EQ(segment.polygon.arcCount, 1);
	EXPECT_DOUBLE_EQ(reinterpret_cast<const CurtainWallPanelRecord&>(Element(store, "p1").record).value, 1.5);

	const auto& zone = reinterpret_cast<const ZoneElementRecord&>(Element(store, "z1").record);
	EXPECT_EQ(zone.category, 2);
	EXPECT_EQ(zone.stampIndex, 5);
	EXPECT_STREQ(zone.number, "101");
	EXPECT_STREQ(zone.name, "Office");
	EXPECT_DOUBLE_EQ(zone.bottom, 0.5);
	EXPECT_DOUBLE_EQ(zone.secondPosition.y, 4.0);
	EXPECT_EQ(zone.polygon.coordinateCount, 5);
	// Type 9 is the zone category, and index 2 is the number that both the zonecategory line and
	// the zone's category key give.
	const sim::HostAttribute* category = store.Attributes().Find(9, 2);
	ASSERT_NE(category, nullptr);
	EXPECT_STREQ(category->record.zoneCategory.stampName, "Zone Stamp");

	// Saved, the parts stand under their owners again.
	const std::string saved = sim::WriteProjectFile(store);
	// The indentation is part of the check: four spaces put the segment under the wall, six put f1
	// under the segment. The flag was not in the text read.
	EXPECT_NE(saved.find("    segment @s1 memoFlag=1 id=\"S1\""), std::string::npos) << saved;
	EXPECT_NE(saved.find("      frame @f1 id=\"F1\"\n"), std::string::npos) << saved;
	// Nesting already tells the owner, so the key would say it twice.
	EXPECT_EQ(saved.find("ownerGuid"), std::string::npos) << saved;
	sim::HostStore again;
	ASSERT_TRUE(sim::ReadProjectFile(saved, again, error)) << error << "\n" << saved;
	// Equal text from the second store shows that reading the saved file lost nothing the writer
	// puts out.
	EXPECT_EQ(sim::WriteProjectFile(again), saved);
	EXPECT_EQ(OwnerOf(Element(again, "f1")), sim::NameGuid("s1"));
}

TEST(CurtainWallProjectTest, PartsOutOfIndexOrderAreSavedOnTheirOwn)
{
	// The wall's own frame comes first (index 1), the segment's second: under their owners the
	// segment's frame would come first.
	const char* const text =
		"plan current window\n"
		"  curtainwall @cw1\n"
		"    frame @f2 id=\"F2\"\n"
		"    segment @s1\n"
		"      frame @f1 id=\"F1\"\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	const std::string saved = sim::WriteProjectFile(store);
	// f1 leaves its segment and carries its owner as a key instead, which keeps f2 ahead of it in
	// the file.
	EXPECT_NE(saved.find("  frame @f1 id=\"F1\" ownerGuid=@s1"), std::string::npos) << saved;
	sim::HostStore again;
	ASSERT_TRUE(sim::ReadProjectFile(saved, again, error)) << error << "\n" << saved;
	EXPECT_EQ(sim::WriteProjectFile(again), saved);
	// Frames get their indexes in the order they are read, so f1 would come back as 1 if it had
	// been saved ahead of f2.
	EXPECT_EQ(Element(again, "f1").record.head.index, 2);
	EXPECT_EQ(OwnerOf(Element(again, "f2")), sim::NameGuid("cw1"));
}

TEST(CurtainWallProjectTest, HostHandsPartsAndContourThroughGetMemo)
{
	sim::SimHost host;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(Project, host.Store(), error)) << error;
	host.Install();
	ElementMemoRecord memo{};
	// The mask has five bits set, 23 to 27, one for each of the five part blocks checked below.
	ASSERT_EQ(HostApi::GetElementMemo(sim::NameGuid("cw1"), &memo, 0x0F800000u), NoError);
	const struct {
		UInt32 byte;
		// Sizes are record count times record size. The wall's frame block holds two records, 2 *
		// 360 = 720 bytes, so it includes f1 although its owner is the segment.
		GSSize size;
	} blocks[] = {{128, 2 * 336}, {132, 2 * 360}, {136, 224}, {140, 208}, {144, 208}};
	// The memo fields are typed as handles, but part blocks are plain pointers, hence the cast and
	// the pointer size call.
	for (const auto& block : blocks)
		EXPECT_EQ(BMGetPtrSize(reinterpret_cast<GSPtr>(memo.fields[MemoField(block.byte)])), block.size) << block.byte;
	HostApi::DisposeElementMemo(&memo);

	// Bit 0 asks for the polygon and bit 24 for the frames. A segment's contour arrives in the
	// block at byte 124, while field 0, the first memo field, stays null.
	ASSERT_EQ(HostApi::GetElementMemo(sim::NameGuid("s1"), &memo, 0x1u | 0x01000000u), NoError);
	EXPECT_EQ(memo.fields[MemoField(0)], nullptr);
	const auto* contour = reinterpret_cast<const ElementMemoBlock124*>(memo.fields[MemoField(124)]);
	ASSERT_NE(contour, nullptr);
	Int32 header[4];
	std::memcpy(header, contour->values, sizeof header);
	EXPECT_EQ(header[0], 5);
	EXPECT_EQ(header[1], 1);
	EXPECT_EQ(header[2], 1);
	EXPECT_EQ(header[3], 0);
	// The handle has room for one 16-byte entry more than the 5 coordinates: 6 * 16 = 96 bytes.
	EXPECT_EQ(BMGetHandleSize(contour->handles[0]), 6 * 16);
	// Only f1 belongs to this segment, so there is one frame record where the wall gave two.
	EXPECT_EQ(BMGetPtrSize(reinterpret_cast<GSPtr>(memo.fields[MemoField(132)])), 360);
	HostApi::DisposeElementMemo(&memo);

	ElementRecord record{};
	// Type 39 is a frame. A part cannot be created by itself; it is made along with its wall, from
	// the wall's memo.
	record.head.typeID = 39;
	EXPECT_EQ(HostApi::CreateElement(&record, nullptr), HostErrBadParameters);
	host.Uninstall();
}

}  // namespace

}  // namespace curtain_wall_project_test
}  // namespace
