/*
 * Wraps a host skylight record and connects it with its library part and its owner roof. The roof
 * is stored as a GUID and looked up in the element's drawing when asked for, so a skylight without
 * a drawing has no roof to give. Measures come from the host through the element's link, while the
 * anchor is read from and written to the embedded record.
 */
#include "framework/elements/openings/Skylight.h"

#include <cstring>
#include <memory>

#include "framework/core/host/Host.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/Shelter.h"
#include "framework/elements/structure/StructureParts.h"
#include "framework/model/drawings/Drawing.h"

namespace morvanix {

namespace {

// Reads the index straight from the source, because the base class needs the part link before the
// embedded record is filled.
Int32 PartIndexOf(const ElementRecord& record)
{
	return reinterpret_cast<const SkylightElementRecord&>(record).opening.libIndex;
}

}  // namespace

Skylight::Skylight(const ElementRecord& source, const ElementRove& rove)
	: Opening(source, rove, ComponentRove(PartIndexOf(source), PartKind, theHost.GetLibrary()))
{
	// The copy below covers just the leading Size bytes, so the rest of the record is cleared
	// first.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	std::memcpy(static_cast<void*>(&record), &source, SkylightElementRecord::Size);
}

Skylight::Skylight(const Skylight& other) : Opening(other), record(other.record) {}

Skylight::~Skylight() = default;

Element* Skylight::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Skylight>(source, rove, TypeID);
}

ElementRecord* Skylight::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, SkylightElementRecord::Size);
}

double Skylight::GetMeasure13() const
{
	return structure::HostQuantity(rove, {16});
}

double Skylight::GetMeasure17() const
{
	return structure::HostQuantity(rove, {24});
}

ElementRove Skylight::GetRoofRove() const
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), SkylightRecord().owner, sizeof guid);
	return ElementRove(guid, rove.GetDrawing());
}

void Skylight::SetRoofRove(const ElementRove& link)
{
	const GS::Guid guid = link.GetGuid();
	std::memcpy(SkylightRecord().owner, static_cast<const void*>(&guid), sizeof guid);
}

Shelter* Skylight::GetOwnerRoof() const
{
	Drawing* drawing = rove.GetDrawing();
	if (drawing == nullptr)
		return nullptr;
	// The found element stays owned here until it proves to be a Shelter; otherwise it is freed
	// and the caller gets null.
	std::unique_ptr<Element> found(drawing->FindElement(GetRoofRove()));
	Shelter* roof = dynamic_cast<Shelter*>(found.get());
	if (roof != nullptr)
		found.release();
	return roof;
}

CadPoint Skylight::GetAnchor() const
{
	const HostCoord3D& anchor = SkylightRecord().anchor;
	return CadPoint(anchor.x, anchor.y, anchor.z);
}

void Skylight::SetAnchor(const CadPoint& point)
{
	// Replaces all three coordinates at once in the embedded record; no host call is made here.
	SkylightRecord().anchor = HostCoord3D{point.GetX(), point.GetY(), point.GetZ()};
}

}  // namespace morvanix
