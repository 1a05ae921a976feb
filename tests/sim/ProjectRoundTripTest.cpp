// The project file's writer and reader agree on whatever the host may hold: seeded stores, filled
// through the store with the bytes, texts and numbers an add-on can hand the host (texts of a
// field's full width or with bytes after their end, names that are no plain word, signalling NaNs,
// indexes the line forms do not take, record bytes of every field), are saved, opened and compared
// with what was held, and saved again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/FieldTable.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/ProjectionRecords.h"
#include "platform/api/TextRecords.h"
#include "sim/host/HostParameters.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/sim/ProjectFileTestSupport.h"
#include "tests/support/DoubleBits.h"
#include "tests/support/SourceText.h"

namespace {
namespace project_round_trip_test {

using doublebits::FromBits;

// Adversarial values an add-on may hand the host.
class Adversary {
public:
	// A seed fixes the whole run of draws. Adding, removing or reordering a draw shifts everything
	// after it, so a seed that once showed a failure then makes a different store.
	explicit Adversary(std::uint64_t seed) : random_(seed) {}

	std::uint64_t Next() { return random_(); }
	// Gives 0 to count - 1. The count must not be zero, since the remainder would be undefined;
	// callers check for empty lists first.
	std::size_t Below(std::size_t count) { return static_cast<std::size_t>(random_() % count); }
	// Below(100) runs from 0 to 99, so Chance(0) never holds and Chance(100) always does.
	bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }

	// A byte that means something to the file's words, or any byte.
	char Byte()
	{
		// The letters E, N and D are here so that pieces of an END line turn up by chance, and the
		// bytes of a two-byte UTF-8 character so that they turn up alone or in the wrong order.
		static const char special[] = {' ', '\t', '\r', '\n', '"', '\\', '=', '#', '<', ',', '~', '*', '.', '@',
									   '{', '}', '\x7F', '\x01', '\xC3', '\xA9', '\xFF', 'x', 'E', 'N', 'D', '0'};
		if (Chance(50))
			return special[Below(sizeof special)];
		// Reached in half the draws, so this adds about 5 percent of zero bytes, far more than an
		// even draw over 256 values would give.
		if (Chance(10))
			return '\0';
		return static_cast<char>(Below(256));
	}

	// Bytes of any length up to most; some lines of it "END" or "END1".
	std::string Bytes(std::size_t most)
	{
		std::string out;
		const std::size_t length = Chance(20) ? 0 : Below(most + 1);
		// A chunk is added whole once the length is not yet reached, so the result can pass most
		// by up to four bytes, as when "\nEND\n" is added one byte short of the end. Nothing may
		// size a fixed buffer by most.
		while (out.size() < length) {
			if (Chance(5))
				out += "\nEND\n";
			else if (Chance(3))
				out += "\nEND1";
			else if (Chance(3))
				out += "<<";
			else
				out += Byte();
		}
		return out;
	}

	// A text without zeros for a field of that width: empty, short, one short of the width, the
	// width itself, or longer (a caller cuts it to the field).
	std::string Text(std::size_t width)
	{
		std::size_t length = 0;
		// For a width of 20 the cases give 0, 0 to 19, 19, 20 and 0 to 7. The last ignores the
		// width, so a field narrower than 7 can get a longer text. The width must not be zero, as
		// the second case draws below it.
		switch (Below(5)) {
		case 0: length = 0; break;
		case 1: length = Below(width); break;
		case 2: length = width > 0 ? width - 1 : 0; break;
		case 3: length = width; break;
		default: length = Below(8); break;
		}
		std::string out;
		while (out.size() < length) {
			const char c = Byte();
			// A zero would end the text early, so it is skipped and another byte drawn until the
			// length is met.
			if (c != '\0')
				out += c;
		}
		// The file's own marks are put at the very start, where random bytes would seldom place
		// them.
		if (Chance(20) && !out.empty())
			out[0] = '#';
		if (Chance(10) && out.size() >= 2)
			out[0] = out[1] = '<';
		return out;
	}

	// A fixed-width text field: the text, then zeros, or bytes after the terminator.
	void FillText(char* field, std::size_t width)
	{
		const std::string text = Text(width);
		// Zeroed first so that a text shorter than the field has its terminator and a quiet rest.
		// A text of the full width has no terminator at all, which the file must keep too.
		std::memset(field, 0, width);
		std::memcpy(field, text.data(), std::min(text.size(), width));
		// The stray byte needs room past the terminator. With a width of 8 and a text of 3 it
		// lands at 4 to 7, and it is 1 to 255, never zero, so there is always something behind the
		// end to lose.
		if (text.size() + 1 < width && Chance(15))
			field[text.size() + 1 + Below(width - text.size() - 1)] = static_cast<char>(1 + Below(255));
	}

