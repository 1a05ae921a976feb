// Every row of sim/host/projects/every-type.zrp the way a caller uses the framework, each path from
// a cold start with no memo part read first: found, one field changed and stored; found and stored
// untouched; reloaded while the host's read fails; copied and stored as a new element. The
// stand-in host hands out only the memo parts a mask names and drops the memo of a record whose
// memo flag is 0, so a part that does not load itself, or a flag set from parts never read, shows.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/core/memory/Memory.h"
#include "framework/elements/ElementFactories.h"
#include "framework/elements/annotation/Label.h"
#include "framework/elements/annotation/Text.h"
#include "framework/elements/curtainwall/CurtainWall.h"
#include "framework/elements/curtainwall/CurtainWallAccessory.h"
#include "framework/elements/curtainwall/CurtainWallFrame.h"
#include "framework/elements/curtainwall/CurtainWallJunction.h"
#include "framework/elements/curtainwall/CurtainWallPanel.h"
#include "framework/elements/curtainwall/CurtainWallSegment.h"
#include "framework/elements/drafting/CutPlaneReference.h"
#include "framework/elements/drafting/Dimension.h"
#include "framework/elements/drafting/Group.h"
#include "framework/elements/drafting/Hatch.h"
#include "framework/elements/drafting/ImageElement.h"
#include "framework/elements/drafting/PlacedDrawing.h"
#include "framework/elements/drafting/PolyLine.h"
#include "framework/elements/drafting/ProxyElem.h"
#include "framework/elements/ifc/IFCData.h"
#include "framework/elements/openings/Door.h"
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
#include "framework/model/attributes/Pen.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/HostApi.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/EveryTypeProject.h"
#include "tests/model/ElementTestSupport.h"
#include "tests/support/SourceText.h"

