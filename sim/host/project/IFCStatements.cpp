/*
 * Turns elements' IFC data into text lines and reads the raw form of a property back. For each
 * property, WriteIFCLines first tries the short form of PropertyWords, which succeeds only if
 * rebuilding the values from their type and text gives the same fields. Failing that, RawWords
 * spells out the held values field by field, and ReadRawIFCProperty is its counterpart. These two
 * share the word arrays, whose order therefore carries meaning. Texts sit in fixed-size buffers
 * that may be full without a terminator, so they are read through Text and filled through
 * PutIFCText.
 */
#include "sim/host/project/IFCStatements.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "sim/host/HostIFC.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

std::string Text(const char* buffer, std::size_t size)
{
	// strnlen stops at the buffer's size, so a full buffer without a terminator is read whole and
	// not overrun.
	return std::string(buffer, strnlen(buffer, size));
}

std::uint64_t Bits(double value)
{
	// Comparing bits keeps 0.0 and -0.0 apart and lets a NaN equal an identical NaN; comparing
	// with == would do neither.
	std::uint64_t bits = 0;
	std::memcpy(&bits, &value, sizeof bits);
	return bits;
}

// The fields a value holds: its texts to their terminators, the boolean, the integer, the real.
bool SameValue(const IFCValueRecord& a, const IFCValueRecord& b)
{
	return Text(a.typeName, IFCTypeNameSize) == Text(b.typeName, IFCTypeNameSize) &&
		   Text(a.textValue, IFCTextSize) == Text(b.textValue, IFCTextSize) && a.boolValue == b.boolValue &&
		   a.intValue == b.intValue && Bits(a.realValue) == Bits(b.realValue);
}

// A place that holds no value.
bool Blank(const IFCValueRecord& value)
{
	return SameValue(value, IFCValueRecord{});
}

// The value's type and text when the words' reading of them gives the very record; starred: the
// text may begin with a star (only an enumeration's words mark selected values so).
bool Canonical(const IFCValueRecord& value, std::string& type, std::string& text, bool starred = true)
{
	type = Text(value.typeName, IFCTypeNameSize);
	text = Text(value.textValue, IFCTextSize);
	// The type is written without quotes, so an empty one or one with a blank or a character that
	// has a meaning in the line cannot be told in words.
	if (type.empty() || type.find_first_of(" \t\r\n\"=*\\#<") != std::string::npos ||
		(!starred && !text.empty() && text[0] == '*'))
		return false;
	// The rebuilt value must match in all fields. A value whose boolean, integer or real does not
	// follow from its text fails here and sends the whole property to the raw form.
	return SameValue(HostIFCProperty::Value(type, text), value);
}

