// An intersection point: a point that remembers, for each of the two operands, where on it it lies.
#pragma once

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/PositionCodes.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// Where an intersection lies on one operand. In a filter, position is the mask of accepted codes.
class Intercept {
public:
	Intercept() : position(0), index(0), subIndex(0) {}
	Intercept(UInt32 position, Int32 index, Int32 subIndex) : position(position), index(index), subIndex(subIndex) {}
	Intercept(const Intercept& other) = default;
	Intercept& operator=(const Intercept& other) = default;
	virtual ~Intercept() = default;

	UInt32 position;  // a position code (Position::), or a mask
	Int32 index;      // which edge of the operand
	Int32 subIndex;   // which part of the operand (0 the outer boundary, n sub-polygon n - 1)
};

// Operand 0 is the object whose operation found the point, operand 1 the other.
class InterPoint : public CadPoint {
public:
	explicit InterPoint(const CadPoint& point, UInt32 position0 = 0, UInt32 position1 = 0)
		: CadPoint(point), intercepts{Intercept(position0, 0, 0), Intercept(position1, 0, 0)}
	{
	}
	InterPoint(const InterPoint& other) = default;
	InterPoint& operator=(const InterPoint& other) = default;
	// A plain point changes only the coordinates.
	using CadPoint::operator=;
	~InterPoint() override = default;

	InterPoint* Clone() const override;

	// Any operand other than 0 means operand 1.
	Intercept& GetIntercept(UInt32 operand) { return intercepts[operand != 0 ? 1 : 0]; }
	const Intercept& GetIntercept(UInt32 operand) const { return intercepts[operand != 0 ? 1 : 0]; }
	UInt32 GetPosition(UInt32 operand) const { return GetIntercept(operand).position; }
	void SetPosition(UInt32 operand, UInt32 code) { GetIntercept(operand).position = code; }
	// Exchanges the two intercepts, all three fields.
	void SwapIntercepts();

private:
	Intercept intercepts[2];
};

}  // namespace morvanix