	double Number()
	{
		// Kept as bit patterns because NaN payloads have no literal. The list is drawn from often,
		// since an even draw over 64 bits would hardly ever give a zero, an infinity or a chosen
		// payload.
		static const std::uint64_t special[] = {
			0x0000000000000000ull, 0x8000000000000000ull, 0x0000000000000001ull, 0x800FFFFFFFFFFFFFull,
			0x7FEFFFFFFFFFFFFFull, 0x7FF0000000000000ull, 0xFFF0000000000000ull, 0x7FF8000000000000ull,
			0xFFF8000000000001ull, 0x7FF0000000000001ull, 0xFFF4000000000000ull, 0x7FF7FFFFFFFFFFFFull,
			0x3FF0000000000000ull, 0x430C6BF526340000ull, 0x43E0000000000000ull, 0x3FB999999999999Aull};
		if (Chance(60))
			return FromBits(special[Below(sizeof special / sizeof special[0])]);
		// Any pattern at all, so ordinary numbers come with full-length mantissas.
		return FromBits(Next());
	}

	template <typename Integer>
	Integer Whole()
	{
		if (Chance(50)) {
			// For an unsigned type the list has repeats: -1 becomes the maximum, and the minimum
			// is 0. Both ends then simply come up more often.
			const Integer edges[] = {0, 1, static_cast<Integer>(-1), std::numeric_limits<Integer>::min(),
									 std::numeric_limits<Integer>::max()};
			return edges[Below(5)];
		}
		// The cast keeps the low bits of the draw, so a narrow type still gets its full range.
		return static_cast<Integer>(Next());
	}

	std::u16string Units(std::size_t most)
	{
		std::u16string out;
		// The full length is drawn far more often than chance would, to reach fields without a
		// terminator.
		const std::size_t length = Chance(30) ? most : Below(most + 1);
		while (out.size() < length) {
			// Holds halves of surrogate pairs, so the text need not be valid UTF-16. No unit is
			// ever zero: the list has none and the other draw starts at 1.
			static const char16_t special[] = {u'"', u'\\', u'\n', 0xD800, 0xDC00, 0xDBFF, 0xDFFF, 0xFFFF, 0xE9, u' ', 1};
			out += Chance(40) ? special[Below(sizeof special / sizeof special[0])] : static_cast<char16_t>(1 + Below(0xFFFF));
		}
		return out;
	}

	void FillUnits(char16_t* field, std::size_t width)
	{
		const std::u16string units = Units(width);
		std::memset(field, 0, width * sizeof(char16_t));
		// Units adds one unit at a time and never passes the width it was given, so the copy needs
		// no cut. With all units used the field has no terminator.
		std::memcpy(field, units.data(), units.size() * sizeof(char16_t));
		// The stray unit sits directly behind the terminator, and only when the field has a place
		// there.
		if (units.size() + 1 < width && Chance(15))
			field[units.size() + 1] = u'z';
	}

