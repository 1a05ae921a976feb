// One element of every wrapped type, read from sim/host/projects/every-type.zrp: the drawing's own
// walk makes each its class; one read of its whole memo takes every part; its new host record is
// the stored one byte for byte; the memo it writes names exactly its fields; and storing it back
// through its drawing changes nothing (but where a contour starts). The dimension, whose memo no
// part can write, is refused. Made from its memo, each reads it all without the host. The file
// also writes back to its own text.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/elements/annotation/Label.h"
#include "framework/elements/annotation/Text.h"
#include "framework/elements/curtainwall/CurtainWall.h"
#include "framework/elements/curtainwall/CurtainWallAccessory.h"
#include "framework/elements/curtainwall/CurtainWallFrame.h"
#include "framework/elements/curtainwall/CurtainWallJunction.h"
#include "framework/elements/curtainwall/CurtainWallPanel.h"
#include "framework/elements/curtainwall/CurtainWallSegment.h"
#include "framework/elements/drafting/Circle.h"
#include "framework/elements/drafting/CutPlaneReference.h"
#include "framework/elements/drafting/Dimension.h"
#include "framework/elements/drafting/Group.h"
#include "framework/elements/drafting/Hatch.h"
#include "framework/elements/drafting/Hotspot.h"
#include "framework/elements/drafting/ImageElement.h"
#include "framework/elements/drafting/LineElement.h"
#include "framework/elements/drafting/PlacedDrawing.h"
#include "framework/elements/drafting/PolyLine.h"
#include "framework/elements/drafting/ProxyElem.h"
#include "framework/elements/ifc/IFCData.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/elements/ifc/IFCProperty.h"
#include "framework/elements/openings/Door.h"
#include "framework/elements/openings/Skylight.h"
#include "framework/elements/openings/Window.h"
#include "framework/elements/roofs/Mesh.h"
#include "framework/elements/roofs/PolyRoof.h"
#include "framework/elements/roofs/Roof.h"
#include "framework/elements/roofs/Slab.h"
#include "framework/elements/shapes/FreeForm.h"
#include "framework/elements/shapes/Object.h"
#include "framework/elements/shapes/Profile.h"
#include "framework/elements/structure/Beam.h"
#include "framework/elements/structure/Column.h"
#include "framework/elements/structure/Wall.h"
#include "framework/elements/zones/ZoneElement.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/drawings/Project.h"
#include "framework/elements/ElementFactories.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/EveryTypeProject.h"
#include "tests/model/ElementTestSupport.h"
#include "tests/support/SourceText.h"

