// The owning list into which intersection operations append their points, filtering them by position.
#pragma once

#include "framework/geometry/shapes/InterPoint.h"
#include "framework/geometry/basics/List.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// Filter i belongs to operand i: its position is the mask of codes that operand accepts (0 accepts
// any), its index and subIndex are stamped into every point added. Operations compute a point's code
// for an operand only when that operand has a filter (HasFilter); an uncomputed code stays 0.
class IntersectList : public List<InterPoint> {
public:
	IntersectList() : reversed(false) {}
	IntersectList(const Intercept& filter0, const Intercept& filter1) : filters{filter0, filter1}, reversed(false) {}
	IntersectList(const IntersectList& other) = default;
	IntersectList& operator=(const IntersectList& other) = default;
	~IntersectList() override = default;

	IntersectList* Clone() const override;

	// Any operand other than 0 means operand 1.
	Intercept& GetFilter(UInt32 operand) { return filters[operand != 0 ? 1 : 0]; }
	const Intercept& GetFilter(UInt32 operand) const { return filters[operand != 0 ? 1 : 0]; }
	bool HasFilter(UInt32 operand) const { return GetFilter(operand).position != 0; }
	// ORs the bits into the operand's mask.
	UInt32& AddFilter(UInt32 operand, UInt32 bits);
	// True when the operand has no filter or its mask shares a bit with the code.
	bool Accepts(UInt32 operand, UInt32 code) const;

	// Set when the operands are computed in the opposite order to the list's: Add then exchanges
	// the two position codes of each point.
	void ToggleReverse() { reversed = !reversed; }
	bool IsReversed() const { return reversed; }

	// Takes the point in every case: stamps the filters' identities, exchanges the codes when
	// reversed, and appends it when both filters accept it; otherwise deletes it and answers false.
	bool Add(InterPoint* point);
	// Of each run of points equal in plan within the tolerance and with the same sub-indices on both
	// operands, only the last one stays.
	void Prune(double tolerance);

private:
	Intercept filters[2];
	bool reversed;
};

}  // namespace morvanix
