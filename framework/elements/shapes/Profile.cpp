/*
 * Keeps a whole host element record by value and answers attribute queries straight from its
 * fields, while measures are asked of the host through the element's rove and the bounds come from
 * the 3D form or the host. A new extrusion, sweep or morph starts from a zeroed record, overlays
 * the tool's defaults and falls back to stamping its kind. Setters change only the embedded
 * record; NewHostRecord and StoreMemo build what is passed back. The memo methods hand the
 * ProfileMemo base and its mask to ElementPattern's shared helpers.
 */
#include "framework/elements/shapes/Profile.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/RecordValues.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace RecordValues;

namespace {

// Reads the kind word through the profile view of a general record, so the value means something
// only when the record is of type 43. The three Create functions pass it on together with TypeID.
Int32 KindOf(const ElementRecord& record)
{
	return reinterpret_cast<const ProfileElementRecord&>(record).kind;
}

}  // namespace

// Copies the record but reads no memo here; the profile polygon comes in later through the memo
// methods.
Profile::Profile(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	TakeRecord(source);
}

Profile::Profile(const ElementRove& rove) : Element(rove)
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
}

Profile::Profile(const Profile& other) : Element(other), ProfileMemo(other), record(other.record) {}

Profile::~Profile() = default;

// Only the first ProfileElementRecord::Size bytes are taken from the source. The record is cleared
// first so that the bytes beyond them are zero rather than left over from an earlier element.
void Profile::TakeRecord(const ElementRecord& source)
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	std::memcpy(static_cast<void*>(&record), &source, ProfileElementRecord::Size);
}

bool Profile::TakeDefaults()
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	// A failed read leaves a zeroed record: the wrapper's own is kept.
	if (!GetHostElement(*filled, nullptr))
		return false;
	TakeRecord(*filled);
	// Must follow TakeRecord, which overwrites the whole record, the flag included.
	record.head.memoFlag = 1;
	return true;
}

String Profile::GetID() const
{
	return ReadID(ProfileRecord().id);
}

void Profile::SetID(const String& id)
{
	WriteID(ProfileRecord().id, id);
}

// These measures pass only the rove, not the embedded record, so unsaved changes made through the
// setters are not handed over with the question.
double Profile::GetMeasure13() const { return AskQuantity(rove, 0); }
double Profile::GetMeasure14() const { return AskQuantity(rove, 8); }
double Profile::GetMeasure15() const { return AskQuantity(rove, 16); }
double Profile::GetMeasure17() const { return AskQuantity(rove, 40); }

// Makes three separate quantity requests, one for each measure, on every call; nothing is cached.
double Profile::GetSurfaceArea()
{
	return GetMeasure14() + GetMeasure13() + GetMeasure15();
}

bool Profile::IsSideFlagged(Int32 side) const
{
	return AllSideFlags(ProfileRecord().sideOne, ProfileRecord().sideFive, side);
}

bool Profile::IsSideFlag2(Int32 side) const
{
	return SideFlag(ProfileRecord().sideOne, ProfileRecord().sideFive, side, 1);
}

bool Profile::IsSideFlag3(Int32 side) const
{
	return SideFlag(ProfileRecord().sideOne, ProfileRecord().sideFive, side, 2);
}

void Profile::SetSideFlags(bool value, Int32 side)
{
	SetSideFlag(ProfileRecord().sideOne, ProfileRecord().sideFive, side, -1, value);
}

void Profile::SetSideFlag2(bool value, Int32 side)
{
	SetSideFlag(ProfileRecord().sideOne, ProfileRecord().sideFive, side, 1, value);
}

void Profile::SetSideFlag3(bool value, Int32 side)
{
	SetSideFlag(ProfileRecord().sideOne, ProfileRecord().sideFive, side, 2, value);
}

