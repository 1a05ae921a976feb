/*
 * Implements the host's attribute and library part calls on the data in the host's store. Each
 * function in the table first passes its name and arguments to EnterCall and returns the error
 * from there when it gets no host; then it checks its arguments and reads or changes the store.
 * Results go out as new handles and locations, so callers never hold pointers into the store. A
 * new part needs CreateLibPart, then any AddLibPartSection calls, then FinishLibPart, which share
 * one draft in HostLibraryParts. The environment and goodies functions serve further requests
 * picked by a four-character selector.
 */
#include "sim/host/HostAttributes.h"

#include "platform/api/ImageConvertRecord.h"
#include "platform/api/LibPartRecords.h"
#include "platform/gx/Image.h"
#include "platform/io/FileTypeManager.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Location.h"
#include "sim/host/HostLibrary.h"
#include "sim/host/HostServices.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

constexpr Int32 MaterialType = 6;
// The definitions' field of a zone category's stamp parameters (byte 56): kept as parameter rows.
constexpr UInt32 ParameterDefinitionField = 56 / 4;

// Attribute types count from 1, so 0 is refused as well as anything above HostAttributeTypeCount.
bool KnownType(Int32 type)
{
	return type >= 1 && type <= HostAttributeTypeCount;
}

// The header's name up to its terminator, never past its field.
std::string NameOf(const HostAttributeHeader& header)
{
	return std::string(header.name, strnlen(header.name, sizeof header.name));
}

// Clears the whole field first, so nothing of a longer earlier name remains. At most the field
// size less one byte is copied, which keeps the terminator.
void SetName(HostAttributeHeader& header, const std::string& name)
{
	std::memset(header.name, 0, sizeof header.name);
	std::memcpy(header.name, name.data(), std::min(name.size(), sizeof header.name - 1));
}

std::string TypeAndIndex(Int32 type, Int16 index)
{
	return std::to_string(type) + " " + std::to_string(index);
}

HostAttributes& Attributes(SimHost& host)
{
	return host.Store().Attributes();
}

// New handles of held definitions into a cleared block; on failure the ones made are freed.
GSErrCode HandOutDefinitions(const HostAttribute& attribute, AttributeMemoRecord& block)
{
	for (const auto& field : attribute.definitions) {
		// A field number outside the block has no slot to go to and is passed over.
		if (field.first >= AttributeMemoRecord::FieldCount)
			continue;
		GSHandle handle = nullptr;
		GSErrCode made = NoError;
		// Parameter rows are rebuilt from their encoded form; any other field is a plain copy of
		// its bytes. ReadDefinitions does the reverse.
		if (field.first == ParameterDefinitionField)
			handle = NewParameterHandle(DecodeParameters(field.second), made);
		else
			made = BMPtrToHandle(field.second.data(), &handle, static_cast<GSSize>(field.second.size()));
		if (made != NoError) {
			// The arrays belonging to the rows go first, while the handle that leads to them still
			// exists. Then every handle in the block is killed, which is why the block must be
			// clear on entry: a leftover value would be taken for a handle made here.
			FreeParameterArrays(block.fields[ParameterDefinitionField]);
			for (GSHandle& kept : block.fields)
				BMKillHandle(&kept);
			return BMErrMemoryFull;
		}
		block.fields[field.first] = handle;
	}
	return NoError;
}

// The bytes of each handle of a block; false for a field that is not a live handle.
bool ReadDefinitions(const AttributeMemoRecord& block, std::map<UInt32, std::string>& out)
{
	// Collected apart and swapped in at the end, so a dead handle halfway leaves out untouched.
	std::map<UInt32, std::string> read;
	for (UInt32 field = 0; field < AttributeMemoRecord::FieldCount; ++field) {
		GSHandle handle = block.fields[field];
		if (handle == nullptr)
			continue;
		if (!BMTest::IsLiveHandle(handle))
			return false;
		if (field == ParameterDefinitionField)
			read[field] = EncodeParameters(ReadParameterHandle(handle));
		else
			read[field].assign(*handle, static_cast<std::size_t>(BMGetHandleSize(handle)));
	}
	out.swap(read);
	return true;
}

// The record as the host keeps it: a material's location becomes a path, its pointer null.
void Keep(HostAttribute& attribute, const HostAttributeRecord& record)
{
	attribute.record = record;
	// Only a material carries a pointer that has to be replaced; other records are kept as they
	// came.
	if (record.header.typeID != MaterialType)
		return;
	// The caller owns this location and may free it after the call, so only its path text is kept.
	// GetAttribute makes a new location from that text.
	const IO::Location* location = record.material.textureLocation;
	attribute.hasTextureLocation = location != nullptr;
	attribute.texturePath = location != nullptr ? location->GetPathText() : std::string();
	attribute.record.material.textureLocation = nullptr;
}

GSErrCode GetAttributeCount(Int32 typeID, Int16* count)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetAttributeCount", std::to_string(typeID), error);
	if (host == nullptr)
		return error;
	if (count == nullptr || !KnownType(typeID))
		return HostErrBadParameters;
	*count = Attributes(*host).Count(typeID);
	return NoError;
}

