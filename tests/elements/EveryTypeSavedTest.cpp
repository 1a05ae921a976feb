// Every element of sim/host/projects/every-type.zrp changed through the framework as a caller
// changes it (found cold; moved; its polygon with arcs and holes, its text, its parameters and its
// add-on data set; IFC properties of every kind added), stored, then the project saved and opened:
// the opened project holds what the host held, field for field, and saves to the same text. Seeded
// random values: coordinates a hair from zero, signed zeros, tiny and huge ones; texts of every
// character.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/settings/BooleanSetting.h"
#include "framework/core/settings/IDSetting.h"
#include "framework/core/settings/Int32Setting.h"
#include "framework/core/settings/Int64Setting.h"
#include "framework/core/settings/LengthSetting.h"
#include "framework/core/settings/RealSetting.h"
#include "framework/core/settings/StringSetting.h"
#include "framework/elements/ifc/IFCData.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/elements/ifc/IFCProperty.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterMemo.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/memos/PolygonMemo.h"
#include "framework/model/text/TextMemo.h"
#include "platform/api/FieldTable.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/EveryTypeProject.h"
#include "tests/support/DoubleBits.h"

namespace {
namespace every_type_saved_test {

using doublebits::Bits;
using doublebits::FromBits;

// Drives a round trip: seeded random edits go through the framework into the host's store, the
// store is written as text, and the text is read into a second store and compared. Values supplies
// the random numbers and texts, and the helpers after it build polygons, parameters and IFC
// properties from them. The ExpectSame functions compare two stores piece by piece, with doubles
// compared by their bits, and ExpectSavedAndOpened adds a second write that must give the same
// text. Some tests also reopen the project in the live host and look the changes up through the
// framework, which needs its project and caches dropped first.
class Values {
public:
	// The seed fixes the engine's whole sequence. Adding, removing or reordering a draw changes
	// the values that come after it for that seed.
	explicit Values(unsigned seed) : engine_(seed) {}

	// Gives 0 to count - 1. The count must not be zero, as it is the divisor.
	std::size_t Below(std::size_t count) { return static_cast<std::size_t>(engine_() % count); }
	bool Coin() { return (engine_() & 1) != 0; }

	// A coordinate: often one of the edge values, else an ordinary one.
	double Coordinate()
	{
		// Twelve equally likely cases, eight of them edge values; 8 to 11 fall to the default, so
		// about a third of the coordinates are ordinary.
		switch (Below(12)) {
		case 0: return 0.0;
		case 1: return -0.0;
		// The smallest magnitude a double can hold, on either side of zero.
		case 2: return std::numeric_limits<double>::denorm_min() * (Coin() ? 1 : -1);
		// The mask leaves the 52 fraction bits and a zero exponent, which makes a subnormal of
		// random size, with the sign bit set by the coin. Adding 0.0 changes nothing except a
		// negative zero, which becomes positive.
		case 3: return FromBits((engine_() & 0x000FFFFFFFFFFFFFull) | (Coin() ? 0x8000000000000000ull : 0)) + 0.0;
		// The smallest normal magnitude, just above the subnormals of the case before.
		case 4: return DBL_MIN * (Coin() ? 1 : -1);
		// From 1e-300 to 1e-297, far below what a fixed number of decimals could show.
		case 5: return 1e-300 * static_cast<double>(Below(1000) + 1);
		case 6: return 1e300 * (Coin() ? 1 : -1);
		// The largest finite magnitude, so the result is still not an infinity.
		case 7: return DBL_MAX * (Coin() ? 1 : -1);
		default: return std::uniform_real_distribution<double>(-1000.0, 1000.0)(engine_);
		}
	}

	// Any double but a NaN: the values a parameter or an IFC real may hold.
	double Real()
	{
		// One draw in four is an infinity of either sign; the rest are the finite values of
		// Coordinate.
		if (Below(4) == 0)
			return Coin() ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
		return Coordinate();
	}

	// UTF-8 text of characters of every class: controls, quotes and the file's own signs, Latin,
	// three- and four-byte characters.
	std::string Text(std::size_t most)
	{
		// No piece is a zero character, because the texts are handed on as C strings and would end
		// there.
		static const char* const pieces[] = {"\n", "\r", "\t", "\x01", "\x1F", "\x7F", "\"", "\\", "#", "=", "*",
											 "<<", " ", "~", ",", "@", "{", "}", "a", "Z", "0", "-", ".",
											 "\xC3\xA9", "\xC2\xA0", "\xE2\x82\xAC", "\xE6\xBC\xA2", "\xEF\xBF\xBD",
											 "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"};
		std::string text;
		// Counts pieces, not bytes, and may be 0, so the empty text occurs as well.
		const std::size_t count = Below(most + 1);
		for (std::size_t i = 0; i < count; ++i) {
			const std::string piece = pieces[Below(sizeof pieces / sizeof pieces[0])];
			// The limit is in bytes, and a piece that would pass it is left out whole, so a
			// character is not split. With a limit of 8 and 7 bytes written, a three-byte
			// character ends the text at 7.
			if (text.size() + piece.size() > most)
				break;
			text += piece;
		}
		return text;
	}

