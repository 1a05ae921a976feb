// The number constructors of String.
#include "framework/core/text/String.h"

#include <charconv>
#include <cmath>

#include "framework/core/host/WorkingUnits.h"
#include "framework/model/elements/GuidOperations.h"
#include "framework/model/text/TextConvert.h"
#include "platform/api/HostApi.h"
#include "platform/api/ProjectInfoRecord.h"
#include "platform/dg/NumberText.h"
#include "platform/io/Location.h"

namespace morvanix {

namespace {

// Integers are written as a default stream writes them; to_chars gives the same digits without a
// stream's cost and whatever the process's locale.
template <typename T>
void WriteInteger(T value, String& text)
{
	char digits[24];
	const auto result = std::to_chars(digits, digits + sizeof digits, value);
	text.AssignBytes(digits, static_cast<Int32>(result.ptr - digits));
}

double RoundToStep(double value, double step)
{
	return step != 0.0 ? std::floor(value / step + 0.5) * step : value;
}

// Whether the host has a project open: every answer but "no open project" counts as open. The
// host may hand objects back in the record, which the caller deletes.
bool IsProjectOpen()
{
	ProjectInfoRecord info{};
	const GSErrCode error = HostApi::Environment(FourCharCode("PROJ"), &info, nullptr);
	delete info.location;
	delete info.sharedLocation;
	return error != HostErrNoOpenProject;
}

}  // namespace

String::String(bool value)
{
	Assign(value ? "1" : "0");
}

String::String(Int16 value)
{
	WriteInteger(value, *this);
}

String::String(UInt16 value)
{
	WriteInteger(value, *this);
}

String::String(Int32 value)
{
	TextConvert::ToText(value, *this);
}

String::String(UInt32 value)
{
	TextConvert::ToText(value, *this);
}

String::String(Int64 value)
{
	WriteInteger(value, *this);
}

String::String(UInt64 value)
{
	WriteInteger(value, *this);
}

String::String(double value, double step)
{
	TextConvert::ToText(RoundToStep(value, step), *this);
}

String::String(double value, bool volume, double step)
{
	double shown = RoundToStep(value, step);
	if (IsProjectOpen() && !IsMetricWorkingUnit())
		shown *= volume ? CubicFeetPerCubicMetre : SquareFeetPerSquareMetre;
	TextConvert::ToText(shown, *this);
}

String::String(double value, Int16 format)
{
	char text[DGNumberTextSize];
	if (DGDoubleToString(value, format, text, DGNumberTextSize))
		Assign(text);
}

String::String(Int32 value, Int16 format)
{
	char text[DGNumberTextSize];
	if (DGLongToString(value, format, text, DGNumberTextSize))
		Assign(text);
}

String::String(const GS::Guid& guid) : String(GuidToString(guid)) {}

}  // namespace morvanix
