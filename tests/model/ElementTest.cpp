// The element base over the stand-in host: identity, copies and transformations, header fields,
// locking and editability, groups, add-on data, 3D bounds and surface area, drawing primitives.
#include <cmath>
#include <memory>
#include <type_traits>

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/elements/drafting/Group.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/transforms/Transformation.h"
#include "framework/library/gdl/Primitive.h"
#include "framework/library/gdl/GdlText.h"
#include "framework/library/gdl/PrimitiveList.h"
#include "framework/library/parameters/AttributeState.h"
#include "framework/model/elements/GuidOperations.h"
#include "framework/model/drawings/Plan.h"
#include "framework/model/drawings/Storey.h"
#include "platform/api/AttributeRecords.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace element_test {

using namespace morvanix;
using modeltest::PlainElement;

namespace {

// Copies would lose the wrapper's record and double-own its transformations.
static_assert(!std::is_copy_assignable<Element>::value, "an element is never assigned");

// An element whose own measures show where the base's fallbacks lead.
class MeasuredElement : public PlainElement {
public:
	using PlainElement::PlainElement;
	// Without this override PlainElement's Clone would copy just the base part, and the copy would
	// lose the measures below and its own bottom.
	Element* Clone() const override { return new MeasuredElement(*this); }
	// The three measures return distinct numbers, 17, 46 and 47, so a fallback in the base class
	// shows by its value which method it called.
	double GetMeasure17() const override { return 17.0; }
	double GetHeight() override { return 46.0; }
	double GetWidth() override { return 47.0; }
	// The bool argument is ignored; a test sets the level through the public field.
	double GetBottomLevel(bool) const override { return bottom; }

	double bottom = 0.0;
};

// Adds to the shared fixture a way to get an element wrapper through the plan, the route that runs
// the registered creators.
class ElementTest : public modeltest::ElementFixture {
protected:
	// Caller owns the wrapper. The element must already be in the host's plan, and its record
	// should be filled in first, since PlainElement keeps its own copy of the record it is created
	// with.
	std::unique_ptr<Element> Wrap(UInt8 type, Int32 index)
	{
		ElementRove link(index, element_id(type), Plan());
		return std::unique_ptr<Element>(Plan()->GetElement(link, nullptr));
	}
};

// Follows one wall from wrapping to cloning to destruction, counting the owners of its 3D form at
// each stage and then emptying the copy's list of transformations.
TEST_F(ElementTest, AnEmptyLinkDoesNotExistAndCopiesShareTheFormButNotTheTransformations)
{
	PlainElement empty(ElementRecord{}, ElementRove());
	EXPECT_FALSE(empty.Exists());
	EXPECT_EQ(empty.GetDrawing(), nullptr);

	// A single 2 by 3 face at z = 0 is enough of a body: it gives the form something to share and
	// a known area, 2 * 3 = 6.
	const Int32 index = Add(5);
	At(5, index).bodies.push_back(sim::HostBody3D::FromFaces({
		{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}},
	}));
	std::unique_ptr<Element> wall = Wrap(5, index);
	ASSERT_NE(wall, nullptr);
	EXPECT_TRUE(wall->Exists());
	const boost::shared_ptr<Element3D> form = wall->GetElement3D();
	ASSERT_NE(form, nullptr);
	// One owner is the local pointer, the other is the wall, which keeps the form after handing it
	// out.
	EXPECT_EQ(form.use_count(), 2);
	// The element takes over both heap objects. Their kinds differ so that the order of removal
	// can be told apart later.
	wall->AddTransform(new Transformation(FourCharCode("DRAG"), false, CadPoint(1, 2, 0)));
	wall->AddTransform(new Transformation(FourCharCode("ROTZ"), false, CadPoint(3, 4, 0)));
	std::unique_ptr<Element> copy(wall->Clone());
	// The copy holds the very form, one more owner of it, and asks the host for nothing.
	EXPECT_EQ(form.use_count(), 3);
	// The log is emptied right before the copy is asked, so the count of zero speaks for that one
	// request and not for the wall's earlier loading.
	host_.ClearCallLog();
	EXPECT_EQ(copy->GetElement3D(), form);
	EXPECT_EQ(host_.CallLog().size(), 0u);
	// Destroying the source gives up its share, 3 owners down to 2: the local pointer and the
	// copy.
	wall.reset();
	EXPECT_EQ(form.use_count(), 2);
	EXPECT_DOUBLE_EQ(copy->GetSurfaceArea(), 6.0);
	// Each keeps its own transformations: the copy's are clones, still there after the source is gone.
	EXPECT_EQ(copy->GetTransformCount(), 2);
	// RemoveTransform hands ownership to the caller and starts with the one added first, so DRAG
	// comes out before ROTZ.
	std::unique_ptr<Transformation> first(copy->RemoveTransform());
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->GetKind(), FourCharCode("DRAG"));
	// ROTZ is left; the returned pointer belongs to the caller, hence the delete.
	delete copy->RemoveTransform();
	EXPECT_EQ(copy->GetTransformCount(), 0);
	// Removing from an empty list gives null, so a loop may use that as its end.
	EXPECT_EQ(copy->RemoveTransform(), nullptr);
}