GSErrCode GetAttribute(HostAttributeRecord* record)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetAttribute",
							  record != nullptr ? TypeAndIndex(record->header.typeID, record->header.index) : "-", error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	// The record is input and output: the type and index in its header choose the attribute, then
	// the whole record is overwritten. On failure it is left as it was.
	const HostAttribute* attribute = Attributes(*host).Find(record->header.typeID, record->header.index);
	if (attribute == nullptr)
		return HostErrMissing;
	*record = attribute->record;
	// The stored pointer is null, so each call gives the caller a location object of its own.
	if (attribute->hasTextureLocation)
		record->material.textureLocation = IO::NewLocationCopy(IO::Location(attribute->texturePath));
	return NoError;
}

GSErrCode SearchAttribute(HostAttributeHeader* header)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("SearchAttribute",
							  header != nullptr ? std::to_string(header->typeID) + " " + NameOf(*header) : "-", error);
	if (host == nullptr)
		return error;
	if (header == nullptr)
		return HostErrBadParameters;
	auto type = Attributes(*host).byType.find(header->typeID);
	if (type == Attributes(*host).byType.end())
		return HostErrMissing;
	const std::string name = NameOf(*header);
	// Walks in ascending index, so the lowest index wins if several hold the name. The comparison
	// is exact, including case.
	for (const auto& entry : type->second) {
		if (NameOf(entry.second.record.header) == name) {
			header->index = entry.first;
			return NoError;
		}
	}
	return HostErrMissing;
}

// All checks come before the first change, so a refused call leaves both the store and the
// caller's record as they were. On success the new index is written back into the record's header.
GSErrCode CreateAttribute(HostAttributeRecord* record, const AttributeMemoRecord* definitions)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall(
		"CreateAttribute", record != nullptr ? std::to_string(record->header.typeID) + " " + NameOf(record->header) : "-",
		error);
	if (host == nullptr)
		return error;
	if (record == nullptr || !KnownType(record->header.typeID))
		return HostErrBadParameters;
	const std::string name = NameOf(record->header);
	HostAttributes& attributes = Attributes(*host);
	if (name.empty())
		return HostErrBadParameters;
	auto type = attributes.byType.find(record->header.typeID);
	if (type != attributes.byType.end()) {
		for (const auto& entry : type->second) {
			if (NameOf(entry.second.record.header) == name)
				return HostErrBadParameters;
		}
	}
	std::map<UInt32, std::string> kept;
	if (definitions != nullptr && !ReadDefinitions(*definitions, kept))
		return HostErrBadParameters;
	// One past the highest index in use, so gaps left by deletions are not filled. With indices 1,
	// 2 and 5 the new one is 6. The sum is made in Int32 so that going past 32767 is noticed below
	// instead of wrapping in Int16.
	const Int32 next = attributes.Count(record->header.typeID) + 1;
	if (next > 0x7FFF)
		return HostErrBadParameters;
	record->header.index = static_cast<Int16>(next);
	HostAttribute& attribute = attributes.byType[record->header.typeID][record->header.index];
	Keep(attribute, *record);
	attribute.definitions.swap(kept);
	return NoError;
}

GSErrCode ModifyAttribute(HostAttributeRecord* record, const AttributeMemoRecord* definitions)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("ModifyAttribute",
							  record != nullptr ? TypeAndIndex(record->header.typeID, record->header.index) : "-", error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	HostAttribute* attribute = Attributes(*host).Find(record->header.typeID, record->header.index);
	if (attribute == nullptr)
		return HostErrMissing;
	// A name another attribute of the type holds is refused, as when one is made.
	const std::string name = NameOf(record->header);
	if (!name.empty()) {
		for (const auto& entry : Attributes(*host).byType[record->header.typeID]) {
			// The attribute's own entry is left out, or saving it under its unchanged name would
			// be refused.
			if (entry.first != record->header.index && NameOf(entry.second.record.header) == name)
				return HostErrBadParameters;
		}
	}
	std::map<UInt32, std::string> kept;
	if (definitions != nullptr && !ReadDefinitions(*definitions, kept))
		return HostErrBadParameters;
	Keep(*attribute, *record);
	// A null block means the definitions stay as they are; a block without any handles replaces
	// them with none.
	if (definitions != nullptr)
		attribute->definitions.swap(kept);
	return NoError;
}

// Reads the index list before EnterCall, so that the call's argument text can name the indices.
// Problems with the arguments are only reported after EnterCall has had its say.
GSErrCode DeleteAttributes(const HostAttributeHeader* header, GSHandle indices)
{
	std::string arguments = header != nullptr ? std::to_string(header->typeID) : "-";
	// The handle must hold whole Int16 values: 6 bytes are three indices, 5 bytes are refused.
	const bool readable = indices != nullptr && BMTest::IsLiveHandle(indices) &&
						  BMGetHandleSize(indices) % static_cast<GSSize>(sizeof(Int16)) == 0;
	std::vector<Int16> list;
	if (readable) {
		list.resize(static_cast<std::size_t>(BMGetHandleSize(indices)) / sizeof(Int16));
		if (!list.empty())
			std::memcpy(list.data(), *indices, list.size() * sizeof(Int16));
		for (Int16 index : list)
			arguments += " " + std::to_string(index);
	}
	GSErrCode error = NoError;
	SimHost* host = EnterCall("DeleteAttributes", arguments, error);
	if (host == nullptr)
		return error;
	if (header == nullptr || !readable)
		return HostErrBadParameters;
	auto type = Attributes(*host).byType.find(header->typeID);
	// Checks every index before anything is erased, so one unknown index means that none is
	// deleted.
	for (Int16 index : list) {
		if (type == Attributes(*host).byType.end() || type->second.count(index) == 0)
			return HostErrMissing;
	}
	// An index listed twice passes the check above, and its second erase does nothing. With an
	// empty list the loop never runs, so type is not used even when the lookup found no such type.
	for (Int16 index : list)
		type->second.erase(index);
	return NoError;
}