namespace {
namespace every_type_store_test {

using namespace morvanix;
using elementtest::EveryTypeProject;

namespace {

// The row's reload on the row's wrapper class: its answer, or none for a reload that answers
// nothing. A wrapper of another class fails the test.
template <class W, auto Op>
std::optional<bool> Reload(Element& element)
{
	W* wrapper = dynamic_cast<W*>(&element);
	if (wrapper == nullptr) {
		ADD_FAILURE() << "the wrapper is a " << typeid(element).name() << ", not a " << typeid(W).name();
		return std::nullopt;
	}
	if constexpr (std::is_void_v<decltype((wrapper->*Op)())>) {
		(wrapper->*Op)();
		return std::nullopt;
	} else {
		return (wrapper->*Op)();
	}
}

struct Row {
	const char* name;
	// Stored back with the memo it has; false where the drawing refuses it (a dimension's memo has no
	// part that can write it).
	bool stores = true;
	// The reload that reads the element's record from the host (Refresh, LoadDefaults or
	// RefreshRecord); null where the wrapper has none that only reloads.
	std::optional<bool> (*reload)(Element&) = nullptr;
	// The host makes a copy of it as a new element (curtain-wall parts live in their wall's memo).
	bool copies = true;
	bool inSection = false;
};

const Row rows[] = {
	{"wall1", true, &Reload<Wall, &Wall::Refresh>},
	{"column1", true, &Reload<Column, &Column::Refresh>},
	{"beam1", true, &Reload<Beam, &Beam::Refresh>},
	{"window1", true, &Reload<Window, &Window::LoadDefaults>},
	{"door1", true, &Reload<Door, &Door::LoadDefaults>},
	{"object1", true, &Reload<Object, &Object::LoadDefaults>},
	{"lamp1", true, &Reload<Lamp, &Lamp::LoadDefaults>},
	{"slab1", true, &Reload<Slab, &Slab::Refresh>},
	{"roof1", true, &Reload<Roof, &Roof::LoadDefaults>},
	{"polyroof1", true, &Reload<PolyRoof, &PolyRoof::LoadDefaults>},
	{"mesh1", true, &Reload<Mesh, &Mesh::Refresh>},
	{"dimension1", false, &Reload<LinearDimension, &LinearDimension::LoadDefaults>},
	{"text1", true, &Reload<Text, &Text::RefreshRecord>},
	{"label1", true, &Reload<Label, &Label::RefreshRecord>},
	{"zone1", true, &Reload<ZoneElement, &ZoneElement::Refresh>},
	{"hatch1", true, &Reload<Hatch, &Hatch::LoadDefaults>},
	{"line1"},
	{"polyline1", true, &Reload<PolyLine, &PolyLine::LoadDefaults>},
	{"arc1"},
	{"circle1"},
	{"hotspot1"},
	{"drawing1", true, &Reload<PlacedDrawing, &PlacedDrawing::LoadDefaults>},
	{"picture1", true, &Reload<ImageElement, &ImageElement::LoadDefaults>},
	{"sectionmarker1", true, &Reload<SectionReference, &SectionReference::LoadDefaults>},
	{"group1", true, &Reload<Group, &Group::LoadDefaults>},
	{"elevationmarker1", true, &Reload<ElevationReference, &ElevationReference::LoadDefaults>},
	{"curtainwall1", true, &Reload<CurtainWall, &CurtainWall::Refresh>},
	{"segment1", true, &Reload<CurtainWallSegment, &CurtainWallSegment::Refresh>, false},
	{"frame1", true, &Reload<CurtainWallFrame, &CurtainWallFrame::Refresh>, false},
	{"panel1", true, &Reload<CurtainWallPanel, &CurtainWallPanel::Refresh>, false},
	{"junction1", true, &Reload<CurtainWallJunction, &CurtainWallJunction::Refresh>, false},
	{"accessory1", true, &Reload<CurtainWallAccessory, &CurtainWallAccessory::Refresh>, false},
	{"extrusion1", true, &Reload<Extrusion, &Extrusion::LoadDefaults>},
	{"sweep1", true, &Reload<Sweep, &Sweep::LoadDefaults>},
	{"morph1", true, &Reload<Morph, &Morph::LoadDefaults>},
	{"freeform1", true, &Reload<FreeForm, &FreeForm::LoadDefaults>},
	{"skylight1"},
	{"proxy1", true, &Reload<ProxyElem, &ProxyElem::LoadDefaults>, true, true},
};

constexpr std::size_t rowCount = sizeof rows / sizeof rows[0];

enum class Path { ChangeOne, StoreUntouched, ReloadFailing, CopyAsNew, StoreWhileMemoReadFails };

std::string PathName(Path path)
{
	switch (path) {
		case Path::ChangeOne: return "ChangeOne";
		case Path::StoreUntouched: return "StoreUntouched";
		case Path::ReloadFailing: return "ReloadFailing";
		case Path::CopyAsNew: return "CopyAsNew";
		case Path::StoreWhileMemoReadFails: return "StoreWhileMemoReadFails";
	}
	return "?";
}

class EveryTypeStoreTest : public EveryTypeProject,
						   public ::testing::WithParamInterface<std::tuple<std::size_t, Path>> {
protected:

	const Row& TheRow() const { return rows[std::get<0>(GetParam())]; }
	sim::HostDatabase Database() const { return TheRow().inSection ? sim::HostDatabase{2, 1, 101} : PlanDatabase; }
	Drawing* TheDrawing()
	{
		return TheRow().inSection ? theHost.GetProject()->GetDatabase(2, 1, 101) : Plan();
	}
	sim::HostElement* Host(const GS::Guid& guid) { return Elements().Find(Database(), guid); }
	// The element as a caller finds it: nothing of its memo read.
	std::unique_ptr<Element> Find()
	{
		Drawing* drawing = TheDrawing();
		if (drawing == nullptr)
			return nullptr;
		return std::unique_ptr<Element>(drawing->FindElement(ElementRove(sim::NameGuid(TheRow().name), drawing)));
	}
};

// Byte for byte but the modification stamp, which the host renews at every change (also one that
// writes back the bytes the element had).
bool SameRecord(const ElementRecord& a, const ElementRecord& b)
{
	ElementRecord left = a;
	ElementRecord right = b;
	left.head.stamp = right.head.stamp = 0;
	return std::memcmp(&left, &right, sizeof left) == 0;
}

TEST_P(EveryTypeStoreTest, FromAColdStart)
{
	const Row& row = TheRow();
	const Path path = std::get<1>(GetParam());
	SCOPED_TRACE(std::string(row.name) + " " + PathName(path));
	const GS::Guid guid = sim::NameGuid(row.name);
	sim::HostElement* host = Host(guid);
	ASSERT_NE(host, nullptr);
	const ElementRecord stored = host->record;
	const std::map<UInt32, std::string> storedMemo = host->memo;
	std::unique_ptr<Element> element = Find();
	ASSERT_NE(element, nullptr);
	Drawing& drawing = *TheDrawing();

	switch (path) {
		case Path::ChangeOne: {
			// One header field: the layer.
			const Int16 layer = element->GetHostRecord().head.layer == 1 ? 2 : 1;
			element->GetHostRecord().head.layer = layer;
			ASSERT_EQ(drawing.StoreElement(*element, false), row.stores);
			host = Host(guid);
			ASSERT_NE(host, nullptr);
			ElementRecord expected = stored;
			if (row.stores)
				expected.head.layer = layer;
			EXPECT_TRUE(SameRecord(host->record, expected)) << "the host holds the change, nothing else";
			EXPECT_EQ(host->memo, storedMemo) << "every memo part as it was";
			if (row.stores) {
				EXPECT_NE(host->record.head.stamp, stored.head.stamp) << "a change has a new stamp";
				EXPECT_EQ(element->GetStamp(), host->record.head.stamp) << "the stored wrapper is current";
			}
			break;
		}
		case Path::StoreUntouched:
			ASSERT_EQ(drawing.StoreElement(*element, false), row.stores);
			host = Host(guid);
			ASSERT_NE(host, nullptr);
			EXPECT_TRUE(SameRecord(host->record, stored)) << "the record byte for byte, memo flag included";
			EXPECT_EQ(host->memo, storedMemo);
			break;
		case Path::ReloadFailing: {
			ASSERT_NE(row.reload, nullptr);
			// Through the host record it makes: a curtain-wall part embeds less than a full record.
			const std::unique_ptr<ElementRecord> before(element->NewHostRecord());
			host_.ClearCallLog();
			host_.FailEntry("GetElementWithMemo", HostErrMissing);
			const std::optional<bool> answer = row.reload(*element);
			host_.ClearFailures();
			EXPECT_GT(host_.CountCalls("GetElementWithMemo"), 0u) << "the reload asked the host";
			if (answer.has_value()) {
				EXPECT_FALSE(*answer);
			}
			const std::unique_ptr<ElementRecord> after(element->NewHostRecord());
			EXPECT_TRUE(SameRecord(*after, *before)) << "the record untouched";
			// And it still stores back as the host has it.
			if (row.stores) {
				ASSERT_TRUE(drawing.StoreElement(*element, false));
				EXPECT_TRUE(SameRecord(Host(guid)->record, stored));
				EXPECT_EQ(Host(guid)->memo, storedMemo);
			}
			break;
		}
		case Path::CopyAsNew: {
			std::unique_ptr<Element> copy(element->Clone());
			const UInt32 created = host_.Store().Services().createdElements;
			const bool made = drawing.StoreElement(*copy, true);
			EXPECT_EQ(made, row.stores && row.copies);
			host = Host(guid);
			ASSERT_NE(host, nullptr);
			EXPECT_TRUE(SameRecord(host->record, stored)) << "the original unchanged";
			EXPECT_EQ(host->memo, storedMemo);
			if (!made)
				break;
			// A curtain wall comes with a new part for each of the original's five.
			const UInt32 parts = host->record.head.typeID == 37 ? 5 : 0;
			ASSERT_EQ(host_.Store().Services().createdElements, created + 1 + parts);
			const sim::HostElement* fresh = Host(sim::CreatedGuid(created + 1));
			ASSERT_NE(fresh, nullptr);
			EXPECT_EQ(fresh->memo, storedMemo) << "the copy complete with its memo";
			// After the identity and the stamp, the host's own.
			EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&fresh->record) + 40,
								  reinterpret_cast<const char*>(&stored) + 40, sizeof stored - 40),
					  0)
				<< "the copy's record";
			EXPECT_EQ(copy->GetStamp(), fresh->record.head.stamp) << "the copy is what the host made";
			break;
		}
		case Path::StoreWhileMemoReadFails: {
			// A change the caller made, stored while the host cannot hand out the memo.
			const Int16 layer = element->GetHostRecord().head.layer == 1 ? 2 : 1;
			element->GetHostRecord().head.layer = layer;
			ElementRecord changed = stored;
			changed.head.layer = layer;
			host_.ClearCallLog();
			host_.FailEntry("GetElementMemo", HostErrMissing);
			const bool first = drawing.StoreElement(*element, false);
			host_.ClearFailures();
			if (row.stores && !storedMemo.empty()) {
				EXPECT_GT(host_.CountCalls("GetElementMemo"), 0u) << "the store asked for the memo";
			}
			host = Host(guid);
			ASSERT_NE(host, nullptr);
			EXPECT_EQ(host->memo, storedMemo) << "nothing written of a memo never read";
			EXPECT_TRUE(SameRecord(host->record, first ? changed : stored)) << "refused, or the change alone";
			// The next store, with the host answering again, writes what the host held.
			ASSERT_EQ(drawing.StoreElement(*element, false), row.stores);
			host = Host(guid);
			ASSERT_NE(host, nullptr);
			EXPECT_TRUE(SameRecord(host->record, row.stores ? changed : stored));
			EXPECT_EQ(host->memo, storedMemo);
			break;
		}
	}
}

