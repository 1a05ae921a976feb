// The typed parameters over one flat sequence of values, row by row: value (row, column) is
// element row x columns + column. Reading or writing one row past an array's end grows it; any
// other position outside the shape throws std::out_of_range.
#pragma once

#include <stdexcept>
#include <vector>

#include "framework/library/Parameter.h"

namespace morvanix {

template <typename T>
class ParameterForm : public Parameter {
public:
	UInt32 GetRowCount() const override { return static_cast<UInt32>(values_.size() / GetColumnCount()); }
	bool SetRowCount(UInt32 rows) override;
	bool SetColumnCount(UInt32 columns) override;
	void ResetValues() override
	{
		for (T& value : values_)
			value = T();
	}
	bool Equals(const Parameter& other) const override;
	bool AddRows(UInt32 count) override;

	// The value at (row, column); non-const access grows an array by the missing rows.
	virtual T GetValue(UInt32 row, UInt32 column) { return values_[Position(row, column)]; }
	virtual void SetValue(T value, UInt32 row, UInt32 column) { values_[Position(row, column)] = value; }
	virtual void SetValueFrom(const T& value, UInt32 row, UInt32 column) { values_[Position(row, column)] = value; }
	virtual bool AddColumns(UInt32 count);

	// Without growing: throws std::out_of_range outside the shape.
	const T& GetValueAt(UInt32 row, UInt32 column) const;
	const std::vector<T>& Values() const { return values_; }

protected:
	using Parameter::Parameter;
	ParameterForm(const ParameterForm& other) = default;

	// Appends one value (the readers').
	void AppendValue(const T& value) { values_.push_back(value); }
	std::size_t Position(UInt32 row, UInt32 column);

private:
	std::vector<T> values_;
};

// Signed 32-bit values; the class of integer command parameters. Type code 1, value kind 2.
class LongParameter : public ParameterForm<Int32> {
public:
	LongParameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
				  bool isArray);
	// A single value.
	LongParameter(const String& name, Int32 value);
	// From a command record: its integer (kind 2) or its real truncated toward zero (kind 3).
	explicit LongParameter(const CommandParameterRecord& record);

	Parameter* Clone() const override;
	String& GetValueText(String& out, UInt32 row, UInt32 column) const override;
	Int32 GetTypeCode() const override { return 1; }
	Int32 GetValueKind() const override { return KindInteger; }
	void SetValueText(const String& text, UInt32 row, UInt32 column) override;
	bool ReadCommandValue(const CommandParameterRecord& record) override;
};

// Doubles. Type code 4, value kind 3.
class RealParameter : public ParameterForm<double> {
public:
	RealParameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
				  bool isArray);
	RealParameter(const String& name, double value);
	explicit RealParameter(const CommandParameterRecord& record);

	Parameter* Clone() const override;
	String& GetValueText(String& out, UInt32 row, UInt32 column) const override;
	Int32 GetTypeCode() const override { return 4; }
	Int32 GetValueKind() const override { return KindReal; }
	void SetValueText(const String& text, UInt32 row, UInt32 column) override;
	bool ReadCommandValue(const CommandParameterRecord& record) override;
};

// Texts. Type code 12, value kind 1.
class StringParameter : public ParameterForm<String> {
public:
	StringParameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
					bool isArray);
	StringParameter(const String& name, const String& value);
	explicit StringParameter(const CommandParameterRecord& record);

	Parameter* Clone() const override;
	String& GetValueText(String& out, UInt32 row, UInt32 column) const override;
	Int32 GetTypeCode() const override { return 12; }
	Int32 GetValueKind() const override { return KindText; }
	void SetValueText(const String& text, UInt32 row, UInt32 column) override;
	bool ReadCommandValue(const CommandParameterRecord& record) override;
};

// Makes parameters from host records.
class ParameterFactory {
public:
	// By value kind: 1 text, 2 long, 3 real; null for any other kind.
	static Parameter* CreateValue(const CommandParameterRecord& record);
};

}  // namespace morvanix
