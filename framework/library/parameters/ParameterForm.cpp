/*
 * Stores a parameter's values in one row-major vector and converts them to and from the host's
 * records. The width kept by the base class divides the vector into rows, so reshaping columns
 * moves values and width together. Reading appends values; writing relies on the common fields
 * that Parameter has already put into the record. The 16-bit form also keeps the host's doubles
 * beside its narrowed values, so that one too large for it can go back as it came. The typed
 * classes add text conversion, and the factories choose among them by the record's type code or
 * value kind.
 */
#include "framework/library/parameters/ParameterForm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "framework/core/memory/BadAllocation.h"
#include "framework/core/memory/Memory.h"
#include "framework/core/text/ParsedNumbers.h"
#include "framework/model/attributes/Attribute.h"
#include "platform/api/CommandParameterRecord.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/UniString.h"

namespace morvanix {

namespace {

// More values than any library part holds: a record asking for them is refused rather than
// filled with zeros past its handle.
constexpr UInt64 MostValues = UInt64(1) << 22;

// A real clamped into 32 bits, then truncated toward zero; NaN gives 0.
Int32 Truncate(double value)
{
	// NaN must be caught first: it fails both comparisons below and would reach the cast, which is
	// undefined for it and for doubles outside the 32-bit range.
	if (std::isnan(value))
		return 0;
	if (value >= 2147483647.0)
		return std::numeric_limits<Int32>::max();
	if (value <= -2147483648.0)
		return std::numeric_limits<Int32>::min();
	return static_cast<Int32>(value);
}

// The low 16 bits of a 32-bit value.
Int16 Low16(Int32 value)
{
	// Goes through unsigned types so that the upper bits are simply dropped: 70000 becomes 4464
	// and -1 stays -1.
	return static_cast<Int16>(static_cast<UInt16>(static_cast<UInt32>(value) & 0xFFFFu));
}

// Converts a host real to the form's type. For bool any nonzero value is true, and for integers
// 2.9 becomes 2. For 16 bits 40000.0 becomes -25536, because the low 16 bits are kept rather than
// clamped.
template <typename T>
T FromReal(double value)
{
	if constexpr (std::is_same<T, bool>::value)
		return value != 0.0;
	else if constexpr (std::is_same<T, double>::value)
		return value;
	else if constexpr (std::is_same<T, Int16>::value)
		return Low16(Truncate(value));
	else
		return Truncate(value);
}

template <typename T>
T FromInteger(Int32 value)
{
	if constexpr (std::is_same<T, bool>::value)
		return value != 0;
	else if constexpr (std::is_same<T, double>::value)
		return static_cast<double>(value);
	else if constexpr (std::is_same<T, Int16>::value)
		return Low16(value);
	else
		return value;
}

template <typename T>
double ToReal(const T& value)
{
	if constexpr (std::is_same<T, bool>::value)
		return value ? 1.0 : 0.0;
	else
		return static_cast<double>(value);
}

template <typename T>
Int32 ToInteger(const T& value)
{
	if constexpr (std::is_same<T, double>::value)
		return Truncate(value);
	else
		return static_cast<Int32>(value);
}

String TextOfUnits(const char16_t* units, std::size_t count)
{
	return count == 0 ? String() : String(GS::UniString(reinterpret_cast<const UniChar*>(units), static_cast<USize>(count)));
}

// The value count of an array record: its dimensions (each at least 1) multiplied in 64 bits.
UInt64 ValueCount(const LibPartParameterRecord& record)
{
	// A dimension of zero or less counts as 1, so dim1 = 4 with dim2 = 0 gives 4 values. Two
	// dimensions near the 32-bit limit still multiply without overflow.
	const UInt64 rows = record.dim1 > 1 ? static_cast<UInt64>(record.dim1) : 1;
	const UInt64 columns = record.dim2 > 1 ? static_cast<UInt64>(record.dim2) : 1;
	return rows * columns;
}

// The one buffer of the text a change record points at; valid until the next text change record.
char16_t changeText[LibPartParameterTextSize + 1];

GSHandle NewHandle(std::size_t bytes)
{
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(bytes), BMFlagClear, 0);
	if (handle == nullptr)
		throw BadAllocation();
	return handle;
}

}  // namespace