// The property's words after its keys; false when its kind's words cannot tell it.
bool PropertyWords(const HostIFCProperty& property, std::string& words)
{
	const IFCPropertyRecord& record = property.record;
	// Each kind's words fill only its own places: any other must be empty.
	const bool single = record.valueKind == IFCSingleValueKind;
	const bool bounded = record.valueKind == IFCBoundedValueKind;
	// For example, a single-value property that still holds list values is refused here, since its
	// short form would lose them.
	if ((!single && !Blank(record.singleValue)) || (!bounded && (!Blank(record.lowerValue) || !Blank(record.upperValue))) ||
		(record.valueKind != IFCListValueKind && !property.listValues.empty()) ||
		(record.valueKind != IFCEnumeratedValueKind && (!property.enumerationValues.empty() || !property.selectedValues.empty())) ||
		(record.valueKind != IFCTableValueKind && (!property.definingValues.empty() || !property.definedValues.empty())))
		return false;
	std::string type;
	std::string text;
	switch (record.valueKind) {
	case IFCSingleValueKind:
		if (!Canonical(record.singleValue, type, text))
			return false;
		words = " single " + type + " " + Quote(text);
		return true;
	case IFCBoundedValueKind: {
		std::string upperType;
		std::string upper;
		// The line has one type word for both bounds, so they must share it.
		if (!Canonical(record.lowerValue, type, text) || !Canonical(record.upperValue, upperType, upper) ||
			upperType != type)
			return false;
		words = " bounded " + type + " " + Quote(text) + " " + Quote(upper);
		return true;
	}
	case IFCListValueKind: {
		if (property.listValues.empty())
			return false;
		std::string out;
		for (const IFCValueRecord& value : property.listValues) {
			std::string own;
			// type is empty only before the first value, because Canonical refuses empty types;
			// after that, each value must repeat the first one's type.
			if (!Canonical(value, own, text) || (!type.empty() && own != type))
				return false;
			type = own;
			out += " " + Quote(text);
		}
		words = " list " + type + out;
		return true;
	}
	case IFCEnumeratedValueKind: {
		// The words make each selected value the very record of the enumeration's with its text,
		// in the enumeration's order, once.
		if (property.enumerationValues.empty())
			return false;
		std::string out;
		// Index of the selected value still waiting for its match. With values A, B, C and A, C
		// selected, A moves it to 1 and C to 2, which equals the number selected, so A and C get
		// stars. With C, A selected, only C matches, it ends at 1, and the property goes raw.
		std::size_t next = 0;
		const std::vector<IFCValueRecord>& selected = property.selectedValues;
		for (const IFCValueRecord& value : property.enumerationValues) {
			std::string own;
			if (!Canonical(value, own, text, false) || (!type.empty() && own != type))
				return false;
			type = own;
			std::size_t alike = 0;
			// The count includes the value itself, so 1 means that its text is unique and a star
			// on it can mean only this value.
			for (const IFCValueRecord& other : property.enumerationValues)
				alike += Text(other.textValue, IFCTextSize) == text ? 1 : 0;
			const bool chosen = next < selected.size() && Text(selected[next].textValue, IFCTextSize) == text;
			if (chosen && (alike != 1 || !SameValue(selected[next], value)))
				return false;
			next += chosen ? 1 : 0;
			out += std::string(" ") + (chosen ? "*" : "") + Quote(text);
		}
		// Selected values are left over when they are out of order, repeated or not in the
		// enumeration.
		if (next != selected.size())
			return false;
		words = " enum " + type + out;
		return true;
	}
	case IFCTableValueKind: {
		// Values are written as pairs, so both columns need the same length.
		if (property.definingValues.size() != property.definedValues.size() || property.definingValues.empty())
			return false;
		std::string definingType;
		std::string definedType;
		std::string out;
		for (std::size_t i = 0; i < property.definingValues.size(); ++i) {
			std::string oneDefining;
			std::string oneDefined;
			std::string definingText;
			std::string definedText;
			if (!Canonical(property.definingValues[i], oneDefining, definingText) ||
				!Canonical(property.definedValues[i], oneDefined, definedText) ||
				(i > 0 && (oneDefining != definingType || oneDefined != definedType)))
				return false;
			definingType = oneDefining;
			definedType = oneDefined;
			out += " " + Quote(definingText) + "=" + Quote(definedText);
		}
		// The defined type comes first here, although each pair puts the defining value before the
		// equals sign; a reader must keep the two orders apart.
		words = " table " + definedType + " " + definingType + out;
		return true;
	}
	default:
		return false;
	}
}

// Indexed by the record's valueKind number, both in writing and in reading, so the order is fixed
// by those numbers.
const char* const kindWords[] = {"single", "list", "bounded", "enum", "table"};

// The places of a property's values in the raw form.
enum class Place { Single, Lower, Upper, List, Enumeration, Selected, Defining, Defined };
// In the order of Place, whose values serve as the index; the two must be changed together.
const char* const placeWords[] = {"single", "lower", "upper", "list", "enum", "selected", "defining", "defined"};