GSErrCode GetAttributeDefinitions(Int32 typeID, Int16 index, AttributeMemoRecord* definitions)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetAttributeDefinitions", TypeAndIndex(typeID, index), error);
	if (host == nullptr)
		return error;
	if (definitions == nullptr)
		return HostErrBadParameters;
	const HostAttribute* attribute = Attributes(*host).Find(typeID, index);
	// An attribute that exists but has no definitions gets the same answer as one that does not
	// exist.
	if (attribute == nullptr || attribute->definitions.empty())
		return HostErrMissing;
	return HandOutDefinitions(*attribute, *definitions);
}

GSErrCode GetLibPartParams(Int32 index, double* a, double* b, Int32* count, GSHandle* parameters)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetLibPartParams", std::to_string(index), error);
	if (host == nullptr)
		return error;
	const std::vector<HostLibPart>& parts = host->Store().LibraryParts().parts;
	if (count == nullptr || parameters == nullptr)
		return HostErrBadParameters;
	// Part indices count from 1: index 1 is parts[0], and index parts.size() is the last.
	if (index < 1 || static_cast<std::size_t>(index) > parts.size())
		return HostErrMissing;
	const HostLibPart& part = parts[static_cast<std::size_t>(index) - 1];
	// The two sizes are optional; only count and parameters have to be given.
	if (a != nullptr)
		*a = part.a;
	if (b != nullptr)
		*b = part.b;
	*count = static_cast<Int32>(part.parameters.size());
	GSErrCode made = NoError;
	*parameters = NewParameterHandle(part.parameters, made);
	return made;
}

// Turns a 1-based index into a part, or null when it is out of range or the part is not marked as
// given. The pointer goes into the store's vector, so adding a part can invalidate it.
const HostLibPart* FindPart(SimHost& host, Int32 index)
{
	const std::vector<HostLibPart>& parts = host.Store().LibraryParts().parts;
	if (index < 1 || static_cast<std::size_t>(index) > parts.size())
		return nullptr;
	const HostLibPart& part = parts[static_cast<std::size_t>(index) - 1];
	return part.given ? &part : nullptr;
}

// Converts to UTF-16 and cuts to size - 1 units, leaving room for the terminator: "Column" in a
// field of 4 units becomes "Col". Units after the terminator keep their old content. The size must
// be at least 1.
void PutUtf16(const std::string& text, char16_t* field, std::size_t size)
{
	const std::u16string wide = GS::UniString(text.c_str(), static_cast<USize>(text.size()), CHDefaultCode).Text();
	const std::size_t units = std::min(wide.size(), size - 1);
	std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(units), field);
	field[units] = 0;
}

// The byte version of PutUtf16, with the same cut and the same need for a size of at least 1.
void Put8(const std::string& text, char* field, std::size_t size)
{
	const std::size_t bytes = std::min(text.size(), size - 1);
	std::memcpy(field, text.data(), bytes);
	field[bytes] = 0;
}

// Counts every entry, including parts not marked as given. An index within the count can therefore
// still be answered with HostErrMissing by GetLibPart.
GSErrCode GetLibPartCount(Int32* count)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetLibPartCount", "", error);
	if (host == nullptr)
		return error;
	if (count == nullptr)
		return HostErrBadParameters;
	*count = static_cast<Int32>(host->Store().LibraryParts().parts.size());
	return NoError;
}

// Copies the part's own fields but leaves record->index alone and sets the location to null.
// Callers set both themselves; one that needs the location it was given must save it first.
void FillRecord(const HostLibPart& part, HostLibPartRecord* record)
{
	record->typeID = static_cast<Int32>(part.typeID);
	PutUtf16(part.name, record->documentName, LibPartNameSize);
	PutUtf16(part.fileName, record->fileName, LibPartNameSize);
	Put8(part.ownId, record->ownId, LibPartIdSize);
	Put8(part.secondId, record->secondId, LibPartIdSize);
	record->kind = part.kind;
	record->fromLink = 0;
	record->flag1 = part.flag1;
	record->flag2 = part.flag2;
	record->location = nullptr;
}

// A new location of the part's file, in its library folder when it names one.
IO::Location* NewPartLocation(SimHost& host, const HostLibPart& part)
{
	if (part.fileName.empty())
		return nullptr;
	// The part's folder is a 0-based position in the library list. With "D:\Lib" as the first
	// library, folder 0 and file Door.gsm give "D:\Lib\Door.gsm"; a negative or too large number
	// falls back to the fixed folder.
	const std::vector<std::string>& libraries = host.Store().LibraryParts().libraries;
	const std::string folder = part.folder >= 0 && static_cast<std::size_t>(part.folder) < libraries.size()
								   ? libraries[static_cast<std::size_t>(part.folder)]
								   : std::string("C:\\Library");
	return IO::NewLocationCopy(IO::Location(folder + "\\" + part.fileName));
}

std::string Utf8Of(const char16_t* field, std::size_t size)
{
	// Stops at the terminator or at the field's end, whichever comes first, so a completely filled
	// field is read without running past it.
	std::size_t units = 0;
	while (units < size && field[units] != 0)
		++units;
	return GS::UniString(std::u16string(field, units)).ToCStr();
}

