// The typed parameters over one flat sequence of values, row by row: value (row, column) is
// element row x columns + column. Reading or writing one row past an array's end grows it; any
// other position outside the shape throws std::out_of_range. No shape holds more than 4,194,304
// values: growth past that is refused (false, or std::out_of_range from an access) and leaves the
// values as they were. Booleans are kept packed, one bit each. A 16-bit form that reads a host
// value past 16 bits writes the host's value back where its own is still as read; after a change
// of shape it cannot tell which is which and refuses to write (false).
#pragma once

#include <stdexcept>
#include <vector>

#include "framework/library/parameters/Parameter.h"

namespace morvanix {

class Attribute;

template <typename T>
class ParameterForm : public Parameter {
public:
	UInt32 GetRowCount() const override { return static_cast<UInt32>(values_.size() / GetColumnCount()); }
	bool SetRowCount(UInt32 rows) override;
	bool SetColumnCount(UInt32 columns) override;
	bool AssignFrom(const Parameter& other, bool allowRowChange, bool allowColumnChange) override;
	void ResetValues() override;
	bool Equals(const Parameter& other) const override;
	bool WriteCommandValue(CommandParameterRecord& record) const override;
	bool WriteChangeValue(ParameterChangeRecord& record) const override;
	bool WriteHostValue(LibPartParameterRecord& record) const override;
	bool ReadCommandValue(const CommandParameterRecord& record) override;
	bool ReadHostValue(const LibPartParameterRecord& record) override;
	bool AddRows(UInt32 count) override;

	// The value at (row, column); an array grows by the missing rows.
	virtual T GetValue(UInt32 row, UInt32 column) { return values_[Position(row, column)]; }
	virtual void SetValue(T value, UInt32 row, UInt32 column) { values_[Position(row, column)] = value; }
	virtual void SetValueFrom(const T& value, UInt32 row, UInt32 column) { values_[Position(row, column)] = value; }
	// Every row gains count zero values at its end; a single value so becomes an array.
	virtual bool AddColumns(UInt32 count);

	// Without growing: throws std::out_of_range outside the shape.
	T GetValueAt(UInt32 row, UInt32 column) const;
	const std::vector<T>& Values() const { return values_; }

protected:
	// A single value starts with its zero value; an array without values.
	ParameterForm(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
				  bool isArray);
	ParameterForm(const ParameterForm& other) = default;
	// The base from the host record, room for its values, then its values.
	explicit ParameterForm(const LibPartParameterRecord& record);
	// The base from the command record, then its value (none for a kind the form cannot read).
	explicit ParameterForm(const CommandParameterRecord& record);
	// rows x columns copies of one value; std::length_error past the limit.
	ParameterForm(const String& name, const String& description, UInt16 flags, UInt32 rows, UInt32 columns,
				  bool isArray, const T& value);

	void AppendValue(const T& value) { values_.push_back(value); }
	std::size_t Position(UInt32 row, UInt32 column);

private:
	// A value of a host record, kept as the host held it where the form cannot hold it.
	void AppendRead(double value);
	// The value to write at a position: the host's own where the form could not hold it and the
	// value is still as read. False when such values exist but the shape changed since.
	bool HeldValue(std::size_t position, double& value) const;

	std::vector<T> values_;
	// Only for 16-bit forms that read a host value past 16 bits: the values as the host held them,
	// the values as read, and the width then.
	std::vector<double> held_;
	std::vector<T> asRead_;
	UInt32 readColumns_ = 0;
	bool pastRange_ = false;
};

// Signed 16-bit values. Type code 1, value kind 2; texts read as 32 bits keep the low 16.
class IntegerParameter : public ParameterForm<Int16> {
public:
	IntegerParameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
					 bool isArray);
	explicit IntegerParameter(const LibPartParameterRecord& record);
	// rows x columns copies of the value; an array when isArray or more than one row or column.
	IntegerParameter(const String& name, const String& description, Int16 value, UInt16 flags, UInt32 rows,
					 UInt32 columns, bool isArray);

	Parameter* Clone() const override { return new IntegerParameter(*this); }
	String& GetValueText(String& out, UInt32 row, UInt32 column) const override;
	Int32 GetTypeCode() const override { return 1; }
	Int32 GetValueKind() const override { return KindInteger; }
	void SetValueText(const String& text, UInt32 row, UInt32 column) override;
};

// Signed 32-bit values; the class of integer command parameters, never of a library part's.
// Type code 1, value kind 2.
class LongParameter : public ParameterForm<Int32> {
public:
	LongParameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
				  bool isArray);
	// A single value.
	LongParameter(const String& name, Int32 value);
	// From a command record: its integer (kind 2) or its real truncated toward zero (kind 3).
	explicit LongParameter(const CommandParameterRecord& record);

	Parameter* Clone() const override { return new LongParameter(*this); }
	String& GetValueText(String& out, UInt32 row, UInt32 column) const override;
	Int32 GetTypeCode() const override { return 1; }
	Int32 GetValueKind() const override { return KindInteger; }
	void SetValueText(const String& text, UInt32 row, UInt32 column) override;
};

// Doubles. Type code 4, value kind 3.
class RealParameter : public ParameterForm<double> {
public:
	RealParameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
				  bool isArray);
	RealParameter(const String& name, double value);
	explicit RealParameter(const LibPartParameterRecord& record);
	explicit RealParameter(const CommandParameterRecord& record);

	Parameter* Clone() const override { return new RealParameter(*this); }
	String& GetValueText(String& out, UInt32 row, UInt32 column) const override;
	Int32 GetTypeCode() const override { return 4; }
	Int32 GetValueKind() const override { return KindReal; }
	void SetValueText(const String& text, UInt32 row, UInt32 column) override;
};

