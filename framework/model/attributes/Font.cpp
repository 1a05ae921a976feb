/*
 * Implements the font attribute, a thin wrapper whose constructors choose the link and the Font
 * type and leave the record to RecordAttribute. The by-name constructor stops after the lookup,
 * without the NameUnknown call that fills, layers and line styles make.
 */
#include "framework/model/attributes/Font.h"

#include "framework/model/elements/ElementRove.h"

namespace morvanix {

Font::Font(const AttributeRove& link) : RecordAttribute(link, AttributeType::Font)
{
}

Font::Font(const String& name)
	: RecordAttribute(AttributeRove(name, AttributeType::Font, GetProjectSpecification()), AttributeType::Font)
{
}

Font::Font() : RecordAttribute(AttributeRove(), AttributeType::Font)
{
	ResetRecord();
}

Font::Font(const HostAttributeRecord& record, const AttributeRove& link)
	: RecordAttribute(record, link, AttributeType::Font)
{
}

Font::Font(const Font& other) : RecordAttribute(other)
{
}

Font& Font::operator=(const Font& other)
{
	RecordAttribute::operator=(other);
	return *this;
}

Attribute* Font::Clone() const
{
	return new Font(*this);
}

Attribute* Font::Create(const HostAttributeRecord& record, const AttributeRove& link)
{
	// Null for a record of another type, so a caller must test the result before using it.
	return record.header.typeID == AttributeType::Font ? new Font(record, link) : nullptr;
}

}  // namespace morvanix
