/*
 * Keeps a copy of the leading part of a host beam's record and answers geometry and attribute
 * questions from it. Getters and setters go through BeamRecord, so a setter changes this copy
 * alone until the record is handed on by NewHostRecord. Measures and quantities bypass the copy
 * and query the host through the element's link. Gable data is loaded and stored by helpers shared
 * with columns and walls. One bottom level, kept relative to the storey, serves both ends of the
 * reference line.
 */
#include "framework/elements/structure/Beam.h"

#include <cmath>
#include <cstring>

#include "framework/core/text/FieldText.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/structure/StructureParts.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pattern.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/drawings/Storey.h"
#include "framework/model/memos/ElementMemoStore.h"

namespace morvanix {

Beam::Beam() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	ElementRecord defaults;
	GetHostElement(defaults, nullptr);
	// Zeroed first because the copy fills only the leading BeamElementRecord::Size bytes; the tail
	// of the larger record would otherwise be indeterminate.
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &defaults, BeamElementRecord::Size);
	// Set after the copy, which would overwrite it; Refresh keeps the same order.
	record.head.memoFlag = 1;
}

Beam::Beam(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &source, BeamElementRecord::Size);
}

Beam::Beam(const Beam& other) : Element(other), GableMemo(other), IFCMemo(other), record(other.record) {}

Beam::~Beam() = default;

Element* Beam::Create(const ElementRecord& source, const ElementRove& rove)
{
	return source.head.typeID == TypeID ? new Beam(source, rove) : nullptr;
}

String Beam::GetID() const
{
	return FieldText(BeamRecord().id, sizeof BeamRecord().id);
}

void Beam::SetID(const String& id)
{
	id.CopyTo(BeamRecord().id, static_cast<Int32>(sizeof BeamRecord().id));
}

// Goes by the link, not the record held here, and caches nothing: each call is a host query of its
// own.
double Beam::Quantity(std::size_t offset) const
{
	return structure::HostQuantity(rove, {offset});
}

double Beam::GetMeasure13() const { return Quantity(32); }
double Beam::GetMeasure14() const { return Quantity(40); }
double Beam::GetMeasure15() const { return Quantity(48); }
double Beam::GetMeasure17() const { return Quantity(80); }
double Beam::GetMeasure22() const { return Quantity(56); }
double Beam::GetMeasure23() const { return Quantity(96); }
// Some offsets serve two getters: GetQuantity76 reads byte 40 as GetMeasure14 does, and
// GetQuantity77 reads byte 32 as GetMeasure13 does.
double Beam::GetQuantity74() const { return Quantity(0); }
double Beam::GetQuantity75() const { return Quantity(8); }
double Beam::GetQuantity76() const { return Quantity(40); }
double Beam::GetQuantity77() const { return Quantity(32); }
double Beam::GetQuantity78() const { return Quantity(24); }
double Beam::GetQuantity79() const { return Quantity(16); }

Pen Beam::GetPen(Int32 role) const
{
	const auto& fields = BeamRecord();
	return ElementPattern::GetFourPens(fields.pen, fields.secondPen, fields.thirdPen, fields.fourthPen, role);
}

void Beam::SetPen(const Pen& pen, Int32 role)
{
	auto& fields = BeamRecord();
	ElementPattern::SetFourPens(fields.pen, fields.secondPen, fields.thirdPen, fields.fourthPen, pen, role);
}

// Role 2 has a line type of its own; a role outside 0 to 2 gives a style with index 0.
LineStyle Beam::GetLineStyle(Int32 role) const
{
	Int16 index = 0;
	if (role == 0 || role == 1)
		index = BeamRecord().lineType;
	else if (role == 2)
		index = BeamRecord().secondLineType;
	return LineStyle(AttributeRove(index, AttributeType::LineType, nullptr));
}

void Beam::SetLineStyle(const LineStyle& style, Int32 role)
{
	const Int16 index = static_cast<Int16>(style.GetIndex());
	if (role == 0 || role == 1)
		BeamRecord().lineType = index;
	else if (role == 2)
		BeamRecord().secondLineType = index;
}

Finish Beam::GetFinish(Int32 role) const
{
	return Finish(static_cast<Int16>((role == 0 || role == 1) ? BeamRecord().materials[1] : 0));
}

