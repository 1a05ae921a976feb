// Walks the arc of a polygon edge in chord steps: the points that replace it by straight segments.
#pragma once

#include "framework/geometry/shapes/CadArc.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// The positions of a walk run from 0 to GetEndPosition() (= last - first), one at a time towards it.
// Position 0 lies at the stepper's start angle, the end position at its end angle, and every position
// p between them at (p + first) * step, a whole multiple of the step. After the set-up the stepper's own
// start angle and sweep are the adjusted ones. When no stepping is set up (arc not valid, radius too
// small for the chord deviation, or a deviation of 0 or less) the walk is the single position 0, which
// lies at the arc's end point.
class ArcStepper : public CadArc {
public:
	ArcStepper(const CadPoint& start, const PolyPoint& end, bool includeStart, bool includeEnd,
			   double chordDeviation);
	ArcStepper(const ArcStepper& other) = default;
	ArcStepper& operator=(const ArcStepper& other) = default;

	// One position towards the end; nothing once there.
	ArcStepper& operator++();
	ArcStepper operator++(int);
	// The point at the current position (at the centre's height).
	CadPoint operator*() const;

	double GetStep() const { return step; }
	Int32 GetCurrent() const { return current; }
	Int32 GetFirst() const { return first; }
	Int32 GetLast() const { return last; }
	Int32 GetEndPosition() const { return last - first; }
	bool IsAtEnd() const { return current == last - first; }

private:
	void SetUp(bool includeStart, bool includeEnd, double chordDeviation);

	double step;
	Int32 current;
	Int32 first;
	Int32 last;
};

}  // namespace morvanix
