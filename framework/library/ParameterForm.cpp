/*
 * Implements typed parameters as a row-by-row value sequence whose shape follows from its length
 * and the column count. Changes to rows extend or cut the end of the sequence, while changes to
 * columns rebuild it, because every later row moves. The three concrete classes add conversion
 * from command records and to and from text, and the factory picks among them by the record's
 * value kind.
 */
#include "framework/library/ParameterForm.h"

#include <cmath>
#include <limits>

#include "framework/core/text/ParsedNumbers.h"
#include "platform/api/CommandParameterRecord.h"
#include "platform/gsroot/GSException.h"

namespace morvanix {

namespace {

// A real truncated toward zero into 32 bits; out-of-range and NaN values clamp.
Int32 Truncate(double value)
{
	// NaN is caught first because it fails both comparisons below and would reach the cast, which
	// is undefined for it. Ordinary values lose their fraction: -3.7 gives -3.
	if (std::isnan(value))
		return 0;
	if (value >= 2147483647.0)
		return std::numeric_limits<Int32>::max();
	if (value <= -2147483648.0)
		return std::numeric_limits<Int32>::min();
	return static_cast<Int32>(value);
}

}  // namespace

// Turns a position into an index and grows an array when the row is missing. With 2 rows, asking
// for row 4 adds 4 - 2 + 1 = 3 rows, making 5. The column is checked first, so a bad column throws
// before anything grows.
template <typename T>
std::size_t ParameterForm<T>::Position(UInt32 row, UInt32 column)
{
	const UInt32 columns = GetColumnCount();
	if (column >= columns)
		throw std::out_of_range("");
	const UInt32 rows = GetRowCount();
	if (row >= rows && !AddRows(row - rows + 1))
		throw std::out_of_range("");
	return static_cast<std::size_t>(row) * columns + column;
}

// The const counterpart of Position: a missing row throws here, even for an array.
template <typename T>
const T& ParameterForm<T>::GetValueAt(UInt32 row, UInt32 column) const
{
	const UInt32 columns = GetColumnCount();
	if (column >= columns || row >= GetRowCount())
		throw std::out_of_range("");
	return values_[static_cast<std::size_t>(row) * columns + column];
}

template <typename T>
bool ParameterForm<T>::AddRows(UInt32 count)
{
	if (!IsArray())
		return false;
	// New rows go at the end, so existing values keep their index; with 3 columns, adding 2 rows
	// to 2 takes the length from 6 to 12. The new cells hold T().
	values_.resize(values_.size() + static_cast<std::size_t>(count) * GetColumnCount());
	return true;
}

template <typename T>
bool ParameterForm<T>::SetRowCount(UInt32 rows)
{
	const UInt32 current = GetRowCount();
	if (rows == current)
		return true;
	if (rows > current)
		return AddRows(rows - current);
	if (!IsArray())
		return false;
	// Cutting the tail drops the last rows and leaves the remaining ones in place.
	values_.resize(static_cast<std::size_t>(rows) * GetColumnCount());
	return true;
}

template <typename T>
bool ParameterForm<T>::SetColumnCount(UInt32 columns)
{
	const UInt32 current = GetColumnCount();
	if (columns == current)
		return true;
	if (columns > current)
		return AddColumns(columns - current);
	if (!IsArray())
		return false;
	// The rows must be counted before the width changes, since the row count is the length divided
	// by the column count.
	const UInt32 rows = GetRowCount();
	std::vector<T> kept;
	kept.reserve(static_cast<std::size_t>(rows) * columns);
	for (UInt32 row = 0; row < rows; ++row) {
		// Keeps the leading columns of each row: cutting 2 rows of 3 to 2 columns keeps the values
		// at 0, 1, 3 and 4.
		for (UInt32 column = 0; column < columns; ++column)
			kept.push_back(values_[static_cast<std::size_t>(row) * current + column]);
	}
	// The new sequence is complete before the swap, so a failed allocation leaves both values and
	// width untouched.
	values_.swap(kept);
	SetWidth(columns);
	return true;
}

// Adds columns at the right of each row, filled with T(). Unlike removing columns, this is not
// refused for a parameter that is not an array.
template <typename T>
bool ParameterForm<T>::AddColumns(UInt32 count)
{
	const UInt32 current = GetColumnCount();
	const UInt32 rows = GetRowCount();
	const UInt32 columns = current + count;
	std::vector<T> grown(static_cast<std::size_t>(rows) * columns);
	for (UInt32 row = 0; row < rows; ++row) {
		for (UInt32 column = 0; column < current; ++column)
			grown[static_cast<std::size_t>(row) * columns + column] = values_[static_cast<std::size_t>(row) * current + column];
	}
	values_.swap(grown);
	SetWidth(columns);
	return true;
}

template <typename T>
bool ParameterForm<T>::Equals(const Parameter& other) const
{
	if (other.GetTypeCode() != GetTypeCode())
		return false;
	// The cast gives access to the other's values and also guards against a class that reports the
	// same type code but stores another type. Shapes are compared as well, since 2 x 3 and 3 x 2
	// have equal lengths.
	const auto* form = dynamic_cast<const ParameterForm<T>*>(&other);
	if (form == nullptr || form->GetColumnCount() != GetColumnCount() || form->GetRowCount() != GetRowCount())
		return false;
	return form->values_ == values_;
}

// The template bodies live in this source file, so a further value type needs its own
// instantiation here or its users will not link.
template class ParameterForm<Int32>;
template class ParameterForm<double>;
template class ParameterForm<String>;

// Long

LongParameter::LongParameter(const String& name, const String& description, UInt16 flags, UInt32 columns,
							 UInt16 index, bool isArray)
	: ParameterForm<Int32>(name, description, flags, columns, index, isArray)
{
}

// Builds a parameter that is not an array, with no description, flags 0 and index 0, holding
// exactly one value.
LongParameter::LongParameter(const String& name, Int32 value)
	: ParameterForm<Int32>(name, String(), 0, 0, 0, false)
{
	AppendValue(value);
}

LongParameter::LongParameter(const CommandParameterRecord& record) : ParameterForm<Int32>(record)
{
	// A single value always: zero when the record holds another kind.
	if (!ReadCommandValue(record))
		AppendValue(Int32());
}

Parameter* LongParameter::Clone() const
{
	return new LongParameter(*this);
}

String& LongParameter::GetValueText(String& out, UInt32 row, UInt32 column) const
{
	// Reads through the const access, so asking for the text of a missing row throws and does not
	// grow the array.
	out = String(GetValueAt(row, column));
	return out;
}

void LongParameter::SetValueText(const String& text, UInt32 row, UInt32 column)
{
	// The write goes through Position, so setting text in a missing row of an array adds the rows
	// up to it.
	SetValue(ParsedLong(text).value, row, column);
}

// Appends one value and leaves earlier ones in place. A text record returns false with nothing
// appended, which lets the constructor supply its zero.
bool LongParameter::ReadCommandValue(const CommandParameterRecord& record)
{
	if (record.valueKind == KindInteger)
		AppendValue(record.intValue);
	else if (record.valueKind == KindReal)
		AppendValue(Truncate(record.realValue));
	else
		return false;
	return true;
}

// Real

RealParameter::RealParameter(const String& name, const String& description, UInt16 flags, UInt32 columns,
							 UInt16 index, bool isArray)
	: ParameterForm<double>(name, description, flags, columns, index, isArray)
{
}

RealParameter::RealParameter(const String& name, double value)
	: ParameterForm<double>(name, String(), 0, 0, 0, false)
{
	AppendValue(value);
}

RealParameter::RealParameter(const CommandParameterRecord& record) : ParameterForm<double>(record)
{
	// A single value always: zero when the record holds another kind.
	if (!ReadCommandValue(record))
		AppendValue(double());
}

Parameter* RealParameter::Clone() const
{
	return new RealParameter(*this);
}

String& RealParameter::GetValueText(String& out, UInt32 row, UInt32 column) const
{
	out = String(GetValueAt(row, column), 0.0);
	return out;
}

void RealParameter::SetValueText(const String& text, UInt32 row, UInt32 column)
{
	SetValue(ParsedDouble(text).value, row, column);
}

bool RealParameter::ReadCommandValue(const CommandParameterRecord& record)
{
	// Integers are accepted too; a double represents every 32-bit integer exactly, so nothing is
	// lost.
	if (record.valueKind == KindInteger)
		AppendValue(static_cast<double>(record.intValue));
	else if (record.valueKind == KindReal)
		AppendValue(record.realValue);
	else
		return false;
	return true;
}

// String

StringParameter::StringParameter(const String& name, const String& description, UInt16 flags, UInt32 columns,
								 UInt16 index, bool isArray)
	: ParameterForm<String>(name, description, flags, columns, index, isArray)
{
}

StringParameter::StringParameter(const String& name, const String& value)
	: ParameterForm<String>(name, String(), 0, 0, 0, false)
{
	AppendValue(value);
}

StringParameter::StringParameter(const CommandParameterRecord& record) : ParameterForm<String>(record)
{
	// A single value always: zero when the record holds another kind.
	if (!ReadCommandValue(record))
		AppendValue(String());
}

Parameter* StringParameter::Clone() const
{
	return new StringParameter(*this);
}

String& StringParameter::GetValueText(String& out, UInt32 row, UInt32 column) const
{
	out = GetValueAt(row, column);
	return out;
}

void StringParameter::SetValueText(const String& text, UInt32 row, UInt32 column)
{
	SetValueFrom(text, row, column);
}

bool StringParameter::ReadCommandValue(const CommandParameterRecord& record)
{
	// Numbers are not converted to text: any other kind is refused and the constructor then
	// appends an empty string.
	if (record.valueKind != KindText)
		return false;
	AppendValue(String(record.textValue != nullptr ? record.textValue : ""));
	return true;
}

// Factory

Parameter* ParameterFactory::CreateValue(const CommandParameterRecord& record)
{
	// The kind is matched to the class here, so each constructor finds a value it can read. The
	// caller owns the new parameter.
	switch (record.valueKind) {
		case Parameter::KindText:
			return new StringParameter(record);
		case Parameter::KindInteger:
			return new LongParameter(record);
		case Parameter::KindReal:
			return new RealParameter(record);
		default:
			return nullptr;
	}
}

}  // namespace morvanix
