/*
 * Asks the host for its length, area and volume preference records and turns each unit number into
 * a conversion factor and a stored unit number. ReadBlock fetches one record; the constructor
 * passes the number found there, or a default when the host refuses, to the matching Map method. A
 * size in metres, square metres or cubic metres times its factor gives the size in the user's
 * unit.
 */
#include "framework/core/host/WorkingUnits.h"

#include "platform/api/HostApi.h"
#include "platform/api/PreferenceRecords.h"

namespace morvanix {

namespace {

// One preference block into a zeroed record; false when the host refuses.
template <typename Block>
bool ReadBlock(Int32 number, Block& block)
{
	// Cleared first, so a field the host leaves unwritten reads as zero.
	block = Block{};
	return HostApi::Environment(FourCharCode("GPRF"), &block, PreferencesBlockArgument(number)) == NoError;
}

}  // namespace

bool IsMetricWorkingUnit()
{
	LengthPreferences block;
	// The result is not needed: a refusal that writes nothing leaves unit 0, which counts as
	// metric below.
	ReadBlock(LengthPreferencesBlock, block);
	return block.lengthUnit == 0 || block.lengthUnit == 1 || block.lengthUnit == 2;
}

WorkingUnits::WorkingUnits()
{
	LengthPreferences length;
	MapLength(ReadBlock(LengthPreferencesBlock, length) ? length.lengthUnit : 0, lengthFactor, lengthUnit);
	AreaPreferences area;
	// The fallback is 1 here and 0 for the others, yet it too takes the default branch: factor
	// 1.0.
	MapArea(ReadBlock(AreaPreferencesBlock, area) ? area.areaUnit : 1, areaFactor, areaUnit);
	VolumePreferences volume;
	MapVolume(ReadBlock(VolumePreferencesBlock, volume) ? volume.volumeUnit : 0, volumeFactor, volumeUnit);
}

void WorkingUnits::MapLength(Int32 hostUnit, double& factor, UInt32& unit)
{
	switch (hostUnit) {
		case 1: factor = 100.0; unit = Centimetre; return;
		case 2: factor = 1000.0; unit = Millimetre; return;
		// Three host numbers share one factor: 2 metres become about 6.56 feet for each of them.
		case 3: case 4: case 5: factor = FeetPerMetre; unit = Foot; return;
		case 6: case 7: factor = InchesPerMetre; unit = Inch; return;
		default: factor = 1.0; unit = Metre; return;
	}
}

// Area numbers do not run parallel to length numbers: 2 means square centimetres here but
// millimetres in MapLength.
void WorkingUnits::MapArea(Int32 hostUnit, double& factor, UInt32& unit)
{
	switch (hostUnit) {
		case 2: factor = 10000.0; unit = SquareCentimetre; return;
		case 3: factor = 1000000.0; unit = SquareMillimetre; return;
		case 5: factor = SquareInchesPerSquareMetre; unit = SquareInch; return;
		case 9: factor = SquareFeetPerSquareMetre; unit = SquareFoot; return;
		default: factor = 1.0; unit = SquareMetre; return;
	}
}

void WorkingUnits::MapVolume(Int32 hostUnit, double& factor, UInt32& unit)
{
	switch (hostUnit) {
		case 1: factor = 1000000.0; unit = CubicCentimetre; return;
		case 2: factor = 1000000000.0; unit = CubicMillimetre; return;
		case 3: case 4: case 5: factor = CubicFeetPerCubicMetre; unit = CubicFoot; return;
		case 6: case 7: factor = CubicInchesPerCubicMetre; unit = CubicInch; return;
		case 9: factor = CubicYardsPerCubicMetre; unit = CubicYard; return;
		case 10: factor = GallonsPerCubicMetre; unit = Gallon; return;
		default: factor = 1.0; unit = CubicMetre; return;
	}
}

}  // namespace morvanix