GSErrCode SearchLibPartRecord(HostLibPartRecord* record)
{
	GSErrCode error = NoError;
	// The document name decides when it is set; the file name is used only when the document name
	// is empty. Both are read before EnterCall, since they belong to its argument text.
	const std::string wanted = record == nullptr ? std::string("-")
						   : record->documentName[0] != 0 ? Utf8Of(record->documentName, LibPartNameSize)
						   : Utf8Of(record->fileName, LibPartNameSize);
	SimHost* host = EnterCall("SearchLibPart", (record != nullptr ? std::to_string(record->typeID) + " " : std::string()) + wanted, error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	// No name finds nothing, not a part without a file.
	if (wanted.empty())
		return HostErrMissing;
	const bool byDocument = record->documentName[0] != 0;
	const std::vector<HostLibPart>& parts = host->Store().LibraryParts().parts;
	for (std::size_t i = 0; i < parts.size(); ++i) {
		const HostLibPart& part = parts[i];
		// A typeID of 0 in the record matches parts of every type.
		if (!part.given || (record->typeID != 0 && static_cast<UInt32>(record->typeID) != part.typeID))
			continue;
		if ((byDocument ? part.name : part.fileName) != wanted)
			continue;
		record->index = static_cast<Int32>(i + 1);
		FillRecord(part, record);
		record->location = NewPartLocation(*host, part);
		return NoError;
	}
	return HostErrMissing;
}

GSErrCode GetLibPart(HostLibPartRecord* record)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetLibPart", record != nullptr ? std::to_string(record->index) : "-", error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	const HostLibPart* part = FindPart(*host, record->index);
	if (part == nullptr)
		return HostErrMissing;
	FillRecord(*part, record);
	record->location = NewPartLocation(*host, *part);
	return NoError;
}

// Lists the code and byte length of each section; the content is fetched one by one through
// GetLibPartSection. A part without sections is a success with count 0 and a null handle. Sections
// marked as not present are listed too.
GSErrCode GetLibPartSections(Int32 index, Int32* count, GSHandle* headers)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetLibPartSections", std::to_string(index), error);
	if (host == nullptr)
		return error;
	if (count == nullptr || headers == nullptr)
		return HostErrBadParameters;
	*headers = nullptr;
	*count = 0;
	const HostLibPart* part = FindPart(*host, index);
	if (part == nullptr)
		return HostErrMissing;
	if (part->sections.empty())
		return NoError;
	const GSSize size = static_cast<GSSize>(part->sections.size() * sizeof(HostSectionHeader));
	*headers = BMAllocateHandle(size, BMFlagClear, 0);
	if (*headers == nullptr)
		return BMErrMemoryFull;
	// Two steps: headers points to the caller's handle, and the handle points to the block.
	HostSectionHeader* header = reinterpret_cast<HostSectionHeader*>(**headers);
	for (const HostLibPartSection& section : part->sections) {
		header->code = section.code;
		header->length = static_cast<Int32>(section.bytes.size());
		++header;
	}
	*count = static_cast<Int32>(part->sections.size());
	return NoError;
}

GSErrCode GetLibPartDetails(Int32 index, void* details)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetLibPartDetails", std::to_string(index), error);
	if (host == nullptr)
		return error;
	if (details == nullptr)
		return HostErrBadParameters;
	const HostLibPart* part = FindPart(*host, index);
	if (part == nullptr)
		return HostErrMissing;
	// The caller's buffer must hold LibPartDetailsSize bytes, as all of them are cleared. Stored
	// details may be shorter, and the zeros stand in for what was cut off their end.
	std::memset(details, 0, LibPartDetailsSize);
	std::memcpy(details, part->details.data(), std::min(part->details.size(), LibPartDetailsSize));
	return NoError;
}

GSErrCode GetLibPartSection(Int32 index, const HostSectionHeader* header, GSHandle* content)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetLibPartSection", std::to_string(index) + " " + (header != nullptr ? FourCharText(header->code) : "-"), error);
	if (host == nullptr)
		return error;
	if (header == nullptr || content == nullptr)
		return HostErrBadParameters;
	*content = nullptr;
	const HostLibPart* part = FindPart(*host, index);
	if (part == nullptr)
		return HostErrMissing;
	// The first section with the code decides. One that is listed but not present gives
	// HostErrMissingSection, while a code the part does not list gives HostErrMissing.
	for (const HostLibPartSection& section : part->sections) {
		if (section.code != header->code)
			continue;
		if (!section.present)
			return HostErrMissingSection;
		*content = BMAllocateHandle(static_cast<GSSize>(section.bytes.size()), 0, 0);
		if (*content == nullptr)
			return BMErrMemoryFull;
		if (!section.bytes.empty())
			std::memcpy(**content, section.bytes.data(), section.bytes.size());
		return NoError;
	}
	return HostErrMissing;
}

// A null or dead handle counts as empty content, so adding or updating a section without content
// stores an empty one instead of failing.
std::string BytesOf(GSConstHandle content)
{
	if (content == nullptr || !BMTest::IsLiveHandle(content))
		return std::string();
	return std::string(*content, static_cast<std::size_t>(BMGetHandleSize(content)));
}

// Our 'PARD' bytes: a tag, A, B, the length of the details' leading bytes and those bytes, then
// the rows. Bytes of rows alone (no tag) are a section without sizes or details.
const char SectionTag[4] = {'Z', 'P', 'D', '2'};

