/*
 * Wraps a host hotspot, whose whole state is a pen and a 2D position in the record. With no memo
 * data, loading does nothing and storing reports an empty mask.
 */
#include "framework/elements/drafting/Hotspot.h"

#include <cstring>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"

namespace morvanix {

using namespace drafting;

Hotspot::Hotspot() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	// A virtual call, but from a constructor it runs this class's version even when a derived
	// object is being built.
	LoadDefaults();
}

Hotspot::Hotspot(const ElementRecord& source, const ElementRove& rove) : Element(rove), record(source) {}

Hotspot::Hotspot(const Hotspot& other) : Element(other), record(other.record) {}

Hotspot::~Hotspot() = default;

Element* Hotspot::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Hotspot>(source, rove, TypeID);
}

Pen Hotspot::GetPen(Int32 role) const
{
	// Roles that MainRole rejects read as pen 0, and SetPen ignores them.
	return PenOf(MainRole(role) ? SpotRecord().pen : 0);
}

void Hotspot::SetPen(const Pen& pen, Int32 role)
{
	if (MainRole(role))
		SpotRecord().pen = static_cast<Int16>(pen.GetIndex());
}

CadPoint Hotspot::GetReferencePoint() const
{
	return CadPoint(SpotRecord().position.x, SpotRecord().position.y, 0.0);
}

void Hotspot::SetFrom(const CadPoint& point)
{
	SpotRecord().position.x = point.GetX();
	SpotRecord().position.y = point.GetY();
}

void Hotspot::LoadDefaults()
{
	LoadHostRecord(*this, record, HotspotElementRecord::Size);
	record.head.memoFlag = 0;
	// Must follow the record load, so that the origin replaces any position that came with the
	// defaults.
	SetFrom(CadPoint());
}

ElementRecord* Hotspot::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record);
}

ElementMemoRecord* Hotspot::StoreMemo(UInt32& mask)
{
	mask = 0;
	return nullptr;
}

}  // namespace morvanix
