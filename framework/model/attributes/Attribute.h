// Base of the wrappers of host attributes (pens, layers, line types, materials...). A wrapper
// holds its link and, once first asked, its host record (whose fixed header carries type, index,
// flags and name); a missing host attribute reads as the class's default record.
#pragma once

#include <cstddef>

#include "framework/core/text/String.h"
#include "framework/model/attributes/AttributeRove.h"
#include "platform/api/AttributeRecords.h"
#include "platform/gsroot/HostNew.h"

struct AttributeMemoRecord;

namespace morvanix {

class Attribute : public GS::HostAllocated {
public:
	// The name field takes at most this many bytes, terminator included.
	static constexpr Int32 NameBytes = 32;

	virtual ~Attribute();

	// A new object of the same class, a deep copy.
	virtual Attribute* Clone() const = 0;
	// The loaded header's index is not 0 and the link names an attribute (loads the record).
	virtual bool IsValid() const;
	virtual const AttributeRove& GetRove() const;
	virtual attribute_id GetType() const = 0;
	// The value an element record stores for the attribute: the link's index.
	virtual Int32 GetIndex() const;
	virtual UInt16 GetFlags() const;
	// The header's name, up to its terminator and never past its field.
	virtual String GetName() const;
	// Takes the link; its type becomes the class's own.
	virtual void SetRove(const AttributeRove& link);
	// Index 0 and no database; the type stays.
	virtual void ClearRove();
	virtual void SetFlags(UInt16 flags);
	// At most 31 bytes of whole characters and a terminator.
	virtual void SetName(const String& name);
	// A new 984-byte record filled from the object (loads it first); the caller frees it with
	// FreeHostRecord. Null for attributes no host record stands behind.
	virtual HostAttributeRecord* MakeHostRecord() const = 0;
	// New host definitions of the attribute, or null when it has none; the caller frees them
	// with FreeDefinitions.
	virtual AttributeMemoRecord* MakeHostDefinitions() = 0;
	// The record, header first, loaded on first use.
	virtual const HostAttributeHeader* GetHeader() const = 0;
	virtual HostAttributeHeader* GetHeader() = 0;

	// Frees a record of MakeHostRecord (not what it points to); null does nothing.
	static void FreeHostRecord(HostAttributeRecord* record);
	// The host disposes of the definitions' handles, then the block is freed; null does nothing.
	static void FreeDefinitions(AttributeMemoRecord* definitions);
	// A new zero-filled definitions block (GS::OutOfMemoryException when it cannot be had).
	static AttributeMemoRecord* NewDefinitions();

protected:
	Attribute(const AttributeRove& link, attribute_id type);
	Attribute(const Attribute& other);
	Attribute& operator=(const Attribute& other);

	// A zero-filled block of host memory; GS::OutOfMemoryException when it cannot be had.
	static void* NewRecordBlock(std::size_t size);
	static void FreeRecordBlock(void* block);
	// A new zero-filled 984-byte record.
	static HostAttributeRecord* NewHostRecord();
	// A colour channel (0 to 1) times 255, clamped to 0..255 before it is truncated (NaN: 0).
	static UInt32 ChannelToByte(double channel);
	// The low byte of the value divided by 255 (at most 1.0).
	static double ByteToChannel(UInt32 value);
	// A 24-bit colour (red in bits 16-23) from three channels, and back.
	static UInt32 PackRGB(const HostRGB& colour);
	static void UnpackRGB(UInt32 value, HostRGB& colour);

	AttributeRove rove;
};

}  // namespace morvanix