// A decoded 'PARD' section. When sized is false the bytes held rows alone, and a, b and details
// say nothing about the part.
struct ParameterSection {
	HostParameterRows rows;
	bool sized = false;
	double a = 0.0;
	double b = 0.0;
	std::string details;
};

// The rows (and what rides with them) of our 'PARD' bytes; false unless the bytes are exactly
// that.
bool ParametersOfSection(const std::string& bytes, ParameterSection& section)
{
	section = ParameterSection();
	std::string rows = bytes;
	if (bytes.size() >= sizeof SectionTag && bytes.compare(0, sizeof SectionTag, SectionTag, sizeof SectionTag) == 0) {
		std::size_t at = sizeof SectionTag;
		UInt32 detailBytes = 0;
		// Two sizes and the length must follow the tag: with 8-byte doubles and a 4-byte length
		// that is 20 bytes, so a tagged section has at least 24.
		if (bytes.size() - at < 2 * sizeof(double) + sizeof detailBytes)
			return false;
		// Copied with memcpy because these positions in the string need not be aligned for a
		// double.
		std::memcpy(&section.a, bytes.data() + at, sizeof(double));
		std::memcpy(&section.b, bytes.data() + at + sizeof(double), sizeof(double));
		at += 2 * sizeof(double);
		std::memcpy(&detailBytes, bytes.data() + at, sizeof detailBytes);
		at += sizeof detailBytes;
		// The stated length is checked against both the details' limit and the bytes left, since
		// substr would quietly return fewer.
		if (detailBytes > LibPartDetailsSize || bytes.size() - at < detailBytes)
			return false;
		section.details = bytes.substr(at, detailBytes);
		section.sized = true;
		rows = bytes.substr(at + detailBytes);
	}
	// Decoding alone does not show that the bytes were well formed. Encoding the rows again and
	// comparing refuses anything that does not come back byte for byte.
	section.rows = DecodeParameters(rows);
	return EncodeParameters(section.rows) == rows;
}

// Writes the layout that ParametersOfSection reads, so a change to one needs the same change in
// the other. If details is given it must point to LibPartDetailsSize bytes.
std::string SectionBytes(const HostParameterRows& rows, double a, double b, const void* details)
{
	// The details' leading bytes: the part keeps no zeros after them.
	std::size_t detailBytes = 0;
	if (details != nullptr) {
		const char* given = static_cast<const char*>(details);
		// Searches backwards for the last byte that is not zero. If that is at offset 9, then 10
		// bytes are kept; details of zeros only are written with length 0.
		for (std::size_t i = LibPartDetailsSize; i > 0; --i) {
			if (given[i - 1] != 0) {
				detailBytes = i;
				break;
			}
		}
	}
	std::string bytes(SectionTag, sizeof SectionTag);
	bytes.append(reinterpret_cast<const char*>(&a), sizeof a);
	bytes.append(reinterpret_cast<const char*>(&b), sizeof b);
	const UInt32 length = static_cast<UInt32>(detailBytes);
	bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
	if (detailBytes > 0)
		bytes.append(static_cast<const char*>(details), detailBytes);
	return bytes + EncodeParameters(rows);
}

// A part takes a 'PARD' section: its parameters, and the sizes and details that ride with it.
// Rows the part held under the same name and type keep their value ranges, which no section
// carries.
void TakeParameterSection(HostLibPart& part, ParameterSection& section)
{
	// Must run before the old rows are replaced below, as the ranges are copied from them. The
	// first old row that has a range and matches in type and name is used; a row without a match
	// stays as it was decoded.
	for (HostLibParameter& row : section.rows) {
		for (const HostLibParameter& old : part.parameters) {
			if (old.hasRange && old.record.typeID == row.record.typeID &&
				std::strncmp(old.record.name, row.record.name, sizeof row.record.name) == 0) {
				row.hasRange = true;
				row.rangeMin = old.rangeMin;
				row.rangeMax = old.rangeMax;
				break;
			}
		}
	}
	part.parameters = std::move(section.rows);
	// A section of rows alone leaves the part's sizes and details unchanged.
	if (section.sized) {
		part.a = section.a;
		part.b = section.b;
		part.details = section.details;
	}
}

GSErrCode RegisterLibPart(HostLibPartRecord* record)
{
	GSErrCode error = NoError;
	const std::string path = record != nullptr && record->location != nullptr ? record->location->GetPathText() : "-";
	SimHost* host = EnterCall("RegisterLibPart", path, error);
	if (host == nullptr)
		return error;
	if (record == nullptr || record->location == nullptr)
		return HostErrBadParameters;
	// The part is known by what follows the last backslash. A path ending in a backslash leaves an
	// empty name and is refused.
	const std::size_t slash = path.find_last_of('\\');
	const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
	if (fileName.empty())
		return HostErrBadParameters;
	if (IO::fileSystem.GetEntryType(*record->location) != IO::FileSystem::FileEntry)
		return HostErrMissing;
	std::vector<HostLibPart>& list = host->Store().LibraryParts().parts;
	std::size_t at = 0;
	// Compares the file name only, not the folder. Registering a known name again returns the
	// existing part's index and adds nothing; the typeID in the record is then replaced by the
	// part's.
	while (at < list.size() && !(list[at].given && list[at].fileName == fileName))
		++at;
	if (at == list.size()) {
		HostLibPart part;
		part.fileName = fileName;
		// Only the last extension goes: "Door.v2.gsm" is named "Door.v2".
		const std::size_t dot = fileName.find_last_of('.');
		part.name = dot == std::string::npos ? fileName : fileName.substr(0, dot);
		part.typeID = static_cast<UInt32>(record->typeID);
		part.given = true;
		list.push_back(part);
	}
	// FillRecord sets the location to null, so the caller's pointer is put aside and restored;
	// losing it would leave the caller unable to free its object.
	IO::Location* location = record->location;
	record->index = static_cast<Int32>(at + 1);
	FillRecord(list[at], record);
	record->location = location;
	return NoError;
}