// The same project for single cases.
class NeverReadTest : public EveryTypeProject {
protected:

	std::unique_ptr<Element> Find(const char* name)
	{
		return std::unique_ptr<Element>(Plan()->FindElement(ElementRove(sim::NameGuid(name), Plan())));
	}
};

TEST_F(NeverReadTest, AWrapperFoundAndChangedStoresTheChange)
{
	for (const char* name : {"slab1", "mesh1", "segment1", "roof1", "polyroof1", "curtainwall1"}) {
		SCOPED_TRACE(name);
		std::unique_ptr<Element> element = Find(name);
		ASSERT_NE(element, nullptr);
		element->SetID(String("NEW"));
		const std::map<UInt32, std::string> memo = Elements().Find(PlanDatabase, sim::NameGuid(name))->memo;
		EXPECT_TRUE(Plan()->StoreElement(*element, false));
		std::unique_ptr<Element> again = Find(name);
		ASSERT_NE(again, nullptr);
		EXPECT_EQ(again->GetID(), String("NEW"));
		EXPECT_EQ(Elements().Find(PlanDatabase, sim::NameGuid(name))->memo, memo);
	}
	for (const char* name : {"hatch1", "polyline1"}) {
		SCOPED_TRACE(name);
		std::unique_ptr<Element> element = Find(name);
		ASSERT_NE(element, nullptr);
		element->SetPen(Pen(AttributeRove(9, AttributeType::Pen, nullptr)), 0);
		EXPECT_TRUE(Plan()->StoreElement(*element, false));
		std::unique_ptr<Element> again = Find(name);
		ASSERT_NE(again, nullptr);
		EXPECT_EQ(again->GetPen(0).GetIndex(), 9);
	}
}

