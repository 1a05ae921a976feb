/*
 * Runs the parameter edit session of the host and converts parameter rows between their forms.
 * Opening copies the rows of an element, a library part or a tool's defaults into the store's
 * single edit; changes and reads work on that copy, and only closing writes it back to its owner.
 * Rows travel to callers as a handle of records whose arrays are handles of their own. In an
 * element's memo they are one flat run of bytes.
 */
#include "sim/host/HostParameters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostElementParts.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

constexpr std::size_t RecordSize = sizeof(LibPartParameterRecord);
constexpr Int32 TextType = 12;

bool IsArray(const LibPartParameterRecord& record)
{
	return record.typeMod == LibPartParameterArray;
}

// Folds only A to Z and leaves other bytes alone, so names match without regard to the locale.
char Fold(char c)
{
	return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string NameOf(const char* field)
{
	// A name that fills its field has no terminator, so the read stops at the field's size.
	return std::string(field, strnlen(field, LibPartParameterNameSize));
}

bool SameName(const std::string& a, const std::string& b)
{
	if (a.size() != b.size())
		return false;
	for (std::size_t i = 0; i < a.size(); ++i) {
		if (Fold(a[i]) != Fold(b[i]))
			return false;
	}
	return true;
}

// The first row of that name wins, ignoring ASCII case. The pointer is into the vector and lasts
// only until the rows are replaced or resized.
HostLibParameter* FindRow(HostParameterRows& rows, const std::string& name)
{
	for (HostLibParameter& row : rows) {
		if (SameName(NameOf(row.record.name), name))
			return &row;
	}
	return nullptr;
}

const HostLibParameter* FindRow(const HostParameterRows& rows, const std::string& name)
{
	// The cast only lets both versions share one search; nothing is written through it.
	return FindRow(const_cast<HostParameterRows&>(rows), name);
}

// Parts count from 1, so index 0, used for "no part", gives null like any index out of range.
HostLibPart* PartOf(SimHost& host, Int32 index)
{
	std::vector<HostLibPart>& parts = host.Store().LibraryParts().parts;
	if (index < 1 || static_cast<std::size_t>(index) > parts.size())
		return nullptr;
	return &parts[static_cast<std::size_t>(index) - 1];
}

// Tries the current database first, then all of them, because the current one may have changed
// since the edit was opened.
HostElement* ElementOf(SimHost& host, const GS::Guid& guid)
{
	HostElements& elements = host.Store().Elements();
	if (HostElement* found = elements.Find(host.Store().Services().currentDatabase, guid))
		return found;
	for (auto& database : elements.byDatabase) {
		if (HostElement* found = elements.Find(database.first, guid))
			return found;
	}
	return nullptr;
}

// The library part an element places: its record's "libIndex" or "symbolIndex" field; 0 for none.
Int32 PartIndexOf(const HostElement& element)
{
	const RecordFields& fields = ElementFieldsOfType(static_cast<UInt8>(element.record.head.typeID));
	const FieldInfo* field = fields.Find("libIndex");
	if (field == nullptr)
		field = fields.Find("symbolIndex");
	// The size test keeps the copy below to a field that really is one Int32.
	if (field == nullptr || field->size != sizeof(Int32))
		return 0;
	Int32 index = 0;
	std::memcpy(&index, reinterpret_cast<const char*>(&element.record) + field->offset, sizeof index);
	return index;
}

// The part's ranges onto rows of the same names.
void TakeRanges(HostParameterRows& rows, const HostLibPart* part)
{
	if (part == nullptr)
		return;
	// Rows that the part does not have keep the range they came with.
	for (HostLibParameter& row : rows) {
		if (const HostLibParameter* defaults = FindRow(part->parameters, NameOf(row.record.name))) {
			row.hasRange = defaults->hasRange;
			row.rangeMin = defaults->rangeMin;
			row.rangeMax = defaults->rangeMax;
		}
	}
}

GSErrCode Open(SimHost& host, HostParameterEdit& edit, const ParameterOpenRecord* open)
{
	if (open == nullptr || edit.owner != HostParameterEdit::Owner::None)
		return HostErrBadParameters;
	// The session is built aside and assigned only at the end, so a failed open leaves no edit
	// open.
	HostParameterEdit made;
	Int32 libIndex = open->libIndex;
	HostElement* element = nullptr;
	// The owner is chosen in a fixed order: a non-zero index means an element, else a non-zero
	// libIndex a part, else a non-zero typeID a tool's defaults.
	if (open->index != 0) {
		HostElements& elements = host.Store().Elements();
		// The range is tested before the cast to UInt8, which would otherwise turn a typeID of 257
		// into 1.
		element = open->typeID > 0 && open->typeID < HostDatabaseElements::TypeCount
					  ? elements.Find(host.Store().Services().currentDatabase, static_cast<UInt8>(open->typeID),
									  open->index)
					  : nullptr;
		if (element == nullptr)
			return HostErrMissing;
		// A libIndex given by the caller takes precedence over the part the element places.
		if (libIndex == 0)
			libIndex = PartIndexOf(*element);
	}
	HostLibPart* part = PartOf(host, libIndex);
	// An element whose part is not found can still be opened; it goes without the part's a, b and
	// ranges.
	if (part != nullptr) {
		made.a = part->a;
		made.b = part->b;
	}
	if (element != nullptr) {
		made.owner = HostParameterEdit::Owner::Element;
		std::memcpy(static_cast<void*>(&made.guid), element->record.head.guid, sizeof made.guid);
		auto found = element->memo.find(ParameterMemoField);
		if (found != element->memo.end())
			made.rows = DecodeParameters(found->second);
	} else if (open->libIndex != 0) {
		if (part == nullptr)
			return HostErrMissing;
		made.owner = HostParameterEdit::Owner::Part;
		made.rows = part->parameters;
	} else if (open->typeID != 0) {
		made.owner = HostParameterEdit::Owner::Defaults;
		made.tool = std::make_pair(static_cast<UInt8>(open->typeID), static_cast<UInt32>(open->variation));
		auto& tools = host.Store().LibraryParts().toolParameters;
		auto found = tools.find(made.tool);
		// A tool with nothing stored yet opens with no rows, and that is not an error.
		if (found != tools.end())
			made.rows = found->second;
	} else {
		return HostErrBadParameters;
	}
	made.libIndex = libIndex;
	TakeRanges(made.rows, part);
	edit = made;
	return NoError;
}

GSErrCode Change(HostParameterEdit& edit, const ParameterChangeRecord* change)
{
	if (change == nullptr || edit.owner == HostParameterEdit::Owner::None)
		return HostErrBadParameters;
	HostLibParameter* row = FindRow(edit.rows, NameOf(change->name));
	if (row == nullptr)
		return HostErrMissing;
	LibPartParameterRecord& record = row->record;
	if (record.typeID == TextType) {
		if (IsArray(record) || change->textValue == nullptr)
			return HostErrBadParameters;
		// Cleared first, so that a shorter text leaves no tail of the old one.
		std::memset(record.textValue, 0, sizeof record.textValue);
		std::size_t units = 0;
		while (units < LibPartParameterTextSize && change->textValue[units] != 0)
			++units;
		std::memcpy(record.textValue, change->textValue, units * sizeof(char16_t));
		return NoError;
	}
	double value = change->realValue;
	// With a range of 0 to 10, 12 is stored as 10 and -3 as 0. A NaN is stored as it is.
	if (row->hasRange && !std::isnan(value))
		value = std::min(std::max(value, row->rangeMin), row->rangeMax);
	if (!IsArray(record)) {
		record.realValue = value;
		return NoError;
	}
	// A second dimension of 0 counts as one column. The 64-bit type also keeps the product of row
	// and columns below from overflowing 32 bits.
	const Int64 columns = std::max<Int32>(record.dim2, 1);
	if (change->row < 0 || change->column < 0 || change->column >= columns)
		return HostErrBadParameters;
	// Cells lie row by row, counted from 0: with 3 columns, row 2, column 1 is cell 7, at byte 56.
	const std::size_t at = static_cast<std::size_t>(change->row * columns + change->column) * sizeof(double);
	if (at + sizeof(double) > row->arrayBytes.size())
		return HostErrBadParameters;
	std::memcpy(&row->arrayBytes[at], &value, sizeof value);
	return NoError;
}

GSErrCode Get(HostParameterEdit& edit, ParameterGetRecord* get)
{
	if (get == nullptr || edit.owner == HostParameterEdit::Owner::None)
		return HostErrBadParameters;
	GSErrCode error = NoError;
	// Each call builds a new handle that the edit does not keep, so freeing it and its arrays
	// falls to the caller. With no rows the handle is null and the call still succeeds.
	GSHandle handle = NewParameterHandle(edit.rows, error);
	if (error != NoError)
		return error;
	get->a = edit.a;
	get->b = edit.b;
	get->parameters = handle;
	return NoError;
}

GSErrCode Close(SimHost& host, HostParameterEdit& edit)
{
	if (edit.owner == HostParameterEdit::Owner::None)
		return HostErrBadParameters;
	// Ranges stay the part's own.
	for (HostLibParameter& row : edit.rows)
		row.hasRange = false;
	if (edit.owner == HostParameterEdit::Owner::Element) {
		// The element is looked up again by GUID, as no pointer is held while the edit is open. If
		// it has gone, the changes are dropped and the close still succeeds.
		if (HostElement* element = ElementOf(host, edit.guid)) {
			element->memo[ParameterMemoField] = EncodeParameters(edit.rows);
			StampChanged(host.Store().Services(), *element);
		}
	} else if (edit.owner == HostParameterEdit::Owner::Part) {
		if (HostLibPart* part = PartOf(host, edit.libIndex)) {
			// The loop above cleared the ranges, so they are put back before the rows replace the
			// part's. Matching by position works because the rows were copied from this part and a
			// change never adds or moves one.
			for (std::size_t i = 0; i < edit.rows.size() && i < part->parameters.size(); ++i) {
				edit.rows[i].hasRange = part->parameters[i].hasRange;
				edit.rows[i].rangeMin = part->parameters[i].rangeMin;
				edit.rows[i].rangeMax = part->parameters[i].rangeMax;
			}
			part->parameters = edit.rows;
		}
	} else {
		host.Store().LibraryParts().toolParameters[edit.tool] = edit.rows;
	}
	// Resets the owner to None, without which the next open would be refused.
	edit = HostParameterEdit();
	return NoError;
}

}  // namespace

