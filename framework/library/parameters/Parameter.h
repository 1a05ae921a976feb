// A named, typed parameter of a library part or of a host command: name, description, array shape,
// host flags and index. The value storage is the typed forms' (ParameterForm.h).
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

struct CommandParameterRecord;
struct LibPartParameterRecord;
struct ParameterChangeRecord;

namespace morvanix {

class Parameter : public GS::HostAllocated {
public:
	// Command-parameter value kinds.
	static constexpr Int32 KindText = 1;
	static constexpr Int32 KindInteger = 2;
	static constexpr Int32 KindReal = 3;

	// Width: columns when columns > 1, else 1 for an array, else 0 (a single value).
	Parameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
			  bool isArray);
	Parameter(UInt32 columns, bool isArray);
	// Name, description, index and flags of a host parameter record; an array's width is its
	// second dimension (at least 1).
	explicit Parameter(const LibPartParameterRecord& record);
	// Name, index and flag byte of a host command-parameter record; no description, width 0.
	explicit Parameter(const CommandParameterRecord& record);
	Parameter(const Parameter& other) = default;
	Parameter& operator=(const Parameter& other) = default;
	virtual ~Parameter() = default;

	virtual Parameter* Clone() const = 0;
	// The value at (row, column) as text into out; answers out.
	virtual String& GetValueText(String& out, UInt32 row, UInt32 column) const = 0;
	virtual UInt32 GetRowCount() const { return 1; }
	virtual UInt32 GetColumnCount() const { return width_ == 0 ? 1 : width_; }
	// The host parameter type code (1-15).
	virtual Int32 GetTypeCode() const = 0;
	virtual Int32 GetValueKind() const = 0;
	virtual bool SetRowCount(UInt32 rows) = 0;
	virtual bool SetColumnCount(UInt32 columns);
	virtual void SetValueText(const String& text, UInt32 row, UInt32 column) = 0;
	// Takes the other's shape and values when it has the same type code and form and the shape
	// change is allowed; false changes nothing.
	virtual bool AssignFrom(const Parameter& other, bool allowRowChange, bool allowColumnChange) = 0;
	virtual void ResetValues() = 0;
	// Same type code, shape and form, and every value equal.
	virtual bool Equals(const Parameter& other) const = 0;
	virtual bool operator!=(const Parameter& other) const { return !Equals(other); }
	// A cleared change record with the name, index, row and column, then the value there; false
	// for a name the record cannot hold whole, by which the host would change another parameter.
	virtual bool ToChangeRecord(ParameterChangeRecord& record, UInt32 row, UInt32 column) const;
	// A cleared command record with the index, a new copy of the name, the value kind and the flag
	// byte, then the value. The record's texts are freed by ReleaseCommandRecord.
	virtual bool ToCommandRecord(CommandParameterRecord& record) const;
	// A cleared host record with type, shape, index, name, description and flags, then the value
	// (an array's in a new handle, freed with the record's handle).
	virtual bool ToHostRecord(LibPartParameterRecord& record) const;
	virtual bool WriteCommandValue(CommandParameterRecord& record) const = 0;
	virtual bool WriteChangeValue(ParameterChangeRecord& record) const = 0;
	virtual bool WriteHostValue(LibPartParameterRecord& record) const = 0;
	// Appends the value of a command record (kind 2 its integer, 3 its real, 1 its text).
	virtual bool ReadCommandValue(const CommandParameterRecord& record) = 0;
	// Appends the value, or an array's values, of a host record.
	virtual bool ReadHostValue(const LibPartParameterRecord& record) = 0;
	// Appends rows of zero values; false for a single value.
	virtual bool AddRows(UInt32 count) = 0;
	virtual void SetWidth(UInt32 width) { width_ = width; }

	const String& GetName() const { return name_; }
	const String& GetDescription() const { return description_; }
	UInt32 GetWidth() const { return width_; }
	bool IsArray() const { return width_ != 0; }
	UInt16 GetFlags() const { return flags_; }
	Int16 GetIndex() const { return index_; }

	// Library-part parameter names, as GDL reads them: equal ignoring ASCII case.
	static bool SameName(const String& a, const String& b);
	static bool SameName(const String& a, const char* b);
	// A name a generated part may make and its script refer to: one the host record's name field
	// holds whole, that GDL reads as one name (a letter or "_", then letters, digits and "_"), and
	// that is no word of GDL's own (a statement, operator, function, constant or global).
	static bool IsScriptName(const String& name);
	static bool IsScriptName(const char* name);
	// The same, words of GDL's own included: a name the record holds whole and of GDL's shape.
	static bool IsNameShape(const String& name);
	static bool IsNameShape(const char* name);
	// The name as a host record's name field holds it: the whole characters that fit.
	static String RecordName(const String& name);
	// Frees the texts a command record holds and clears their pointers.
	static void ReleaseCommandRecord(CommandParameterRecord& record);

private:
	String name_;
	String description_;
	UInt32 width_ = 0;
	UInt16 flags_ = 0;
	Int16 index_ = 0;
};

}  // namespace morvanix