// Roles 0 and 1 write every material, the other listed roles one each. Role numbers are not array
// positions: role 6 writes materials[1], the entry GetFinish reads for roles 0 and 1. An unlisted
// role, such as 4, changes nothing.
void Beam::SetFinish(const Finish& finish, Int32 role)
{
	const Int16 index = static_cast<Int16>(finish.GetIndex());
	Int16* materials = BeamRecord().materials;
	switch (role) {
	case 0:
	case 1:
		for (std::size_t i = 0; i < BeamElementRecord::MaterialCount; ++i)
			materials[i] = index;
		break;
	case 2: materials[0] = index; break;
	case 3: materials[2] = index; break;
	case 5: materials[4] = index; break;
	case 6: materials[1] = index; break;
	case 7: materials[3] = index; break;
	default: break;
	}
}

Pattern* Beam::GetComposite(Int32 role) const
{
	return role == 0 || role == 1 || role == 3 ? ElementPattern::FillOf(BeamRecord().fill) : nullptr;
}

// The record keeps its fill when FillNumber answers false for the pattern. Role 1 can be read
// through GetComposite but is ignored here.
void Beam::SetComposite(const Pattern& pattern, Int32 role)
{
	Int16 fill = 0;
	if ((role == 0 || role == 3) && ElementPattern::FillNumber(pattern, fill))
		BeamRecord().fill = fill;
}

CadPoint Beam::GetReferencePoint() const
{
	return CadPoint(BeamRecord().begin.x, BeamRecord().begin.y, GetBottomLevel(true));
}

CadPoint Beam::GetEndPoint() const
{
	return CadPoint(BeamRecord().end.x, BeamRecord().end.y, GetBottomLevel(true));
}

PolyEdge Beam::GetReferenceEdge() const
{
	return PolyEdge(GetReferencePoint(), PolyPoint(GetEndPoint(), 0.0, 0));
}

double Beam::GetLength()
{
	const double dx = BeamRecord().end.x - BeamRecord().begin.x;
	const double dy = BeamRecord().end.y - BeamRecord().begin.y;
	return std::sqrt(dx * dx + dy * dy);
}

// With a bottom of 2.5 on a storey at 3.0, the absolute level is 5.5. Without a storey the stored
// value is returned as it is, even when the absolute level was asked for.
double Beam::GetBottomLevel(bool absolute) const
{
	double level = BeamRecord().bottom;
	if (absolute) {
		if (const Storey* storey = GetStorey())
			level += storey->GetLevel();
	}
	return level;
}

// The inverse of GetBottomLevel: an absolute 5.5 on a storey at 3.0 is stored as 2.5.
void Beam::SetElevation(double level, bool absolute)
{
	if (absolute) {
		if (const Storey* storey = GetStorey())
			level -= storey->GetLevel();
	}
	BeamRecord().bottom = level;
}

void Beam::SetFrom(const CadPoint& point)
{
	BeamRecord().begin.x = point.GetX();
	BeamRecord().begin.y = point.GetY();
	SetElevation(point.GetZ(), true);
}

// The Z goes into the one shared bottom level, so it moves the begin point's height too; after
// SetFrom and SetEndPoint the later call decides the level.
void Beam::SetEndPoint(const CadPoint& point)
{
	BeamRecord().end.x = point.GetX();
	BeamRecord().end.y = point.GetY();
	SetElevation(point.GetZ(), true);
}

ElementRecord* Beam::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, BeamElementRecord::Size);
}

void Beam::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// The beam is passed twice: as the element whose memo is fetched and as the gable part that is
	// filled.
	structure::LoadGables(*this, *this, mask, store);
}

void Beam::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

ElementMemoRecord* Beam::StoreMemo(UInt32& mask)
{
	return structure::StoreGables(*this, mask);
}

bool Beam::Refresh()
{
	// Read into a local record so that a failed read leaves the held one untouched.
	ElementRecord fresh;
	if (!GetHostElement(fresh, nullptr))
		return false;
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &fresh, BeamElementRecord::Size);
	record.head.memoFlag = 1;
	return true;
}

}  // namespace morvanix