// Texts. Type code 12, value kind 1.
class StringParameter : public ParameterForm<String> {
public:
	StringParameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
					bool isArray);
	StringParameter(const String& name, const String& value);
	explicit StringParameter(const LibPartParameterRecord& record);
	explicit StringParameter(const CommandParameterRecord& record);

	Parameter* Clone() const override { return new StringParameter(*this); }
	String& GetValueText(String& out, UInt32 row, UInt32 column) const override;
	Int32 GetTypeCode() const override { return 12; }
	Int32 GetValueKind() const override { return KindText; }
	void SetValueText(const String& text, UInt32 row, UInt32 column) override;
};

// Booleans: "1" or "0"; any text but "0" reads as true. Type code 13, value kind 2.
class BooleanParameter : public ParameterForm<bool> {
public:
	BooleanParameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
					 bool isArray);
	explicit BooleanParameter(const LibPartParameterRecord& record);

	Parameter* Clone() const override { return new BooleanParameter(*this); }
	String& GetValueText(String& out, UInt32 row, UInt32 column) const override;
	Int32 GetTypeCode() const override { return 13; }
	Int32 GetValueKind() const override { return KindInteger; }
	void SetValueText(const String& text, UInt32 row, UInt32 column) override;
};

// The classes that differ from their base only in their type code.
#define ZEL_TYPED_PARAMETER(Class, Base, Code)                             \
	class Class : public Base {                                            \
	public:                                                                \
		using Base::Base;                                                  \
		Parameter* Clone() const override { return new Class(*this); }     \
		Int32 GetTypeCode() const override { return Code; }                \
	}

ZEL_TYPED_PARAMETER(LengthParameter, RealParameter, 2);
ZEL_TYPED_PARAMETER(AngleParameter, RealParameter, 3);
ZEL_TYPED_PARAMETER(SwitchParameter, BooleanParameter, 5);
ZEL_TYPED_PARAMETER(ColourParameter, IntegerParameter, 6);
ZEL_TYPED_PARAMETER(IntensityParameter, RealParameter, 7);

#undef ZEL_TYPED_PARAMETER

// Integer parameters whose value is an attribute's index; also made from the attribute itself.
#define ZEL_ATTRIBUTE_PARAMETER(Class, Code)                                                            \
	class Class : public IntegerParameter {                                                             \
	public:                                                                                             \
		using IntegerParameter::IntegerParameter;                                                       \
		Class(const String& name, const String& description, const Attribute& attribute, UInt16 flags, \
			  UInt32 rows, UInt32 columns, bool isArray);                                               \
		Parameter* Clone() const override { return new Class(*this); }                                 \
		Int32 GetTypeCode() const override { return Code; }                                             \
	}

ZEL_ATTRIBUTE_PARAMETER(LineStyleParameter, 8);
ZEL_ATTRIBUTE_PARAMETER(MaterialParameter, 9);
ZEL_ATTRIBUTE_PARAMETER(FillParameter, 10);
ZEL_ATTRIBUTE_PARAMETER(PenParameter, 11);

#undef ZEL_ATTRIBUTE_PARAMETER

// Rows without a value: a separator (14) and a title (15). They keep no value, take no shape,
// and convert to nothing.
class ValuelessParameter : public Parameter {
public:
	using Parameter::Parameter;

	String& GetValueText(String& out, UInt32 row, UInt32 column) const override;
	Int32 GetValueKind() const override { return KindInteger; }
	bool SetRowCount(UInt32) override { return false; }
	bool SetColumnCount(UInt32) override { return false; }
	void SetValueText(const String&, UInt32, UInt32) override {}
	bool AssignFrom(const Parameter& other, bool, bool) override { return other.GetTypeCode() == GetTypeCode(); }
	void ResetValues() override {}
	bool Equals(const Parameter& other) const override { return other.GetTypeCode() == GetTypeCode(); }
	bool WriteCommandValue(CommandParameterRecord&) const override { return true; }
	bool WriteChangeValue(ParameterChangeRecord&) const override { return true; }
	bool WriteHostValue(LibPartParameterRecord&) const override { return true; }
	bool ReadCommandValue(const CommandParameterRecord&) override { return true; }
	bool ReadHostValue(const LibPartParameterRecord&) override { return true; }
	bool AddRows(UInt32) override { return false; }
};

class SeparatorParameter : public ValuelessParameter {
public:
	using ValuelessParameter::ValuelessParameter;
	Parameter* Clone() const override { return new SeparatorParameter(*this); }
	Int32 GetTypeCode() const override { return 14; }
};

class TitleParameter : public ValuelessParameter {
public:
	using ValuelessParameter::ValuelessParameter;
	Parameter* Clone() const override { return new TitleParameter(*this); }
	Int32 GetTypeCode() const override { return 15; }
};

// Makes parameters from host records.
class ParameterFactory {
public:
	// By type code 1-15; null for any other code.
	static Parameter* Create(const LibPartParameterRecord& record);
	// By value kind: 1 text, 2 long, 3 real; null for any other kind.
	static Parameter* CreateValue(const CommandParameterRecord& record);
};

}  // namespace morvanix
