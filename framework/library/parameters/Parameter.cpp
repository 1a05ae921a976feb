/*
 * Implements what a parameter does whatever its value type: filling it from host records, writing
 * it back to them, and checking names. Each conversion to a record clears it, writes the common
 * fields and then calls the typed form's write method, which relies on fields already set, so that
 * order matters. Command records own copies of their texts until ReleaseCommandRecord frees them.
 * The name checks know ASCII letters only and decide what a generated script may use.
 */
#include "framework/library/parameters/Parameter.h"

#include <cstring>

#include "framework/core/memory/Memory.h"
#include "framework/library/gdl/GdlWords.h"
#include "platform/api/CommandParameterRecord.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/UniString.h"

namespace morvanix {

namespace {

// Width 0 marks a single value and anything above it an array: 3 columns give 3, an array of 1
// column gives 1, and 0 or 1 columns without isArray give 0.
UInt32 WidthOf(UInt32 columns, bool isArray)
{
	return columns > 1 ? columns : (isArray ? 1 : 0);
}

char FoldAscii(char c)
{
	return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Text fields are read only within them, terminated or not.
String NameOf(const LibPartParameterRecord& record)
{
	return String::FromBytes(record.name, static_cast<Int32>(sizeof record.name));
}

String DescriptionOf(const LibPartParameterRecord& record)
{
	USize units = 0;
	while (units < LibPartParameterTextSize && record.description[units] != 0)
		++units;
	return units == 0 ? String() : String(GS::UniString(reinterpret_cast<const UniChar*>(record.description), units));
}

GSPtr CopyOfText(const String& text)
{
	// The extra byte takes the terminating zero, which the copy below includes.
	const GSSize bytes = text.ByteLength() + 1;
	GSPtr copy = MemAllocPtr(bytes);
	std::memcpy(copy, text.CStr(), static_cast<std::size_t>(bytes));
	return copy;
}

}  // namespace

Parameter::Parameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
					 bool isArray)
	: name_(name),
	  description_(description),
	  width_(WidthOf(columns, isArray)),
	  flags_(flags),
	  index_(static_cast<Int16>(index))
{
}

Parameter::Parameter(UInt32 columns, bool isArray) : width_(WidthOf(columns, isArray))
{
}

Parameter::Parameter(const LibPartParameterRecord& record)
	: name_(NameOf(record)),
	  description_(DescriptionOf(record)),
	  width_(record.typeMod == LibPartParameterArray ? (record.dim2 > 1 ? static_cast<UInt32>(record.dim2) : 1) : 0),
	  flags_(static_cast<UInt16>(record.flags)),
	  index_(record.index)
{
}

Parameter::Parameter(const CommandParameterRecord& record)
	: name_(record.name != nullptr ? record.name : ""),
	  flags_(record.flags),
	  index_(static_cast<Int16>(record.index))
{
}

// Changes the width alone; a form that stores values must also rearrange them, as ParameterForm
// does.
bool Parameter::SetColumnCount(UInt32 columns)
{
	width_ = columns;
	return true;
}

// A name exactly as long as the field is refused too, because its terminating zero would not fit.
bool Parameter::ToChangeRecord(ParameterChangeRecord& record, UInt32 row, UInt32 column) const
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	// The host changes a parameter by its name: a cut one would name another, or none.
	if (static_cast<std::size_t>(name_.ByteLength()) >= sizeof record.name)
		return false;
	name_.CopyTo(record.name, static_cast<Int32>(sizeof record.name));
	record.index = index_;
	record.row = static_cast<Int32>(row);
	record.column = static_cast<Int32>(column);
	return WriteChangeValue(record);
}

bool Parameter::ToCommandRecord(CommandParameterRecord& record) const
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.index = index_;
	record.name = CopyOfText(name_);
	// Set before WriteCommandValue, which chooses between the integer and the real field by it.
	record.valueKind = GetValueKind();
	record.flags = flags_ != 0 ? 1 : 0;
	// On false the record still holds the copy of the name and needs releasing.
	return WriteCommandValue(record);
}

bool Parameter::ToHostRecord(LibPartParameterRecord& record) const
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.typeID = GetTypeCode();
	// WriteHostValue branches on this to choose between the record's own field and a new handle.
	record.typeMod = width_ > 0 ? LibPartParameterArray : 0;
	record.index = index_;
	name_.CopyTo(record.name, static_cast<Int32>(sizeof record.name));
	description_.CopyToUnits(record.description, static_cast<Int32>(LibPartParameterTextSize));
	record.dim1 = static_cast<Int32>(GetRowCount());
	record.dim2 = static_cast<Int32>(GetColumnCount());
	record.flags = flags_;
	return WriteHostValue(record);
}

bool Parameter::SameName(const String& a, const String& b)
{
	return SameName(a, b.CStr());
}

bool Parameter::SameName(const String& a, const char* b)
{
	// The terminators are compared like letters, so "pen" and "PEN" match while "pen" and "pen2"
	// differ at the fourth character. b must not be null.
	const char* p = a.CStr();
	for (;; ++p, ++b) {
		if (FoldAscii(*p) != FoldAscii(*b))
			return false;
		if (*p == 0)
			return true;
	}
}

bool Parameter::IsScriptName(const String& name)
{
	return IsScriptName(name.CStr());
}

bool Parameter::IsScriptName(const char* name)
{
	// "pen pi" or "fill glob_scale[1]" would read GDL's own value, not the part's parameter.
	return IsNameShape(name) && !GdlWords::IsReserved(name);
}

bool Parameter::IsNameShape(const String& name)
{
	return IsNameShape(name.CStr());
}

// A null or empty name is refused, and so is one that leaves no room for the terminator. For
// example "wall_2" passes, while "2wall" fails on its first character and "wall-2" on its hyphen.
bool Parameter::IsNameShape(const char* name)
{
	const std::size_t length = name != nullptr ? std::strlen(name) : 0;
	if (length == 0 || length >= LibPartParameterNameSize)
		return false;
	auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
	if (!letter(name[0]))
		return false;
	for (std::size_t i = 1; i < length; ++i) {
		if (!letter(name[i]) && !(name[i] >= '0' && name[i] <= '9'))
			return false;
	}
	return true;
}

String Parameter::RecordName(const String& name)
{
	// Lets a long name be compared with one that went through ToHostRecord, where it was cut the
	// same way.
	char field[LibPartParameterNameSize];
	name.CopyTo(field, static_cast<Int32>(sizeof field));
	return String(field);
}

void Parameter::ReleaseCommandRecord(CommandParameterRecord& record)
{
	GSPtr name = record.name;
	MemFreePtr(name);
	record.name = nullptr;
	GSPtr text = record.textValue;
	MemFreePtr(text);
	record.textValue = nullptr;
}

}  // namespace morvanix