HostLibParameter::HostLibParameter()
{
	// Records are later copied out as raw bytes, so every byte, padding included, needs a defined
	// value.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
}

HostLibParameter::HostLibParameter(const LibPartParameterRecord& source) : record(source)
{
	// The source's array handle stays with the source. A row keeps its array in arrayBytes, so
	// holding the handle too would give it two owners.
	if (IsArray(record))
		record.arrayHandle = nullptr;
}

GSHandle NewParameterHandle(const HostParameterRows& rows, GSErrCode& error)
{
	error = NoError;
	if (rows.empty())
		return nullptr;
	// The block is asked for cleared because the failure path below walks all its records: those
	// not yet filled must show a null array handle.
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(rows.size() * RecordSize), BMFlagClear, 0);
	if (handle == nullptr) {
		error = BMErrMemoryFull;
		return nullptr;
	}
	for (std::size_t i = 0; i < rows.size(); ++i) {
		LibPartParameterRecord record = rows[i].record;
		if (IsArray(record)) {
			record.arrayHandle = nullptr;
			if (BMPtrToHandle(rows[i].arrayBytes.data(), &record.arrayHandle,
							  static_cast<GSSize>(rows[i].arrayBytes.size())) != NoError) {
				// The arrays already made hang from the records in the block, so they are freed
				// before the block itself.
				FreeParameterArrays(handle);
				BMKillHandle(&handle);
				error = BMErrMemoryFull;
				return nullptr;
			}
		}
		std::memcpy(*handle + i * RecordSize, &record, RecordSize);
	}
	return handle;
}

