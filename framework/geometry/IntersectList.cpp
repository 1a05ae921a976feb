/*
 * Filters intersection points as they come in and thins them afterwards. Add gives each point the
 * indices of the two operand filters, swaps its positions in a reversed list and appends it when
 * both filters accept; Prune then removes duplicates.
 */
#include "framework/geometry/IntersectList.h"

#include <memory>

namespace morvanix {

IntersectList* IntersectList::Clone() const
{
	return new IntersectList(*this);
}

UInt32& IntersectList::AddFilter(UInt32 operand, UInt32 bits)
{
	UInt32& mask = GetFilter(operand).position;
	mask |= bits;
	return mask;
}

bool IntersectList::Accepts(UInt32 operand, UInt32 code) const
{
	const UInt32 mask = GetFilter(operand).position;
	// An empty mask accepts every position.
	return mask == 0 || (mask & code) != 0;
}

bool IntersectList::Add(InterPoint* point)
{
	// Takes ownership at once, so a refused point is deleted.
	std::unique_ptr<InterPoint> owned(point);
	if (!owned)
		return false;
	for (UInt32 operand = 0; operand < 2; ++operand) {
		Intercept& intercept = owned->GetIntercept(operand);
		intercept.index = filters[operand].index;
		intercept.subIndex = filters[operand].subIndex;
	}
	// Swapped before the filters look at the positions.
	if (reversed) {
		const UInt32 first = owned->GetPosition(0);
		owned->SetPosition(0, owned->GetPosition(1));
		owned->SetPosition(1, first);
	}
	if (!Accepts(0, owned->GetPosition(0)) || !Accepts(1, owned->GetPosition(1)))
		return false;
	Append(owned.release());
	return true;
}

void IntersectList::Prune(double tolerance)
{
	for (Iterator a = begin(); a != end();) {
		const InterPoint* point = *a;
		bool duplicate = false;
		Iterator b = a;
		for (++b; point != nullptr && b != end() && !duplicate; ++b) {
			const InterPoint* later = *b;
			duplicate = later != nullptr && later->GetIntercept(0).subIndex == point->GetIntercept(0).subIndex &&
						later->GetIntercept(1).subIndex == point->GetIntercept(1).subIndex &&
						point->IsEqual2D(*later, tolerance);
		}
		// The earlier of two equal points goes, so the last one survives.
		a = duplicate ? Erase(a) : std::next(a);
	}
}

}  // namespace morvanix