// Shape

template <typename T>
ParameterForm<T>::ParameterForm(const LibPartParameterRecord& record) : Parameter(record)
{
	// Sizes the first reservation only. A record of reals that claims 1000 by 1000 values with an
	// 80-byte handle reserves 10 places here.
	UInt64 room = 1;
	if (record.typeMod == LibPartParameterArray && record.arrayHandle != nullptr) {
		// Never more room than the handle holds values.
		const UInt64 held = static_cast<UInt64>(BMGetHandleSize(record.arrayHandle)) /
							(std::is_same<T, String>::value ? sizeof(char16_t) : sizeof(double));
		room = std::min(ValueCount(record), held);
		if (room < 1)
			room = 1;
	}
	values_.reserve(static_cast<std::size_t>(room));
	ReadHostValue(record);
	// A single value always has its value, zero when the record carried none.
	if (!IsArray() && values_.empty())
		values_.push_back(T());
}

template <typename T>
ParameterForm<T>::ParameterForm(const String& name, const String& description, UInt16 flags, UInt32 columns,
								UInt16 index, bool isArray)
	: Parameter(name, description, flags, columns, index, isArray)
{
	// An array starts with no values and gets its rows later through AddRows or Position; a single
	// value needs its one place from the start.
	if (!IsArray())
		values_.push_back(T());
}

template <typename T>
ParameterForm<T>::ParameterForm(const CommandParameterRecord& record) : Parameter(record)
{
	values_.reserve(1);
	ReadCommandValue(record);
}

template <typename T>
ParameterForm<T>::ParameterForm(const String& name, const String& description, UInt16 flags, UInt32 rows,
								UInt32 columns, bool isArray, const T& value)
	: Parameter(name, description, flags, columns, 0, isArray || rows > 1 || columns > 1)
{
	// Zero rows or columns count as one: 3 rows by 0 columns give 3 values of width 1, an array
	// because there is more than one row.
	const UInt64 count = static_cast<UInt64>(rows > 0 ? rows : 1) * (columns > 0 ? columns : 1);
	if (count > MostValues)
		throw std::length_error("vector<T> too long");
	values_.assign(static_cast<std::size_t>(count), value);
}

// Finds the index of a cell and makes missing rows on the way. With 3 columns and 2 rows, row 4
// and column 1 need 4 - 2 + 1 = 3 more rows and give index 4 * 3 + 1 = 13. Columns are never
// added, and a single value accepts no row but 0 because AddRows refuses it.
template <typename T>
std::size_t ParameterForm<T>::Position(UInt32 row, UInt32 column)
{
	const UInt32 columns = GetColumnCount();
	if (column >= columns)
		throw std::out_of_range("invalid vector<T> subscript");
	const UInt32 rows = GetRowCount();
	if (row >= rows) {
		// The growth in 64 bits: at the last 32-bit row it would wrap to no row at all.
		const UInt64 growth = static_cast<UInt64>(row) - rows + 1;
		if (growth > MostValues || !AddRows(static_cast<UInt32>(growth)))
			throw std::out_of_range("invalid vector<T> subscript");
	}
	return static_cast<std::size_t>(row) * columns + column;
}

// Reading never grows the array, unlike Position: a cell outside the shape throws.
template <typename T>
T ParameterForm<T>::GetValueAt(UInt32 row, UInt32 column) const
{
	const UInt32 columns = GetColumnCount();
	if (column >= columns || row >= GetRowCount())
		throw std::out_of_range("invalid vector<T> subscript");
	return values_[static_cast<std::size_t>(row) * columns + column];
}