	// A parameter name of a shape a caller's part may hold: one of GDL's own words, or one that
	// fills the field (31 bytes and a terminator, or all 32) ending in a multi-byte character that
	// is whole, or cut across the edge.
	void OddName(char* field)
	{
		static const char* const words[] = {"pen", "pi", "get", "put", "and", "not", "mod", "if", "glob_scale",
											"sin", "A", "ZZYZX", "line_type", "fill"};
		static const char* const wide[] = {"\xC3\xA9", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80"};
		std::memset(field, 0, LibPartParameterNameSize);
		std::string name;
		if (Chance(30)) {
			name = words[Below(sizeof words / sizeof words[0])];
		} else {
			const std::string last = wide[Below(3)];
			// Room is 31 or 32 bytes. With 32 and a three-byte character, 29 letters fit it whole,
			// while 30 make 33 bytes and the copy drops its last one. With 31 the extra letter
			// only takes the terminator's place, so the character stays whole.
			const std::size_t room = LibPartParameterNameSize - (Chance(50) ? 1 : 0);
			// Whole within the room, or one byte too long so its last bytes fall off.
			const std::size_t letters = room - last.size() + (Chance(50) ? 0 : 1);
			for (std::size_t i = 0; i < letters; ++i)
				name += static_cast<char>('a' + Below(26));
			name += last;
		}
		std::memcpy(field, name.data(), std::min(name.size(), LibPartParameterNameSize));
	}

	// A description that fills its field: 255 units and a terminator or all 256, ending in a
	// surrogate pair whole or halved by the edge.
	void LongDescription(char16_t* field)
	{
		const std::size_t units = LibPartParameterTextSize - (Chance(50) ? 1 : 0);
		std::u16string text;
		// Stops two units short of the target, leaving just enough for the surrogate pair.
		while (text.size() + 2 < units)
			text += static_cast<char16_t>(Chance(10) ? 0x6F22 : u'a' + Below(26));
		// The extra unit moves the pair by one. For 256 units that makes 254 + 1 + 2 = 257, and
		// the copy below keeps only the pair's first half; for 255 it fills the field whole with
		// no terminator.
		if (Chance(50))
			text += u'x';
		text += u"\U0001F600";
		std::memset(field, 0, LibPartParameterTextSize * sizeof(char16_t));
		std::memcpy(field, text.data(), std::min(text.size(), LibPartParameterTextSize) * sizeof(char16_t));
	}

	sim::HostLibParameter Parameter()
	{
		sim::HostLibParameter row;
		LibPartParameterRecord& record = row.record;
		// Mostly the type numbers 1 to 15, otherwise any number, so types that have no word of
		// their own are tried as well.
		record.typeID = Chance(85) ? static_cast<Int32>(1 + Below(15)) : Whole<Int32>();
		record.index = Whole<Int16>();
		if (Chance(40))
			OddName(record.name);
		else
			FillText(record.name, sizeof record.name);
		if (Chance(40))
			std::memset(record.description, 0, sizeof record.description);
		else if (Chance(50))
			LongDescription(record.description);
		else
			FillUnits(record.description, LibPartParameterTextSize);
		record.flags = Chance(50) ? 0 : Whole<UInt32>();
		const bool array = Chance(25);
		record.typeMod = array ? LibPartParameterArray : (Chance(95) ? 0 : Whole<Int16>());
		// An array gets 1 to 3 each way, so the count stays at 9 or less and the product below
		// cannot overflow. Other parameters may carry any dimensions, which are then not used to
		// size anything here.
		record.dim1 = array ? static_cast<Int32>(1 + Below(3)) : (Chance(90) ? 1 : Whole<Int32>());
		record.dim2 = array ? static_cast<Int32>(1 + Below(3)) : (Chance(90) ? 1 : Whole<Int32>());
		if (array) {
			const std::size_t count = static_cast<std::size_t>(record.dim1 * record.dim2);
			// Type 12 holds text: its array is a run of UTF-16 texts, each with a terminator. The
			// arrays of other types are written as 8-byte doubles, one per cell.
			if (record.typeID == 12) {
				for (std::size_t i = 0; i < count; ++i) {
					const std::u16string units = Units(6);
					for (char16_t unit : units) {
						if (unit != 0)
							row.arrayBytes.append(reinterpret_cast<const char*>(&unit), sizeof unit);
					}
					// Appends two zero bytes, one UTF-16 unit. It is written for an empty text
					// too, so the count of terminators matches the count of cells.
					row.arrayBytes.append(sizeof(char16_t), '\0');
				}
			} else {
				for (std::size_t i = 0; i < count; ++i) {
					const double value = Number();
					row.arrayBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
				}
			}
			// Surplus bytes make the array longer than its dimensions call for, and those must
			// come back as well.
			if (Chance(10))
				row.arrayBytes += Bytes(9);
		} else if (record.typeID == 12) {
			FillUnits(record.textValue, LibPartParameterTextSize);
		} else {
			record.realValue = Number();
			// Leaves a unit in the text value of a parameter that is not a text.
			if (Chance(5))
				record.textValue[10] = u'q';
		}
		if (Chance(30)) {
			row.hasRange = true;
			// The ends are drawn apart, so a range may run backwards or hold a NaN.
			row.rangeMin = Number();
			row.rangeMax = Number();
		}
		return row;
	}

	sim::HostParameterRows Parameters()
	{
		sim::HostParameterRows rows;
		const std::size_t count = Below(4);
		for (std::size_t i = 0; i < count; ++i)
			rows.push_back(Parameter());
		return rows;
	}

private:
	std::mt19937_64 random_;
};

// ---- filling the store ----

// The fields of a record, nested records' fields included, with their offsets from its start.
void Leaves(const RecordFields& table, UInt32 base, std::vector<FieldInfo>& out)
{
	// Flattens the table by recursion: a record at offset 40 with a field at 8 gives a leaf at 48.
	// The caller passes 0 as the base for an outermost record.
	for (const FieldInfo& field : table) {
		// A DatabaseUnitId is kept as a single leaf. Other records are opened up, and one that has
		// no field table adds nothing.
		if (field.kind == FieldKind::Record && std::strcmp(field.record, "DatabaseUnitId") != 0) {
			if (const RecordFields* nested = FindRecordFields(field.record))
				Leaves(*nested, base + field.offset, out);
			continue;
		}
		// The table is shared, so the offset is changed on a copy.
		FieldInfo leaf = field;
		leaf.offset += base;
		out.push_back(leaf);
	}
}

// A value of the field's kind, as an add-on could write it into the record.
void FillField(Adversary& adversary, unsigned char* record, const FieldInfo& field)
{
	unsigned char* at = record + field.offset;
	switch (field.kind) {
	case FieldKind::Double:
	case FieldKind::Point2D:
	case FieldKind::Point3D:
	case FieldKind::Points2D:
	case FieldKind::Doubles:
		// Points and lists of doubles are filled as a run of 8-byte values, whatever their kind.
		// The bound keeps the last write inside the field when its size is not a multiple of 8.
		for (UInt32 i = 0; i + sizeof(double) <= field.size; i += sizeof(double)) {
			const double value = adversary.Chance(30) ? 0.0 : adversary.Number();
			std::memcpy(at + i, &value, sizeof value);
		}
		break;
	case FieldKind::Text8: adversary.FillText(reinterpret_cast<char*>(at), field.size); break;
	case FieldKind::Text16: {
		// The units are built in a buffer of their own and copied, since the field's bytes need
		// not be aligned for char16_t.
		std::vector<char16_t> units(field.size / 2);
		adversary.FillUnits(units.data(), units.size());
		std::memcpy(at, units.data(), units.size() * 2);
		break;
	}
	// Handles and pointers are left alone: random bytes there would be an address of nothing.
	case FieldKind::Handle:
	case FieldKind::Handles:
	case FieldKind::Pointer: break;
	default:
		for (UInt32 i = 0; i < field.size; ++i)
			at[i] = static_cast<unsigned char>(adversary.Chance(50) ? 0 : adversary.Next());
		// Half of the flags get a plain 0 or 1 in the first byte; the rest keep whatever byte was
		// drawn.
		if (field.kind == FieldKind::Bool && adversary.Chance(50))
			at[0] = static_cast<unsigned char>(adversary.Below(2));
		break;
	}
}

// What an add-on may change of a record: everything from the head's stamp on.
void FillRecord(Adversary& adversary, ElementRecord& record, UInt8 type)
{
	std::vector<FieldInfo> leaves;
	Leaves(sim::ElementFieldsOfType(type), 0, leaves);
	unsigned char* bytes = reinterpret_cast<unsigned char*>(&record);
	for (const FieldInfo& field : leaves) {
		// The first 32 bytes are left as they are, and a field that runs past the record is passed
		// over, so no write leaves it.
		if (field.offset >= 32 && field.offset + field.size <= ElementRecord::Size && adversary.Chance(25))
			FillField(adversary, bytes, field);
	}
	// One byte anywhere from 32 to the record's end, which may lie in no named field.
	if (adversary.Chance(30))
		bytes[32 + adversary.Below(ElementRecord::Size - 32)] = static_cast<unsigned char>(adversary.Next());
}

void FillElement(Adversary& adversary, sim::HostElement& element)
{
	// Read before the record is filled, because the type picks the field table and the later
	// branches.
	const UInt8 type = static_cast<UInt8>(element.record.head.typeID);
	FillRecord(adversary, element.record, type);
	// The flag is cleared apart from the memo draws below, so an element may hold memo fields
	// while its flag says none.
	if (adversary.Chance(20))
		element.record.head.memoFlag = 0;
	// Any field number may come up, including the ones the next lines set, which then replace it.
	if (adversary.Chance(30))
		element.memo[static_cast<UInt32>(adversary.Below(ElementMemoRecord::FieldCount))] = adversary.Bytes(40);
	if (adversary.Chance(30))
		element.memo[sim::ParameterMemoField] = sim::EncodeParameters(adversary.Parameters());
	if (adversary.Chance(20))
		element.memo[MemoField(48)] = adversary.Text(20) + std::string(1, '\0');
	if (adversary.Chance(25)) {
		sim::HostUserData data;
		data.dataVersion = adversary.Whole<Int16>();
		data.platformSign = adversary.Whole<Int16>();
		data.flags = adversary.Whole<UInt32>();
		data.bytes = adversary.Bytes(40);
		element.userData = data;
	}
	if (adversary.Chance(20)) {
		// The quantities are a packed run of 8-byte slots, 0 to 5 of them. Some then keep just
		// their first four bytes, a pattern a drawn number would hardly give.
		element.quantities.assign(8 * adversary.Below(6), '\0');
		for (std::size_t at = 0; at < element.quantities.size(); at += 8) {
			const double value = adversary.Number();
			std::memcpy(&element.quantities[at], &value, sizeof value);
			if (adversary.Chance(30))
				std::memset(&element.quantities[at + 4], 0, 4);
		}
	}
	if (adversary.Chance(10))
		element.filterFlags = adversary.Whole<UInt32>();
	if (adversary.Chance(10))
		element.observed = !element.observed;
	// Walls are type 1. The keys 0, 4, 8 and 12 are the four fields a polygon is spread over, but
	// the bytes are random and need form no polygon.
	if (type == 1 && adversary.Chance(20))
		element.outline[MemoField(4 * adversary.Below(4))] = adversary.Bytes(24);
	if ((type == 15 || type == 16) && adversary.Chance(30)) {
		const std::size_t count = 1 + adversary.Below(3);
		std::string paragraphs(count * sizeof(TextParagraphRecord), '\0');
		for (char& c : paragraphs)
			c = adversary.Chance(70) ? '\0' : static_cast<char>(adversary.Next());
		element.memo[MemoField(TextParagraphsMemoByte)] = paragraphs;
		// The blocks run parallel to the paragraph records, so there must be exactly one entry for
		// each of the count records stored above.
		element.paragraphBlocks.assign(count, sim::HostParagraphBlocks());
		for (sim::HostParagraphBlocks& blocks : element.paragraphBlocks) {
			if (adversary.Chance(50))
				blocks.tabs = adversary.Bytes(12);
			if (adversary.Chance(50))
				blocks.runs = adversary.Bytes(12);
		}
	}
	// Only pens, materials and status words change; the points and the edges that join them stay
	// as they were read.
	for (sim::HostBody3D& body : element.bodies) {
		if (adversary.Chance(50))
			continue;
		body.pen = adversary.Whole<Int32>();
		body.material = adversary.Whole<Int32>();
		body.status = adversary.Whole<Int32>();
		for (sim::HostEdge3D& edge : body.edges) {
			edge.pen = adversary.Whole<Int32>();
			edge.status = adversary.Whole<Int32>();
		}
		for (sim::HostPolygon3D& face : body.faces) {
			face.material = adversary.Whole<Int32>();
			face.status = adversary.Whole<Int32>();
		}
	}
}

void FillLibrary(Adversary& adversary, sim::HostLibraryParts& library)
{
	for (sim::HostLibPart& part : library.parts) {
		if (adversary.Chance(50))
			continue;
		// Replaces the part's parameters instead of adding to them, and the new list may be empty.
		part.parameters = adversary.Parameters();
		if (adversary.Chance(30)) {
			part.name = adversary.Text(20);
			part.ownId = adversary.Text(20);
			part.secondId = adversary.Text(8);
			part.fileName = adversary.Text(20);
		}
		if (adversary.Chance(30)) {
			part.a = adversary.Number();
			part.b = adversary.Number();
		}
		if (adversary.Chance(20)) {
			part.typeID = adversary.Whole<UInt32>();
			part.kind = adversary.Whole<Int16>();
			part.flag1 = adversary.Whole<UInt8>();
			part.flag2 = adversary.Whole<UInt8>();
			part.folder = adversary.Chance(50) ? -1 : adversary.Whole<Int32>();
			part.createdOwned = adversary.Chance(50);
		}
		if (adversary.Chance(20)) {
			// Commas, braces and an empty id are there because a list of ids written on one line
			// has to keep its entries apart.
			static const char* const ids[] = {"door", "window", ",", "", "a,b", "{X}-{Y}"};
			part.ancestors.clear();
			for (std::size_t i = adversary.Below(3); i > 0; --i)
				part.ancestors.push_back(adversary.Chance(50) ? ids[adversary.Below(6)] : adversary.Text(10));
		}
		if (adversary.Chance(20))
			part.details = adversary.Bytes(20);
		if (adversary.Chance(25)) {
			sim::HostLibPartSection section;
			section.code = static_cast<UInt32>(adversary.Next());
			section.present = adversary.Chance(80);
			// A section marked as not present gets no bytes, so the flag and the content never
			// contradict each other.
			section.bytes = section.present ? adversary.Bytes(30) : std::string();
			part.sections.push_back(section);
		}
	}
	if (adversary.Chance(30))
		library.toolParameters[std::make_pair(UInt8(6), UInt32(0))] = adversary.Parameters();
	if (adversary.Chance(30)) {
		// The list as an add-on may give it, the same folder twice too.
		library.libraries.clear();
		for (int i = static_cast<int>(1 + adversary.Below(3)); i > 0; --i) {
			std::string path = adversary.Text(16);
			// An empty path is never stored. Putting one fixed folder in its place, and at random
			// too, is what makes duplicates.
			library.libraries.push_back(path.empty() || adversary.Chance(30) ? "C:\\L\\" : path);
		}
		// The loop above ran at least once, so the list is not empty and the mark is either -1 or
		// a valid index into it.
		library.markedLibrary = adversary.Chance(50) ? -1 : static_cast<Int32>(adversary.Below(library.libraries.size()));
	}
}

void FillAttributes(Adversary& adversary, sim::HostAttributes& attributes)
{
	for (int i = static_cast<int>(adversary.Below(4)); i > 0; --i) {
		// Type 2 comes up in at least half of the draws and type 9 in at least a quarter; the
		// remainder is spread over 1 to 17.
		const Int32 type = adversary.Chance(50) ? 2 : (adversary.Chance(50) ? 9 : static_cast<Int32>(1 + adversary.Below(17)));
		// The near range is -3 to 1, around zero and below it; otherwise any 16-bit index.
		const Int16 index = adversary.Chance(40) ? static_cast<Int16>(static_cast<int>(adversary.Below(5)) - 3)
												 : adversary.Whole<Int16>();
		sim::HostAttribute& attribute = attributes.Put(type, index, std::string());
		adversary.FillText(attribute.record.header.name, sizeof attribute.record.header.name);
		attribute.record.header.flags = adversary.Chance(50) ? 0 : adversary.Whole<UInt16>();
		// Only type 9 uses the zone category's part of the record, so its texts are filled for
		// that type alone.
		if (type == 9) {
			adversary.FillText(attribute.record.zoneCategory.stampName, sizeof attribute.record.zoneCategory.stampName);
			if (adversary.Chance(20))
				adversary.FillText(attribute.record.zoneCategory.code, sizeof attribute.record.zoneCategory.code);
		} else if (type != 2 && type != 6 && adversary.Chance(50)) {
			// The byte lands just behind the common header, in the part whose meaning depends on
			// the type.
			attribute.record.bytes[sizeof(HostAttributeHeader) + adversary.Below(40)] = static_cast<char>(adversary.Next());
		}
		if (adversary.Chance(15))
			attribute.definitions[static_cast<UInt32>(adversary.Below(AttributeMemoRecord::FieldCount))] = adversary.Bytes(16);
		if (type == 6 && adversary.Chance(50)) {
			attribute.hasTextureLocation = true;
			attribute.texturePath = adversary.Text(30);
		}
	}
}

IFCValueRecord IFCValue(Adversary& adversary)
{
	// Starts from zeros, so the bytes between and behind the members are not left to chance.
	IFCValueRecord value{};
	adversary.FillText(value.typeName, IFCTypeNameSize);
	adversary.FillText(value.textValue, IFCTextSize);
	value.boolValue = adversary.Chance(50);
	value.intValue = adversary.Whole<Int64>();
	value.realValue = adversary.Number();
	// Now and then the whole value is replaced by one that the host's own helper builds from a
	// type name and a text.
	if (adversary.Chance(30))
		value = sim::HostIFCProperty::Value(adversary.Chance(50) ? "IfcLabel" : "IfcReal", adversary.Text(12));
	return value;
}

void FillIFC(Adversary& adversary, sim::HostIFC& ifc, const std::vector<GS::Guid>& guids)
{
	// The check for an empty list comes before the draw below, which cannot take zero. An element
	// may be picked twice and then collects properties from both rounds.
	for (int i = static_cast<int>(adversary.Below(4)); i > 0 && !guids.empty(); --i) {
		sim::HostIFCData& data = ifc.Of(guids[adversary.Below(guids.size())]);
		if (adversary.Chance(60)) {
			sim::HostIFCProperty property;
			adversary.FillText(property.record.setName, IFCNameSize);
			adversary.FillText(property.record.name, IFCNameSize);
			adversary.FillText(property.record.description, IFCNameSize);
			property.record.valueKind = adversary.Chance(90) ? static_cast<Int32>(adversary.Below(5)) : adversary.Whole<Int32>();
			const IFCValueRecord first = IFCValue(adversary);
			// The kind decides which members hold values: 0 a single one, 1 a list, 2 a lower and
			// an upper bound, 3 an enumeration with its selection, 4 defining and defined values.
			// Any other number keeps its value in the single one.
			switch (property.record.valueKind) {
			case 0: property.record.singleValue = first; break;
			case 2:
				property.record.lowerValue = first;
				property.record.upperValue = IFCValue(adversary);
				break;
			case 1: property.listValues = {first, IFCValue(adversary)}; break;
			case 3:
				property.enumerationValues = {first, IFCValue(adversary)};
				// The selection is taken from the enumeration itself, not drawn anew.
				property.selectedValues = {first};
				break;
			case 4:
				property.definingValues = {first};
				property.definedValues = {IFCValue(adversary)};
				break;
			default: property.record.singleValue = first; break;
			}
			data.properties.push_back(property);
		}
		if (adversary.Chance(40)) {
			IFCAttributeRecord attribute{};
			adversary.FillText(attribute.name, IFCNameSize);
			adversary.FillText(attribute.typeName, IFCTypeNameSize);
			adversary.FillText(attribute.value, IFCTextSize);
			attribute.hasValue = adversary.Chance(50);
			attribute.flag = adversary.Chance(50);
			data.attributes.push_back(attribute);
		}
		if (adversary.Chance(40)) {
			IFCClassificationReferenceRecord reference{};
			adversary.FillText(reference.name, IFCNameSize);
			adversary.FillText(reference.location, IFCNameSize);
			adversary.FillText(reference.itemReference, IFCNameSize);
			adversary.FillText(reference.classification.source, IFCNameSize);
			// The set flags are drawn apart from the texts, so a text may be there while its flag
			// says it is not.
			reference.nameSet = adversary.Chance(50);
			reference.locationSet = adversary.Chance(50);
			reference.itemReferenceSet = adversary.Chance(50);
			data.references.push_back(reference);
		}
	}
}

void FillServices(Adversary& adversary, sim::HostStore& store)
{
	sim::HostServices& services = store.Services();
	for (sim::HostDatabaseEntry& database : services.databases) {
		if (adversary.Chance(60))
			continue;
		database.title = adversary.Units(8);
		database.name = adversary.Units(8);
		database.scale = adversary.Number();
		database.pixelSize = adversary.Number();
		// The corners are not put in order, so a box may be turned inside out or hold NaNs.
		database.extent = HostBox2D{adversary.Number(), adversary.Number(), adversary.Number(), adversary.Number()};
		if (adversary.Chance(50)) {
			std::vector<FieldInfo> leaves;
			Leaves(*FindRecordFields("LayoutRecord"), 0, leaves);
			for (const FieldInfo& field : leaves)
				FillField(adversary, reinterpret_cast<unsigned char*>(&database.layout), field);
		}
	}
	if (adversary.Chance(30))
		services.modelBox = HostBox3D{adversary.Number(), adversary.Number(), adversary.Number(),
									  adversary.Number(), adversary.Number(), adversary.Number()};
	if (adversary.Chance(30)) {
		unsigned char* bytes = reinterpret_cast<unsigned char*>(&services.projection3D);
		// Starts at byte 1 and leaves the flag to the assignment below, which gives it a true or
		// false.
		for (std::size_t i = 1; i < sizeof services.projection3D; ++i)
			bytes[i] = adversary.Chance(80) ? 0 : static_cast<unsigned char>(adversary.Next());
		services.projection3D.isPerspective = adversary.Chance(50);
		const double camera = adversary.Number();
		// Copied as bytes so that a signalling NaN arrives with its bits as drawn.
		std::memcpy(&services.projection3D.perspective.camera.x, &camera, sizeof camera);
	}
	for (int i = static_cast<int>(adversary.Below(3)); i > 0; --i) {
		// A tool of a kind, or of a type without one.
		const UInt8 type = static_cast<UInt8>(1 + adversary.Below(sim::HostDatabaseElements::TypeCount - 1));
		const UInt32 variation = adversary.Chance(70) ? 0 : adversary.Whole<UInt32>();
		const auto key = std::make_pair(type, variation);
		if (adversary.Chance(80)) {
			ElementRecord& tool = services.toolDefaults[key];
			tool.head.typeID = type;
			FillRecord(adversary, tool, type);
			// Set again after the fill, which may have written over it: the head must name the
			// same variation as the key the record is stored under.
			tool.head.variation = variation;
		}
		// Drawn apart from the record, so a tool may have memo fields or parameters and no default
		// record.
		if (adversary.Chance(40))
			services.toolMemos[key][static_cast<UInt32>(adversary.Below(40))] = adversary.Bytes(20);
		if (adversary.Chance(30))
			store.LibraryParts().toolParameters[key] = adversary.Parameters();
	}
	if (adversary.Chance(30)) {
		// A layout of its own master, as the host makes them.
		sim::HostDatabaseEntry& master = services.AddDatabase(6, 1, 50 + static_cast<Int32>(adversary.Below(50)));
		master.name = adversary.Units(6);
		sim::HostDatabaseEntry& layout = services.AddDatabase(5, 1, master.id + 1);
		layout.title = adversary.Units(6);
		layout.hasMaster = true;
		layout.masterIndex = master.index;
		layout.masterId = master.id;
		// A name of one letter, its terminator and then a byte behind it, which a reader of the
		// text alone would lose.
		std::memcpy(layout.layout.name, "L\0x", 3);
		if (adversary.Chance(50))
			services.currentDatabase = layout;
	}
	if (adversary.Chance(30)) {
		sim::HostModuleData data;
		data.dataVersion = adversary.Whole<Int32>();
		data.platformSign = adversary.Whole<Int32>();
		data.hasHandle = adversary.Chance(80);
		// Bytes go only with a handle; without one the data stays empty.
		data.bytes = data.hasHandle ? adversary.Bytes(40) : std::string();
		services.moduleData[adversary.Text(12)] = data;
	}
	sim::HostElements& elements = store.Elements();
	for (sim::HostStorey& storey : elements.storeys) {
		if (adversary.Chance(50)) {
			storey.level = adversary.Number();
			storey.name = adversary.Text(47);
		}
	}
	if (adversary.Chance(30))
		elements.topLevel = adversary.Number();
	if (adversary.Chance(20)) {
		sim::HostStorey storey;
		// Index and number are any values, so the new storey may stand out of order or far from
		// the others.
		storey.index = adversary.Whole<Int16>();
		storey.number = adversary.Whole<Int16>();
		storey.marked = adversary.Chance(50);
		storey.level = adversary.Number();
		storey.name = adversary.Text(47);
		elements.storeys.push_back(storey);
		if (adversary.Chance(50))
			elements.currentStorey = storey.index;
	}
	for (auto& database : elements.byDatabase) {
		std::vector<GS::Guid> guids;
		for (const auto& entry : database.second.byGuid)
			guids.push_back(entry.first);
		// An empty database has no guid to draw, so it is left before the first draw on its list.
		if (guids.empty() || adversary.Chance(60))
			continue;
		database.second.selection.clear();
		for (int i = static_cast<int>(adversary.Below(4)); i > 0; --i)
			database.second.selection.push_back(guids[adversary.Below(guids.size())]);
		// The guid comes from this database's own index, so the search finds it and the result is
		// used without a check. The link may point to the element itself, and the selection may
		// name one twice.
		sim::HostElement* element = elements.Find(database.first, guids[adversary.Below(guids.size())]);
		element->linked.push_back(guids[adversary.Below(guids.size())]);
	}
}

// The values a field of each kind is tried with, one after another: the ends of its range, a text
// of its full width or with a byte after its end, a signalling NaN, negative zero.
void SetVariant(unsigned char* record, const FieldInfo& field, int variant)
{
	unsigned char* at = record + field.offset;
	// Clears the field first, so the short variants end in zeros and handles and pointers simply
	// stay null.
	std::memset(at, 0, field.size);
	switch (field.kind) {
	case FieldKind::Text8:
		// Variant 0 is '#' up to a terminator, variant 1 the full width with none. Variant 2 is a
		// quote, a zero and a stray z when the field has three bytes or more.
		std::memset(at, variant == 0 ? '#' : 'w', variant == 1 ? field.size : field.size - 1);
		if (variant == 2 && field.size >= 3) {
			std::memset(at, 0, field.size);
			at[0] = '"';
			at[2] = 'z';
		}
		break;
	case FieldKind::Text16:
		// Writes the low byte of each unit. For 8 bytes variant 1 fills all four units, while the
		// others fill three and leave a terminator.
		for (UInt32 i = 0; i + 1 < field.size - (variant == 1 ? 0 : 2); i += 2)
			at[i] = static_cast<unsigned char>(variant == 2 ? '\n' : 'u');
		break;
	case FieldKind::Double:
	case FieldKind::Point2D:
	case FieldKind::Point3D:
	case FieldKind::Points2D:
	case FieldKind::Doubles: {
		// One pattern per variant, so the variants run from 0 to 2 and a new one needs an entry
		// here.
		const std::uint64_t bits[] = {0x7FF0000000000001ull, 0x8000000000000000ull, 0xFFF8000000000002ull};
		for (UInt32 i = 0; i + sizeof(double) <= field.size; i += sizeof(double))
			std::memcpy(at + i, &bits[variant], sizeof(double));
		break;
	}
	case FieldKind::Handle:
	case FieldKind::Handles:
	case FieldKind::Pointer: break;
	default:
		// Variant 0 is all ones, -1 for a signed number. Variant 1 keeps just the last byte at
		// 0x80, the lowest signed value in little-endian order. Variant 2 repeats 0x02.
		std::memset(at, variant == 0 ? 0xFF : variant == 1 ? 0x80 : 0x02, field.size);
		if (variant == 1)
			std::memset(at, 0, field.size - 1);
		break;
	}
}

// Each field of each kind's record (and of a type without a kind), alone in an element of its
// own and in tool defaults of their own, with each variant.
TEST(ProjectRoundTripTest, EveryFieldOfEveryKindReadsBackWithEveryVariant)
{
	for (int variant = 0; variant < 3; ++variant) {
		SCOPED_TRACE("variant " + std::to_string(variant));
		sim::HostStore store;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile("plan current window\n", store, error)) << error;
		const sim::HostDatabase plan{1, 0, 0};
		std::size_t made = 0;
		for (UInt8 type = 1; type < sim::HostDatabaseElements::TypeCount; ++type) {
			std::vector<FieldInfo> leaves;
			Leaves(sim::ElementFieldsOfType(type), 0, leaves);
			// Counts up with the fields of one type, so each field gets defaults under a key of
			// its own and none overwrites another.
			UInt32 variation = 0;
			for (const FieldInfo& field : leaves) {
				// The same limits as in FillRecord: the start of the head stays as the store made
				// it.
				if (field.offset < 32 || field.offset + field.size > ElementRecord::Size)
					continue;
				// Type and offset make the name, such as t5-40, and the guid follows from the
				// name.
				const std::string name = "t" + std::to_string(type) + "-" + std::to_string(field.offset);
				const Int32 index = store.Elements().Add(plan, type, sim::NameGuid(name));
				sim::HostElement& element = *store.Elements().Find(plan, type, index);
				SetVariant(reinterpret_cast<unsigned char*>(&element.record), field, variant);
				ElementRecord& tool = store.Services().toolDefaults[std::make_pair(type, ++variation)];
				tool.head.typeID = type;
				SetVariant(reinterpret_cast<unsigned char*>(&tool), field, variant);
				// Set after the variant because the field under test may be the variation itself,
				// and the record must agree with its key.
				tool.head.variation = variation;
				++made;
			}
		}
		// Guards against empty field tables, with which the test would pass without trying
		// anything.
		EXPECT_GT(made, 1000u);
		// The whole store is saved and opened once per variant, so the trace tells the variant but
		// not the field.
		ASSERT_TRUE(projectfiletest::OpensAsSaved(store));
	}
}

TEST(ProjectRoundTripTest, SeededStoresOpenAsTheyWereSaved)
{
	const std::string base = zeltest::SourceText("sim/host/projects/every-type.zrp");
	// Each seed starts from a newly read store, so a failing seed can be run alone and gives the
	// same result.
	for (std::uint64_t seed = 1; seed <= 50; ++seed) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		sim::HostStore store;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(base, store, error)) << error;
		Adversary adversary(seed);
		std::vector<GS::Guid> guids;
		for (auto& database : store.Elements().byDatabase) {
			for (auto& ofType : database.second.byType) {
				for (auto& element : ofType) {
					// The lists by type may have empty slots, which hold no element.
					if (element == nullptr)
						continue;
					GS::Guid guid;
					std::memcpy(static_cast<void*>(&guid), element->record.head.guid, sizeof guid);
					// Collected for every element, changed or not, because FillIFC picks its
					// owners from this list; the loop must therefore finish first.
					guids.push_back(guid);
					if (adversary.Chance(30))
						FillElement(adversary, *element);
				}
			}
		}
		// The four fills draw from one generator, so their order is part of what a seed means.
		FillLibrary(adversary, store.LibraryParts());
		FillAttributes(adversary, store.Attributes());
		FillIFC(adversary, store.IFC(), guids);
		FillServices(adversary, store);
		ASSERT_TRUE(projectfiletest::OpensAsSaved(store));
	}
}

}  // namespace project_round_trip_test
}  // namespace