// Starts a draft that stays out of the part list until FinishLibPart. A second call before that
// replaces the draft, sections included.
GSErrCode CreateLibPart(const HostLibPartRecord* record)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("CreateLibPart", record != nullptr ? std::to_string(record->typeID) + " " + Utf8Of(record->documentName, LibPartNameSize) : "-", error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	HostLibraryParts& parts = host->Store().LibraryParts();
	HostLibPart part;
	part.name = Utf8Of(record->documentName, LibPartNameSize);
	part.fileName = Utf8Of(record->fileName, LibPartNameSize);
	// The length is bounded by the field, so an id that fills it without a terminator is still
	// read correctly.
	part.ownId.assign(record->ownId, strnlen(record->ownId, LibPartIdSize));
	part.secondId.assign(record->secondId, strnlen(record->secondId, LibPartIdSize));
	part.typeID = static_cast<UInt32>(record->typeID);
	part.kind = record->kind;
	part.flag1 = record->flag1;
	part.flag2 = record->flag2;
	part.given = true;
	// Records the setting in force at this moment, which HostLibraryEnvironment changes under
	// "OWLP"; a later change does not affect this part.
	part.createdOwned = parts.ownParts;
	parts.created = part;
	parts.creating = true;
	return NoError;
}

GSErrCode AddLibPartSection(const HostSectionHeader* header, GSConstHandle content)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("AddLibPartSection", header != nullptr ? FourCharText(header->code) : "-", error);
	if (host == nullptr)
		return error;
	HostLibraryParts& parts = host->Store().LibraryParts();
	if (header == nullptr || !parts.creating)
		return HostErrBadParameters;
	HostLibPartSection section;
	section.code = header->code;
	section.bytes = BytesOf(content);
	// Parsed before anything is stored, so a bad 'PARD' section leaves the draft unchanged and
	// still open. A good one fills the parameters and is also kept as bytes, so it can be read
	// back as it was given.
	if (section.code == FourCharCode("PARD")) {
		ParameterSection parameters;
		if (!ParametersOfSection(section.bytes, parameters))
			return HostErrBadParameters;
		TakeParameterSection(parts.created, parameters);
	}
	parts.created.sections.push_back(section);
	return NoError;
}

GSErrCode FinishLibPart(HostLibPartRecord* record)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("FinishLibPart", "", error);
	if (host == nullptr)
		return error;
	HostLibraryParts& parts = host->Store().LibraryParts();
	if (record == nullptr || !parts.creating)
		return HostErrBadParameters;
	// Moves the draft into the list and closes it, so further sections are refused until
	// CreateLibPart starts another. The new part is last, which makes its 1-based index equal to
	// the list's size.
	parts.parts.push_back(parts.created);
	parts.creating = false;
	parts.created = HostLibPart();
	record->index = static_cast<Int32>(parts.parts.size());
	FillRecord(parts.parts.back(), record);
	record->location = IO::NewLocationCopy(IO::Location("C:\\Library\\" + parts.parts.back().fileName));
	return NoError;
}

GSErrCode UpdateLibPartSection(Int32 index, const HostSectionHeader* header, GSConstHandle content)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("UpdateLibPartSection", std::to_string(index) + " " + (header != nullptr ? FourCharText(header->code) : "-"), error);
	if (host == nullptr)
		return error;
	if (header == nullptr)
		return HostErrBadParameters;
	std::vector<HostLibPart>& list = host->Store().LibraryParts().parts;
	// Applies the same test as FindPart, which gives only a const part, while this call has to
	// change it.
	if (index < 1 || static_cast<std::size_t>(index) > list.size() || !list[static_cast<std::size_t>(index) - 1].given)
		return HostErrMissing;
	HostLibPart& part = list[static_cast<std::size_t>(index) - 1];
	const std::string bytes = BytesOf(content);
	if (header->code == FourCharCode("PARD")) {
		ParameterSection parameters;
		if (!ParametersOfSection(bytes, parameters))
			return HostErrBadParameters;
		TakeParameterSection(part, parameters);
	}
	// Replaces the first section with the code and marks it present, or appends a new one if the
	// part has none. No second section with the same code is made here.
	for (HostLibPartSection& section : part.sections) {
		if (section.code == header->code) {
			section.present = true;
			section.bytes = bytes;
			return NoError;
		}
	}
	HostLibPartSection section;
	section.code = header->code;
	section.bytes = bytes;
	part.sections.push_back(section);
	return NoError;
}