	// For callers that want raw 64-bit draws, to cast down to a byte or an Int16 or to use as the
	// bits of a double.
	std::mt19937_64& Engine() { return engine_; }

private:
	std::mt19937_64 engine_;
};

// A closed outline with an arc edge and two holes, at an edge-value offset.
morvanix::CadPolygon* Polygon(Values& values)
{
	// The offset may be enormous. At 1e300 adding a side changes nothing and the corners fall
	// together, and even DBL_MAX plus 400 rounds back to DBL_MAX, so the outline's corners stay
	// finite.
	const double x = values.Coordinate();
	const double y = values.Coordinate();
	// A whole number from 1 to 100.
	const double side = 1.0 + static_cast<double>(values.Below(100));
	// Builds one four-cornered contour, used for the outline and both holes. The arc value goes on
	// the third corner and the other corners get 0.
	const auto square = [](double left, double bottom, double size, double arc) {
		morvanix::CadPolygon* contour = new morvanix::CadPolygon(0, 2, true);
		const morvanix::CadPoint corners[] = {morvanix::CadPoint(left, bottom, 0), morvanix::CadPoint(left + size, bottom, 0),
											  morvanix::CadPoint(left + size, bottom + size, 0),
											  morvanix::CadPoint(left, bottom + size, 0)};
		for (int i = 0; i < 4; ++i)
			contour->Append(new morvanix::PolyPoint(corners[i], i == 2 ? arc : 0.0, 0));
		return contour;
	};
	// The arc value runs from 0.25 to 1.24 in steps of a hundredth. The outline is four sides wide
	// to leave room for the holes.
	morvanix::CadPolygon* outline = square(x, y, side * 4, 0.25 + values.Below(100) / 100.0);
	outline->AddSubPolygon(square(x + side, y + side, side / 2, 0.0));
	// The holes lie apart inside the outline. With a side of 2 at the origin the outline spans 0
	// to 8, the first hole 2 to 3 and the second 4 to 5. This one has a negative arc value,
	// opposite in sign to the outline's.
	outline->AddSubPolygon(square(x + side * 2, y + side * 2, side / 2, -0.5));
	return outline;
}

// Each parameter's values by its form.
void SetParameters(morvanix::ParameterList& list, Values& values)
{
	for (UInt32 i = 0; i < list.GetCount(); ++i) {
		morvanix::Parameter* parameter = list.GetAt(i);
		// Array parameters are filled cell by cell; a single value is just one row and one column.
		for (UInt32 row = 0; row < parameter->GetRowCount(); ++row) {
			for (UInt32 column = 0; column < parameter->GetColumnCount(); ++column) {
				// The form is found by casting, and a parameter of none of the four forms keeps
				// its value. Integers take the low 16 bits of a draw, so negative ones occur too.
				if (auto* real = dynamic_cast<morvanix::RealParameter*>(parameter))
					real->SetValue(values.Real(), row, column);
				else if (auto* integer = dynamic_cast<morvanix::IntegerParameter*>(parameter))
					integer->SetValue(static_cast<Int16>(values.Engine()()), row, column);
				else if (auto* text = dynamic_cast<morvanix::StringParameter*>(parameter))
					text->SetValue(morvanix::String(values.Text(40).c_str()), row, column);
				else if (auto* boolean = dynamic_cast<morvanix::BooleanParameter*>(parameter))
					boolean->SetValue(values.Coin(), row, column);
			}
		}
	}
}

// The test's own encoder, so the expected names do not depend on the framework's text conversion.
// It takes valid code points and picks the length by size, one to four bytes.
std::string Utf8(const std::u32string& points)
{
	std::string out;
	for (char32_t c : points) {
		if (c < 0x80) {
			out += static_cast<char>(c);
		} else if (c < 0x800) {
			// 0xE9 gives C3 A9: the top bits 3 go into the lead byte, and the low six bits, 0x29,
			// into the second.
			out += static_cast<char>(0xC0 | (c >> 6));
			out += static_cast<char>(0x80 | (c & 0x3F));
		} else if (c < 0x10000) {
			// 0x6F22 gives E6 BC A2, with 4, 6 and 6 bits in the three bytes.
			out += static_cast<char>(0xE0 | (c >> 12));
			out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
			out += static_cast<char>(0x80 | (c & 0x3F));
		} else {
			// 0x1F600 gives F0 9F 98 80; the lead byte carries no bits of it, as the value is
			// below 0x40000.
			out += static_cast<char>(0xF0 | (c >> 18));
			out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
			out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
			out += static_cast<char>(0x80 | (c & 0x3F));
		}
	}
	return out;
}

// The length in UTF-16, where a character above 0xFFFF takes a surrogate pair and so counts as
// two.
std::size_t Units(const std::u32string& points)
{
	std::size_t units = 0;
	for (char32_t c : points)
		units += c < 0x10000 ? 1 : 2;
	return units;
}

// A parameter a caller adds, with the name and description its record keeps of them: the longest
// run of whole characters in 31 bytes, and in 255 UTF-16 units (or in the field's whole 256).
struct OddParameter {
	std::string name;
	std::string description;
	std::string keptName;
	std::string keptDescription;
	// Differs from keptDescription when the 256th unit can still be used; the test accepts either.
	std::string keptDescriptionFillingTheField;
};

OddParameter MakeOddParameter(Values& values)
{
	static const char* const words[] = {"pen", "pi", "get", "put", "and", "not", "mod", "if", "glob_scale",
										"sin", "A", "B", "ZZYZX", "line_type", "fill"};
	// Two, three and four bytes in UTF-8, so the cut can fall at different places inside a
	// character.
	static const char32_t wide[] = {0xE9, 0x6F22, 0x1F600};
	std::u32string name;
	if (values.Coin()) {
		const std::string word = words[values.Below(sizeof words / sizeof words[0])];
		// Widening byte by byte is right here because the words are plain ASCII.
		name.assign(word.begin(), word.end());
	} else {
		// Its last character whole at byte 31, or across the cut.
		const char32_t last = wide[values.Below(3)];
		// The name comes to 31, 32 or 33 bytes. With the four-byte character, 27 letters make 31
		// bytes and it stays whole; 28 letters make 32, so it is dropped and the 28 letters are
		// kept.
		const std::size_t letters = 31 - Utf8(std::u32string(1, last)).size() + values.Below(3);
		for (std::size_t i = 0; i < letters; ++i)
			name += static_cast<char32_t>(U'a' + values.Below(26));
		name += last;
	}
	std::u32string description;
	// 250 to 257 characters, each a single UTF-16 unit, though some take three bytes in UTF-8;
	// this tells a limit in units from one in bytes.
	for (std::size_t i = 250 + values.Below(8); i > 0; --i)
		description += values.Below(10) == 0 ? static_cast<char32_t>(0x6F22) : static_cast<char32_t>(U'a' + values.Below(26));
	// Two units at the end, to straddle the limit. After 254 characters the total is 256 units: a
	// limit of 256 keeps this one, a limit of 255 drops it whole.
	description += static_cast<char32_t>(0x1F600);
	// Gives the longest prefix within both limits.
	const auto cut = [](const std::u32string& text, std::size_t bytes, std::size_t units) {
		std::u32string kept;
		for (char32_t c : text) {
			// Stops at the first character that does not fit and does not skip it, so a shorter
			// one further on cannot slip in after a gap.
			if (Utf8(kept + c).size() > bytes || Units(kept + c) > units)
				break;
			kept += c;
		}
		return Utf8(kept);
	};
	OddParameter made;
	made.name = Utf8(name);
	made.description = Utf8(description);
	// The name is limited by bytes; 1000 units is more than it can reach.
	made.keptName = cut(name, 31, 1000);
	// Here the units are the limit. At most 257 three-byte characters and one of four bytes make
	// 775 bytes, far under 100000.
	made.keptDescription = cut(description, 100000, 255);
	made.keptDescriptionFillingTheField = cut(description, 100000, 256);
	return made;
}

// A value of a type name's kind: texts of every character, numbers at the edges.
std::unique_ptr<morvanix::Setting> Value(const std::string& type, Values& values)
{
	// Both type names share one setting class, so the type name has to travel separately for the
	// two to stay apart.
	if (type == "IfcBoolean" || type == "IfcLogical")
		return std::make_unique<morvanix::BooleanSetting>(values.Coin());
	// The whole 64-bit draw, so values beyond what a double holds exactly occur as well.
	if (type == "IfcInteger")
		return std::make_unique<morvanix::Int64Setting>(static_cast<Int64>(values.Engine()()));
	if (type == "IfcReal")
		return std::make_unique<morvanix::RealSetting>(values.Real());
	// Lengths come from Coordinate and are finite, while an IfcReal may also be infinite.
	if (type == "IfcLengthMeasure")
		return std::make_unique<morvanix::LengthSetting>(values.Coordinate());
	if (type == "IfcIdentifier")
		return std::make_unique<morvanix::IDSetting>(morvanix::String(values.Text(60).c_str()));
	// IfcLabel, IfcText and a type the table does not know, held as text; a leading star too.
	const std::string text = values.Coin() ? "*" + values.Text(60) : values.Text(60);
	return std::make_unique<morvanix::StringSetting>(morvanix::String(text.c_str()));
}

// IfcAreaMeasure has no branch in Value and falls through to text, as do IfcLabel and IfcText.
const char* const ifcTypes[] = {"IfcBoolean", "IfcLogical", "IfcInteger", "IfcReal",     "IfcLengthMeasure",
								"IfcIdentifier", "IfcLabel",  "IfcText",   "IfcAreaMeasure"};

// One property of each kind for each type name, made through the framework.
void AddProperties(morvanix::IFCMemo& memo, Values& values)
{
	using morvanix::String;
	// Only the single values get this description; the other kinds are made with an empty one.
	const String description(values.Text(30).c_str());
	for (const char* type : ifcTypes) {
		// The five property names repeat for each type, so the set name, which contains the type,
		// is what tells them apart. The random tail puts quotes, line breaks and the like into set
		// names.
		const String set(("Pset " + std::string(type) + values.Text(8)).c_str());
		const std::unique_ptr<morvanix::Setting> single = Value(type, values);
		ASSERT_TRUE(memo.AddProperty(new morvanix::IFCSingleValue(String("Single"), set, String(type), description,
																   single.get())))
			<< type;
		auto* list = new morvanix::IFCListValue(String("List"), set, String(type), String());
		// One to four values, so the list is not empty. The count is drawn once, in the loop's
		// initialiser.
		for (std::size_t i = 0, n = 1 + values.Below(4); i < n; ++i)
			list->AddValue(*Value(type, values));
		ASSERT_TRUE(memo.AddProperty(list)) << type;
		// The bounds are assigned through the references its getters give, after construction, and
		// are drawn independently, so the lower one may be the greater.
		auto* bounded = new morvanix::IFCBoundedValue(String("Bounded"), set, String(type), String());
		*bounded->GetLower() = *Value(type, values);
		*bounded->GetUpper() = *Value(type, values);
		ASSERT_TRUE(memo.AddProperty(bounded)) << type;
		auto* enumerated = new morvanix::IFCEnumeratedValue(String("Enumerated"), set, String(type), String());
		// The coin varies the flag from value to value, so one property can hold both kinds.
		for (std::size_t i = 0, n = 1 + values.Below(4); i < n; ++i)
			enumerated->AddValue(*Value(type, values), values.Coin());
		ASSERT_TRUE(memo.AddProperty(enumerated)) << type;
		// Drawn apart from the type of the defined values, so the two columns of a table usually
		// differ in type.
		const char* defining = ifcTypes[values.Below(sizeof ifcTypes / sizeof ifcTypes[0])];
		auto* table = new morvanix::IFCTableValue(String("Table"), set, String(type), String(defining), String());
		// Defining values can repeat. With IfcBoolean as the defining type, three or four entries
		// share just two possible values.
		for (std::size_t i = 0, n = 1 + values.Below(4); i < n; ++i)
			table->SetEntry(*Value(defining, values), *Value(type, values));
		ASSERT_TRUE(memo.AddProperty(table)) << type;
	}
}

// ---- what the host holds, field for field ----

std::string Text(const char* buffer, std::size_t size)
{
	// Stops at the terminator or at the end of the field, whichever comes first, so a completely
	// filled field without a terminator is read within its bounds. Bytes after the terminator are
	// not compared.
	return std::string(buffer, strnlen(buffer, size));
}

void ExpectSameValue(const IFCValueRecord& a, const IFCValueRecord& b)
{
	EXPECT_EQ(Text(a.typeName, IFCTypeNameSize), Text(b.typeName, IFCTypeNameSize));
	EXPECT_EQ(Text(a.textValue, IFCTextSize), Text(b.textValue, IFCTextSize));
	EXPECT_EQ(a.boolValue, b.boolValue);
	EXPECT_EQ(a.intValue, b.intValue);
	// Compared as bits, because == takes -0.0 and 0.0 for equal and a NaN as different from
	// itself. The printed values are for the message.
	EXPECT_EQ(Bits(a.realValue), Bits(b.realValue)) << a.realValue << " " << b.realValue;
}

void ExpectSameValues(const std::vector<IFCValueRecord>& a, const std::vector<IFCValueRecord>& b)
{
	// Ends this helper on a mismatch, before the loop could index past the shorter list.
	ASSERT_EQ(a.size(), b.size());
	for (std::size_t i = 0; i < a.size(); ++i)
		ExpectSameValue(a[i], b[i]);
}

void ExpectSameIFC(const sim::HostIFC& held, const sim::HostIFC& opened)
{
	// Equal sizes, together with each held GUID being found in the other map, mean both have the
	// same set of GUIDs.
	ASSERT_EQ(held.byGuid.size(), opened.byGuid.size());
	for (const auto& entry : held.byGuid) {
		SCOPED_TRACE(entry.first);
		const auto found = opened.byGuid.find(entry.first);
		ASSERT_NE(found, opened.byGuid.end());
		const sim::HostIFCData& a = entry.second;
		const sim::HostIFCData& b = found->second;
		ASSERT_EQ(a.properties.size(), b.properties.size());
		for (std::size_t i = 0; i < a.properties.size(); ++i) {
			const sim::HostIFCProperty& p = a.properties[i];
			const sim::HostIFCProperty& q = b.properties[i];
			SCOPED_TRACE(Text(p.record.setName, IFCNameSize) + " / " + Text(p.record.name, IFCNameSize));
			EXPECT_EQ(Text(p.record.setName, IFCNameSize), Text(q.record.setName, IFCNameSize));
			EXPECT_EQ(Text(p.record.name, IFCNameSize), Text(q.record.name, IFCNameSize));
			EXPECT_EQ(Text(p.record.description, IFCNameSize), Text(q.record.description, IFCNameSize));
			// The value slots below are compared whatever the kind, so something left in a slot
			// this kind does not use must survive as well.
			EXPECT_EQ(p.record.valueKind, q.record.valueKind);
			ExpectSameValue(p.record.singleValue, q.record.singleValue);
			ExpectSameValue(p.record.lowerValue, q.record.lowerValue);
			ExpectSameValue(p.record.upperValue, q.record.upperValue);
			ExpectSameValues(p.listValues, q.listValues);
			ExpectSameValues(p.enumerationValues, q.enumerationValues);
			ExpectSameValues(p.selectedValues, q.selectedValues);
			ExpectSameValues(p.definingValues, q.definingValues);
			ExpectSameValues(p.definedValues, q.definedValues);
		}
		ASSERT_EQ(a.attributes.size(), b.attributes.size());
		for (std::size_t i = 0; i < a.attributes.size(); ++i) {
			EXPECT_EQ(Text(a.attributes[i].name, IFCNameSize), Text(b.attributes[i].name, IFCNameSize));
			EXPECT_EQ(Text(a.attributes[i].typeName, IFCTypeNameSize), Text(b.attributes[i].typeName, IFCTypeNameSize));
			EXPECT_EQ(Text(a.attributes[i].value, IFCTextSize), Text(b.attributes[i].value, IFCTextSize));
			EXPECT_EQ(a.attributes[i].hasValue, b.attributes[i].hasValue);
			EXPECT_EQ(a.attributes[i].flag, b.attributes[i].flag);
		}
		ASSERT_EQ(a.references.size(), b.references.size());
		// Raw bytes, so each reference must match in full, padding included.
		for (std::size_t i = 0; i < a.references.size(); ++i)
			EXPECT_EQ(std::memcmp(&a.references[i], &b.references[i], sizeof a.references[i]), 0);
	}
}

void ExpectSameElements(const sim::HostElements& held, const sim::HostElements& opened)
{
	ASSERT_EQ(held.byDatabase.size(), opened.byDatabase.size());
	for (const auto& database : held.byDatabase) {
		const auto found = opened.byDatabase.find(database.first);
		ASSERT_NE(found, opened.byDatabase.end());
		// The selection belongs to the database and not to an element, so it is compared once
		// here.
		EXPECT_EQ(database.second.selection, found->second.selection);
		for (std::size_t type = 0; type < database.second.byType.size(); ++type) {
			const auto& row = database.second.byType[type];
			const auto& other = found->second.byType[type];
			ASSERT_EQ(row.size(), other.size()) << "type " << type;
			for (std::size_t i = 0; i < row.size(); ++i) {
				// Empty slots count: an element that moved to another position in its row fails,
				// even if nothing was lost.
				ASSERT_EQ(row[i] == nullptr, other[i] == nullptr);
				if (row[i] == nullptr)
					continue;
				const sim::HostElement& a = *row[i];
				const sim::HostElement& b = *other[i];
				// The index in the trace counts from 1.
				SCOPED_TRACE("type " + std::to_string(type) + " index " + std::to_string(i + 1));
				EXPECT_EQ(std::memcmp(&a.record, &b.record, sizeof a.record), 0) << "the record byte for byte";
				EXPECT_EQ(a.memo, b.memo);
				// Presence is compared first; the contents are then opened only when both sides
				// have them, since dereferencing an empty optional is undefined.
				EXPECT_EQ(a.userData.has_value(), b.userData.has_value());
				if (a.userData && b.userData) {
					EXPECT_EQ(a.userData->bytes, b.userData->bytes);
					EXPECT_EQ(a.userData->dataVersion, b.userData->dataVersion);
					EXPECT_EQ(a.userData->platformSign, b.userData->platformSign);
					EXPECT_EQ(a.userData->flags, b.userData->flags);
				}
				EXPECT_EQ(a.observed, b.observed);
				EXPECT_EQ(a.filterFlags, b.filterFlags);
				EXPECT_EQ(a.linked, b.linked);
				EXPECT_EQ(a.quantities, b.quantities);
				EXPECT_EQ(a.outline, b.outline);
				// A paragraph without tab or run blocks is one past the end of the list.
				for (std::size_t k = 0; k < std::max(a.paragraphBlocks.size(), b.paragraphBlocks.size()); ++k) {
					// Stands in for the missing entry on the shorter side. It is a named const
					// object so that p and q can refer to it without a copy.
					const sim::HostParagraphBlocks none;
					const sim::HostParagraphBlocks& p = k < a.paragraphBlocks.size() ? a.paragraphBlocks[k] : none;
					const sim::HostParagraphBlocks& q = k < b.paragraphBlocks.size() ? b.paragraphBlocks[k] : none;
					EXPECT_EQ(p.tabs, q.tabs) << "paragraph " << k;
					EXPECT_EQ(p.runs, q.runs) << "paragraph " << k;
				}
				// Only the number of joins is compared here; a difference inside one has to show
				// in the second write of ExpectSavedAndOpened.
				ASSERT_EQ(a.joins.size(), b.joins.size());
				ASSERT_EQ(a.bodies.size(), b.bodies.size());
				// Vertices are compared by bits, so a coordinate that changed only in its last
				// digit or in the sign of zero is noticed.
				for (std::size_t k = 0; k < a.bodies.size(); ++k) {
					ASSERT_EQ(a.bodies[k].vertices.size(), b.bodies[k].vertices.size());
					for (std::size_t v = 0; v < a.bodies[k].vertices.size(); ++v) {
						EXPECT_EQ(Bits(a.bodies[k].vertices[v].x), Bits(b.bodies[k].vertices[v].x));
						EXPECT_EQ(Bits(a.bodies[k].vertices[v].y), Bits(b.bodies[k].vertices[v].y));
						EXPECT_EQ(Bits(a.bodies[k].vertices[v].z), Bits(b.bodies[k].vertices[v].z));
					}
				}
			}
		}
	}
}

// Saved and opened: the opened project holds what the host held and saves to the same text.
void ExpectSavedAndOpened(const sim::HostStore& held)
{
	const std::string saved = sim::WriteProjectFile(held);
	// A separate store, so the held one stays as it was for the comparison.
	sim::HostStore opened;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error;
	ExpectSameElements(held.Elements(), opened.Elements());
	ExpectSameIFC(held.IFC(), opened.IFC());
	// Writing again covers what the comparisons leave out, provided the format writes it, and
	// shows that reading and writing settle at once.
	EXPECT_EQ(sim::WriteProjectFile(opened), saved);
}

// The elements of the plan and the section, by GUID, in store order.
std::vector<std::pair<sim::HostDatabase, GS::Guid>> EveryElement(const sim::HostElements& elements)
{
	// Holds copies of GUIDs, not pointers into the rows, so the caller can store elements while
	// walking the list.
	std::vector<std::pair<sim::HostDatabase, GS::Guid>> all;
	for (const auto& database : elements.byDatabase) {
		for (const auto& row : database.second.byType) {
			for (const auto& element : row) {
				if (element == nullptr)
					continue;
				GS::Guid guid;
				// Copied as bytes, since the record's GUID field is taken over here without a
				// conversion between types.
				std::memcpy(static_cast<void*>(&guid), element->record.head.guid, sizeof guid);
				all.emplace_back(database.first, guid);
			}
		}
	}
	return all;
}

// The seeds reach only the TEST_P cases. The TEST_F case on this fixture runs once and must not
// call GetParam, which has no value there.
class EveryTypeSavedTest : public elementtest::EveryTypeProject, public ::testing::WithParamInterface<unsigned> {
protected:
	morvanix::Drawing* DrawingOf(const sim::HostDatabase& database)
	{
		// For databases other than the plan, which the tests take from Plan() instead.
		return morvanix::theHost.GetProject()->GetDatabase(database.type, database.index, database.id);
	}
	// The plan element of that name, found cold.
	std::unique_ptr<morvanix::Element> OnPlan(const char* name)
	{
		return std::unique_ptr<morvanix::Element>(Plan()->FindElement(morvanix::ElementRove(sim::NameGuid(name), Plan())));
	}
	// The project saved and opened again in the host, the framework's caches of the old one let go.
	void SaveAndReopen()
	{
		// The text is complete before reading starts, because the same store is then read into.
		const std::string saved = sim::WriteProjectFile(host_.Store());
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(saved, host_.Store(), error)) << error;
		// The same two calls the fixture makes after its first read. Drawings have to be asked for
		// again afterwards, as the old project is gone.
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		morvanix::IFCData::ClearCaches();
	}
};

TEST_P(EveryTypeSavedTest, WhatTheFrameworkStoredIsWhatTheProjectOpensWith)
{
	Values values(GetParam());
	// Both counts guard against a loop that skips nearly everything and would otherwise pass
	// without testing much.
	std::size_t stored = 0;
	std::size_t withIFC = 0;
	// The parameter added to each element with parameters, by GUID.
	std::map<GS::Guid, OddParameter> added;
	for (const auto& place : EveryElement(Elements())) {
		morvanix::Drawing* drawing = place.first.type == 1 ? Plan() : DrawingOf(place.first);
		ASSERT_NE(drawing, nullptr);
		std::unique_ptr<morvanix::Element> element(drawing->FindElement(morvanix::ElementRove(place.second, drawing)));
		if (element == nullptr)
			continue;  // a curtain-wall part found only through its wall
		// An element may match several of these casts, for instance one with both text and
		// parameters, so they are separate ifs and not a chain.
		if (auto* polygon = dynamic_cast<morvanix::PolygonMemo*>(element.get()))
			polygon->SetPolygon(Polygon(values));
		element->SetFrom(morvanix::CadPoint(values.Coordinate(), values.Coordinate(), values.Coordinate()));
		if (auto* text = dynamic_cast<morvanix::TextMemo*>(element.get()))
			text->SetText(morvanix::String(values.Text(200).c_str()));
		std::unique_ptr<OddParameter> odd;
		if (auto* parameters = dynamic_cast<morvanix::ParameterMemo*>(element.get())) {
			// Filled before the extra parameter is added, so that one keeps the value it was made
			// with.
			SetParameters(parameters->GetParameters(), values);
			odd = std::make_unique<OddParameter>(MakeOddParameter(values));
			// Added last, and looked for later as the last entry of the list.
			parameters->Add(new morvanix::RealParameter(morvanix::String(odd->name.c_str()),
														 morvanix::String(odd->description.c_str()), 0, 1, 0, false));
		}
		std::string bytes = values.Text(2000);
		// Up to 69999 raw bytes after the text, zeros and invalid UTF-8 among them. Some lengths
		// exceed 65535, more than 16 bits can count.
		for (std::size_t i = 0, n = values.Below(70000); i < n; ++i)
			bytes += static_cast<char>(values.Engine()());
		element->SetUserData(morvanix::MemoryBlock(bytes.data(), static_cast<GSSize>(bytes.size())), false, false,
							 static_cast<UInt32>(values.Below(3)));
		// A refusal is allowed here and merely not counted, so the parameter is expected again
		// only for an element that was kept.
		const bool kept = drawing->StoreElement(*element, false);
		stored += kept ? 1 : 0;
		if (kept && odd != nullptr)
			added[place.second] = *odd;
		if (auto* ifc = dynamic_cast<morvanix::IFCMemo*>(element.get())) {
			// Added after the element was stored, with no second StoreElement; the properties must
			// reach the host through AddProperty itself.
			AddProperties(*ifc, values);
			++withIFC;
		}
	}
	EXPECT_GT(stored, 30u);
	EXPECT_GT(withIFC, 10u);
	ExpectSavedAndOpened(host_.Store());

	// The framework finds every property again in the opened project.
	ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
	std::size_t found = 0;
	for (const auto& place : EveryElement(Elements())) {
		morvanix::Drawing* drawing = place.first.type == 1 ? Plan() : DrawingOf(place.first);
		std::unique_ptr<morvanix::Element> element(drawing->FindElement(morvanix::ElementRove(place.second, drawing)));
		// Casting a null element gives null, so an element that was not found is skipped here too.
		auto* ifc = dynamic_cast<morvanix::IFCMemo*>(element.get());
		if (ifc == nullptr)
			continue;
		// Searched by name with an empty set name, and counted at most once per name, although
		// nine types carry each name. That gives up to five for an element.
		for (const char* name : {"Single", "List", "Bounded", "Enumerated", "Table"})
			found += ifc->FindProperty(morvanix::String(name), morvanix::String()) != nullptr ? 1 : 0;
	}
	// Each element that was given properties must yield all five names, so a single lost kind
	// breaks the equality.
	EXPECT_EQ(found, withIFC * 5);

	// And every added parameter, its name and description as the records keep them.
	std::size_t parameters = 0;
	for (const auto& place : EveryElement(Elements())) {
		const auto odd = added.find(place.second);
		if (odd == added.end())
			continue;
		morvanix::Drawing* drawing = place.first.type == 1 ? Plan() : DrawingOf(place.first);
		std::unique_ptr<morvanix::Element> element(drawing->FindElement(morvanix::ElementRove(place.second, drawing)));
		auto* memo = dynamic_cast<morvanix::ParameterMemo*>(element.get());
		if (memo == nullptr)
			continue;
		SCOPED_TRACE(odd->second.name);
		const morvanix::ParameterList& list = memo->GetParameters();
		// Needed before the next line, where an unsigned count of 0 minus 1 would wrap to a huge
		// index.
		ASSERT_GT(list.GetCount(), 0u);
		const morvanix::Parameter* last = list.GetAt(list.GetCount() - 1);
		EXPECT_EQ(std::string(last->GetName().CStr()), odd->second.keptName);
		const std::string description = last->GetDescription().CStr();
		EXPECT_TRUE(description == odd->second.keptDescription ||
					description == odd->second.keptDescriptionFillingTheField)
			<< description;
		++parameters;
	}
	// Elements without a parameter list are passed over above, so this makes sure enough of them
	// were really compared.
	EXPECT_GT(parameters, 5u);
}

// A wall's five properties as a caller adds them, and a line moved a hair below zero.
TEST_F(EveryTypeSavedTest, TheFrameworksPropertiesAndAHairFromZeroOpenAgain)
{
	using morvanix::String;
	std::unique_ptr<morvanix::Element> wall = OnPlan("wall1");
	ASSERT_NE(wall, nullptr);
	// A cast to a reference throws if the wall has no IFC memo, which fails the test at this
	// point.
	auto& memo = dynamic_cast<morvanix::IFCMemo&>(*wall);
	const morvanix::StringSetting plain(String("Plain"));
	// The leading star has to come back as part of the text and not be taken as a sign of the file
	// format.
	const morvanix::StringSetting starred(String("*starred"));
	const morvanix::RealSetting real(1.5);
	const morvanix::Int64Setting integer(-5);
	const morvanix::BooleanSetting boolean(true);
	// Pairs each value with the type name it is declared under. The settings are locals of the
	// test, so the pointers hold through the loop.
	const std::pair<const char*, const morvanix::Setting*> made[] = {
		{"IfcLabel", &plain}, {"IfcLabel", &starred}, {"IfcReal", &real}, {"IfcInteger", &integer}, {"IfcBoolean", &boolean}};
	for (std::size_t i = 0; i < 5; ++i) {
		const String name(("P" + std::to_string(i)).c_str());
		EXPECT_TRUE(memo.AddProperty(new morvanix::IFCSingleValue(name, String("Pset_Site"), String(made[i].first),
																   String(), made[i].second)));
	}
	std::unique_ptr<morvanix::Element> line = OnPlan("line1");
	ASSERT_NE(line, nullptr);
	// The smallest negative subnormal, about -4.9e-324. Written with a fixed number of decimals it
	// would turn into zero.
	line->SetFrom(morvanix::CadPoint(std::nextafter(0.0, -1.0), 16, 0));
	ASSERT_TRUE(Plan()->StoreElement(*line, false));

	ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
	std::unique_ptr<morvanix::Element> opened = OnPlan("wall1");
	ASSERT_NE(opened, nullptr);
	auto& again = dynamic_cast<morvanix::IFCMemo&>(*opened);
	// Given in the order of P0 to P4. The null entry marks the boolean, which is tested as not
	// empty and not by its text.
	const char* const texts[] = {"Plain", "*starred", "1.5", "-5", nullptr};
	for (std::size_t i = 0; i < 5; ++i) {
		SCOPED_TRACE(i);
		auto* single = dynamic_cast<morvanix::IFCSingleValue*>(
			again.FindProperty(String(("P" + std::to_string(i)).c_str()), String("Pset_Site")));
		ASSERT_NE(single, nullptr);
		ASSERT_NE(single->GetValue(), nullptr);
		String text;
		if (texts[i] != nullptr) {
			EXPECT_STREQ(single->GetValue()->GetText(text).CStr(), texts[i]);
		} else {
			EXPECT_FALSE(single->GetValue()->IsEmpty()) << "true";
		}
	}
	std::unique_ptr<morvanix::Element> movedLine = OnPlan("line1");
	ASSERT_NE(movedLine, nullptr);
	// Compared by bits, because a tolerance would accept a plain zero here.
	EXPECT_EQ(Bits(movedLine->GetReferencePoint().GetX()), Bits(std::nextafter(0.0, -1.0)));
}

// Applies to both TEST_P cases of the fixture, including the one further down, so ten runs in all.
INSTANTIATE_TEST_SUITE_P(Seeds, EveryTypeSavedTest, ::testing::Values(1u, 2u, 3u, 51u, 2026u));

// The host may hold any bits in any field: every point and double of every element's record, set
// to edge values, is saved and opened as it was.
TEST_P(EveryTypeSavedTest, EveryPointOfEveryRecordKeepsItsBits)
{
	Values values(GetParam());
	for (const auto& database : Elements().byDatabase) {
		for (const auto& row : database.second.byType) {
			for (const auto& element : row) {
				if (element == nullptr)
					continue;
				// The field table depends on the element's type, so it is looked up for each
				// element and not once per row.
				const RecordFields& table = sim::ElementFieldsOfType(static_cast<UInt8>(element->record.head.typeID));
				unsigned char* bytes = reinterpret_cast<unsigned char*>(&element->record);
				// Writes straight into the host's record and bypasses the framework, which might
				// refuse or tidy such values. A null z marks a point with two coordinates.
				ForEachPoint(table, bytes, sizeof element->record, [&values](double& x, double& y, double* z) {
					x = values.Real();
					y = values.Coordinate();
					if (z != nullptr)
						*z = values.Coin() ? std::numeric_limits<double>::quiet_NaN() : values.Coordinate();
				});
				// The doubles listed on their own come after the points. Half of them get random
				// bits, so any NaN pattern can occur; the byte comparison of the records still
				// holds for those.
				for (const FieldInfo& field : table) {
					if (field.kind == FieldKind::Double) {
						const double value = values.Coin() ? FromBits(values.Engine()()) : values.Real();
						// Copied as bytes because the field is reached by its offset in a byte
						// buffer.
						std::memcpy(bytes + field.offset, &value, sizeof value);
					}
				}
			}
		}
	}
	ExpectSavedAndOpened(host_.Store());
}

}  // namespace every_type_saved_test
}  // namespace
