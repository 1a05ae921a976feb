/*
 * Builds, copies and exports arrow settings that live only in the object. The base gets an empty
 * link of type None, and the object's own header stands in for a host record, so the inherited
 * name and flag calls work on it.
 */
#include "framework/model/attributes/ArrowStyle.h"

#include <cstring>

namespace morvanix {

ArrowStyle::ArrowStyle(Int32 arrowType)
	: Attribute(AttributeRove(), AttributeType::None),
	  arrowType(arrowType),
	  pen(AttributeRove(1, AttributeType::Pen, nullptr))
{
	// The header has no initializer of its own; zeroing it makes the name read as empty and the
	// flags as 0 until they are set.
	std::memset(&header, 0, sizeof header);
}

ArrowStyle::ArrowStyle(const HostArrowRecord& record)
	: Attribute(AttributeRove(), AttributeType::None),
	  arrowType(record.arrowType),
	  pen(AttributeRove(record.pen, AttributeType::Pen, nullptr)),
	  size(record.size)
{
	std::memset(&header, 0, sizeof header);
}

ArrowStyle::ArrowStyle(Int32 type, const Pen& markerPen, double markerSize, const UInt8 (&options)[3])
	: Attribute(AttributeRove(), AttributeType::None), arrowType(type), pen(markerPen), size(markerSize)
{
	std::memset(&header, 0, sizeof header);
	std::memcpy(extra, options, sizeof extra);
}

ArrowStyle::ArrowStyle(const ArrowStyle& other)
	: Attribute(other), header(other.header), arrowType(other.arrowType), pen(other.pen), size(other.size)
{
	std::memcpy(extra, other.extra, sizeof extra);
}

ArrowStyle& ArrowStyle::operator=(const ArrowStyle& other)
{
	if (this != &other) {
		Attribute::operator=(other);
		header = other.header;
		arrowType = other.arrowType;
		pen = other.pen;
		size = other.size;
		std::memcpy(extra, other.extra, sizeof extra);
	}
	return *this;
}

Attribute* ArrowStyle::Clone() const
{
	return new ArrowStyle(*this);
}

void ArrowStyle::GetArrowData(HostArrowRecord& record) const
{
	record.arrowType = arrowType;
	// The record's pen field is narrower than the index GetIndex returns, hence the cast; the
	// three marker options are not written.
	record.pen = static_cast<Int16>(pen.GetIndex());
	record.size = size;
}

}  // namespace morvanix