TEST_F(NeverReadTest, APlacedDrawingNeverReadWritesBothPartsAtOnce)
{
	std::unique_ptr<Element> element = Find("drawing1");
	ASSERT_NE(element, nullptr);
	const std::map<UInt32, std::string> held = Elements().Find(PlanDatabase, sim::NameGuid("drawing1"))->memo;
	ASSERT_EQ(held.count(MemoField(0)), 1u);
	ASSERT_EQ(held.count(MemoField(76)), 1u);
	for (int call = 0; call < 2; ++call) {
		SCOPED_TRACE("call " + std::to_string(call));
		UInt32 mask = 0;
		std::unique_ptr<ElementMemoRecord> memo(element->StoreMemo(mask));
		ASSERT_NE(memo, nullptr);
		EXPECT_EQ(mask, 0x801u);
		// The clip polygon's coordinates (a handle) and the drawing data (a pointer block), each as
		// the host holds it.
		GSHandle coordinates = memo->fields[MemoField(0)];
		ASSERT_NE(coordinates, nullptr);
		EXPECT_EQ(std::string(*coordinates, static_cast<std::size_t>(MemHandleSize(coordinates))), held.at(MemoField(0)));
		GSConstPtr data = reinterpret_cast<GSConstPtr>(memo->fields[MemoField(76)]);
		ASSERT_NE(data, nullptr);
		EXPECT_EQ(std::string(data, static_cast<std::size_t>(MemPtrSize(data))), held.at(MemoField(76)));
		HostApi::DisposeElementMemo(memo.get());
	}
}

TEST_F(NeverReadTest, NewWrappersKeepTheirKindWithoutToolDefaults)
{
	// The project has no tool defaults: the host's read fails.
	PolyRoof polyRoof;
	EXPECT_EQ(polyRoof.ShelterRecord().kind, PolyRoof::Kind);
	Sweep sweep;
	EXPECT_EQ(sweep.GetKind(), Sweep::Kind);
	Morph morph;
	EXPECT_EQ(morph.GetKind(), Morph::Kind);
}

TEST_F(NeverReadTest, AReloadWhoseReadFailsKeepsAnObjectsFields)
{
	std::unique_ptr<Element> element = Find("object1");
	Object* object = dynamic_cast<Object*>(element.get());
	ASSERT_NE(object, nullptr);
	object->SetID(String("KEEP"));
	object->SetPen(Pen(AttributeRove(5, AttributeType::Pen, nullptr)), 0);
	const ElementRecord before = object->GetHostRecord();
	host_.FailEntry("GetElementWithMemo", HostErrMissing);
	EXPECT_FALSE(object->LoadDefaults());
	host_.ClearFailures();
	EXPECT_EQ(object->GetID(), String("KEEP"));
	EXPECT_TRUE(SameRecord(object->GetHostRecord(), before));
}