// Role 0 reads the same pen as role 1, although SetPen spreads role 0 over six pens. After setting
// pen 5 for role 0 and pen 3 for role 7, role 0 still answers 5 and role 7 answers 3. Roles
// without a field give pen 0.
Pen Profile::GetPen(Int32 role) const
{
	const ProfileElementRecord& profile = ProfileRecord();
	switch (role) {
	case 0:
	case 1:
		return PenOf(profile.pen);
	case 5:
		return PenOf(profile.fifthPen);
	case 7:
		return PenOf(profile.seventhPen);
	case 9:
		return PenOf(profile.ninthPen);
	case 10:
		return PenOf(profile.tenthPen);
	case 11:
		return PenOf(profile.eleventhPen);
	default:
		return PenOf(0);
	}
}

// Role 0 writes all six pens at once and role 1 only the main one. A role without a field leaves
// the record unchanged.
void Profile::SetPen(const Pen& pen, Int32 role)
{
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	ProfileElementRecord& profile = ProfileRecord();
	switch (role) {
	case 0:
		profile.seventhPen = profile.fifthPen = profile.ninthPen = profile.pen = profile.tenthPen =
			profile.eleventhPen = index;
		break;
	case 1:
		profile.pen = index;
		break;
	case 5:
		profile.fifthPen = index;
		break;
	case 7:
		profile.seventhPen = index;
		break;
	case 9:
		profile.ninthPen = index;
		break;
	case 10:
		profile.tenthPen = index;
		break;
	case 11:
		profile.eleventhPen = index;
		break;
	default:
		break;
	}
}

// Roles 0 and 1 share the main line type and role 3 has its own; other roles give index 0.
LineStyle Profile::GetLineStyle(Int32 role) const
{
	if (role == 0 || role == 1)
		return LineStyleOf(ProfileRecord().lineType);
	return LineStyleOf(role == 3 ? ProfileRecord().thirdLineType : 0);
}

void Profile::SetLineStyle(const LineStyle& style, Int32 role)
{
	const Int16 index = static_cast<Int16>(style.GetIndex());
	// The two tests are independent, not alternatives: role 0 passes both and sets both line
	// types, while roles 1 and 3 set one each.
	if (role == 0 || role == 1)
		ProfileRecord().lineType = index;
	if (role == 0 || role == 3)
		ProfileRecord().thirdLineType = index;
}

Finish Profile::GetFinish(Int32 role) const
{
	switch (role) {
	case 0:
	case 1:
	case 6:
		return Finish(ProfileRecord().materialA);
	case 5:
		return Finish(ProfileRecord().materialB);
	case 7:
		return Finish(ProfileRecord().materialC);
	default:
		return Finish(static_cast<Int16>(0));
	}
}

// Unlike SetPen, role 0 does not spread over all fields: roles 0, 1 and 6 all mean materialA, and
// materialB and materialC change only through roles 5 and 7.
void Profile::SetFinish(const Finish& finish, Int32 role)
{
	const Int16 index = static_cast<Int16>(finish.GetIndex());
	switch (role) {
	case 0:
	case 1:
	case 6:
		ProfileRecord().materialA = index;
		break;
	case 5:
		ProfileRecord().materialB = index;
		break;
	case 7:
		ProfileRecord().materialC = index;
		break;
	default:
		break;
	}
}

Pattern* Profile::GetComposite(Int32 role) const
{
	return role == 0 || role == 1 || role == 3 ? ElementPattern::FillOf(ProfileRecord().fill) : nullptr;
}

void Profile::SetComposite(const Pattern& pattern, Int32 role)
{
	Int16 fill = 0;
	// The old fill stays unless FillNumber accepts the pattern and yields a number of at least 1,
	// so a zero or negative number never reaches the record.
	if ((role == 0 || role == 3) && ElementPattern::FillNumber(pattern, fill) && fill >= 1)
		ProfileRecord().fill = fill;
}

