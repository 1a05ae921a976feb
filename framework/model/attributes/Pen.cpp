/*
 * Implements the pen attribute: a colour and a width kept in the host record. Getters and setters
 * both go through LoadedRecord, so a value set here is what the next read returns. The colour can
 * be exchanged as a CadColour or as one packed RGB number.
 */
#include "framework/model/attributes/Pen.h"

#include "framework/geometry/basics/CadColour.h"

namespace morvanix {

Pen::Pen(const AttributeRove& link) : RecordAttribute(link, AttributeType::Pen)
{
}

Pen::Pen() : RecordAttribute(AttributeRove(), AttributeType::Pen)
{
	// Called from this constructor, where virtual calls already reach Pen's own SetDefaults.
	ResetRecord();
}

Pen::Pen(const HostAttributeRecord& record, const AttributeRove& link)
	: RecordAttribute(record, link, AttributeType::Pen)
{
}

Pen::Pen(const Pen& other) : RecordAttribute(other)
{
}

Pen& Pen::operator=(const Pen& other)
{
	RecordAttribute::operator=(other);
	return *this;
}

Attribute* Pen::Clone() const
{
	return new Pen(*this);
}

void Pen::SetDefaults(HostPenRecord& record)
{
	record.width = 0.1;
}

CadColour Pen::GetColour() const
{
	return CadColour(LoadedRecord().colour);
}

UInt32 Pen::GetColourRGB() const
{
	return PackRGB(LoadedRecord().colour);
}

double Pen::GetWidth() const
{
	return LoadedRecord().width;
}

void Pen::SetColour(const CadColour& colour)
{
	// GetRGB writes straight into the record's colour field.
	colour.GetRGB(LoadedRecord().colour);
}

void Pen::SetColourRGB(UInt32 value)
{
	UnpackRGB(value, LoadedRecord().colour);
}

void Pen::SetWidth(double width)
{
	LoadedRecord().width = width;
}

Attribute* Pen::Create(const HostAttributeRecord& record, const AttributeRove& link)
{
	return record.header.typeID == AttributeType::Pen ? new Pen(record, link) : nullptr;
}

}  // namespace morvanix