// The raw form: the kind, then every held value with its place and all its fields.
std::string RawWords(const HostIFCProperty& property)
{
	const IFCPropertyRecord& record = property.record;
	std::string words = " raw ";
	// A kind outside 0 to 4 is written as its number, so a record with kind 7 gives "raw 7" and
	// can still be read.
	if (record.valueKind >= 0 && record.valueKind < 5)
		words += kindWords[record.valueKind];
	else
		words += std::to_string(record.valueKind);
	// Writes six words for each value, the number that ReadRawIFCProperty steps by.
	const auto one = [&words](Place place, const IFCValueRecord& value) {
		words += std::string(" ") + placeWords[static_cast<int>(place)] + " " +
				 Quote(Text(value.typeName, IFCTypeNameSize)) + " " + Quote(Text(value.textValue, IFCTextSize)) + " " +
				 (value.boolValue ? "1" : "0") + " " + std::to_string(value.intValue) + " " + NumberText(value.realValue);
	};
	const std::pair<Place, const IFCValueRecord*> fixed[] = {
		{Place::Single, &record.singleValue}, {Place::Lower, &record.lowerValue}, {Place::Upper, &record.upperValue}};
	// Blank fixed places are left out; a property that starts out empty has them blank after
	// reading anyway.
	for (const auto& value : fixed) {
		if (!Blank(*value.second))
			one(value.first, *value.second);
	}
	const std::pair<Place, const std::vector<IFCValueRecord>*> lists[] = {
		{Place::List, &property.listValues},         {Place::Enumeration, &property.enumerationValues},
		{Place::Selected, &property.selectedValues}, {Place::Defining, &property.definingValues},
		{Place::Defined, &property.definedValues}};
	// Blank values are written here, unlike in the fixed places, because leaving one out would
	// shorten the list and shift the values after it.
	for (const auto& list : lists) {
		for (const IFCValueRecord& value : *list.second)
			one(list.first, value);
	}
	return words;
}

}  // namespace

void PutIFCText(char* buffer, std::size_t size, const std::string& text)
{
	// A text that exactly fills the buffer is copied without a terminator, which Text can read
	// back. Texts of another length, or with a null inside, go through CopyIFCText.
	if (text.size() == size && text.find('\0') == std::string::npos)
		std::memcpy(buffer, text.data(), size);
	else
		CopyIFCText(buffer, size, text.c_str());
}

void WriteIFCLines(std::ostream& out, const HostIFC& ifc, const std::function<std::string(const GS::Guid&)>& guidText)
{
	for (const auto& entry : ifc.byGuid) {
		GS::Guid guid;
		// An entry whose key does not convert to a guid writes no lines.
		if (guid.ConvertFromString(entry.first.c_str()) != NoError)
			continue;
		const std::string who = "ifc " + guidText(guid);
		const HostIFCData& data = entry.second;
		for (const HostIFCProperty& property : data.properties) {
			std::string words;
			if (!PropertyWords(property, words))
				words = RawWords(property);
			const IFCPropertyRecord& record = property.record;
			out << who << " property set=" << Quote(Text(record.setName, IFCNameSize))
				<< " name=" << Quote(Text(record.name, IFCNameSize));
			const std::string description = Text(record.description, IFCNameSize);
			if (!description.empty())
				out << " description=" << Quote(description);
			out << words << '\n';
		}
		for (const IFCAttributeRecord& attribute : data.attributes) {
			// Settles both the value key and whether hasValue needs a word of its own: an empty
			// value with hasValue set gives hasvalue=1, and a text without it gives hasvalue=0.
			const std::string value = Text(attribute.value, IFCTextSize);
			out << who << " attribute name=" << Quote(Text(attribute.name, IFCNameSize))
				<< " type=" << Quote(Text(attribute.typeName, IFCTypeNameSize));
			if (!value.empty())
				out << " value=" << Quote(value);
			// The flags the value does not make.
			if (attribute.hasValue != !value.empty())
				out << " hasvalue=" << (attribute.hasValue ? 1 : 0);
			if (attribute.flag)
				out << " flag=1";
			out << '\n';
		}
		for (const IFCClassificationReferenceRecord& reference : data.references) {
			const std::string name = Text(reference.name, IFCNameSize);
			const std::string location = Text(reference.location, IFCNameSize);
			const std::string item = Text(reference.itemReference, IFCNameSize);
			out << who << " classref name=" << Quote(name);
			// The classification's own name goes out as "system", since "name" already stands for
			// the reference's name.
			const std::pair<const char*, std::string> keys[] = {
				{"location", location},
				{"item", item},
				{"source", Text(reference.classification.source, IFCNameSize)},
				{"edition", Text(reference.classification.edition, IFCNameSize)},
				{"system", Text(reference.classification.name, IFCNameSize)},
			};
			for (const auto& key : keys) {
				if (!key.second.empty())
					out << ' ' << key.first << '=' << Quote(key.second);
			}
			// The set flags the texts do not make.
			const std::tuple<const char*, bool, const std::string*> flags[] = {
				{"nameset", reference.nameSet, &name},
				{"locationset", reference.locationSet, &location},
				{"itemset", reference.itemReferenceSet, &item},
			};
			// A flag is written only where it differs from whether its text is filled: a name with
			// nameSet false gives nameset=0.
			for (const auto& flag : flags) {
				if (std::get<1>(flag) != !std::get<2>(flag)->empty())
					out << ' ' << std::get<0>(flag) << '=' << (std::get<1>(flag) ? 1 : 0);
			}
			out << '\n';
		}
	}
}