TEST_F(NeverReadTest, ACopiedLabelStoresAsNewAsASecondCompleteLabel)
{
	std::unique_ptr<Element> found = Find("label1");
	Label* label = dynamic_cast<Label*>(found.get());
	ASSERT_NE(label, nullptr);
	const std::map<UInt32, std::string> memo = Elements().Find(PlanDatabase, sim::NameGuid("label1"))->memo;
	std::unique_ptr<Element> copy(label->Clone());
	copy->SetFrom(CadPoint(9.0, 9.0, 0.0));
	const UInt32 created = host_.Store().Services().createdElements;
	ASSERT_TRUE(Plan()->StoreElement(*copy, true));
	EXPECT_EQ(dynamic_cast<Label&>(*copy).GetText(), String("Marker"));
	const sim::HostElement* fresh = Elements().Find(PlanDatabase, sim::CreatedGuid(created + 1));
	ASSERT_NE(fresh, nullptr);
	EXPECT_EQ(fresh->memo, memo) << "text and parameters";
	EXPECT_EQ(Elements().Find(PlanDatabase, sim::NameGuid("label1"))->memo, memo) << "the original unchanged";
}

// A section showing plan text 1 through a proxy; plan texts 2 and 3 are not shown.
const char* const sectionProject = R"(# Zel Rove project
layer 1 name="Model"
storey 0 level=0 name="Ground" current
plan title="Floor Plan" name="0-Ground" current window
  text @text1 layer=1 memoFlag=1 content="one"
  text @text2 layer=1 memoFlag=1 content="two"
  text @text3 layer=1 memoFlag=1 content="three"
section 1,101 title="S-01" name="Section A" scale=50
  proxy @proxy1 targetType=15 targetGuid=@text1
)";

class SectionWalkTest : public modeltest::ElementFixture {
protected:
	SectionWalkTest()
	{
		std::string error;
		EXPECT_TRUE(sim::ReadProjectFile(sectionProject, host_.Store(), error)) << error;
		Drawing::ReleaseCreators();
		Drawing::RegisterCoreCreators();
		RegisterElementFactories();
		theHost.DeleteProject();
		theHost.Reset();
	}
};

TEST_F(SectionWalkTest, RemovingADataBlockKeepsTheWalkInTheSection)
{
	Drawing* section = theHost.GetProject()->GetDatabase(2, 1, 101);
	ASSERT_NE(section, nullptr);
	std::map<GS::Guid, std::string> names;
	for (const auto& named : Elements().guidNames)
		names[named.first] = named.second;
	Drawing::Filter texts(element_id(15), false, false, false);
	std::set<std::string> visited;
	for (Drawing::const_iterator it = section->cbegin(texts); !it.AtEnd(); ++it) {
		Element& element = const_cast<Element&>(*it);
		const ElementRove before = element.GetRove();
		visited.insert(names[element.GetGuid()]);
		EXPECT_TRUE(element.RemoveUserData());
		EXPECT_EQ(element.GetRove().GetVariation(), before.GetVariation());
		EXPECT_TRUE(element.GetRove().GetOwnerType() == before.GetOwnerType());
		EXPECT_EQ(element.GetRove().GetOwnerIndex(), before.GetOwnerIndex());
		EXPECT_TRUE(element.GetRove().GetSecondDrawing() == before.GetSecondDrawing());
		ASSERT_LE(visited.size(), 3u);
	}
	EXPECT_EQ(visited, std::set<std::string>{"text1"});
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<std::size_t, Path>>& info)
{
	return std::string(rows[std::get<0>(info.param)].name) + "_" + PathName(std::get<1>(info.param));
}

// The rows whose wrapper has a reload of its record.
std::vector<std::size_t> RowsWithReload()
{
	std::vector<std::size_t> found;
	for (std::size_t i = 0; i < rowCount; ++i) {
		if (rows[i].reload != nullptr)
			found.push_back(i);
	}
	return found;
}

INSTANTIATE_TEST_SUITE_P(EveryRow, EveryTypeStoreTest,
						 ::testing::Combine(::testing::Range<std::size_t>(0, rowCount),
											::testing::Values(Path::ChangeOne, Path::StoreUntouched, Path::CopyAsNew,
															  Path::StoreWhileMemoReadFails)),
						 CaseName);

INSTANTIATE_TEST_SUITE_P(EveryReload, EveryTypeStoreTest,
						 ::testing::Combine(::testing::ValuesIn(RowsWithReload()), ::testing::Values(Path::ReloadFailing)),
						 CaseName);

}  // namespace

}  // namespace every_type_store_test
}  // namespace
