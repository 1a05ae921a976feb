// The base of windows and doors: the leading part of their host record (head, the opening's part,
// five lengths, the owner wall, the position along the wall's reference line and the lower
// height), and where the opening sits in its owner wall.
#pragma once

#include "framework/elements/openings/Opening.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "platform/api/JoineryRecords.h"

namespace morvanix {

class Wall;

class Joinery : public Opening {
public:
	Joinery(const ElementRove& rove, const ComponentRove& component);
	// Takes the record's leading part (272 bytes).
	Joinery(const ElementRecord& record, const ElementRove& rove, const ComponentRove& component);
	Joinery(const Joinery& other);
	~Joinery() override;

	const OpeningRecord& GetOpeningRecord() const override { return JoineryRecord().opening; }
	OpeningRecord& GetOpeningRecord() override { return JoineryRecord().opening; }
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	// A zeroed full record with the leading part, its head from the link (the caller's).
	ElementRecord* NewHostRecord() const override;
	// Host quantities, asked each time.
	double GetMeasure13() const override;
	double GetMeasure14() const override;
	double GetSurfaceArea() override;
	double GetMeasure17() const override;
	double GetMeasure18() const override;
	double GetQuantityA() const override;
	double GetQuantityB() const override;
	ElementRove GetOwnerRove() const override { return GetWallRove(); }
	// Half the wall's thickness aside the start of its wall edge; the origin without an owner wall.
	CadPoint GetReferencePoint() const override;
	// The lower height above the owner wall's bottom level; without one above the storey's level
	// (absolute) or alone.
	double GetBottomLevel(bool absolute) const override;

	// The owner wall's link, in this element's drawing.
	virtual ElementRove GetWallRove() const;
	// The owner wall (the caller's), or null when it cannot be had or is no wall.
	virtual Wall* GetOwnerWall() const;
	virtual void SetWallRove(const ElementRove& link);
	virtual double GetPosition() const { return JoineryRecord().position; }
	virtual double GetLowerHeight() const { return JoineryRecord().lower; }
	virtual double GetDepth1() const { return JoineryRecord().depths[0]; }
	virtual double GetDepth2() const { return JoineryRecord().depths[1]; }
	virtual double GetDepth3() const { return JoineryRecord().depths[2]; }
	virtual double GetDepth4() const { return JoineryRecord().depths[3]; }
	virtual double GetDepth5() const { return JoineryRecord().depths[4]; }
	virtual void SetPosition(double position) { JoineryRecord().position = position; }
	virtual void SetLowerHeight(double lower) { JoineryRecord().lower = lower; }
	virtual void SetDepth1(double depth) { JoineryRecord().depths[0] = depth; }
	virtual void SetDepth2(double depth) { JoineryRecord().depths[1] = depth; }
	virtual void SetDepth3(double depth) { JoineryRecord().depths[2] = depth; }
	virtual void SetDepth4(double depth) { JoineryRecord().depths[3] = depth; }
	virtual void SetDepth5(double depth) { JoineryRecord().depths[4] = depth; }

	// The opening's edge in its owner wall (along the wall's centre line, raised by the lower
	// height) and the wall's thickness; false without an owner wall.
	bool GetWallEdge(PolyEdge& edge, double& thickness) const;

	const JoineryElementRecord& JoineryRecord() const { return reinterpret_cast<const JoineryElementRecord&>(record); }
	JoineryElementRecord& JoineryRecord() { return reinterpret_cast<JoineryElementRecord&>(record); }

private:
	double Quantity(std::size_t offset) const;

	ElementRecord record;
};

}  // namespace morvanix
