/*
 * Implements the line type attribute by passing a link and the LineType type to RecordAttribute,
 * which holds the record. The link may be given, built from an index, or looked up by name in the
 * project specification; only the by-name constructor goes on to call NameUnknown.
 */
#include "framework/model/attributes/LineStyle.h"

#include "framework/model/elements/ElementRove.h"

namespace morvanix {

LineStyle::LineStyle(const AttributeRove& link) : RecordAttribute(link, AttributeType::LineType)
{
}

LineStyle::LineStyle(Int16 index) : RecordAttribute(AttributeRove(index, AttributeType::LineType, nullptr), AttributeType::LineType)
{
}

LineStyle::LineStyle(const String& name)
	: RecordAttribute(AttributeRove(name, AttributeType::LineType, GetProjectSpecification()), AttributeType::LineType)
{
	NameUnknown(name);
}

LineStyle::LineStyle() : RecordAttribute(AttributeRove(), AttributeType::LineType)
{
	ResetRecord();
}

LineStyle::LineStyle(const HostAttributeRecord& record, const AttributeRove& link)
	: RecordAttribute(record, link, AttributeType::LineType)
{
}

LineStyle::LineStyle(const LineStyle& other) : RecordAttribute(other)
{
}

LineStyle& LineStyle::operator=(const LineStyle& other)
{
	RecordAttribute::operator=(other);
	return *this;
}

Attribute* LineStyle::Clone() const
{
	return new LineStyle(*this);
}

Attribute* LineStyle::Create(const HostAttributeRecord& record, const AttributeRove& link)
{
	// The type is checked first because the constructor treats the record as a line type; other
	// types give null.
	return record.header.typeID == AttributeType::LineType ? new LineStyle(record, link) : nullptr;
}

}  // namespace morvanix
