/*
 * Implements the roof that is a single plane, on top of the record and memo handling in Shelter.
 * Its thickness, pivot line and plane are computed from the embedded record at each call, so they
 * follow changes to slope, side or elevation. Construction takes a given record, with or without a
 * memo, or asks the host for defaults.
 */
#include "framework/elements/roofs/Roof.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/model/memos/ElementMemoStore.h"

namespace morvanix {

namespace {

constexpr double Pi = 3.14159265358979323846;

}  // namespace

Roof::Roof(const ElementRecord& source, const ElementRove& rove) : Shelter(source, rove) {}

Roof::Roof(const ElementRecord& source, const ElementRove& rove, ElementMemoRecord* memo) : Shelter(source, rove)
{
	if (memo == nullptr)
		return;
	std::unique_ptr<ElementMemoStore> store(new ElementMemoStore(memo));
	// The memo stays its giver's, handles and all.
	store->SetShared(true);
	ElementPattern::LoadAndRelease(*this, allMemoParts, store.release());
}

// During construction the virtual call reaches Roof's own LoadDefaults, even when a derived class
// is being built.
Roof::Roof() : Shelter(ElementRove(0, element_id(TypeID), nullptr))
{
	// Without the tool's defaults the new roof still says it carries memo data.
	if (!LoadDefaults())
		record.head.memoFlag = 1;
}

Roof::Roof(const Roof& other) : Shelter(other) {}

Roof::~Roof() = default;

Element* Roof::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::CreateOfKind<Roof>(source, rove, TypeID,
											  reinterpret_cast<const ShelterElementRecord&>(source).kind, Kind);
}

bool Roof::LoadDefaults()
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	// A failed read leaves a zeroed record: the wrapper's own is kept.
	if (!GetHostElement(*filled, nullptr))
		return false;
	TakeRecord(*filled);
	// Set after TakeRecord, which overwrites the whole record.
	record.head.memoFlag = 1;
	return true;
}

ElementRecord* Roof::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, const_cast<Roof*>(this));
}

double Roof::GetThickness() const
{
	// A stored 0.4 at a slope of Pi/3 gives 0.2.
	return RoofRecord().thickness * std::cos(RoofRecord().slope);
}

void Roof::SetThickness(double thickness)
{
	// Divides by the cosine that GetThickness multiplies by, so the value set reads back. A later
	// slope change alters what is read, as the stored figure stays.
	RoofRecord().thickness = thickness / std::cos(RoofRecord().slope);
}

Line Roof::GetPivotLine() const
{
	const double level = GetBottomLevel(true);
	return Line(CadPoint(RoofRecord().pivotBegin, level), CadPoint(RoofRecord().pivotEnd, level));
}

void Roof::SetPivotLine(const Line& line)
{
	RoofRecord().pivotBegin = HostCoord2D{line.Start().GetX(), line.Start().GetY()};
	RoofRecord().pivotEnd = HostCoord2D{line.End().GetX(), line.End().GetY()};
	// The z of the line's end is dropped, because both pivot points share one elevation.
	SetElevation(line.Start().GetZ(), true);
}

std::unique_ptr<Plane> Roof::GetRoofPlane() const
{
	const Line pivot = GetPivotLine();
	// The normal's azimuth is a quarter turn from the pivot direction, and the flag picks which
	// way. A slope of 0 leaves the normal vertical at Pi/2, and Pi/6 lowers it to Pi/3.
	const double azimuth = pivot.Start().AngleTo(pivot.End()) + (IsPivotSideFlag() ? -Pi / 2.0 : Pi / 2.0);
	CadPoint normal;
	normal.OffsetPolar(1.0, azimuth, Pi / 2.0 - RoofRecord().slope);
	return Plane::Create(pivot.Start(), Vector3(normal));
}

}  // namespace morvanix
