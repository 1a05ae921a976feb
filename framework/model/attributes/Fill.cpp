/*
 * Implements a fill as both a record-backed attribute and a Pattern. The constructors pick the
 * link and leave the record to RecordAttribute. GetIndex, GetRove and GetName forward to Attribute
 * because one base class cannot implement the pure virtuals of its sibling.
 */
#include "framework/model/attributes/Fill.h"

#include "framework/model/elements/ElementRove.h"

namespace morvanix {

Fill::Fill(const AttributeRove& link) : RecordAttribute(link, AttributeType::Fill)
{
}

Fill::Fill(const String& name)
	: RecordAttribute(AttributeRove(name, AttributeType::Fill, GetProjectSpecification()), AttributeType::Fill)
{
	NameUnknown(name);
}

Fill::Fill() : RecordAttribute(AttributeRove(), AttributeType::Fill)
{
	ResetRecord();
}

Fill::Fill(const HostAttributeRecord& record, const AttributeRove& link)
	: RecordAttribute(record, link, AttributeType::Fill)
{
}

Fill::Fill(const Fill& other) : RecordAttribute(other), Pattern(other)
{
}

Fill& Fill::operator=(const Fill& other)
{
	// Pattern has no data members, so only the record side needs assigning.
	RecordAttribute::operator=(other);
	return *this;
}

Attribute* Fill::Clone() const
{
	return new Fill(*this);
}

Int32 Fill::GetIndex() const
{
	return Attribute::GetIndex();
}

const AttributeRove& Fill::GetRove() const
{
	return Attribute::GetRove();
}

String Fill::GetName() const
{
	return Attribute::GetName();
}

Attribute* Fill::Create(const HostAttributeRecord& record, const AttributeRove& link)
{
	// A record of another type gives null; otherwise the caller owns the new fill.
	return record.header.typeID == AttributeType::Fill ? new Fill(record, link) : nullptr;
}

}  // namespace morvanix