// New rows go to the end, so existing indices stay valid: with 2 columns and 6 values, 2 more rows
// make 10 values.
template <typename T>
bool ParameterForm<T>::AddRows(UInt32 count)
{
	if (!IsArray())
		return false;
	// Counted in 64 bits; past the limit the values stay as they are.
	const UInt64 columns = GetColumnCount();
	if (values_.size() + static_cast<UInt64>(count) * columns > MostValues)
		return false;
	values_.resize(values_.size() + static_cast<std::size_t>(count * columns));
	return true;
}

// Rows can be cut off the end by a plain resize because they are stored one after another. Asking
// for the current count succeeds even for a single value, which can otherwise neither gain nor
// lose rows.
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
	values_.resize(static_cast<std::size_t>(rows) * GetColumnCount());
	return true;
}

// Narrowing copies the leading columns of each row: 2 rows of 3 holding 1 2 3 4 5 6 become 1 2 4
// 5. Widening goes to AddColumns, which also turns a single value into an array.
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
	const UInt32 rows = GetRowCount();
	std::vector<T> kept;
	kept.reserve(static_cast<std::size_t>(rows) * columns);
	for (UInt32 row = 0; row < rows; ++row) {
		for (UInt32 column = 0; column < columns; ++column)
			kept.push_back(values_[static_cast<std::size_t>(row) * current + column]);
	}
	// The copy is finished before anything changes, so a failed allocation leaves the values and
	// the width as they were.
	values_.swap(kept);
	SetWidth(columns);
	return true;
}

