#include "framework/geometry/shapes/IntersectList.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
	return mask == 0 || (mask & code) != 0;
}

bool IntersectList::Add(InterPoint* point)
{
	std::unique_ptr<InterPoint> owned(point);
	if (!owned)
		return false;
	for (UInt32 operand = 0; operand < 2; ++operand) {
		Intercept& intercept = owned->GetIntercept(operand);
		intercept.index = filters[operand].index;
		intercept.subIndex = filters[operand].subIndex;
	}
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
	// A point goes when some later point of the same sub-indices equals it in plan; what a point is
	// compared with does not change as earlier points go.
	auto duplicates = [tolerance](const InterPoint& point, const InterPoint& later) {
		return later.GetIntercept(0).subIndex == point.GetIntercept(0).subIndex &&
			   later.GetIntercept(1).subIndex == point.GetIntercept(1).subIndex && point.IsEqual2D(later, tolerance);
	};
	constexpr UInt32 smallList = 32;
	if (GetCount() <= smallList) {
		for (Iterator a = begin(); a != end();) {
			const InterPoint* point = *a;
			bool duplicate = false;
			Iterator b = a;
			for (++b; point != nullptr && b != end() && !duplicate; ++b)
				duplicate = *b != nullptr && duplicates(*point, **b);
			a = duplicate ? Erase(a) : std::next(a);
		}
		return;
	}

	// Long lists: only points within the tolerance in x can match, so each point looks at its
	// neighbours in x order (the same set of points goes, in list order).
	struct Entry {
		double x;
		std::size_t order;
		Iterator position;
	};
	std::vector<Entry> byX;
	byX.reserve(GetCount());
	std::size_t order = 0;
	for (Iterator it = begin(); it != end(); ++it, ++order) {
		if (*it != nullptr)
			byX.push_back({(*it)->GetX(), order, it});
	}
	std::sort(byX.begin(), byX.end(),
			  [](const Entry& a, const Entry& b) { return a.x < b.x || (a.x == b.x && a.order < b.order); });
	std::vector<bool> goes(order, false);
	for (std::size_t i = 0; i < byX.size(); ++i) {
		const Entry& a = byX[i];
		bool duplicate = false;
		for (std::size_t j = i + 1; !duplicate && j < byX.size() && std::fabs(byX[j].x - a.x) <= tolerance; ++j)
			duplicate = byX[j].order > a.order && duplicates(**a.position, **byX[j].position);
		for (std::size_t j = i; !duplicate && j-- > 0 && std::fabs(byX[j].x - a.x) <= tolerance;)
			duplicate = byX[j].order > a.order && duplicates(**a.position, **byX[j].position);
		goes[a.order] = duplicate;
	}
	order = 0;
	for (Iterator it = begin(); it != end(); ++order)
		it = goes[order] ? Erase(it) : std::next(it);
}

}  // namespace morvanix
