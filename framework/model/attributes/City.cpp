/*
 * Keeps a city's two angles twice: as 16-bit minutes in the host record and as doubles in the
 * object. Loading derives the doubles from the record, while the setters write both, so the object
 * can hold a finer value than a later reload gives back.
 */
#include "framework/model/attributes/City.h"

namespace morvanix {

namespace {

// Minutes of an angle for a 16-bit field: clamped first, then truncated toward zero.
Int16 Minutes(double angle)
{
	const double minutes = angle * 60.0;
	// NaN is the one value unequal to itself; it would pass both range tests below and reach an
	// undefined conversion.
	if (!(minutes == minutes))
		return 0;
	if (minutes >= 32767.0)
		return 32767;
	if (minutes <= -32768.0)
		return -32768;
	return static_cast<Int16>(minutes);
}

}  // namespace

City::City(const AttributeRove& link) : RecordAttribute(link, AttributeType::City)
{
}

City::City() : RecordAttribute(AttributeRove(), AttributeType::City)
{
	ResetRecord();
}

City::City(const HostAttributeRecord& record, const AttributeRove& link)
	: RecordAttribute(record, link, AttributeType::City)
{
	// A virtual Loaded call made during base construction could not reach this class, so the
	// angles are read here.
	ReadAngles();
}

City::City(const City& other) : RecordAttribute(other), angleA(other.angleA), angleB(other.angleB)
{
}

City& City::operator=(const City& other)
{
	RecordAttribute::operator=(other);
	angleA = other.angleA;
	angleB = other.angleB;
	return *this;
}

Attribute* City::Clone() const
{
	return new City(*this);
}

void City::SetDefaults(HostCityRecord&)
{
	angleA = 0.0;
	angleB = 0.0;
	rove.Clear();
}

void City::Loaded()
{
	ReadAngles();
}

void City::ReadAngles()
{
	// Whole units: the integer division drops the fraction toward zero.
	angleA = static_cast<double>(record->valueA / 60);
	angleB = static_cast<double>(record->valueB / 60);
}

double City::GetAngleA() const
{
	// The result is dropped: the call is made so that a load still pending fills the angle before
	// it is returned.
	LoadedRecord();
	return angleA;
}

double City::GetAngleB() const
{
	LoadedRecord();
	return angleB;
}

void City::SetAngleA(double angle)
{
	// The record is loaded before the angle is assigned, since a load afterwards would overwrite
	// it. An angle of 47.5 is stored as 2850 minutes, and reading that back gives 2850 / 60 = 47.
	LoadedRecord().valueA = Minutes(angle);
	angleA = angle;
}

void City::SetAngleB(double angle)
{
	LoadedRecord().valueB = Minutes(angle);
	angleB = angle;
}

Int16 City::GetValueC() const
{
	return LoadedRecord().valueC;
}

void City::SetValueC(Int16 value)
{
	LoadedRecord().valueC = value;
}

Attribute* City::Create(const HostAttributeRecord& record, const AttributeRove& link)
{
	return record.header.typeID == AttributeType::City ? new City(record, link) : nullptr;
}

}  // namespace morvanix