HostParameterRows ReadParameterHandle(GSConstHandle handle)
{
	HostParameterRows rows;
	if (handle == nullptr || !BMTest::IsLiveHandle(handle))
		return rows;
	// The division drops an incomplete record at the end.
	const std::size_t count = static_cast<std::size_t>(BMGetHandleSize(handle)) / RecordSize;
	for (std::size_t i = 0; i < count; ++i) {
		LibPartParameterRecord record;
		std::memcpy(static_cast<void*>(&record), *handle + i * RecordSize, RecordSize);
		HostLibParameter row(record);
		// The array's bytes are copied, so the caller's handles stay its own to free.
		if (IsArray(record) && record.arrayHandle != nullptr && BMTest::IsLiveHandle(record.arrayHandle))
			row.arrayBytes.assign(*record.arrayHandle, static_cast<std::size_t>(BMGetHandleSize(record.arrayHandle)));
		rows.push_back(row);
	}
	return rows;
}

void FreeParameterArrays(GSHandle handle)
{
	if (handle == nullptr || !BMTest::IsLiveHandle(handle))
		return;
	const std::size_t count = static_cast<std::size_t>(BMGetHandleSize(handle)) / RecordSize;
	for (std::size_t i = 0; i < count; ++i) {
		LibPartParameterRecord record;
		std::memcpy(static_cast<void*>(&record), *handle + i * RecordSize, RecordSize);
		if (IsArray(record) && record.arrayHandle != nullptr && BMTest::IsLiveHandle(record.arrayHandle)) {
			BMKillHandle(&record.arrayHandle);
			// The kill worked on a local copy of the record. Without copying it back, the block
			// would still show the freed handle, and a second pass would meet it.
			std::memcpy(*handle + i * RecordSize, &record, RecordSize);
		}
	}
}