namespace {
namespace every_type_walk_test {

using namespace morvanix;
using elementtest::EveryTypeText;

namespace {

// A wrapper's own class, not one derived from it.
template <class W>
bool IsExactly(const Element* element)
{
	return element != nullptr && typeid(*element) == typeid(W);
}

struct Row {
	const char* name;
	bool (*is)(const Element*);
	UInt32 memoMask;  // what StoreMemo reports
	bool refused;	  // the drawing's store sends nothing
	// A free form's body memo reads nothing and marks itself unread, so writing it reads the memo
	// again (and finds nothing to take).
	bool readsAgain = false;
};

// The per-vertex fields of a polygon (coordinates, arcs, vertex ids, levels; the roof's edges,
// values and materials; the pivot polygon's and its records) may start one vertex on when written
// back: these keep their sizes, and each vertex keeps what is kept with it, each arc its ends and
// angle. Contour ends keep their bytes.
struct Polygon {
	UInt32 coordinates;  // 16-byte entries, entry 0 unused
	UInt32 arcs;		 // 16-byte entries: begin, end, angle
	std::vector<std::pair<UInt32, std::size_t>> perVertex;	// byte, entry size; entry 0 unused
};
const Polygon polygons[] = {
	{0, 8, {{12, 4}, {28, 8}, {108, 16}, {112, 4}, {116, 2}}},
	{148, 156, {{160, 4}, {164, 28}}},
};

bool StartsAnywhere(UInt32 field)
{
	for (const Polygon& polygon : polygons) {
		if (field == MemoField(polygon.coordinates) || field == MemoField(polygon.arcs))
			return true;
		for (const auto& vertex : polygon.perVertex) {
			if (field == MemoField(vertex.first))
				return true;
		}
	}
	return false;
}

std::string EntryOf(const std::map<UInt32, std::string>& memo, UInt32 byte, std::size_t size, Int64 k)
{
	const auto found = memo.find(MemoField(byte));
	if (found == memo.end() || k < 0 || static_cast<std::size_t>(k + 1) * size > found->second.size())
		return std::string();
	return found->second.substr(static_cast<std::size_t>(k) * size, size);
}

// Each vertex with everything kept with it, and each arc by its end points and angle.
std::set<std::string> VerticesAndArcs(const std::map<UInt32, std::string>& memo, const Polygon& polygon)
{
	std::set<std::string> held;
	const auto coordinates = memo.find(MemoField(polygon.coordinates));
	const std::size_t count = coordinates != memo.end() ? coordinates->second.size() / 16 : 0;
	for (Int64 k = 1; k < static_cast<Int64>(count); ++k) {
		std::string vertex = "v" + EntryOf(memo, polygon.coordinates, 16, k);
		for (const auto& field : polygon.perVertex)
			vertex += EntryOf(memo, field.first, field.second, k);
		held.insert(vertex);
	}
	const auto arcs = memo.find(MemoField(polygon.arcs));
	for (std::size_t at = 0; arcs != memo.end() && at + 16 <= arcs->second.size(); at += 16) {
		PolygonArcRecord arc;
		std::memcpy(&arc, arcs->second.data() + at, sizeof arc);
		held.insert("a" + EntryOf(memo, polygon.coordinates, 16, arc.begin) + EntryOf(memo, polygon.coordinates, 16, arc.end) +
					arcs->second.substr(at + 8, 8));
	}
	return held;
}

// The bytes a memo record holds, by field: a handle's, a pointer block's, and for the contour record
// (byte 124) the bytes of each of its handles after its header.
std::map<UInt32, std::string> MemoBytes(const ElementMemoRecord& memo)
{
	std::map<UInt32, std::string> bytes;
	const auto handleBytes = [](GSConstHandle handle) {
		return handle != nullptr && BMTest::IsLiveHandle(handle)
				   ? std::string(*handle, static_cast<std::size_t>(BMGetHandleSize(handle)))
				   : std::string("-");
	};
	for (UInt32 field = 0; field < ElementMemoRecord::FieldCount; ++field) {
		const GSHandle handle = memo.fields[field];
		if (handle == nullptr)
			continue;
		const GSConstPtr block = reinterpret_cast<GSConstPtr>(handle);
		if (BMTest::IsLiveHandle(handle)) {
			bytes[field] = handleBytes(handle);
		} else if (BMTest::IsLivePointer(block)) {
			bytes[field] = std::string(block, static_cast<std::size_t>(BMGetPtrSize(block)));
			if (field == MemoField(124)) {
				const auto* contour = reinterpret_cast<const ElementMemoBlock124*>(block);
				bytes[field] = std::string(contour->values, sizeof contour->values);
				for (GSHandle inner : contour->handles)
					bytes[field] += "|" + handleBytes(inner);
			}
		} else {
			bytes[field] = "?";
		}
	}
	return bytes;
}

const Row planRows[] = {
	{"wall1", &IsExactly<Wall>, 0x2, false},
	{"column1", &IsExactly<Column>, 0x2, false},
	{"beam1", &IsExactly<Beam>, 0x2, false},
	{"window1", &IsExactly<Window>, 0x6, false},
	{"door1", &IsExactly<Door>, 0x6, false},
	{"object1", &IsExactly<Object>, 0x6, false},
	{"lamp1", &IsExactly<Lamp>, 0x6, false},
	{"slab1", &IsExactly<Slab>, 0x1, false},
	{"roof1", &IsExactly<Roof>, 0x60000009, false},
	{"polyroof1", &IsExactly<PolyRoof>, 0xE0000009, false},
	{"mesh1", &IsExactly<Mesh>, 0x31, false},
	{"dimension1", &IsExactly<LinearDimension>, 0, true},
	{"text1", &IsExactly<Text>, TextMemo::ContentMask, false},
	{"label1", &IsExactly<Label>, ComponentElem::ParameterMask | TextMemo::ContentMask, false},
	{"zone1", &IsExactly<ZoneElement>, 0x7, false},
	{"hatch1", &IsExactly<Hatch>, 0x1, false},
	{"line1", &IsExactly<LineElement>, 0, false},
	{"polyline1", &IsExactly<PolyLine>, 0x1, false},
	{"arc1", &IsExactly<Circle>, 0, false},
	{"circle1", &IsExactly<Circle>, 0, false},
	{"hotspot1", &IsExactly<Hotspot>, 0, false},
	{"drawing1", &IsExactly<PlacedDrawing>, 0x801, false},
	{"picture1", &IsExactly<ImageElement>, allMemoParts, false},
	{"sectionmarker1", &IsExactly<SectionReference>, 0x8000, false},
	{"group1", &IsExactly<Group>, allMemoParts, false},
	{"elevationmarker1", &IsExactly<ElevationReference>, 0x8000, false},
	{"curtainwall1", &IsExactly<CurtainWall>, 0x0F800001, false},
	{"segment1", &IsExactly<CurtainWallSegment>, 0x01000001, false},
	{"frame1", &IsExactly<CurtainWallFrame>, 0, false},
	{"panel1", &IsExactly<CurtainWallPanel>, 0, false},
	{"junction1", &IsExactly<CurtainWallJunction>, 0, false},
	{"accessory1", &IsExactly<CurtainWallAccessory>, 0, false},
	// The profiles write their polygon; the body memo keeps its data in memory only and writes nothing.
	{"extrusion1", &IsExactly<Extrusion>, 0x1, false},
	{"sweep1", &IsExactly<Sweep>, 0x1, false},
	{"morph1", &IsExactly<Morph>, 0x1, false},
	{"freeform1", &IsExactly<FreeForm>, 0, false, true},
	{"skylight1", &IsExactly<Skylight>, 0x6, false},
};

const Row sectionRows[] = {
	{"proxy1", &IsExactly<ProxyElem>, 0, false},
};

class EveryTypeWalkTest : public modeltest::ElementFixture {
protected:
	EveryTypeWalkTest()
	{
		text_ = EveryTypeText();
		std::string error;
		EXPECT_TRUE(sim::ReadProjectFile(text_, host_.Store(), error)) << error;
		Drawing::ReleaseCreators();
		Drawing::RegisterCoreCreators();
		RegisterElementFactories();
		theHost.DeleteProject();
		theHost.Reset();
	}
	~EveryTypeWalkTest() override { IFCData::ClearCaches(); }

