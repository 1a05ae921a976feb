// A colour as three doubles from 0 to 1, converted to and from the host's 16-bit channels and RGB record.
#pragma once

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class CadColour : public GS::HostAllocated {
public:
	// Each channel divided by 65535.
	CadColour(UInt16 red, UInt16 green, UInt16 blue);
	CadColour(double red, double green, double blue) : red(red), green(green), blue(blue) {}
	explicit CadColour(const HostRGB& rgb) : red(rgb.red), green(rgb.green), blue(rgb.blue) {}
	explicit CadColour(const double* rgb) : red(rgb[0]), green(rgb[1]), blue(rgb[2]) {}
	CadColour(const CadColour& other) = default;
	virtual ~CadColour() = default;

	CadColour& operator=(const CadColour& other) = default;
	CadColour& operator=(const HostRGB& rgb);

	virtual CadColour* Clone() const;
	// Exact equality of the three doubles.
	virtual bool IsEqual(const CadColour& other) const;

	void GetRGB(HostRGB& rgb) const;
	HostRGB GetRGB() const;
	// Each channel times 65535, truncated, clamped to 0..65535 (NaN gives 0).
	void GetChannels(UInt16& redOut, UInt16& greenOut, UInt16& blueOut) const;

	double GetRed() const { return red; }
	double GetGreen() const { return green; }
	double GetBlue() const { return blue; }

private:
	double red;
	double green;
	double blue;
};

}  // namespace morvanix