// Moves each row to its new start and leaves zeros in the added columns: 1 2 3 4 in 2 columns,
// widened by 1, becomes 1 2 0 3 4 0.
template <typename T>
bool ParameterForm<T>::AddColumns(UInt32 count)
{
	const UInt32 current = GetColumnCount();
	const UInt32 rows = GetRowCount();
	// Counted in 64 bits: a width that wraps, or more values than the limit, is refused.
	const UInt64 wanted = static_cast<UInt64>(current) + count;
	// The width is tested on its own first, which bounds it even when there are no rows and keeps
	// the product within 64 bits.
	if (wanted > MostValues || rows * wanted > MostValues)
		return false;
	const UInt32 columns = static_cast<UInt32>(wanted);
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
void ParameterForm<T>::ResetValues()
{
	std::fill(values_.begin(), values_.end(), T());
}

// The type code is compared as well as the form, since several codes share the 16-bit storage: a
// pen does not take a fill's values. Without permission to reshape, the row or column counts must
// already agree.
template <typename T>
bool ParameterForm<T>::AssignFrom(const Parameter& other, bool allowRowChange, bool allowColumnChange)
{
	if (other.GetTypeCode() != GetTypeCode())
		return false;
	const auto* form = dynamic_cast<const ParameterForm<T>*>(&other);
	if (form == nullptr)
		return false;
	if (!allowRowChange && form->GetRowCount() != GetRowCount())
		return false;
	if (!allowColumnChange && form->GetColumnCount() != GetColumnCount())
		return false;
	if (form == this)
		return true;
	if (form->GetColumnCount() != GetColumnCount() || form->GetRowCount() != GetRowCount()) {
		// A refused reshape leaves the parameter as it was.
		std::vector<T> saved(values_);
		const UInt32 width = GetWidth();
		// Columns go first, because rows are then added or cut in the new width. A single value
		// can take a shape of 3 rows by 2 columns this way. It is refused 3 rows by 1 column: the
		// column count already matches, so it never becomes an array and AddRows fails.
		if (!SetColumnCount(form->GetColumnCount()) || !SetRowCount(form->GetRowCount())) {
			values_.swap(saved);
			SetWidth(width);
			return false;
		}
	}
	values_ = form->values_;
	// These travel with the values: HeldValue compares values_ with asRead_ position by position
	// and would otherwise match them against another reading.
	held_ = form->held_;
	asRead_ = form->asRead_;
	readColumns_ = form->readColumns_;
	pastRange_ = form->pastRange_;
	return true;
}

// Compares the stored values only; the host's doubles in held_ do not count. Reals must agree
// exactly, and a NaN makes the parameters unequal.
template <typename T>
bool ParameterForm<T>::Equals(const Parameter& other) const
{
	if (other.GetTypeCode() != GetTypeCode())
		return false;
	const auto* form = dynamic_cast<const ParameterForm<T>*>(&other);
	if (form == nullptr || form->GetColumnCount() != GetColumnCount() || form->GetRowCount() != GetRowCount())
		return false;
	return form->values_ == values_;
}

// Host conversions

template <typename T>
bool ParameterForm<T>::WriteCommandValue(CommandParameterRecord& record) const
{
	// Only the first value travels, zero or an empty text when there is none.
	const T first = values_.empty() ? T() : values_.front();
	if constexpr (std::is_same<T, String>::value) {
		const GSSize bytes = first.ByteLength() + 1;
		GSPtr copy = MemAllocPtr(bytes);
		std::memcpy(copy, first.CStr(), static_cast<std::size_t>(bytes));
		record.textValue = copy;
		return true;
	} else {
		// The kind already in the record decides the field, not the form's type: a true bool goes
		// out as 1 or as 1.0.
		if (record.valueKind == KindInteger)
			record.intValue = ToInteger(first);
		else if (record.valueKind == KindReal)
			record.realValue = ToReal(first);
		else
			return false;
		return true;
	}
}

template <typename T>
bool ParameterForm<T>::WriteChangeValue(ParameterChangeRecord& record) const
{
	if (record.row < 0 || record.column < 0)
		return false;
	const UInt32 columns = GetColumnCount();
	const UInt64 position = static_cast<UInt64>(record.row) * columns + static_cast<UInt32>(record.column);
	// The column needs its own test: in a 3-column array, row 0 with column 3 would otherwise
	// reach the first value of row 1.
	if (static_cast<UInt32>(record.column) >= columns || position >= values_.size())
		return false;
	const T value = values_[static_cast<std::size_t>(position)];
	if constexpr (std::is_same<T, String>::value) {
		// CopyToUnits answers the number of units written, which is where the terminator goes; the
		// buffer has one unit beyond the limit for it. The record must be handed over before
		// another text is converted, as ChangeParameters does for each link.
		changeText[value.CopyToUnits(changeText, static_cast<Int32>(LibPartParameterTextSize))] = 0;
		record.textValue = changeText;
	} else {
		record.realValue = ToReal(value);
	}
	return true;
}

template <typename T>
bool ParameterForm<T>::WriteHostValue(LibPartParameterRecord& record) const
{
	if (record.typeMod == 0) {
		const T first = values_.empty() ? T() : values_.front();
		if constexpr (std::is_same<T, String>::value) {
			first.CopyToUnits(record.textValue, static_cast<Int32>(LibPartParameterTextSize));
		} else if (values_.empty()) {
			record.realValue = ToReal(first);
		} else if (!HeldValue(0, record.realValue)) {
			return false;
		}
		return true;
	}
	if (record.typeMod != LibPartParameterArray)
		return false;
	if constexpr (std::is_same<T, String>::value) {
		// Packed: every text's units and a terminator, one after another.
		std::vector<GS::UniString> texts;
		texts.reserve(values_.size());
		// The total is counted first because the handle is made once at its full size: the texts
		// "ab" and "c" need 2 + 1 + 1 + 1 = 5 units.
		std::size_t units = 0;
		for (const String& value : values_) {
			texts.push_back(value.ToUniString());
			units += texts.back().GetLength() + 1;
		}
		GSHandle handle = NewHandle(units * sizeof(char16_t));
		char16_t* to = reinterpret_cast<char16_t*>(*handle);
		for (const GS::UniString& text : texts) {
			std::memcpy(to, text.ToUStr(), text.GetLength() * sizeof(char16_t));
			to += text.GetLength();
			*to++ = 0;
		}
		record.arrayHandle = handle;
	} else {
		// All values are checked before the handle exists, so a refusal leaves nothing to free.
		std::vector<double> written(values_.size());
		for (std::size_t i = 0; i < values_.size(); ++i) {
			if (!HeldValue(i, written[i]))
				return false;
		}
		GSHandle handle = NewHandle(values_.size() * sizeof(double));
		if (!written.empty())
			std::memcpy(*handle, written.data(), written.size() * sizeof(double));
		record.arrayHandle = handle;
	}
	return true;
}

template <typename T>
bool ParameterForm<T>::ReadCommandValue(const CommandParameterRecord& record)
{
	// A text form takes only texts and a number form only numbers; a mismatch adds no value.
	if constexpr (std::is_same<T, String>::value) {
		if (record.valueKind != KindText)
			return false;
		AppendValue(String(record.textValue != nullptr ? record.textValue : ""));
	} else {
		if (record.valueKind == KindInteger)
			AppendValue(FromInteger<T>(record.intValue));
		else if (record.valueKind == KindReal)
			AppendValue(FromReal<T>(record.realValue));
		else
			return false;
	}
	return true;
}

template <typename T>
bool ParameterForm<T>::ReadHostValue(const LibPartParameterRecord& record)
{
	if (record.typeMod == 0) {
		if constexpr (std::is_same<T, String>::value) {
			std::size_t units = 0;
			// The field may be filled to its last unit without a terminator, so the length is
			// tested before the unit is read.
			while (units < LibPartParameterTextSize && record.textValue[units] != 0)
				++units;
			AppendValue(TextOfUnits(record.textValue, units));
		} else {
			AppendRead(record.realValue);
			if (pastRange_) {
				// Taken only once a value fell outside 16 bits: HeldValue compares against this
				// snapshot to see which positions still hold what was read.
				asRead_ = values_;
				readColumns_ = GetColumnCount();
			}
		}
		return true;
	}
	if (record.typeMod != LibPartParameterArray || record.arrayHandle == nullptr)
		return false;
	const UInt64 count = ValueCount(record);
	if (count > MostValues)
		return false;
	// Reads stop at the handle's end; the values it lacks are zero (empty texts).
	const std::size_t bytes = static_cast<std::size_t>(BMGetHandleSize(record.arrayHandle));
	const char* data = *record.arrayHandle;
	values_.reserve(values_.size() + static_cast<std::size_t>(count));
	if constexpr (std::is_same<T, String>::value) {
		const std::size_t total = bytes / sizeof(char16_t);
		std::vector<char16_t> units(total);
		if (total > 0)
			std::memcpy(units.data(), data, total * sizeof(char16_t));
		std::size_t at = 0;
		// Each pass takes one text and steps over its terminator. The units a, b, 0, c with a
		// count of 3 give "ab", "c" and an empty text, since at then stays at total.
		for (UInt64 i = 0; i < count; ++i) {
			const std::size_t start = at;
			while (at < total && units[at] != 0)
				++at;
			AppendValue(TextOfUnits(units.data() + start, at - start));
			if (at < total)
				++at;
		}
	} else {
		// A 20-byte handle holds 2 whole reals, so a third value is read as 0.0. The bytes are
		// copied because they need not be aligned for a double.
		const std::size_t held = bytes / sizeof(double);
		for (UInt64 i = 0; i < count; ++i) {
			double value = 0.0;
			if (i < held)
				std::memcpy(&value, data + i * sizeof(double), sizeof value);
			AppendRead(value);
		}
		if (pastRange_) {
			asRead_ = values_;
			readColumns_ = GetColumnCount();
		}
	}
	return true;
}

// For 70000.0 the 16-bit form stores 4464, held_ keeps 70000.0 and pastRange_ is set. The sizes
// must be compared before AppendValue lengthens values_, or the two would never line up.
template <typename T>
void ParameterForm<T>::AppendRead(double value)
{
	if constexpr (std::is_same<T, Int16>::value) {
		// The host's values alongside while they line up with the form's; one past 16 bits makes
		// them worth keeping.
		if (held_.size() == values_.size())
			held_.push_back(value);
		const Int32 whole = Truncate(value);
		if (whole < std::numeric_limits<Int16>::min() || whole > std::numeric_limits<Int16>::max())
			pastRange_ = true;
		AppendValue(FromReal<T>(value));
	} else if constexpr (!std::is_same<T, String>::value) {
		AppendValue(FromReal<T>(value));
	}
}

// Gives the double to write for one position. After 70000.0 was read as 4464, a value still at
// 4464 goes out as 70000.0, while one changed to 5 goes out as 5.0. False means that the shape no
// longer matches the reading, so the host's doubles cannot be assigned to positions;
// WriteHostValue then fails as a whole.
template <typename T>
bool ParameterForm<T>::HeldValue(std::size_t position, double& value) const
{
	if constexpr (std::is_same<T, String>::value) {
		value = 0.0;
		return true;
	} else {
		value = ToReal(values_[position]);
	}
	if (!pastRange_)
		return true;
	// Another shape, or values not read in line with the host's: no position can be matched.
	if (held_.size() != asRead_.size() || values_.size() != asRead_.size() || GetColumnCount() != readColumns_)
		return false;
	if (values_[position] == asRead_[position])
		value = held_[position];
	return true;
}

// The template members are defined in this source file, so a form for a further type needs its own
// line here to link.
template class ParameterForm<Int16>;
template class ParameterForm<Int32>;
template class ParameterForm<double>;
template class ParameterForm<bool>;
template class ParameterForm<String>;

// Integer

IntegerParameter::IntegerParameter(const String& name, const String& description, UInt16 flags, UInt32 columns,
								   UInt16 index, bool isArray)
	: ParameterForm<Int16>(name, description, flags, columns, index, isArray)
{
}

IntegerParameter::IntegerParameter(const LibPartParameterRecord& record) : ParameterForm<Int16>(record)
{
}

IntegerParameter::IntegerParameter(const String& name, const String& description, Int16 value, UInt16 flags,
								   UInt32 rows, UInt32 columns, bool isArray)
	: ParameterForm<Int16>(name, description, flags, rows, columns, isArray, value)
{
}

String& IntegerParameter::GetValueText(String& out, UInt32 row, UInt32 column) const
{
	out = String(GetValueAt(row, column));
	return out;
}

void IntegerParameter::SetValueText(const String& text, UInt32 row, UInt32 column)
{
	// The parsed number is cut to its low 16 bits, not clamped: "70000" is stored as 4464.
	SetValue(Low16(ParsedLong(text).value), row, column);
}

// The four attribute classes built with this differ only in type. The attribute's index, narrowed
// to 16 bits, becomes the value of every cell in the given shape.
#define ZEL_ATTRIBUTE_PARAMETER_BODY(Class)                                                                  \
	Class::Class(const String& name, const String& description, const Attribute& attribute, UInt16 flags,   \
				 UInt32 rows, UInt32 columns, bool isArray)                                                \
		: IntegerParameter(name, description, static_cast<Int16>(attribute.GetIndex()), flags, rows, columns, \
						   isArray)                                                                        \
	{                                                                                                      \
	}

ZEL_ATTRIBUTE_PARAMETER_BODY(LineStyleParameter)
ZEL_ATTRIBUTE_PARAMETER_BODY(MaterialParameter)
ZEL_ATTRIBUTE_PARAMETER_BODY(FillParameter)
ZEL_ATTRIBUTE_PARAMETER_BODY(PenParameter)

#undef ZEL_ATTRIBUTE_PARAMETER_BODY

// Long

LongParameter::LongParameter(const String& name, const String& description, UInt16 flags, UInt32 columns,
							 UInt16 index, bool isArray)
	: ParameterForm<Int32>(name, description, flags, columns, index, isArray)
{
}

// One row and zero columns without isArray give width 0 and a count of 1 * 1: a single value.
LongParameter::LongParameter(const String& name, Int32 value)
	: ParameterForm<Int32>(name, String(), 0, 1, 0, false, value)
{
}

LongParameter::LongParameter(const CommandParameterRecord& record) : ParameterForm<Int32>(record)
{
	// A single value always: zero when the record holds another kind.
	if (Values().empty())
		AppendValue(Int32());
}

String& LongParameter::GetValueText(String& out, UInt32 row, UInt32 column) const
{
	out = String(GetValueAt(row, column));
	return out;
}

void LongParameter::SetValueText(const String& text, UInt32 row, UInt32 column)
{
	SetValue(ParsedLong(text).value, row, column);
}

// Real

RealParameter::RealParameter(const String& name, const String& description, UInt16 flags, UInt32 columns,
							 UInt16 index, bool isArray)
	: ParameterForm<double>(name, description, flags, columns, index, isArray)
{
}

RealParameter::RealParameter(const String& name, double value)
	: ParameterForm<double>(name, String(), 0, 1, 0, false, value)
{
}

RealParameter::RealParameter(const LibPartParameterRecord& record) : ParameterForm<double>(record)
{
}

// A text record cannot be read as a number, so the value becomes 0.0; an integer record of 7 is
// read as 7.0.
RealParameter::RealParameter(const CommandParameterRecord& record) : ParameterForm<double>(record)
{
	if (Values().empty())
		AppendValue(double());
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

// String

StringParameter::StringParameter(const String& name, const String& description, UInt16 flags, UInt32 columns,
								 UInt16 index, bool isArray)
	: ParameterForm<String>(name, description, flags, columns, index, isArray)
{
}

StringParameter::StringParameter(const String& name, const String& value)
	: ParameterForm<String>(name, String(), 0, 1, 0, false, value)
{
}

StringParameter::StringParameter(const LibPartParameterRecord& record) : ParameterForm<String>(record)
{
}

// Numbers are not turned into text: a record of another kind gives an empty text.
StringParameter::StringParameter(const CommandParameterRecord& record) : ParameterForm<String>(record)
{
	if (Values().empty())
		AppendValue(String());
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

// Boolean

BooleanParameter::BooleanParameter(const String& name, const String& description, UInt16 flags, UInt32 columns,
								   UInt16 index, bool isArray)
	: ParameterForm<bool>(name, description, flags, columns, index, isArray)
{
}

BooleanParameter::BooleanParameter(const LibPartParameterRecord& record) : ParameterForm<bool>(record)
{
}

String& BooleanParameter::GetValueText(String& out, UInt32 row, UInt32 column) const
{
	out = String(GetValueAt(row, column) ? "1" : "0");
	return out;
}

void BooleanParameter::SetValueText(const String& text, UInt32 row, UInt32 column)
{
	// Only the exact text "0" is false, so "1" and also "0.0" are stored as true.
	SetValue(!(text == String("0")), row, column);
}

// Valueless

String& ValuelessParameter::GetValueText(String& out, UInt32, UInt32) const
{
	// Clears out so that the caller's earlier text does not pass for a value.
	out = String();
	return out;
}

// Factories

Parameter* ParameterFactory::Create(const LibPartParameterRecord& record)
{
	// The type code picks the class, whose constructor then reads the value from the same record.
	// The caller owns the new object and must expect null for a code outside 1 to 15.
	switch (record.typeID) {
		case 1:
			return new IntegerParameter(record);
		case 2:
			return new LengthParameter(record);
		case 3:
			return new AngleParameter(record);
		case 4:
			return new RealParameter(record);
		case 5:
			return new SwitchParameter(record);
		case 6:
			return new ColourParameter(record);
		case 7:
			return new IntensityParameter(record);
		case 8:
			return new LineStyleParameter(record);
		case 9:
			return new MaterialParameter(record);
		case 10:
			return new FillParameter(record);
		case 11:
			return new PenParameter(record);
		case 12:
			return new StringParameter(record);
		case 13:
			return new BooleanParameter(record);
		case 14:
			return new SeparatorParameter(record);
		case 15:
			return new TitleParameter(record);
		default:
			return nullptr;
	}
}

Parameter* ParameterFactory::CreateValue(const CommandParameterRecord& record)
{
	// An integer becomes a LongParameter, not the 16-bit IntegerParameter, which would cut the
	// record's 32-bit value. As in Create, the caller owns the result, and an unknown kind gives
	// null.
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