	Int64 Calls(const std::string& entry) const
	{
		Int64 count = 0;
		for (const std::string& line : host_.CallLog())
			count += line == entry || line.rfind(entry + " ", 0) == 0 ? 1 : 0;
		return count;
	}

	// Walks the drawing (every type; proxies as themselves when asked) and checks each element the
	// walk makes against its row, in place: a copy would be another element (a label's copy is a new
	// label). The names walked, each once.
	std::set<std::string> Walk(Drawing& drawing, bool proxiesAsThemselves, const Row* begin, const Row* end,
							   const sim::HostDatabase& database)
	{
		std::map<GS::Guid, std::string> names;
		for (const auto& named : Elements().guidNames)
			names[named.first] = named.second;
		Drawing::Filter any(false, false);
		any.crossTypes = !proxiesAsThemselves;
		std::set<std::string> walked;
		for (Drawing::const_iterator it = drawing.cbegin(any); !it.AtEnd(); ++it) {
			Element& element = const_cast<Element&>(*it);
			const auto name = names.find(element.GetGuid());
			const std::string key = name != names.end() ? name->second : "?";
			EXPECT_TRUE(walked.insert(key).second) << key << " walked twice";
			const Row* row = std::find_if(begin, end, [&](const Row& r) { return key == r.name; });
			if (row != end)
				CheckRow(*row, element, database, drawing);
		}
		return walked;
	}

