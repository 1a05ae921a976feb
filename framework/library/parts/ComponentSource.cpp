/*
 * Holds a host library part record together with the link that names the part, and gives access to
 * the record's fixed-size text fields as strings. The anonymous helpers do the bounded reading and
 * writing, and the getters, setters and static members go through them. The index comes from the
 * link, and SetRove copies it into the record. The record's location is a copy owned by this
 * object, so constructors, destructor and SetFile handle it separately from the plain fields.
 */
#include "framework/library/parts/ComponentSource.h"

#include <cstring>
#include <string>

#include "framework/core/files/DataFile.h"
#include "framework/core/files/File.h"
#include "framework/core/text/String.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/UniString.h"
#include "platform/io/Location.h"

namespace morvanix {

namespace {

// A wide text read only within its field, terminated or not.
String WideField(const char16_t* field, std::size_t size)
{
	// With size 4, a field holding 'a', 'b', 0, 'x' gives "ab", and one holding 'a', 'b', 'c', 'd'
	// gives all four units.
	std::size_t units = 0;
	while (units < size && field[units] != 0)
		++units;
	return String(GS::UniString(std::u16string(field, units)));
}

String ByteField(const char* field, std::size_t size)
{
	return String::FromBytes(field, static_cast<Int32>(size));
}

void PutWide(const String& text, char16_t* field, std::size_t size)
{
	// Clearing the whole field removes the rest of a longer old text, and the limit of size - 1
	// keeps the last unit zero.
	std::memset(field, 0, size * sizeof(char16_t));
	text.CopyToUnits(field, static_cast<Int32>(size) - 1);
}

void PutBytes(const String& text, char* field, std::size_t size)
{
	std::memset(field, 0, size);
	// Unlike PutWide, no place is held back for a terminator, so readers have to bound the field
	// by its size.
	text.CopyTo(field, static_cast<Int32>(size));
}

}  // namespace

String ComponentSource::ReadWide(const char16_t* field, std::size_t size)
{
	return WideField(field, size);
}

void ComponentSource::WriteWide(const String& text, char16_t* field, std::size_t size)
{
	PutWide(text, field, size);
}

String ComponentSource::ReadBytes(const char* field, std::size_t size)
{
	return ByteField(field, size);
}

IO::Location* ComponentSource::CopyLocation(const IO::Location* location)
{
	// Null and empty locations both become null; otherwise the caller owns the copy.
	if (location == nullptr || location->IsEmpty())
		return nullptr;
	return IO::NewLocationCopy(*location);
}

ComponentSource::ComponentSource(const ComponentRove& link) : link_(link)
{
	std::memset(&record_, 0, sizeof record_);
	record_.typeID = static_cast<Int32>(link.GetTypeID());
	record_.index = link.GetIndex();
	// Marks the record as built from a link alone, which makes IsStored answer false.
	record_.fromLink = 1;
}

ComponentSource::ComponentSource(const HostLibPartRecord& record, const ComponentRove& link)
	: record_(record), link_(link)
{
	// The member-wise copy brought the source's pointer along; without a copy of its own, this
	// object would free a location that belongs to the source.
	record_.location = nullptr;
	record_.location = CopyLocation(record.location);
}

ComponentSource::ComponentSource(const ComponentSource& other) : record_(other.record_), link_(other.link_)
{
	record_.location = nullptr;
	record_.location = CopyLocation(other.record_.location);
}

ComponentSource::~ComponentSource()
{
	IO::DeleteLocationCopy(record_.location);
}

Int32 ComponentSource::GetIndex() const
{
	return link_.GetIndex();
}

String ComponentSource::GetUniqueId() const
{
	return ByteField(record_.ownId, LibPartIdSize);
}

String ComponentSource::GetSecondId() const
{
	return ByteField(record_.secondId, LibPartIdSize);
}

const HostLibPartRecord& ComponentSource::GetRecord() const
{
	return record_;
}

String ComponentSource::GetName() const
{
	return WideField(record_.documentName, LibPartNameSize);
}

String ComponentSource::GetFileName() const
{
	return WideField(record_.fileName, LibPartNameSize);
}

String ComponentSource::GetNameWithoutExtension() const
{
	const String name = GetName();
	// "door.v2.gsm" has its last dot at 7 and gives "door.v2"; a name without a dot comes back
	// whole.
	const Int32 dot = name.FindLastOf(".");
	return dot < 0 ? name : name.SubString(0, dot);
}

void ComponentSource::SetName(const String& name)
{
	PutWide(name, record_.documentName, LibPartNameSize);
}

void ComponentSource::SetFileName(const String& name)
{
	PutWide(name, record_.fileName, LibPartNameSize);
}

void ComponentSource::SetUniqueId(const String& id)
{
	PutBytes(id, record_.ownId, LibPartIdSize);
}

void ComponentSource::SetSecondId(const String& id)
{
	PutBytes(id, record_.secondId, LibPartIdSize);
}

void ComponentSource::SetRove(const ComponentRove& link)
{
	// Relinking runs while link_ still names the old part, and only when the index or library
	// differs.
	if (link.GetIndex() != link_.GetIndex() || link.GetLibrary() != link_.GetLibrary())
		Relinking();
	link_ = link;
	record_.index = link.GetIndex();
}

bool ComponentSource::IsSubtypeOf(const String& id) const
{
	// The id may fill its field without a terminator; the extra zero byte ends the text for the
	// host call.
	char own[LibPartIdSize + 1] = {};
	std::memcpy(own, record_.ownId, LibPartIdSize);
	// Any host error reads as false, not only a negative answer.
	return HostApi::Goodies(FourCharCode("CLST"), own, const_cast<char*>(id.CStr())) == NoError;
}

bool ComponentSource::IsStored() const
{
	return record_.fromLink == 0 && link_.IsValid() && link_.GetLibrary() != nullptr;
}

void ComponentSource::SetFile(const File& file)
{
	const IO::Location location = file.GetLocation();
	// Copied before the old location is freed, so an exception while copying leaves the record
	// unchanged.
	IO::Location* copy = CopyLocation(&location);
	IO::DeleteLocationCopy(record_.location);
	record_.location = copy;
	const String name = file.GetName();
	SetName(name);
	SetFileName(name);
}

DataFile* ComponentSource::GetFile() const
{
	// Null without a location; otherwise the caller owns the new DataFile.
	if (record_.location == nullptr || record_.location->IsEmpty())
		return nullptr;
	return new DataFile(*record_.location, DataFile::ReadWriteMode, false);
}

}  // namespace morvanix