// Expects the words after "raw", beginning with the kind. Lists are appended to and blank places
// are not reset, so the property should come in empty. On failure it may be partly filled and
// should be dropped.
bool ReadRawIFCProperty(const std::vector<std::string>& words, HostIFCProperty& property, std::string& error)
{
	IFCPropertyRecord& record = property.record;
	if (words.empty()) {
		error = "a raw ifc property needs its kind";
		return false;
	}
	record.valueKind = -1;
	for (Int32 kind = 0; kind < 5; ++kind) {
		if (words[0] == kindWords[kind])
			record.valueKind = kind;
	}
	long long number = 0;
	if (record.valueKind < 0) {
		// Any Int32 is accepted as a kind, even a negative one, to match the numbers that RawWords
		// writes.
		if (!ParseWhole(words[0], std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max(), number)) {
			error = "unknown ifc property kind \"" + words[0] + "\"";
			return false;
		}
		record.valueKind = static_cast<Int32>(number);
	}
	constexpr std::size_t Fields = 6;
	// One word for the kind plus six for each value: 13 words hold two values, and 1 word holds
	// none, which is valid. This check also keeps the reads up to at + 5 inside the words.
	if ((words.size() - 1) % Fields != 0) {
		error = "a raw ifc value takes its place, type, text, boolean, integer and real";
		return false;
	}
	// Indexed by the first three values of Place, which hold one value each; the list places may
	// repeat.
	bool placed[3] = {false, false, false};
	for (std::size_t at = 1; at < words.size(); at += Fields) {
		int place = -1;
		for (int i = 0; i < 8; ++i) {
			if (words[at] == placeWords[i])
				place = i;
		}
		if (place < 0) {
			error = "unknown place of an ifc value \"" + words[at] + "\"";
			return false;
		}
		IFCValueRecord value{};
		PutIFCText(value.typeName, IFCTypeNameSize, words[at + 1]);
		PutIFCText(value.textValue, IFCTextSize, words[at + 2]);
		if (words[at + 3] != "0" && words[at + 3] != "1") {
			error = "an ifc value's boolean is 0 or 1, not \"" + words[at + 3] + "\"";
			return false;
		}
		value.boolValue = words[at + 3] == "1";
		if (!ParseWhole(words[at + 4], std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max(), number)) {
			error = "bad ifc integer \"" + words[at + 4] + "\"";
			return false;
		}
		value.intValue = number;
		if (!ParseNumber(words[at + 5], value.realValue)) {
			error = "bad number \"" + words[at + 5] + "\"";
			return false;
		}
		// The place is not checked against the kind, because the raw form also has to carry values
		// that do not belong to the property's kind.
		switch (static_cast<Place>(place)) {
		case Place::Single:
		case Place::Lower:
		case Place::Upper:
			if (placed[place]) {
				error = std::string("the ") + placeWords[place] + " value twice";
				return false;
			}
			placed[place] = true;
			(place == 0 ? record.singleValue : place == 1 ? record.lowerValue : record.upperValue) = value;
			break;
		case Place::List: property.listValues.push_back(value); break;
		case Place::Enumeration: property.enumerationValues.push_back(value); break;
		case Place::Selected: property.selectedValues.push_back(value); break;
		case Place::Defining: property.definingValues.push_back(value); break;
		case Place::Defined: property.definedValues.push_back(value); break;
		}
	}
	return true;
}

}  // namespace sim