	void CheckRow(const Row& row, Element& element, const sim::HostDatabase& database, Drawing& drawing)
	{
		SCOPED_TRACE(row.name);
		ASSERT_TRUE(row.is(&element));
		sim::HostElement* host = Elements().Find(database, sim::NameGuid(row.name));
		ASSERT_NE(host, nullptr);
		const ElementRecord stored = host->record;
		const std::map<UInt32, std::string> storedMemo = host->memo;

		// IFC data comes from the host by the element's GUID, apart from the memo.
		if (IFCMemo* ifc = dynamic_cast<IFCMemo*>(&element)) {
			const IFCProperty* tag = ifc->FindProperty(String("Tag"), String("Pset_EveryType"));
			ASSERT_NE(tag, nullptr);
			const IFCSingleValue* value = dynamic_cast<const IFCSingleValue*>(tag);
			ASSERT_NE(value, nullptr);
		}

		// One read of the whole memo takes every part: writing them asks the host for nothing more.
		host_.ClearCallLog();
		ElementMemoStore* store = nullptr;
		element.LoadMemo(allMemoParts, store);
		delete store;
		EXPECT_LE(Calls("GetElementMemo"), 1);
		host_.ClearCallLog();
		std::unique_ptr<ElementRecord> made(element.NewHostRecord());
		EXPECT_EQ(std::memcmp(made.get(), &stored, sizeof stored), 0) << "the record as the host keeps it";
		UInt32 mask = 0;
		ElementMemoRecord* memo = element.StoreMemo(mask);
		EXPECT_EQ(Calls("GetElementMemo"), row.readsAgain ? 1 : 0) << "a memo part was not read at once";
		EXPECT_EQ(mask, row.memoMask);

		// A copy holds its own equal parts: it writes the same memo, asking the host nothing more,
		// and outlives the original's writing.
		{
			std::unique_ptr<Element> copy(element.Clone());
			host_.ClearCallLog();
			UInt32 copyMask = 0;
			ElementMemoRecord* copied = copy->StoreMemo(copyMask);
			EXPECT_EQ(Calls("GetElementMemo"), row.readsAgain ? 1 : 0);
			EXPECT_EQ(copyMask, mask);
			EXPECT_EQ(copied != nullptr, memo != nullptr);
			if (copied != nullptr && memo != nullptr) {
				EXPECT_EQ(MemoBytes(*copied), MemoBytes(*memo));
			}
			if (copied != nullptr) {
				HostApi::DisposeElementMemo(copied);
				delete copied;
			}
		}
		if (memo != nullptr) {
			HostApi::DisposeElementMemo(memo);
			delete memo;
		}

		host_.ClearCallLog();
		EXPECT_EQ(drawing.StoreElement(element, false), !row.refused);
		EXPECT_EQ(Calls("ChangeElement"), row.refused ? 0 : 1);
		EXPECT_EQ(Calls("CreateElement"), 0);
		// But the modification stamp: the host renews it at every change.
		ElementRecord held = host->record;
		held.head.stamp = stored.head.stamp;
		EXPECT_EQ(std::memcmp(&held, &stored, sizeof stored), 0) << "storing it back changes nothing";
		ASSERT_EQ(host->memo.size(), storedMemo.size());
		for (const auto& field : storedMemo) {
			ASSERT_EQ(host->memo.count(field.first), 1u) << field.first;
			if (StartsAnywhere(field.first))
				EXPECT_EQ(host->memo.at(field.first).size(), field.second.size()) << field.first;
			else
				EXPECT_EQ(host->memo.at(field.first), field.second) << field.first;
		}
		for (const Polygon& polygon : polygons)
			EXPECT_EQ(VerticesAndArcs(host->memo, polygon), VerticesAndArcs(storedMemo, polygon)) << polygon.coordinates;

		// Made from the element's whole memo, a new wrapper takes every part from it without asking
		// the host, and writes the same parts.
		ElementMemoStore given;
		ASSERT_EQ(HostApi::GetElementMemo(sim::NameGuid(row.name), given.GetMemo(), allMemoParts), NoError);
		host_.ClearCallLog();
		std::unique_ptr<Element> fromMemo(
			Drawing::CreateWrapper(host->record, ElementRove(host->record.head, &drawing), &given));
		ASSERT_TRUE(row.is(fromMemo.get()));
		UInt32 again = 0;
		ElementMemoRecord* rewritten = fromMemo->StoreMemo(again);
		EXPECT_EQ(Calls("GetElementMemo"), row.readsAgain ? 1 : 0) << "a part was not taken from the memo given";
		EXPECT_EQ(again, row.memoMask);
		if (rewritten != nullptr) {
			HostApi::DisposeElementMemo(rewritten);
			delete rewritten;
		}
	}

	std::string text_;
};

TEST_F(EveryTypeWalkTest, TheFileReadsAndWritesBackToItsOwnText)
{
	ASSERT_FALSE(text_.empty());
	EXPECT_EQ(sim::WriteProjectFile(host_.Store()), text_);
}

TEST_F(EveryTypeWalkTest, EachTypeWalksLoadsStoresAndChangesNothing)
{
	ASSERT_FALSE(text_.empty());
	std::set<std::string> expected;
	for (const Row& row : planRows)
		expected.insert(row.name);
	EXPECT_EQ(Walk(*Plan(), false, std::begin(planRows), std::end(planRows), PlanDatabase), expected)
		<< "one element of every type, each once";

	Drawing* section = theHost.GetProject()->GetDatabase(2, 1, 101);
	ASSERT_NE(section, nullptr);
	EXPECT_EQ(Walk(*section, true, std::begin(sectionRows), std::end(sectionRows), sim::HostDatabase{2, 1, 101}),
			  std::set<std::string>{"proxy1"});
}

}  // namespace

}  // namespace every_type_walk_test
}  // namespace