// Each row is its raw record; an array row is followed by a 64-bit byte count and the data. A 2 by
// 3 array of doubles thus takes RecordSize + 8 + 48 bytes.
std::string EncodeParameters(const HostParameterRows& rows)
{
	std::string bytes;
	for (const HostLibParameter& row : rows) {
		bytes.append(reinterpret_cast<const char*>(&row.record), RecordSize);
		if (IsArray(row.record)) {
			const UInt64 size = row.arrayBytes.size();
			bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
			bytes.append(row.arrayBytes);
		}
	}
	return bytes;
}

HostParameterRows DecodeParameters(const std::string& bytes)
{
	HostParameterRows rows;
	std::size_t at = 0;
	// The offset never passes the end, so this unsigned subtraction cannot wrap.
	while (bytes.size() - at >= RecordSize) {
		LibPartParameterRecord record;
		std::memcpy(static_cast<void*>(&record), bytes.data() + at, RecordSize);
		at += RecordSize;
		HostLibParameter row(record);
		if (IsArray(record)) {
			UInt64 size = 0;
			// Cut-off input ends the reading: the unfinished row is dropped and the complete ones
			// before it are returned.
			if (bytes.size() - at < sizeof size)
				break;
			std::memcpy(&size, bytes.data() + at, sizeof size);
			at += sizeof size;
			// Compared with what is left rather than by adding to the offset, since a huge size
			// could make that sum wrap round.
			if (size > bytes.size() - at)
				break;
			row.arrayBytes = bytes.substr(at, static_cast<std::size_t>(size));
			at += static_cast<std::size_t>(size);
		}
		rows.push_back(row);
	}
	return rows;
}

bool HostParameterGoodies(SimHost& host, UInt32 selector, void* first, GSErrCode& error)
{
	// All four selectors share the one edit in the store, so a change, read or close acts on
	// whatever was opened last. Any other selector leaves error untouched.
	HostParameterEdit& edit = host.Store().LibraryParts().edit;
	if (selector == FourCharCode("OPAR"))
		error = Open(host, edit, static_cast<const ParameterOpenRecord*>(first));
	else if (selector == FourCharCode("CHGP"))
		error = Change(edit, static_cast<const ParameterChangeRecord*>(first));
	else if (selector == FourCharCode("GPAR"))
		error = Get(edit, static_cast<ParameterGetRecord*>(first));
	else if (selector == FourCharCode("CPAR"))
		error = Close(host, edit);
	else
		return false;
	return true;
}

}  // namespace sim
