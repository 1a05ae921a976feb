// The host's working units: how many of the user's length, area and volume unit make one metre,
// square metre and cubic metre, read from the host's preference blocks.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// Unit factors per metre, square metre and cubic metre.
constexpr double InchesPerMetre = 39.37007874015748;
constexpr double FeetPerMetre = InchesPerMetre / 12.0;
constexpr double YardsPerMetre = FeetPerMetre / 3.0;
constexpr double SquareFeetPerSquareMetre = FeetPerMetre * FeetPerMetre;
constexpr double SquareInchesPerSquareMetre = InchesPerMetre * InchesPerMetre;
constexpr double CubicFeetPerCubicMetre = FeetPerMetre * FeetPerMetre * FeetPerMetre;
constexpr double CubicInchesPerCubicMetre = InchesPerMetre * InchesPerMetre * InchesPerMetre;
constexpr double CubicYardsPerCubicMetre = YardsPerMetre * YardsPerMetre * YardsPerMetre;
constexpr double GallonsPerCubicMetre = 264.172051;

// True when the working length unit (preference block 0) is metre, centimetre or millimetre; also
// when the host cannot say.
bool IsMetricWorkingUnit();

class WorkingUnits {
public:
	// Stored unit numbers (those of the host's preferences are mapped onto these).
	enum LengthUnit : UInt32 { Metre = 0, Centimetre = 1, Millimetre = 2, Foot = 3, Inch = 4 };
	enum AreaUnit : UInt32 { SquareMetre = 0, SquareCentimetre = 1, SquareMillimetre = 2, SquareFoot = 3, SquareInch = 4 };
	enum VolumeUnit : UInt32 {
		CubicMetre = 0, CubicCentimetre = 1, CubicMillimetre = 2, CubicYard = 3, CubicFoot = 4, CubicInch = 5,
		Gallon = 6
	};

	// Asks the host for the three preference blocks. A block the host does not give counts as its
	// default unit number (length 0, area 1, volume 0), which maps to factor 1.0 and unit 0.
	WorkingUnits();

	// Factor and stored unit of a unit number as the host's preferences keep it.
	static void MapLength(Int32 hostUnit, double& factor, UInt32& unit);
	static void MapArea(Int32 hostUnit, double& factor, UInt32& unit);
	static void MapVolume(Int32 hostUnit, double& factor, UInt32& unit);

	double lengthFactor = 1.0;
	double areaFactor = 1.0;
	double volumeFactor = 1.0;
	UInt32 lengthUnit = Metre;
	UInt32 areaUnit = SquareMetre;
	UInt32 volumeUnit = CubicMetre;
};

}  // namespace morvanix