// Writes header fields through the wrapper and reads them back, then checks which user number a
// lock records with and without a shared project.
TEST_F(ElementTest, HeaderFieldsRoundTripAndLockingFollowsTeamWork)
{
	std::unique_ptr<Element> wall = Wrap(5, Add(5));
	const GS::Guid guid = modeltest::GuidNumber(99);
	wall->SetSecondGuid(guid);
	// This value needs more than 32 bits, so a stamp narrowed to 32 bits anywhere on the way would
	// come back different.
	wall->SetStamp(0x123456789);
	wall->SetDrawOrder(7);
	// 0xBEEF is 48879, above the signed 16-bit maximum of 32767, so a signed reading would come
	// back negative and fail the comparison below.
	wall->SetHeaderWord(0xBEEF);
	wall->SetGroupGuid(guid);
	EXPECT_EQ(wall->GetSecondGuid(), guid);
	EXPECT_EQ(wall->GetStamp(), 0x123456789);
	EXPECT_EQ(wall->GetDrawOrder(), 7);
	EXPECT_EQ(wall->GetHeaderWord(), 0xBEEF);
	EXPECT_TRUE(wall->IsGrouped());
	wall->ClearGroupGuid();
	EXPECT_FALSE(wall->IsGrouped());

	// Outside a shared project there is no user number to record, and the lock owner is plainly 1.
	wall->SetLocked(true);
	EXPECT_EQ(wall->GetHostRecord().head.lockOwner, 1);
	host_.Store().Preferences().sharedProject = true;
	host_.Store().Preferences().teamworkUserId = 7;
	// Locking is repeated because the owner is written at the moment of the call: changing the
	// preferences does not touch the 1 already in the record. Now the team work user, 7, is
	// stored.
	wall->SetLocked(true);
	EXPECT_EQ(wall->GetHostRecord().head.lockOwner, 7);
	// The lock holds even though its owner, 7, is also the current user.
	EXPECT_FALSE(wall->IsEditable());
	// Unlocking writes 0, the value that stands for no owner.
	wall->SetLocked(false);
	EXPECT_EQ(wall->GetHostRecord().head.lockOwner, 0);
}

// Runs through the sixteen combinations of the low four layer flags and expects the wall to be
// editable in two of them.
TEST_F(ElementTest, EditableOverTheLayerFlags)
{
	std::unique_ptr<Element> wall = Wrap(5, Add(5));
	sim::HostAttribute& layer = host_.Store().Attributes().Add(2, "Walls");
	// The layer is set in the wrapper's own record, which is what the wrapper consults; the host's
	// copy of the element stays as it was.
	wall->GetHostRecord().head.layer = layer.record.header.index;
	// A set bit among the lowest three blocks editing, while the fourth does not matter: flags 5
	// gives 5 & 7 = 5, not editable; flags 8 gives 8 & 7 = 0, editable. The flags change under the
	// same wrapper, so IsEditable has to read the layer afresh at each call.
	for (UInt16 flags = 0; flags < 16; ++flags) {
		layer.record.header.flags = flags;
		EXPECT_EQ(wall->IsEditable(), (flags & 0x7) == 0) << flags;
	}
}

// Covers what the base answers when a subclass overrides nothing: attributes with index 0 or null,
// setters without effect, and measures that pass on to other measures.
TEST_F(ElementTest, DefaultsByRoleAndFallingBackMeasures)
{
	std::unique_ptr<Element> wall = Wrap(5, Add(5));
	EXPECT_EQ(wall->GetPen(3).GetIndex(), 0);
	// Even an unset pen carries its attribute type, so index 0 still says what kind of attribute
	// it would be.
	EXPECT_EQ(wall->GetPen(3).GetRove().GetType(), AttributeType::Pen);
	EXPECT_EQ(wall->GetLineStyle(1).GetIndex(), 0);
	EXPECT_EQ(wall->GetFinish(1).GetIndex(), 0);
	EXPECT_EQ(wall->GetComposite(1), nullptr);
	EXPECT_EQ(wall->GetTextStyle(1), nullptr);
	EXPECT_EQ(wall->GetArrowStyle(1), nullptr);
	// A full copy of the record is compared byte for byte after the setters, so a stray write to a
	// field not named here would show as well.
	const ElementRecord before = wall->GetHostRecord();
	wall->SetPen(Pen(AttributeRove(4, AttributeType::Pen, nullptr)), 1);
	wall->SetLineStyle(LineStyle(Int16(2)), 1);
	EXPECT_EQ(std::memcmp(&before, &wall->GetHostRecord(), sizeof before), 0);

	// Another layer goes in ahead of "Walls", so a lookup that ignored the index and took the
	// first layer would return the wrong name.
	host_.Store().Attributes().Add(2, "Built-in");
	sim::HostAttribute& layer = host_.Store().Attributes().Add(2, "Walls");
	wall->SetLayer(Layer(AttributeRove(layer.record.header.index, AttributeType::Layer, nullptr)));
	EXPECT_EQ(wall->GetHostRecord().head.layer, layer.record.header.index);
	EXPECT_EQ(std::string(wall->GetLayer().GetName().CStr()), "Walls");

	// An empty record and link suffice, because these measures come from virtual calls and not
	// from the host.
	MeasuredElement measured(ElementRecord{}, ElementRove());
	// Measure 18 falls back on measure 17; the next two fall back on the height, 46, and the
	// length on the width, 47.
	EXPECT_DOUBLE_EQ(measured.GetMeasure18(), 17.0);
	EXPECT_DOUBLE_EQ(measured.GetMeasure19(), 46.0);
	EXPECT_DOUBLE_EQ(measured.GetMeasure20(), 46.0);
	EXPECT_DOUBLE_EQ(measured.GetLength(), 47.0);
	// No override feeds this measure, so the base's own 0 comes through, as does the hole count of
	// 0.
	EXPECT_DOUBLE_EQ(measured.GetMeasure13(), 0.0);
	EXPECT_EQ(measured.GetHoleCount(), 0);
}

