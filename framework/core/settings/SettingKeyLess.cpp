/*
 * Orders settings as keys by type code, then by kind, then by exact value within the kind. The
 * pointer form settles nulls first and passes the rest on to the object form.
 */
#include "framework/core/settings/SettingKeyLess.h"

#include <cmath>

#include "framework/core/settings/BooleanSetting.h"
#include "framework/core/settings/Int32Setting.h"
#include "framework/core/settings/Int64Setting.h"
#include "framework/core/settings/RealSetting.h"
#include "framework/core/text/String.h"
#include "framework/core/settings/StringSetting.h"
#include "framework/core/settings/TimeSetting.h"

namespace morvanix {

namespace {

// The value kinds; a setting of a class outside the framework's is ordered by its text.
enum class Kind { Boolean, Int32, Int64, Real, Time, Text, Other };

// Subclasses fall under their base: a LengthSetting is Real and an IDSetting is Text. Their type
// codes have already kept them apart from RealSetting and StringSetting.
Kind KindOf(const Setting& setting)
{
	if (dynamic_cast<const BooleanSetting*>(&setting) != nullptr)
		return Kind::Boolean;
	if (dynamic_cast<const Int32Setting*>(&setting) != nullptr)
		return Kind::Int32;
	if (dynamic_cast<const Int64Setting*>(&setting) != nullptr)
		return Kind::Int64;
	if (dynamic_cast<const RealSetting*>(&setting) != nullptr)
		return Kind::Real;
	if (dynamic_cast<const TimeSetting*>(&setting) != nullptr)
		return Kind::Time;
	if (dynamic_cast<const StringSetting*>(&setting) != nullptr)
		return Kind::Text;
	return Kind::Other;
}

// NaN after every number and equivalent to any other NaN, so that the order stays strict weak.
bool RealLess(double a, double b)
{
	// A plain a < b would make NaN equivalent to both 1 and 2 although 1 is less than 2, which
	// breaks a map's ordering.
	if (std::isnan(b))
		return !std::isnan(a);
	if (std::isnan(a))
		return false;
	return a < b;
}

template <typename S>
const S& As(const Setting& setting)
{
	// Setting is a virtual base, so static_cast cannot go down from it. A wrong class would throw
	// std::bad_cast; the caller compares kinds first.
	return dynamic_cast<const S&>(setting);
}

}  // namespace

bool SettingKeyLess::operator()(const Setting& a, const Setting& b) const
{
	const Int32 typeA = a.GetTypeCode();
	const Int32 typeB = b.GetTypeCode();
	if (typeA != typeB)
		return typeA < typeB;
	const Kind kindA = KindOf(a);
	const Kind kindB = KindOf(b);
	// A class from elsewhere may answer a type code used here; without this check, As would throw
	// on it.
	if (kindA != kindB)
		return kindA < kindB;
	switch (kindA) {
		case Kind::Boolean:
			return !As<BooleanSetting>(a).GetValue() && As<BooleanSetting>(b).GetValue();
		case Kind::Int32:
			return As<Int32Setting>(a).GetValue() < As<Int32Setting>(b).GetValue();
		case Kind::Int64:
			return As<Int64Setting>(a).GetValue() < As<Int64Setting>(b).GetValue();
		case Kind::Real:
			return RealLess(As<RealSetting>(a).GetValue(), As<RealSetting>(b).GetValue());
		case Kind::Time:
			return As<TimeSetting>(a).GetValue() < As<TimeSetting>(b).GetValue();
		case Kind::Text:
			return As<StringSetting>(a).GetValue().Compare(As<StringSetting>(b).GetValue()) < 0;
		case Kind::Other:
			break;
	}
	String textA;
	String textB;
	return a.GetText(textA).Compare(b.GetText(textB)) < 0;
}

bool SettingKeyLess::operator()(const Setting* a, const Setting* b) const
{
	// Two nulls give false both ways, which makes them equivalent keys.
	if (a == nullptr || b == nullptr)
		return a == nullptr && b != nullptr;
	return (*this)(*a, *b);
}

}  // namespace morvanix
