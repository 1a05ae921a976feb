// The stand-in host's attributes (types 1 to 17) and library parts, and the host entries that
// answer from them. Kept in the one store (HostStore::Attributes, HostStore::LibraryParts); tests
// seed them directly.
//
// Answers (each logged as "<entry> <arguments>", with the store's armed failures):
// - GetAttributeCount (type, Int16*): the highest index of the type (indices may have holes);
//   HostErrBadParameters for a type outside 1-17 or a null count.
// - GetAttribute (record): a copy of the attribute of the header's type and index; HostErrMissing
//   for a hole. A material with a texture file gets a new location the caller deletes
//   (IO::DeleteLocationCopy).
// - SearchAttribute (header): the index of the type's attribute of exactly that name.
// - CreateAttribute (record, definitions): refuses an empty name or one the type holds already
//   (HostErrBadParameters); the new attribute takes index count + 1, written back into the record.
// - ModifyAttribute (record, definitions): HostErrMissing for an unknown index. Create and modify
//   copy the record and the definitions' handles (definitions given replace the held ones); a
//   material's location is copied as a path, never kept.
// - DeleteAttributes (header, handle of Int16 indices): all or nothing; HostErrMissing when one
//   index is unknown, HostErrBadParameters for a missing or ragged handle.
// - GetAttributeDefinitions (type, index, cleared block): new handles of the held definitions;
//   HostErrMissing when the attribute has none.
// - GetLibPartParams (index, A, B, count, handle out):
//   library parts by index from 1 (HostErrMissing for another); the handle and its records' array
//   handles are new (null when the part has no parameters).
// - GetLibPartCount (count): the number of places (holes too). GetLibPart (record): the part of
//   the record's index whatever its type (HostErrMissing for a hole or another index): type,
//   names, ids, flags and kind written in, and a new location of its file (in its library folder,
//   else in C:\Library) the caller deletes; none for a part without a file name.
// - SearchLibPart (record): the first part whose document name is the record's (its file name when
//   the document name is empty), of the record's type when that is not 0; filled as GetLibPart.
//   An empty name finds nothing.
// - RegisterLibPart (record with a location): the part of that file name, added when new; the
//   file must exist (HostErrMissing otherwise); the record keeps the caller's location.
// - Goodies 'CMPI' (HostImageConvertRecord*): a preview section of a PNG or JPEG re-encoded in the
//   output MIME type; HostErrBadParameters for bytes that do not decode or an unknown type.
// - GetLibPartDetails (index, 3,200 bytes): the part's details bytes, zeros after them.
// - Goodies 'CLPS' and 'CLST' (part id text, subtype id text): 0 when the subtype is the part's own
//   id or one of its ancestors; HostErrMissing otherwise (or for an unknown part).
// - GetLibPartSections (index, count, headers): a new handle of the part's section headers (null
//   when it has none). GetLibPartSection (index, header, content): a new handle of the content of
//   the part's first section of that code; HostErrMissingSection when it has no content,
//   HostErrMissing when the part has no such section.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/api/AttributeRecords.h"
#include "platform/api/HostFunctionTable.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/GSTypes.h"
#include "sim/host/HostParameters.h"

namespace sim {

class SimHost;

struct HostAttribute {
	HostAttribute();

	HostAttributeRecord record;  // a material's location pointer is always null here
	// A material's texture file (a Windows path), when it has one.
	bool hasTextureLocation = false;
	std::string texturePath;
	// The definitions' handles by memo field (AttributeMemoRecord::fields), as bytes.
	std::map<UInt32, std::string> definitions;
};

struct HostAttributes {
	std::map<Int32, std::map<Int16, HostAttribute>> byType;

	// The highest index of the type; 0 when it has none.
	Int16 Count(Int32 type) const;
	// A new attribute of that name at index count + 1 (a zeroed record with type, index and name).
	HostAttribute& Add(Int32 type, const std::string& name);
	// The same at a given index (replacing what is there).
	HostAttribute& Put(Int32 type, Int16 index, const std::string& name);
	HostAttribute* Find(Int32 type, Int16 index);
	const HostAttribute* Find(Int32 type, Int16 index) const;
	std::size_t Size() const;
};

// One section of a part: listed always, its content only when present.
struct HostLibPartSection {
	UInt32 code = 0;
	bool present = true;
	std::string bytes;
};

struct HostLibPart {
	std::string name;  // the document name
	std::string fileName;
	std::string ownId;
	std::string secondId;
	std::vector<std::string> ancestors;  // the ids of the subtypes it derives from
	Int16 kind = 0;
	std::string details;  // the leading bytes of its details record (the rest zero)
	std::vector<HostLibPartSection> sections;  // in the part's order
	UInt32 typeID = 0;
	double a = 0.0;
	double b = 0.0;
	HostParameterRows parameters;  // the defaults, with their ranges
	bool given = false;  // false for a place left before a numbered part
	Int32 folder = -1;  // the position of the library that holds it (-1: none said)
	UInt8 flag1 = 0;  // the record's two flag bytes
	UInt8 flag2 = 0;
	bool createdOwned = false;  // created by CreateLibPart while 'OWLP' was on
};

struct HostLibraryParts {
	std::vector<HostLibPart> parts;  // part i + 1 is parts[i]
	// The tool defaults' parameters by (type, variation).
	std::map<std::pair<UInt8, UInt32>, HostParameterRows> toolParameters;
	// The loaded libraries (Windows paths) and the position of the marked one (-1: none).
	std::vector<std::string> libraries;
	Int32 markedLibrary = -1;
	// The host's texts by code ('GLUI').
	std::map<Int16, std::string> hostTexts;
	// 'OWLP' (an Int32, 1 on): parts created while on are the add-on's own.
	bool ownParts = false;
	// The part CreateLibPart opened, until FinishLibPart adds it.
	bool creating = false;
	HostLibPart created;
	// The parameter edit open ('OPAR' to 'CPAR').
	HostParameterEdit edit;

	// A new part; answers its index.
	Int32 Add(const std::string& name, UInt32 typeID, double a, double b);
	// A single-valued parameter record (type 1 or 4 numbers, 12 texts).
	static LibPartParameterRecord NumberParameter(const std::string& name, Int32 typeID, double value);
	static LibPartParameterRecord TextParameter(const std::string& name, const std::u16string& value);
};

// Environment 'GLIB' (HostLibraryListRecord*): the libraries, each location a new copy. 'OWLP'
// (const Int32*): whether parts created from now on are the add-on's own.
// - CreateLibPart (record: names, ids, type, kind), AddLibPartSection (header, content; 'PARD'
//   content sets the parameters, A, B and details), FinishLibPart (record filled, index and a
//   fresh location too): finishing with none open or adding to none is HostErrBadParameters.
// - UpdateLibPartSection (index, header, content): replaces (else appends) the section. 'PARD'
//   content sets the parameters, keeping the value range of each row whose name and type the part
//   held before, and the A, B and details it carries.
// - BuildParameterSection / BuildParameterHandle: a parameter handle (with A, B and the details
//   record) to our 'PARD' bytes and back (bytes that are not whole rows: HostErrBadParameters).
//   Bytes of rows alone (as a project file may hold them) are a section too, without sizes.
bool HostLibraryEnvironment(SimHost& host, UInt32 selector, void* record, GSErrCode& error);

// The library-part goodies ('CLPS', 'CLST'); false for another selector.
bool HostLibraryGoodies(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error);

// Fills the attribute and library-part entries into the table.
void InstallHostAttributes(HostFunctionTable& table);

}  // namespace sim