// Looks up an element's storey by the number in its record, with a plan link, with no drawing,
// from a section, and with a number the plan does not have.
TEST_F(ElementTest, StoreysComeFromThePlanOnly)
{
	host_.Store().Elements().storeys = {sim::HostStorey{0, 0, false, 0.0, "Ground"},
										 sim::HostStorey{1, 1, false, 3.0, "Upper"}};
	host_.Store().Elements().topLevel = 6.0;
	const Int32 index = Add(5);
	// Must precede Wrap: the wrapper copies the record when it is made and would otherwise keep
	// the old storey.
	At(5, index).record.head.storey = 1;
	std::unique_ptr<Element> wall = Wrap(5, index);
	Storey* storey = wall->GetStorey();
	ASSERT_NE(storey, nullptr);
	EXPECT_EQ(std::string(storey->GetName().CStr()), "Upper");
	EXPECT_TRUE(wall->IsOnStorey(*storey, 0.0));
	// The class has to be written morvanix::Plan here, since inside the fixture the bare name
	// finds the member function Plan().
	EXPECT_FALSE(wall->IsOnStorey(*dynamic_cast<morvanix::Plan*>(Plan())->GetStoreyByIndex(0), 0.0));
	// SetStorey stores the storey's index in the wrapper's record, 0 for "Ground".
	wall->SetStorey(*dynamic_cast<morvanix::Plan*>(Plan())->GetStoreyByIndex(0));
	EXPECT_EQ(wall->GetHostRecord().head.storey, 0);

	// A link without a drawing asks the host's plan.
	ElementRecord record{};
	record.head.storey = 1;
	PlainElement loose(record, ElementRove());
	ASSERT_NE(loose.GetStorey(), nullptr);
	EXPECT_EQ(loose.GetStorey()->GetIndex(), 1);

	// An element of a section has no storey.
	Drawing* section = theHost.GetProject()->GetDatabase(2, 1, 5);
	ASSERT_NE(section, nullptr);
	// The record still says storey 1, which the plan has, so the null below is due to the section
	// and not to the number.
	PlainElement cut(record, ElementRove(1, element_id(5), section));
	EXPECT_EQ(cut.GetStorey(), nullptr);
	// Nor one on a storey the plan lacks.
	record.head.storey = 7;
	PlainElement lost(record, ElementRove());
	EXPECT_EQ(lost.GetStorey(), nullptr);
}

// Builds a chain of wall, inner group and outer group, then asks for the direct group and for the
// outermost one.
TEST_F(ElementTest, GroupsAreFoundThroughTheDrawingAndNestedGroupsGiveTheOuterOne)
{
	const Int32 outer = Add(28);
	const Int32 inner = Add(28);
	const Int32 wallIndex = Add(5);
	// Membership is a GUID in the member's header: the inner group names the outer, the wall names
	// the inner. The raw 16 bytes are copied into the host's records before the wall is wrapped,
	// so the wrapper sees them.
	std::memcpy(At(28, inner).record.head.groupGuid, At(28, outer).record.head.guid, 16);
	std::memcpy(At(5, wallIndex).record.head.groupGuid, At(28, inner).record.head.guid, 16);
	std::unique_ptr<Element> wall = Wrap(5, wallIndex);
	// The main group is two steps up, wall to inner to outer, while GetGroup below stops after the
	// first step.
	EXPECT_EQ(wall->GetMainGroupGuid(), GuidAt(28, outer));
	// GetGroup and GetMainGroup both hand over a wrapper the caller must delete.
	std::unique_ptr<Group> group(wall->GetGroup());
	ASSERT_NE(group, nullptr);
	EXPECT_EQ(group->GetGuid(), GuidAt(28, inner));
	std::unique_ptr<Group> main(wall->GetMainGroup());
	ASSERT_NE(main, nullptr);
	EXPECT_EQ(main->GetGuid(), GuidAt(28, outer));

	// A wall as the group: no Group, nothing left behind.
	const Int32 other = Add(5);
	std::memcpy(At(5, wallIndex).record.head.groupGuid, At(5, other).record.head.guid, 16);
	// Wrapped anew because the earlier wrapper still holds the inner group's GUID in its copy of
	// the record.
	wall = Wrap(5, wallIndex);
	EXPECT_EQ(wall->GetGroup(), nullptr);
	// With the host's group service failing, the main group's GUID comes back unset rather than as
	// the wall's direct group.
	host_.Store().Services().FailCall("Goodies GMGR", HostErrMissing);
	EXPECT_FALSE(IsGuidSet(wall->GetMainGroupGuid()));
}

// A section's own wall shares the plan wall's type and index: observing the plan wall while the
// section is current must still watch the plan wall.
TEST_F(ElementTest, ObservingWatchesTheElementInItsOwnDrawing)
{
	std::string error;
	// Plan and section get one wall apiece, both type 1 and index 1 in their own database, so type
	// and index alone cannot tell them apart.
	ASSERT_TRUE(sim::ReadProjectFile("plan current window\n  wall @w1\nsection 1,101 title=\"S-01\"\n  wall @s1\nmodel\n",
									 host_.Store(), error))
		<< error;
	// The project and host state built for the previous store are dropped, so that the next access
	// builds them from the contents just read.
	theHost.DeleteProject();
	theHost.Reset();
	std::unique_ptr<Element> wall = Wrap(1, 1);
	ASSERT_NE(wall, nullptr);
	Drawing* section = theHost.GetProject()->GetDatabase(2, 1, 101);
	ASSERT_NE(section, nullptr);
	// From here on the section is the current drawing, the situation in which a request by type
	// and index alone would land on the section's wall.
	ASSERT_TRUE(section->MakeCurrent());
	EXPECT_TRUE(wall->SetObserved(true));
	EXPECT_TRUE(At(1, 1).observed);
	EXPECT_FALSE(At(1, 1, sim::HostDatabase{2, 1, 101}).observed);
}