GSErrCode BuildParameterSection(const HostLibPartRecord* record, GSConstHandle parameters, double a, double b,
								const void* details, GSHandle* section)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("BuildParameterSection", "", error);
	if (host == nullptr)
		return error;
	if (record == nullptr || section == nullptr)
		return HostErrBadParameters;
	*section = nullptr;
	// The handle must hold whole parameter records, since ReadParameterHandle is given nothing but
	// the handle to find the rows.
	if (parameters == nullptr || !BMTest::IsLiveHandle(parameters) ||
		BMGetHandleSize(parameters) % static_cast<GSSize>(sizeof(LibPartParameterRecord)) != 0)
		return HostErrBadParameters;
	// The result is what AddLibPartSection and UpdateLibPartSection accept under the code 'PARD',
	// with sizes and details included.
	const std::string bytes = SectionBytes(ReadParameterHandle(parameters), a, b, details);
	return BMPtrToHandle(bytes.data(), section, static_cast<GSSize>(bytes.size())) == NoError ? NoError : BMErrMemoryFull;
}

// The way back from BuildParameterSection, for the rows only: sizes and details in the section are
// checked but not handed out. The output is set to null before the section is examined, so a
// refusal leaves no old handle in it.
GSErrCode BuildParameterHandle(const HostLibPartRecord* record, GSConstHandle section, const void*, GSHandle* parameters)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("BuildParameterHandle", "", error);
	if (host == nullptr)
		return error;
	if (record == nullptr || parameters == nullptr)
		return HostErrBadParameters;
	*parameters = nullptr;
	ParameterSection read;
	if (section == nullptr || !BMTest::IsLiveHandle(section) || !ParametersOfSection(BytesOf(section), read))
		return HostErrBadParameters;
	*parameters = NewParameterHandle(read.rows, error);
	return error;
}

}  // namespace

// A preview section (MIME type, 0, encoded bytes) re-encoded in the record's output type.
GSErrCode ConvertImage(HostImageConvertRecord* record)
{
	if (record == nullptr || record->input == nullptr || record->outputMimeType == nullptr)
		return HostErrBadParameters;
	const std::size_t size = static_cast<std::size_t>(BMGetHandleSize(record->input));
	const char* bytes = *record->input;
	std::size_t mime = 0;
	// Finds the zero that ends the MIME text. With "image/png" it is at offset 9, so the picture
	// starts at 10, and a handle of 110 bytes leaves 100 for it. Without a zero the section is
	// refused.
	while (mime < size && bytes[mime] != 0)
		++mime;
	if (mime >= size)
		return HostErrBadParameters;
	const char* encoded = bytes + mime + 1;
	const GSSize encodedSize = static_cast<GSSize>(size - mime - 1);
	// The input format is detected from the picture's own bytes; the MIME text in front of them is
	// only skipped.
	const GX::Image image(encoded, encodedSize, GX::ImageBase::GetType(encoded, encodedSize));
	const FTM::TypeID outputType = FTM::FileTypeManager::SearchForMime(record->outputMimeType);
	if (image.IsEmpty() || outputType == FTM::UnknownType)
		return HostErrBadParameters;
	return image.Encode(outputType, image.GetColorDepth(), &record->output) == NoError ? NoError : HostErrBadParameters;
}

// Returns whether the selector is one that is handled here, not whether it succeeded; the outcome
// is in error. So a null record gives true together with HostErrBadParameters, and false tells the
// caller to look elsewhere.
bool HostLibraryEnvironment(SimHost& host, UInt32 selector, void* record, GSErrCode& error)
{
	if (selector == FourCharCode("OWLP")) {
		const Int32* value = static_cast<const Int32*>(record);
		error = value != nullptr ? NoError : HostErrBadParameters;
		if (value != nullptr)
			host.Store().LibraryParts().ownParts = *value != 0;
		return true;
	}
	if (HostLibraryListEnvironment(host, selector, record, error))
		return true;
	if (selector != FourCharCode("GLIB"))
		return false;
	auto* list = static_cast<HostLibraryListRecord*>(record);
	if (list == nullptr) {
		error = HostErrBadParameters;
		return true;
	}
	const HostLibraryParts& parts = host.Store().LibraryParts();
	// The output is complete for an empty list before any memory is asked for. The count is raised
	// only after the locations are filled, so a failed allocation leaves count 0 and a null
	// handle.
	list->count = 0;
	list->marked = parts.markedLibrary;
	list->locations = nullptr;
	error = NoError;
	if (parts.libraries.empty())
		return true;
	list->locations = BMAllocateHandle(static_cast<GSSize>(parts.libraries.size() * sizeof(HostLibraryLocation)), BMFlagClear, 0);
	if (list->locations == nullptr) {
		error = BMErrMemoryFull;
		return true;
	}
	auto* locations = reinterpret_cast<HostLibraryLocation*>(*list->locations);
	// Each entry gets a new location object, separate from the handle that holds the pointers.
	for (std::size_t i = 0; i < parts.libraries.size(); ++i)
		locations[i].location = IO::NewLocationCopy(IO::Location(parts.libraries[i]));
	list->count = static_cast<Int32>(parts.libraries.size());
	return true;
}

// Like HostLibraryEnvironment, returns true when the selector was handled and puts the outcome in
// error.
bool HostLibraryGoodies(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error)
{
	if (selector == FourCharCode("CMPI")) {
		error = ConvertImage(static_cast<HostImageConvertRecord*>(first));
		return true;
	}
	if (HostTextGoodies(host, selector, first, second, error))
		return true;
	if (selector != FourCharCode("CLPS") && selector != FourCharCode("CLST"))
		return false;
	const char* partId = static_cast<const char*>(first);
	const char* subtype = static_cast<const char*>(second);
	if (partId == nullptr || subtype == nullptr) {
		error = HostErrBadParameters;
		return true;
	}
	// Stands unless the part is found and fits the subtype. A part fits its own id as well as any
	// id among its ancestors: a part "B" with ancestor "A" fits "A" and "B" but not "C".
	error = HostErrMissing;
	for (const HostLibPart& part : host.Store().LibraryParts().parts) {
		if (!part.given || part.ownId != partId)
			continue;
		if (part.ownId == subtype || std::find(part.ancestors.begin(), part.ancestors.end(), subtype) != part.ancestors.end())
			error = NoError;
		// Only the first given part with this id is consulted, whether it fits or not.
		break;
	}
	return true;
}