// Tries the 3D form first and falls through to the host's box both when there is no form and when
// the form has no bounds. The caller owns the returned cube.
std::unique_ptr<Cube> Profile::Bounds() const
{
	// GetElement3D is called on a non-const reference, hence the cast in this const method.
	Profile& self = const_cast<Profile&>(*this);
	if (boost::shared_ptr<Element3D> form = self.GetElement3D()) {
		if (Cube* box = form->GetBounds())
			return std::unique_ptr<Cube>(box);
	}
	// The element base would level the host's box at GetBottomLevel, which asks for these very
	// bounds: the box keeps its own z.
	ElementHeadRecord head;
	std::memset(&head, 0, sizeof head);
	rove.MakeElemHead(head, false);
	HostBox3D box;
	std::memset(&box, 0, sizeof box);
	// The order matters: the drawing is made current before the host is asked, and if that fails
	// the host is not called at all.
	if (!MakeDrawingCurrent() || HostApi::Database(FourCharCode("CABO"), &head, &box) != NoError)
		return nullptr;
	return std::unique_ptr<Cube>(new Cube(box));
}

CadPoint Profile::GetReferencePoint() const
{
	std::unique_ptr<Cube> bounds(Bounds());
	if (bounds == nullptr)
		return CadPoint();
	return bounds->Min();
}

// Takes the z of the reference point, so without bounds the level handed to ToAbsolute is that of
// a default CadPoint.
double Profile::GetBottomLevel(bool absolute) const
{
	return ToAbsolute(*this, GetReferencePoint().GetZ(), absolute);
}

ElementRecord* Profile::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record);
}

void Profile::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	ElementPattern::LoadMemo(*this, mask, store, {{static_cast<ProfileMemo*>(this), ProfileMemo::MemoMask}});
}

void Profile::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

// The lambda reports the polygon mask only if the store holds a coordinates handle, and 0
// otherwise; this is how a profile without a polygon ends up with mask 0.
ElementMemoRecord* Profile::StoreMemo(UInt32& mask)
{
	return ElementPattern::StoreMemo(mask, {{static_cast<ProfileMemo*>(this), ProfileMemo::MemoMask}},
									 [](ElementMemoStore& store) {
										 return store.Get(ElementMemoStore::CoordinatesGet) != nullptr ? ProfileMemo::MemoMask : 0u;
									 });
}

// The base constructor has already zeroed the record. LoadDefaults is virtual, but during
// construction the call resolves to this class's own version, not to an override in a class
// derived from it.
Extrusion::Extrusion() : Profile(ElementRove(0, element_id(TypeID, Kind), nullptr, Kind))
{
	// Without the tool's defaults the new element is still of its own kind.
	if (!LoadDefaults()) {
		ProfileRecord().kind = Kind;
		record.head.memoFlag = 1;
	}
}

Sweep::Sweep() : Profile(ElementRove(0, element_id(TypeID, Kind), nullptr, Kind))
{
	// Without the tool's defaults the new element is still of its own kind.
	if (!LoadDefaults()) {
		// Needed because the zeroed record has kind 0, which is Extrusion's; without this line a
		// sweep (kind 1) would carry an extrusion's record.
		ProfileRecord().kind = Kind;
		record.head.memoFlag = 1;
	}
}

Morph::Morph() : Profile(ElementRove(0, element_id(TypeID, Kind), nullptr, Kind))
{
	// Without the tool's defaults the new element is still of its own kind.
	if (!LoadDefaults()) {
		// As with the sweep, the zeroed kind word would read as an extrusion; a morph needs 2.
		ProfileRecord().kind = Kind;
		record.head.memoFlag = 1;
	}
}

// The type and the kind are both handed over, since all three classes share type 43 and only the
// kind word (0, 1 or 2) tells them apart.
Element* Extrusion::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::CreateOfKind<Extrusion>(source, rove, TypeID, KindOf(source), Kind);
}

Element* Sweep::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::CreateOfKind<Sweep>(source, rove, TypeID, KindOf(source), Kind);
}

Element* Morph::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::CreateOfKind<Morph>(source, rove, TypeID, KindOf(source), Kind);
}

}  // namespace morvanix