// Takes a block of user data through writing, reading and removal, with the host refusing calls at
// chosen points and giving the element a new index in the middle.
TEST_F(ElementTest, AddOnDataRoundTripsWithVersionSignAndRenumbering)
{
	std::unique_ptr<Element> wall = Wrap(5, Add(5));
	// An element without data yields a block with a null handle, not a null pointer, so callers
	// test the handle.
	std::unique_ptr<MemoryBlock> none(wall->GetUserData());
	EXPECT_EQ(none->GetHandle(), nullptr);

	// An empty block is turned down before the host is asked, as the count of zero calls shows.
	host_.ClearCallLog();
	EXPECT_FALSE(wall->SetUserData(MemoryBlock(), false, true, Element::AddonDataFlags));
	EXPECT_EQ(host_.CountCalls("SetElementUserData"), 0u);

	MemoryBlock block("abc", 3);
	// Makes the host move the element to index 9 while it stores the data. The wrapper must take
	// the new index into both its link and its record, or later calls would address the old one.
	Elements().renumberOnSet = 9;
	ASSERT_TRUE(wall->SetUserData(block, false, true, Element::AddonDataFlags));
	EXPECT_EQ(wall->GetRove().GetIndex(), 9);
	EXPECT_EQ(wall->GetHostRecord().head.index, 9);
	// The element is looked up under its new index; the version, the platform sign and the flags
	// sit beside the data, and the third argument, true, has made it observed.
	const sim::HostElement& stored = At(5, 9);
	ASSERT_TRUE(stored.userData.has_value());
	EXPECT_EQ(stored.userData->dataVersion, 1);
	EXPECT_EQ(stored.userData->platformSign, 22359);
	EXPECT_EQ(stored.userData->flags, Element::AddonDataFlags);
	EXPECT_TRUE(stored.observed);
	std::unique_ptr<MemoryBlock> read(wall->GetUserData());
	ASSERT_EQ(read->Size(), 3);
	// The handle is a pointer to the data pointer, and the three bytes have no terminator, so the
	// length is given explicitly.
	EXPECT_EQ(std::string(*read->GetHandle(), 3), "abc");

	// Marking observes even when the host refuses the data.
	At(5, 9).observed = false;
	host_.FailEntry("SetElementUserData", HostErrMissing);
	EXPECT_FALSE(wall->SetUserData(block, false, true, 1));
	EXPECT_TRUE(At(5, 9).observed);
	host_.ClearFailures();

	EXPECT_TRUE(wall->RemoveUserData());
	read.reset(wall->GetUserData());
	EXPECT_EQ(read->GetHandle(), nullptr);

	// A failing read of the element leaves no memo handle behind.
	At(5, 9).memo[0] = "0123456789abcdef";
	// The same call is made twice, first with the host working and then with it failing, so the
	// changed answer is due to the host's error.
	ElementRecord record;
	EXPECT_TRUE(wall->GetHostElement(record, nullptr));
	host_.FailEntry("GetElementWithMemo", HostErrMissing);
	EXPECT_FALSE(wall->GetHostElement(record, nullptr));
}

// Checks both sources of an element's bounds in order of preference, the 3D body and then the box
// the host reports, and finally the case with neither.
TEST_F(ElementTest, BoundsComeFromTheBodiesElseFromTheHostBoxFlat)
{
	const Int32 index = Add(5);
	// The first face spans 2 by 3 at z = 0 and the second lifts the top to z = 4, giving 2, 3 and
	// 4 for width, depth and height. The third has just two vertices and encloses no area.
	At(5, index).bodies.push_back(sim::HostBody3D::FromFaces({
		{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}},
		{{0, 0, 4}, {1, 0, 4}, {1, 1, 4}, {0, 1, 4}},
		{{0, 0, 4}, {1, 1, 4}},
	}));
	std::unique_ptr<Element> wall = Wrap(5, index);
	host_.ClearCallLog();
	EXPECT_DOUBLE_EQ(wall->GetWidth(), 2.0);
	EXPECT_DOUBLE_EQ(wall->GetDepth(), 3.0);
	EXPECT_DOUBLE_EQ(wall->GetHeight(), 4.0);
	// Length is not overridden in PlainElement, so it repeats the width.
	EXPECT_DOUBLE_EQ(wall->GetLength(), 2.0);
	// With a body at hand the four measures above do without the host's box.
	EXPECT_EQ(host_.CountCalls("Database CABO"), 0u);
	// 2 * 3 for the lower face plus 1 * 1 for the upper, and nothing for the two-vertex face: 7.
	EXPECT_DOUBLE_EQ(wall->GetSurfaceArea(), 7.0);

	const Int32 flat = Add(5);
	// The first four numbers bound x from 1 to 4 and y from 2 to 6, hence 3 wide and 4 deep. The
	// last two, 10 and 20, leave no trace in the result, whose height is 0.
	At(5, flat).boundsBox = HostBox3D{1, 2, 4, 6, 10, 20};
	std::unique_ptr<Element> slab = Wrap(5, flat);
	std::unique_ptr<Cube> box(slab->GetBounds3D());
	ASSERT_NE(box, nullptr);
	EXPECT_DOUBLE_EQ(box->GetWidth(), 3.0);
	EXPECT_DOUBLE_EQ(box->GetDepth(), 4.0);
	EXPECT_DOUBLE_EQ(box->GetHeight(), 0.0);
	EXPECT_DOUBLE_EQ(box->Min().GetZ(), 0.0);

	// The host's box is flat at the element's own bottom level.
	MeasuredElement raised(At(5, flat).record, ElementRove(flat, element_id(5), Plan()));
	raised.bottom = 2.5;
	box.reset(raised.GetBounds3D());
	ASSERT_NE(box, nullptr);
	EXPECT_DOUBLE_EQ(box->Min().GetZ(), 2.5);
	// Minimum and maximum z are both the bottom level, 2.5, so the box has no thickness; x and y
	// are still the host's.
	EXPECT_DOUBLE_EQ(box->Max().GetZ(), 2.5);
	EXPECT_DOUBLE_EQ(box->Max().GetX(), 4.0);
	EXPECT_DOUBLE_EQ(box->Max().GetY(), 6.0);

	// Neither a body nor a host box: nothing, after asking the host.
	std::unique_ptr<Element> bare = Wrap(5, Add(5));
	// One call in the log proves that the null comes from the host's answer and not from giving up
	// early.
	host_.ClearCallLog();
	EXPECT_EQ(std::unique_ptr<Cube>(bare->GetBounds3D()), nullptr);
	EXPECT_EQ(host_.CountCalls("Database CABO"), 1u);
	// Without bounds the measures give 0 rather than fail.
	EXPECT_DOUBLE_EQ(bare->GetWidth(), 0.0);
	EXPECT_DOUBLE_EQ(bare->GetHeight(), 0.0);
	EXPECT_DOUBLE_EQ(bare->GetSurfaceArea(), 0.0);
}

