/*
 * Converts a colour between doubles, 16-bit channels and the host's RGB record. Channels are
 * divided by 65535 on the way in and go back through ToChannel; the doubles are stored as given,
 * so values outside 0 to 1 are clamped only when channels are asked for.
 */
#include "framework/geometry/basics/CadColour.h"

namespace morvanix {

namespace {

UInt16 ToChannel(double value)
{
	const double scaled = value * 65535.0;
	// A cast outside the 16-bit range is undefined; NaN fails both tests and gives 0.
	if (!(scaled > 0.0))
		return 0;
	if (scaled >= 65535.0)
		return 65535;
	// Truncates: 0.5 scales to 32767.5 and gives 32767.
	return static_cast<UInt16>(scaled);
}

}  // namespace

CadColour::CadColour(UInt16 red, UInt16 green, UInt16 blue)
	: red(red / 65535.0), green(green / 65535.0), blue(blue / 65535.0)
{
}

CadColour& CadColour::operator=(const HostRGB& rgb)
{
	red = rgb.red;
	green = rgb.green;
	blue = rgb.blue;
	return *this;
}

CadColour* CadColour::Clone() const
{
	return new CadColour(*this);
}

bool CadColour::IsEqual(const CadColour& other) const
{
	return red == other.red && green == other.green && blue == other.blue;
}

void CadColour::GetRGB(HostRGB& rgb) const
{
	rgb.red = red;
	rgb.green = green;
	rgb.blue = blue;
}

HostRGB CadColour::GetRGB() const
{
	HostRGB rgb;
	GetRGB(rgb);
	return rgb;
}

void CadColour::GetChannels(UInt16& redOut, UInt16& greenOut, UInt16& blueOut) const
{
	redOut = ToChannel(red);
	greenOut = ToChannel(green);
	blueOut = ToChannel(blue);
}

}  // namespace morvanix
