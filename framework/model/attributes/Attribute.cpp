/*
 * Implements what the attribute wrappers share: the link that identifies the attribute, access to
 * name and flags through the virtual GetHeader, and helpers for host memory and colours. Flags and
 * names are read from and written to whatever header the derived class supplies, and a null header
 * gives empty answers and ignored writes. Blocks made here come from the host's memory manager and
 * must go back through the matching free call.
 */
#include "framework/model/attributes/Attribute.h"

#include <cstring>

#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"

namespace morvanix {

Attribute::Attribute(const AttributeRove& link, attribute_id type) : rove(link)
{
	// The type comes in as a parameter because the pure virtual GetType cannot be called while the
	// base is being constructed.
	rove.SetType(type);
}

Attribute::Attribute(const Attribute& other) : GS::HostAllocated()
{
	rove = other.rove;
}

Attribute& Attribute::operator=(const Attribute& other)
{
	if (this != &other)
		rove = other.rove;
	return *this;
}

Attribute::~Attribute() = default;

bool Attribute::IsValid() const
{
	const HostAttributeHeader* header = GetHeader();
	// Both sides must agree: a record whose header index is 0 is not valid even when the link
	// still names a type and an index.
	return header != nullptr && header->index != 0 && rove.IsValid();
}

const AttributeRove& Attribute::GetRove() const
{
	return rove;
}

Int32 Attribute::GetIndex() const
{
	return rove.GetIndex();
}

UInt16 Attribute::GetFlags() const
{
	const HostAttributeHeader* header = GetHeader();
	return header != nullptr ? header->flags : 0;
}

String Attribute::GetName() const
{
	const HostAttributeHeader* header = GetHeader();
	if (header == nullptr)
		return String();
	// The field need not hold a terminator: the text ends where the field does.
	return String::FromBytes(header->name, static_cast<Int32>(sizeof header->name));
}

void Attribute::SetRove(const AttributeRove& link)
{
	rove = link;
	// Whatever type the given link carried is replaced, so a wrapper cannot end up pointing at
	// another kind of attribute.
	rove.SetType(GetType());
}

void Attribute::ClearRove()
{
	rove.Clear();
}

void Attribute::SetFlags(UInt16 flags)
{
	if (HostAttributeHeader* header = GetHeader())
		header->flags = flags;
}

void Attribute::SetName(const String& name)
{
	if (HostAttributeHeader* header = GetHeader())
		name.CopyTo(header->name, NameBytes);
}

void* Attribute::NewRecordBlock(std::size_t size)
{
	GSPtr block = BMAllocatePtr(static_cast<GSSize>(size), BMFlagClear, 0);
	if (block == nullptr)
		throw GS::OutOfMemoryException();
	return block;
}

void Attribute::FreeRecordBlock(void* block)
{
	GSPtr pointer = static_cast<GSPtr>(block);
	BMKillPtr(&pointer);
}

HostAttributeRecord* Attribute::NewHostRecord()
{
	return static_cast<HostAttributeRecord*>(NewRecordBlock(sizeof(HostAttributeRecord)));
}

void Attribute::FreeHostRecord(HostAttributeRecord* record)
{
	FreeRecordBlock(record);
}

UInt32 Attribute::ChannelToByte(double channel)
{
	const double scaled = channel * 255.0;
	// The negated test also catches NaN, whose conversion to an integer would be undefined.
	if (!(scaled > 0.0))
		return 0;
	return scaled >= 255.0 ? 255u : static_cast<UInt32>(scaled);
}

double Attribute::ByteToChannel(UInt32 value)
{
	const double channel = static_cast<double>(value & 0xFFu) / 255.0;
	return channel > 1.0 ? 1.0 : channel;
}

UInt32 Attribute::PackRGB(const HostRGB& colour)
{
	// Red 1.0, green 0.5 and blue 0 become 255, 127 (127.5 truncated) and 0, packed as 0xFF7F00.
	return (ChannelToByte(colour.red) << 16) | (ChannelToByte(colour.green) << 8) | ChannelToByte(colour.blue);
}

void Attribute::UnpackRGB(UInt32 value, HostRGB& colour)
{
	colour.red = ByteToChannel(value >> 16);
	colour.green = ByteToChannel(value >> 8);
	colour.blue = ByteToChannel(value);
}

AttributeMemoRecord* Attribute::NewDefinitions()
{
	return static_cast<AttributeMemoRecord*>(NewRecordBlock(sizeof(AttributeMemoRecord)));
}

void Attribute::FreeDefinitions(AttributeMemoRecord* definitions)
{
	if (definitions == nullptr)
		return;
	// The handles go first, while the block that holds them still exists; freeing the block alone
	// would leak them.
	HostApi::DisposeHandleBlock(definitions);
	FreeRecordBlock(definitions);
}

}  // namespace morvanix
