/*
 * Keeps a free form's attributes in a local copy of the host's record, filled from a given record
 * or from the host tool's defaults. Getters and setters choose a record field by role, and a role
 * without a field reads as index 0 or null and is ignored on writing. The bodies live in the
 * BodyMemo base and do not pass through the record. The reference point is worked out from the 3D
 * bounds, while the elevation is a record field of its own.
 */
#include "framework/elements/shapes/FreeForm.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/RecordValues.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace RecordValues;

FreeForm::FreeForm() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	// Zeroed first because LoadDefaults leaves the record untouched when it fails; the form then
	// holds zeros apart from the memo flag.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	// Without the tool's defaults the new form still says it carries memo data.
	if (!LoadDefaults())
		record.head.memoFlag = 1;
}

FreeForm::FreeForm(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	TakeRecord(source);
}

FreeForm::FreeForm(const FreeForm& other) : Element(other), BodyMemo(other), IFCMemo(other), record(other.record) {}

FreeForm::~FreeForm() = default;

Element* FreeForm::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<FreeForm>(source, rove, TypeID);
}

void FreeForm::TakeRecord(const ElementRecord& source)
{
	// Clearing the whole record first leaves the bytes past FreeFormElementRecord::Size at zero,
	// whatever the source held there. The source must not be this object's own record, which would
	// be wiped before it is copied.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	std::memcpy(static_cast<void*>(&record), &source, FreeFormElementRecord::Size);
}

bool FreeForm::LoadDefaults()
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	// A failed read leaves a zeroed record: the wrapper's own is kept.
	if (!GetHostElement(*filled, nullptr))
		return false;
	TakeRecord(*filled);
	// Set after the copy, which would otherwise overwrite it with the tool's value.
	record.head.memoFlag = 1;
	return true;
}

String FreeForm::GetID() const
{
	return ReadID(FormRecord().id);
}

void FreeForm::SetID(const String& id)
{
	WriteID(FormRecord().id, id);
}

double FreeForm::GetQuantity16() const { return AskQuantity(rove, 0); }
double FreeForm::GetMeasure17() const { return AskQuantity(rove, 8); }

bool FreeForm::IsSideFlagged(Int32 side) const
{
	return AllSideFlags(FormRecord().sideOne, FormRecord().sideFive, side);
}

bool FreeForm::IsSideFlag2(Int32 side) const
{
	return SideFlag(FormRecord().sideOne, FormRecord().sideFive, side, 1);
}

bool FreeForm::IsSideFlag3(Int32 side) const
{
	return SideFlag(FormRecord().sideOne, FormRecord().sideFive, side, 2);
}

void FreeForm::SetSideFlags(bool value, Int32 side)
{
	SetSideFlag(FormRecord().sideOne, FormRecord().sideFive, side, -1, value);
}

void FreeForm::SetSideFlag2(bool value, Int32 side)
{
	SetSideFlag(FormRecord().sideOne, FormRecord().sideFive, side, 1, value);
}

void FreeForm::SetSideFlag3(bool value, Int32 side)
{
	SetSideFlag(FormRecord().sideOne, FormRecord().sideFive, side, 2, value);
}

Pen FreeForm::GetPen(Int32 role) const
{
	// Roles 0 and 1 both read the main pen, although SetPen treats them differently.
	const FreeFormElementRecord& form = FormRecord();
	switch (role) {
	case 0:
	case 1:
		return PenOf(form.pen);
	case 5:
		return PenOf(form.fifthPen);
	case 7:
		return PenOf(form.seventhPen);
	case 9:
		return PenOf(form.ninthPen);
	case 10:
		return PenOf(form.tenthPen);
	case 11:
		return PenOf(form.eleventhPen);
	default:
		return PenOf(0);
	}
}

void FreeForm::SetPen(const Pen& pen, Int32 role)
{
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	FreeFormElementRecord& form = FormRecord();
	switch (role) {
	case 0:
		// Role 0 sets all six pens at once: after a pen of index 4 is set for role 0, roles 1, 5,
		// 7, 9, 10 and 11 read 4 too. The other cases change one field each.
		form.seventhPen = form.fifthPen = form.ninthPen = form.pen = form.tenthPen = form.eleventhPen = index;
		break;
	case 1:
		form.pen = index;
		break;
	case 5:
		form.fifthPen = index;
		break;
	case 7:
		form.seventhPen = index;
		break;
	case 9:
		form.ninthPen = index;
		break;
	case 10:
		form.tenthPen = index;
		break;
	case 11:
		form.eleventhPen = index;
		break;
	default:
		break;
	}
}

LineStyle FreeForm::GetLineStyle(Int32 role) const
{
	if (role == 0 || role == 1)
		return LineStyleOf(FormRecord().lineType);
	return LineStyleOf(role == 3 ? FormRecord().thirdLineType : 0);
}

void FreeForm::SetLineStyle(const LineStyle& style, Int32 role)
{
	const Int16 index = static_cast<Int16>(style.GetIndex());
	// Two separate tests, so that role 0 passes both and sets both line types; role 1 sets the
	// first and role 3 the second.
	if (role == 0 || role == 1)
		FormRecord().lineType = index;
	if (role == 0 || role == 3)
		FormRecord().thirdLineType = index;
}

Finish FreeForm::GetFinish(Int32 role) const
{
	return Finish(static_cast<Int16>(role == 0 || role == 1 ? FormRecord().material : 0));
}

void FreeForm::SetFinish(const Finish& finish, Int32 role)
{
	if (role == 0 || role == 1)
		FormRecord().material = static_cast<Int16>(finish.GetIndex());
}

Pattern* FreeForm::GetComposite(Int32 role) const
{
	return role == 0 || role == 1 || role == 3 ? ElementPattern::FillOf(FormRecord().fill) : nullptr;
}

void FreeForm::SetComposite(const Pattern& pattern, Int32 role)
{
	Int16 fill = 0;
	// FillNumber has to succeed before its output is looked at. A pattern that gives no number, or
	// one below 1, leaves the old fill. Role 1 reads the fill but does not write it.
	if ((role == 0 || role == 3) && ElementPattern::FillNumber(pattern, fill) && fill >= 1)
		FormRecord().fill = fill;
}

CadPoint FreeForm::GetReferencePoint() const
{
	// The bounds are a new object that has to be freed here. The cast is there because GetBounds3D
	// is asked of a non-const form.
	std::unique_ptr<Cube> bounds(const_cast<FreeForm*>(this)->GetBounds3D());
	if (bounds == nullptr)
		return CadPoint();
	return bounds->Min();
}

double FreeForm::GetBottomLevel(bool absolute) const
{
	return ToAbsolute(*this, FormRecord().elevation, absolute);
}

void FreeForm::SetElevation(double level, bool absolute)
{
	FormRecord().elevation = FromAbsolute(*this, level, absolute);
}

ElementRecord* FreeForm::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record);
}

void FreeForm::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// MemoMask has every bit set but 0x10000000, so the body part is tied to nearly the whole mask
	// and not to one bit as a slab's outline is. Loading the part reads nothing and lets the
	// bodies go.
	ElementPattern::LoadMemo(*this, mask, store, {{static_cast<BodyMemo*>(this), BodyMemo::MemoMask}});
}

void FreeForm::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

ElementMemoRecord* FreeForm::StoreMemo(UInt32& mask)
{
	// No bit is named: a mask naming every part would make the host drop the element's memo.
	return ElementPattern::StoreMemo(mask, {{static_cast<BodyMemo*>(this), BodyMemo::MemoMask}}, [](ElementMemoStore&) { return 0u; });
}

}  // namespace morvanix