// Areas are measured in a face's own plane. Projected onto xy, the upright face would count 0 and
// the sloped one 4, instead of 6 and 4 sqrt 2.
TEST_F(ElementTest, SurfaceAreaCountsFacesInTheirOwnPlanesButNotAFaceThatCrossesItself)
{
	const Int32 index = Add(5);
	At(5, index).bodies.push_back(sim::HostBody3D::FromFaces({
		// Upright in the xz plane, 2 x 3.
		{{0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {0, 0, 3}},
		// Sloped at 45 degrees, 2 wide and 2 sqrt 2 up the slope.
		{{0, 5, 0}, {2, 5, 0}, {2, 7, 2}, {0, 7, 2}},
		// Upright in the yz plane, its edges crossing: its outline would add 3 by the shoelace.
		{{5, 0, 0}, {5, 4, 0}, {5, 0, 2}, {5, 1, 2}},
	}));
	std::unique_ptr<Element> wall = Wrap(5, index);
	// The slope rises 2 over a run of 2, so its length is sqrt(4 + 4) and its area 2 * 2 sqrt 2,
	// about 5.657; with the 6 of the upright face the sum is about 11.657. The crossing face adds
	// nothing.
	EXPECT_NEAR(wall->GetSurfaceArea(), 6.0 + 4.0 * std::sqrt(2.0), 1e-9);
}

// Filled by Capture, a plain function with no room for context of its own, and kept so that the
// handler can be called after collecting has ended.
PrimitiveHandler captured = nullptr;

// The 2D script a kept primitive writes (with the state, when given), at no offset.
std::string Script2D(const Primitive* primitive, AttributeState* state = nullptr)
{
	String text;
	{
		// The inner block flushes and then destroys the buffer before the text is read. The
		// const_cast is needed because Write2DScript is not a const method.
		DataBufferOut out(text, false);
		EXPECT_TRUE(const_cast<Primitive*>(primitive)->Write2DScript(out, state, CadPoint(), 0));
		out.Flush();
	}
	return text.CStr();
}

// A point's coordinates, to compare with a list.
std::vector<double> XY(const CadPoint& point)
{
	// All three coordinates, despite the name, so a stray z value shows up too.
	return {point.GetX(), point.GetY(), point.GetZ()};
}

// What a kept primitive holds: a point's or a text's place (a point is not drawn in 2D), else the
// script it writes.
std::string Content(const Primitive* primitive)
{
	std::string text;
	// Texts and points are picked out before the script is tried; what remains is compared by its
	// script. Sample results are "text eight at 2, 3" and "point at 4, 5 pen 6".
	if (const auto* words = dynamic_cast<const PrimitiveText*>(primitive)) {
		text = "text " + std::string(words->CStr()) + " at ";
		GdlText::AppendPoint2(text, static_cast<const CadPoint&>(*words), CadPoint());
		return text;
	}
	if (const auto* point = dynamic_cast<const PrimitivePoint*>(primitive)) {
		text = "point at ";
		GdlText::AppendPoint2(text, *point, CadPoint());
		return text + " pen " + std::to_string(point->GetPen());
	}
	return Script2D(primitive);
}

// Stands in for the host's decomposing call: it reports success without delivering a primitive and
// just remembers the handler.
GSErrCode Capture(const ElementHeadRecord*, PrimitiveHandler handler)
{
	captured = handler;
	return NoError;
}

// Feeds one element with a mixed sequence of primitives and checks which class each becomes, what
// it keeps of its record, and how the hatch and object brackets around it are noted.
TEST_F(ElementTest, PrimitivesOfEveryKindInOneList)
{
	const Int32 index = Add(5);
	std::vector<sim::HostPrimitive>& primitives = At(5, index).primitives;
	PrimitivePointRecord point{};
	// After the kind come the header word, 11, and, in fourth and fifth place, the pen and the
	// line type, as the expectations on the point and the line confirm.
	point.head = PrimitiveHeadRecord{PrimitiveKindPoint, 11, 0, 2, 0};
	point.coord = HostCoord2D{1.5, 2};
	primitives.push_back(sim::HostPrimitive::Of(point));
	PrimitiveLineRecord line{};
	line.head = PrimitiveHeadRecord{PrimitiveKindLine, 0, 0, 3, 2};
	line.begin = HostCoord2D{0, 1};
	line.end = HostCoord2D{3.25, 4};
	primitives.push_back(sim::HostPrimitive::Of(line));
	PrimitiveArcRecord arc{};
	arc.head = PrimitiveHeadRecord{PrimitiveKindArc, 0, 0, 4, 1};
	arc.origin = HostCoord2D{1, 2};
	arc.radius = 0.5;
	// Angles arrive in radians as begin and end. The primitive keeps start and sweep, 2.0 - 0.5 =
	// 1.5, while its script gives both ends in degrees, 28.64789 and 114.59156.
	arc.beginAngle = 0.5;
	arc.endAngle = 2.0;
	arc.ratio = 1.0;
	arc.mainAxisAngle = 0.25;
	primitives.push_back(sim::HostPrimitive::Of(arc));
	PrimitiveTextRecord text{};
	text.head = PrimitiveHeadRecord{PrimitiveKindText, 0, 0, 5, 0};
	text.location = HostCoord2D{-1, 3};
	sim::HostPrimitive texts = sim::HostPrimitive::Of(text);
	// Both texts are set, with different words, so that the one chosen can be recognised.
	texts.text = "eight";
	texts.unicodeText = u"uni";
	primitives.push_back(texts);
	PrimitiveTriangleRecord triangle{};
	triangle.head = PrimitiveHeadRecord{PrimitiveKindTriangle, 0, 0, 4, 1};
	triangle.filled = 1;
	triangle.coords[0] = HostCoord2D{0, 0};
	triangle.coords[1] = HostCoord2D{2, 0};
	triangle.coords[2] = HostCoord2D{0, 2};
	primitives.push_back(sim::HostPrimitive::Of(triangle));
	// A closed square and a two-vertex open line.
	PrimitivePolygonRecord polygon{};
	polygon.head = PrimitiveHeadRecord{PrimitiveKindPolygon, 0, 0, 3, 2};
	polygon.filled = 1;
	polygon.fillPen = 8;
	// Five vertices, the first repeated to close the square, but six stored coordinates: slot 0 is
	// not a vertex. The contour's end, 5, counts from that slot.
	polygon.coordinateCount = 5;
	polygon.contourCount = 1;
	sim::HostPrimitive square = sim::HostPrimitive::Of(polygon);
	square.coordinates = {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
	square.contourEnds = {0, 5};
	PrimitivePolygonRecord open = polygon;
	open.coordinateCount = 2;
	sim::HostPrimitive pair = sim::HostPrimitive::Of(open);
	// Slot 0 with x = -1 marks the polygon as open; the two vertices follow it.
	pair.coordinates = {{-1, 0}, {0, 0}, {1, 0}};
	pair.contourEnds = {0, 2};
	PrimitiveHeadRecord hatchBegin{PrimitiveKindHatchBegin, 0, 0, 0, 0};
	sim::HostPrimitive distorted = sim::HostPrimitive::Of(hatchBegin);
	distorted.hatch = PrimitiveHatchRecord{};
	// A nonzero distortion turns the closed polygon in this bracket into a
	// PrimitiveDistortedHatch; the edge case rows below leave it 0 and get a PrimitiveHatch.
	distorted.hatch->distortion = 1;
	distorted.hatch->fillPen = 5;
	distorted.hatch->backgroundPen = 6;
	distorted.hatch->fillIndex = 7;
	distorted.hatch->contour = 1;
	distorted.hatch->origin = HostCoord2D{0.5, 0.25};
	distorted.hatch->matrix[0] = 1;
	distorted.hatch->matrix[1] = 0.5;
	distorted.hatch->matrix[2] = 0;
	distorted.hatch->matrix[3] = 2;
	distorted.hatch->innerRadius = 0.125;
	PrimitiveHeadRecord hatchEnd{PrimitiveKindHatchEnd, 0, 0, 0, 0};
	PrimitiveHeadRecord objectBegin{PrimitiveKindObjectBegin, 0, 0, 0, 0};
	PrimitiveHeadRecord objectEnd{PrimitiveKindObjectEnd, 0, 0, 0, 0};
	PrimitiveHeadRecord picture{PrimitiveKindPicture, 0, 0, 0, 0};
	// Order matters from here: a begin record opens a bracket that applies to what follows until
	// its end record. The two-vertex pair comes after the second hatch end and so lies outside
	// both.
	primitives.push_back(sim::HostPrimitive::Of(hatchBegin));  // no record: a plain polygon
	primitives.push_back(square);
	primitives.push_back(sim::HostPrimitive::Of(hatchEnd));
	primitives.push_back(distorted);
	primitives.push_back(square);
	primitives.push_back(sim::HostPrimitive::Of(hatchEnd));
	primitives.push_back(pair);
	primitives.push_back(sim::HostPrimitive::Of(picture));
	primitives.push_back(sim::HostPrimitive::Of(objectBegin));
	primitives.push_back(sim::HostPrimitive::Of(point));
	primitives.push_back(sim::HostPrimitive::Of(objectEnd));

	std::unique_ptr<Element> wall = Wrap(5, index);
	PrimitiveList list;
	ASSERT_TRUE(wall->GetPrimitives(list, false));
	std::vector<const Primitive*> kept;
	// The list keeps ownership; these bare pointers merely allow access by position and are good
	// until the list is cleared.
	for (const PrimitiveEntry& entry : list)
		kept.push_back(entry.primitive.get());
	// Five simple primitives, the square twice and the pair make 8. The brackets and the picture
	// add no entry, and the point inside the object is dropped because the second argument is
	// false.
	ASSERT_EQ(kept.size(), 8u);
	// Each kept with its class and what its record gave it.
	const auto* madePoint = dynamic_cast<const PrimitivePoint*>(kept[0]);
	ASSERT_NE(madePoint, nullptr);
	EXPECT_EQ(XY(*madePoint), (std::vector<double>{1.5, 2, 0}));
	EXPECT_EQ(madePoint->GetPen(), 2);
	EXPECT_EQ(madePoint->GetHeaderWord(), 11);
	EXPECT_FALSE(madePoint->DrawsIn3D());
	const auto* madeLine = dynamic_cast<const PrimitiveLine*>(kept[1]);
	ASSERT_NE(madeLine, nullptr);
	EXPECT_EQ(Script2D(madeLine), "line2 0, 1, 3.25, 4\n");
	EXPECT_EQ(madeLine->GetPen(), 3);
	EXPECT_EQ(madeLine->GetLineType(), 2);
	const auto* madeArc = dynamic_cast<const PrimitiveArc*>(kept[2]);
	ASSERT_NE(madeArc, nullptr);
	EXPECT_EQ(XY(madeArc->Centre()), (std::vector<double>{1, 2, 0}));
	EXPECT_DOUBLE_EQ(madeArc->GetRadius(), 0.5);
	EXPECT_DOUBLE_EQ(madeArc->GetStartAngle(), 0.5);
	EXPECT_DOUBLE_EQ(madeArc->GetSweepAngle(), 1.5);
	EXPECT_EQ(madeArc->GetAxisRatio(), 1.0);
	EXPECT_EQ(madeArc->GetMainAxisAngle(), 0.25);
	EXPECT_EQ(Script2D(madeArc), "arc2 1, 2, 0.5, 28.64789, 114.59156\n");
	const auto* madeText = dynamic_cast<const PrimitiveText*>(kept[3]);
	ASSERT_NE(madeText, nullptr);
	EXPECT_EQ(std::string(madeText->CStr()), "uni") << "the Unicode text before the 8-bit one";
	EXPECT_EQ(XY(static_cast<const CadPoint&>(*madeText)), (std::vector<double>{-1, 3, 0}));
	EXPECT_EQ(madeText->GetPen(), 5);
	// The triangle becomes a polygon of 4 points, its first repeated, with three values per point:
	// hence get(12).
	const auto* madeTriangle = dynamic_cast<const PrimitivePolygon*>(kept[4]);
	ASSERT_NE(madeTriangle, nullptr);
	EXPECT_EQ(Script2D(madeTriangle), "put 0, 0, 1,\n\t2, 0, 1,\n\t0, 2, 1,\n\t0, 0, 1\npoly2_b 4, 3, 4, 4, get(12)\n")
		<< "filled by the record, its fill pen the record's pen";
	// The hatch begin carried no hatch record, so the square stays an ordinary polygon with its
	// own fill pen, 8.
	EXPECT_EQ(dynamic_cast<const PrimitiveHatch*>(kept[5]), nullptr);
	ASSERT_NE(dynamic_cast<const PrimitivePolygon*>(kept[5]), nullptr);
	// The polygon reader starts a closed contour at its second coordinate, whose edge it holds.
	const std::string squareLines = "put 1, 0, 1,\n\t1, 1, 1,\n\t0, 1, 1,\n\t0, 0, 1,\n\t1, 0, 1\n";
	EXPECT_EQ(Script2D(kept[5]), squareLines + "poly2_b 5, 3, 8, 8, get(15)\n");
	const auto* madeHatch = dynamic_cast<const PrimitiveDistortedHatch*>(kept[6]);
	ASSERT_NE(madeHatch, nullptr);
	EXPECT_EQ(madeHatch->GetFillPen(), 5) << "the hatch's fill pen over the polygon's";
	EXPECT_EQ(madeHatch->GetBackgroundPen(), 6);
	EXPECT_EQ(madeHatch->GetFillIndex(), 7);
	EXPECT_TRUE(madeHatch->HasContour());
	EXPECT_EQ(XY(madeHatch->GetFillOrigin()), (std::vector<double>{0.5, 0.25, 0}));
	EXPECT_EQ(madeHatch->GetInnerRadius(), 0.125);
	// Passing a state makes the script set pen, line type and fill before the polygon; the scripts
	// compared without a state lack those lines.
	AttributeState state(nullptr);
	EXPECT_EQ(Script2D(madeHatch, &state), squareLines +
											   "pen 3\nline_type 2\nfill 7\npoly2_b{5} 5, 3, 1, 8,\n"
											   "\t5, 6,\n\t0.5, 0.25,\n\t1, 0.5, 0, 2,\n\t0.125,\n\tget(15)\n")
		<< "the matrix in its stored order";
	const auto* madePair = dynamic_cast<const PrimitiveLine*>(kept[7]);
	ASSERT_NE(madePair, nullptr);
	EXPECT_EQ(Script2D(madePair), "line2 0, 0, 1, 0\n") << "a two-vertex polygon is a line between them";
	EXPECT_EQ(madePair->GetPen(), 3);
	// The flags tell where an entry came from: position 6 lay inside the second hatch, position 7
	// after its end.
	EXPECT_TRUE(std::next(list.begin(), 6)->inHatch);
	EXPECT_FALSE(std::next(list.begin(), 7)->inHatch);

	// Emptied before the second run so the count is that of one run: the 8 from before plus the
	// point inside the object, now kept.
	list.clear();
	ASSERT_TRUE(wall->GetPrimitives(list, true));
	EXPECT_EQ(list.size(), 9u);
	EXPECT_TRUE(list.back().inObject);

	// The collector answers an error once collecting is over.
	host_.Table().DecomposeElement = &Capture;
	list.clear();
	wall->GetPrimitives(list, false);
	// The real entry must be back before the later GetPrimitives calls, which expect actual
	// primitives.
	host_.RestoreTable();
	ASSERT_NE(captured, nullptr);
	// A valid point record is passed, so the refusal is due to the timing and not to the data.
	EXPECT_EQ(captured(reinterpret_cast<const PrimitiveHeadRecord*>(&point), nullptr), static_cast<GSErrCode>(0x81060388u));

	// An allocation failure passes out; the next call works.
	BMTest::FailAllAllocations(true);
	EXPECT_THROW(wall->GetPrimitives(list, false), std::exception);
	BMTest::ClearFailures();
	list.clear();
	EXPECT_TRUE(wall->GetPrimitives(list, false));
	EXPECT_EQ(list.size(), 8u);
}

// Each row: the host's primitives for one element, and what the list holds afterwards.
TEST_F(ElementTest, PrimitiveEdgeCasesOneByOne)
{
	PrimitivePointRecord point{};
	point.head = PrimitiveHeadRecord{PrimitiveKindPoint, 0, 0, 6, 0};
	point.coord = HostCoord2D{4, 5};
	PrimitivePolygonRecord polygon{};
	polygon.head = PrimitiveHeadRecord{PrimitiveKindPolygon, 0, 0, 3, 1};
	polygon.contourCount = 1;
	// Takes the coordinates with slot 0 included and derives the count from them: the square's six
	// entries give 5, the open shape's four give 3. The single contour ends at that same number.
	auto shape = [&](std::vector<PolygonCoordRecord> coordinates) {
		PrimitivePolygonRecord record = polygon;
		record.coordinateCount = static_cast<Int32>(coordinates.size()) - 1;
		sim::HostPrimitive made = sim::HostPrimitive::Of(record);
		made.coordinates = coordinates;
		made.contourEnds = {0, record.coordinateCount};
		return made;
	};
	const sim::HostPrimitive square = shape({{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
	// Coordinate 0 marks an open polygon with (-1, 0).
	const sim::HostPrimitive open = shape({{-1, 0}, {0, 0}, {1, 0}, {1, 1}});
	// One vertex makes neither a line nor a polygon, so its row expects an empty list.
	const sim::HostPrimitive single = shape({{-1, 0}, {2, 2}});
	auto head = [](Int32 kind) { return sim::HostPrimitive::Of(PrimitiveHeadRecord{kind, 0, 0, 0, 0}); };
	// Distortion stays 0, so this record asks for an ordinary hatch. Its pens, 5 and 6, differ
	// from the polygon's pen, 3, and the script shows which were used.
	sim::HostPrimitive hatched = head(PrimitiveKindHatchBegin);
	hatched.hatch = PrimitiveHatchRecord{};
	hatched.hatch->fillPen = 5;
	hatched.hatch->backgroundPen = 6;
	hatched.hatch->fillIndex = 9;
	PrimitiveTextRecord text{};
	text.head.kind = PrimitiveKindText;
	text.location = HostCoord2D{2, 3};
	sim::HostPrimitive plainText = sim::HostPrimitive::Of(text);
	plainText.text = "eight";

	enum Made { None, Hatch, Polygon, Text, Point };
	// keepObjects is passed on to GetPrimitives. A row made of None needs no content, as the loop
	// leaves before comparing it.
	struct Case {
		const char* what;
		std::vector<sim::HostPrimitive> primitives;
		bool keepObjects;
		Made made;
		bool inObject;
		std::string content;  // as Content gives it
	};
	// The polygon reader starts a closed contour at its second coordinate, whose edge it holds.
	const std::string squareLines = "put 1, 0, 1,\n\t1, 1, 1,\n\t0, 1, 1,\n\t0, 0, 1,\n\t1, 0, 1\n";
	// The hatch rows share one hatch record and differ in shape and order. A closed square inside
	// becomes a hatch with pens 5 and 6; an open shape inside stays a polygon with its own pen, 3;
	// a square after the end record is a polygon too, so the record does not outlast its bracket.
	const Case cases[] = {
		{"picture", {head(PrimitiveKindPicture)}, true, None, false, ""},
		{"coordinates", {head(PrimitiveKindCoordinates)}, true, None, false, ""},
		{"unknown kind", {head(99)}, true, None, false, ""},
		{"one vertex", {single}, true, None, false, ""},
		{"hatch with record",
		 {hatched, square, head(PrimitiveKindHatchEnd)},
		 false,
		 Hatch,
		 false,
		 squareLines + "poly2_b 5, 2, 5, 6, get(15)\n"},
		{"open in a hatch",
		 {hatched, open, head(PrimitiveKindHatchEnd)},
		 false,
		 Polygon,
		 false,
		 "put 0, 0, 1,\n\t1, 0, 1,\n\t1, 1, 1\npoly2_a 3, 1, 3, get(9)\n"},
		{"after the hatch",
		 {hatched, head(PrimitiveKindHatchEnd), square},
		 false,
		 Polygon,
		 false,
		 squareLines + "poly2_a 5, 1, 3, get(15)\n"},
		{"8-bit text", {plainText}, false, Text, false, "text eight at 2, 3"},
		{"object dropped", {head(PrimitiveKindObjectBegin), sim::HostPrimitive::Of(point)}, false, None, false, ""},
		{"object kept", {head(PrimitiveKindObjectBegin), sim::HostPrimitive::Of(point)}, true, Point, true,
		 "point at 4, 5 pen 6"},
		{"after the object",
		 {head(PrimitiveKindObjectBegin), head(PrimitiveKindObjectEnd), sim::HostPrimitive::Of(point)},
		 false,
		 Point,
		 false,
		 "point at 4, 5 pen 6"},
	};
	// A fresh element per row keeps one row's primitives out of the next; the row's name in the
	// messages tells which one failed.
	for (const Case& c : cases) {
		const Int32 index = Add(5);
		At(5, index).primitives = c.primitives;
		std::unique_ptr<Element> wall = Wrap(5, index);
		PrimitiveList list;
		ASSERT_TRUE(wall->GetPrimitives(list, c.keepObjects)) << c.what;
		// Leaves before list.front(), which must not be called on an empty list.
		if (c.made == None) {
			EXPECT_TRUE(list.empty()) << c.what;
			continue;
		}
		ASSERT_EQ(list.size(), 1u) << c.what;
		const Primitive* got = list.front().primitive.get();
		EXPECT_EQ(list.front().inObject, c.inObject) << c.what;
		EXPECT_EQ(Content(got), c.content) << c.what;
		// The negative casts pin the class down: a distorted hatch may not pass for an ordinary
		// one, nor a hatch for a polygon.
		switch (c.made) {
			case Hatch:
				EXPECT_NE(dynamic_cast<const PrimitiveHatch*>(got), nullptr) << c.what;
				EXPECT_EQ(dynamic_cast<const PrimitiveDistortedHatch*>(got), nullptr) << c.what;
				EXPECT_TRUE(list.front().inHatch) << c.what;
				break;
			case Polygon:
				EXPECT_NE(dynamic_cast<const PrimitivePolygon*>(got), nullptr) << c.what;
				EXPECT_EQ(dynamic_cast<const PrimitiveHatch*>(got), nullptr) << c.what;
				break;
			case Text:
				ASSERT_NE(dynamic_cast<const PrimitiveText*>(got), nullptr) << c.what;
				EXPECT_EQ(std::string(dynamic_cast<const PrimitiveText*>(got)->CStr()), "eight");
				break;
			case Point:
				EXPECT_NE(dynamic_cast<const PrimitivePoint*>(got), nullptr) << c.what;
				break;
			case None:
				break;
		}
	}
}

}  // namespace

}  // namespace element_test
}  // namespace
