// The host's single-plane roof (element type 9, kind 0): a Shelter whose plane rises at its slope
// from the pivot line toward the side its side flag selects.
#pragma once

#include <memory>

#include "framework/elements/roofs/Shelter.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/Plane.h"

namespace morvanix {

class Roof : public Shelter {
public:
	static constexpr Int32 Kind = 0;

	Roof(const ElementRecord& record, const ElementRove& rove);
	// With a host memo (the caller keeps it and its handles): every memo part read from it.
	Roof(const ElementRecord& record, const ElementRove& rove, ElementMemoRecord* memo);
	// The host tool's default roof.
	Roof();
	Roof(const Roof& other);
	~Roof() override;

	// A Roof for a record of type 9 and kind 0, its link of variation 0; null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Roof* Clone() const override { return new Roof(*this); }
	// A zeroed record holding the roof's 400 bytes, its head from the link, the polygon counts.
	ElementRecord* NewHostRecord() const override;
	UInt32 GetPlaneCount() override { return 1; }
	Shelter* GetPlane(UInt32 index) override { return index == 0 ? this : nullptr; }
	// The stored thickness is measured along the slope: here it is the vertical one.
	double GetThickness() const override;
	void SetThickness(double thickness) override;
	double GetSlopeAngle() override { return RoofRecord().slope; }

	// The pivot line at the absolute bottom level.
	virtual Line GetPivotLine() const;
	virtual bool IsPivotSideFlag() const { return RoofRecord().side != 0; }
	virtual void SetSlopeAngle(double angle) { RoofRecord().slope = angle; }
	// The line's plan coordinates, then the elevation from its start.
	virtual void SetPivotLine(const Line& line);
	virtual void SetPivotSideFlag(bool on) { RoofRecord().side = on ? 1 : 0; }
	// The host tool's default roof over the embedded record (memo parts kept).
	virtual bool LoadDefaults();

	// The plane through the pivot line's start, leaning to the side flag's side.
	std::unique_ptr<Plane> GetRoofPlane() const;

	const RoofElementRecord& RoofRecord() const { return reinterpret_cast<const RoofElementRecord&>(record); }
	RoofElementRecord& RoofRecord() { return reinterpret_cast<RoofElementRecord&>(record); }
};

}  // namespace morvanix