// Clears the record as raw memory, so its pointers start as null and unused bytes have a fixed
// value.
HostAttribute::HostAttribute()
{
	std::memset(&record, 0, sizeof record);
}

// Gives the highest index in use, not the number of entries: the map is ordered, so its last key
// is the largest. With 1, 2 and 5 present it is 5, and a caller going from 1 to the count must
// expect gaps. Deleting the last one frees its index for the next attribute.
Int16 HostAttributes::Count(Int32 type) const
{
	auto found = byType.find(type);
	return found == byType.end() || found->second.empty() ? 0 : found->second.rbegin()->first;
}

HostAttribute& HostAttributes::Add(Int32 type, const std::string& name)
{
	return Put(type, static_cast<Int16>(Count(type) + 1), name);
}

HostAttribute& HostAttributes::Put(Int32 type, Int16 index, const std::string& name)
{
	// Makes the entry or takes the existing one, which the next line resets, so old definitions
	// and texture path go too. The returned reference stays valid when other attributes are added,
	// as map entries do not move.
	HostAttribute& attribute = byType[type][index];
	attribute = HostAttribute();
	attribute.record.header.typeID = type;
	attribute.record.header.index = index;
	SetName(attribute.record.header, name);
	return attribute;
}

HostAttribute* HostAttributes::Find(Int32 type, Int16 index)
{
	auto found = byType.find(type);
	if (found == byType.end())
		return nullptr;
	auto entry = found->second.find(index);
	return entry == found->second.end() ? nullptr : &entry->second;
}

// Shares the lookup of the other Find. Casting const away holds only as long as that one changes
// nothing; it uses find, which inserts no entry, unlike the index operator.
const HostAttribute* HostAttributes::Find(Int32 type, Int16 index) const
{
	return const_cast<HostAttributes*>(this)->Find(type, index);
}

// Counts the entries of all types, so unlike Count it is not affected by gaps.
std::size_t HostAttributes::Size() const
{
	std::size_t size = 0;
	for (const auto& type : byType)
		size += type.second.size();
	return size;
}

// Returns the 1-based index that the library part calls expect. The file name is not set here, so
// a part added this way has no location until one is given.
Int32 HostLibraryParts::Add(const std::string& name, UInt32 typeID, double a, double b)
{
	HostLibPart part;
	part.name = name;
	part.typeID = typeID;
	part.a = a;
	part.b = b;
	part.given = true;
	parts.push_back(part);
	return static_cast<Int32>(parts.size());
}

LibPartParameterRecord HostLibraryParts::NumberParameter(const std::string& name, Int32 typeID, double value)
{
	LibPartParameterRecord record;
	std::memset(&record, 0, sizeof record);
	record.typeID = typeID;
	// Cut to the field size less one; the record was cleared above, so the name always ends in a
	// zero.
	std::memcpy(record.name, name.data(), std::min(name.size(), sizeof record.name - 1));
	record.realValue = value;
	return record;
}

LibPartParameterRecord HostLibraryParts::TextParameter(const std::string& name, const std::u16string& value)
{
	LibPartParameterRecord record = NumberParameter(name, 12, 0.0);
	std::memset(record.textValue, 0, sizeof record.textValue);
	// The limit is in UTF-16 units and is turned into bytes by the multiplication. One unit is
	// held back, so the cleared field keeps its terminator.
	std::memcpy(record.textValue, value.data(),
				std::min(value.size(), LibPartParameterTextSize - 1) * sizeof(char16_t));
	return record;
}

// The functions are local to this source, so the table is how callers reach them. Only these
// entries are set; the rest of the table is left as it is.
void InstallHostAttributes(HostFunctionTable& table)
{
	table.GetAttributeCount = &GetAttributeCount;
	table.GetAttribute = &GetAttribute;
	table.SearchAttribute = &SearchAttribute;
	table.CreateAttribute = &CreateAttribute;
	table.ModifyAttribute = &ModifyAttribute;
	table.DeleteAttributes = &DeleteAttributes;
	table.GetAttributeDefinitions = &GetAttributeDefinitions;
	table.GetLibPartParams = &GetLibPartParams;
	table.GetLibPartCount = &GetLibPartCount;
	table.SearchLibPartRecord = &SearchLibPartRecord;
	table.GetLibPart = &GetLibPart;
	table.GetLibPartSections = &GetLibPartSections;
	table.GetLibPartSection = &GetLibPartSection;
	table.GetLibPartDetails = &GetLibPartDetails;
	table.RegisterLibPart = &RegisterLibPart;
	table.CreateLibPart = &CreateLibPart;
	table.AddLibPartSection = &AddLibPartSection;
	table.FinishLibPart = &FinishLibPart;
	table.UpdateLibPartSection = &UpdateLibPartSection;
	table.BuildParameterSection = &BuildParameterSection;
	table.BuildParameterHandle = &BuildParameterHandle;
}

}  // namespace sim
