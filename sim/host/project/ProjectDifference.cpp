/*
 * Compares two project stores part by part and names the first difference in words, or gives an
 * empty text when there is none. One Difference object goes through all the comparisons and keeps
 * the first text it is given, so the order of the calls decides what is reported. Collections that
 * may hold different keys are first joined into a map of pointer pairs, where a null pointer means
 * that one side lacks the entry. Things that hold nothing, such as trailing holes or databases
 * without elements, are left out of the comparison on purpose.
 */
#include "sim/host/project/ProjectDifference.h"

#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "sim/host/project/HostStore.h"

namespace sim {

namespace {

// The first difference found, with where it was found; the first one named stays.
class Difference {
public:
	// An empty text stands for no difference, so each name given to Same must have at least one
	// character.
	bool Found() const { return !text_.empty(); }
	const std::string& Text() const { return text_; }

	// Names the difference when the two are not the same; answers whether they are.
	bool Same(bool same, const std::string& what)
	{
		// The answer concerns this comparison alone, even when an earlier difference is already
		// named. Callers can therefore use it as a guard before they follow a pointer or an index.
		if (!same && text_.empty())
			text_ = what;
		return same;
	}

private:
	std::string text_;
};

UInt64 Bits(double value)
{
	// Comparing bits instead of values makes 0.0 and -0.0 differ and lets a NaN equal an identical
	// NaN, so a number counts as kept only when it is exactly the same.
	UInt64 bits = 0;
	std::memcpy(&bits, &value, sizeof bits);
	return bits;
}

template <typename T>
bool SameBytes(const T& a, const T& b)
{
	// Compares the whole object, padding included, so T must be a plain record whose unused bytes
	// are also kept.
	return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof a) == 0;
}

// The bytes' first difference as " byte N" (sizes: " size").
std::string WhereBytesDiffer(const void* a, const void* b, std::size_t size)
{
	const unsigned char* x = static_cast<const unsigned char*>(a);
	const unsigned char* y = static_cast<const unsigned char*>(b);
	for (std::size_t i = 0; i < size; ++i) {
		if (x[i] != y[i])
			return " byte " + std::to_string(i);
	}
	// Callers build their text before they know whether the two differ, so equal bytes must give
	// an empty result here.
	return std::string();
}

std::string WhereDiffer(const std::string& a, const std::string& b)
{
	// Sizes come first because the byte search reads both strings to the same length. Lengths 3
	// and 5 give " size 3 and 5".
	if (a.size() != b.size())
		return " size " + std::to_string(a.size()) + " and " + std::to_string(b.size());
	return WhereBytesDiffer(a.data(), b.data(), a.size());
}

std::string TextOf(const char* buffer, std::size_t size)
{
	// Takes the text up to its null, or the full size when there is none. Bytes behind the null
	// are ignored, so leftovers in a fixed buffer make no difference.
	return std::string(buffer, strnlen(buffer, size));
}

std::string GuidText(const GS::Guid& guid)
{
	// One more than the text length, for the closing null.
	char buffer[GS::Guid::TextLength + 1];
	return std::string("{") + guid.ConvertToString(buffer) + "}";
}

std::string GuidText(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	// The parameter is a reference to an array, not a pointer, so sizeof gives all 16 bytes.
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return GuidText(guid);
}

std::string DatabaseText(const HostDatabase& database)
{
	// Type 2, index 1 and id 1000 read "database 2 1,1000".
	return "database " + std::to_string(database.type) + " " + std::to_string(database.index) + "," +
		   std::to_string(database.id);
}

void CompareMaps(Difference& difference, const std::map<UInt32, std::string>& a, const std::map<UInt32, std::string>& b,
				 const std::string& what)
{
	// Both maps are sorted by field, so walking them in step meets the first missing field as a
	// pair of unequal keys: fields 1, 3 against 1, 2, 3 stop at "field 3 and 2".
	auto x = a.begin();
	auto y = b.begin();
	for (; x != a.end() && y != b.end(); ++x, ++y) {
		if (!difference.Same(x->first == y->first, what + ": field " + std::to_string(x->first) + " and " +
														 std::to_string(y->first)) ||
			!difference.Same(x->second == y->second,
							 what + " field " + std::to_string(x->first) + WhereDiffer(x->second, y->second)))
			return;
	}
	// The loop ends when either map does, and whatever the longer one still holds is named here.
	// The 0 is used only when both have ended, and then the text is not kept.
	difference.Same(x == a.end() && y == b.end(),
					what + ": field " + std::to_string(x != a.end() ? x->first : y != b.end() ? y->first : 0) +
						" in one only");
}

void CompareRows(Difference& difference, const HostParameterRows& a, const HostParameterRows& b, const std::string& what)
{
	// Equal counts are required before the loop indexes b by a's size.
	if (!difference.Same(a.size() == b.size(), what + ": parameter count"))
		return;
	for (std::size_t i = 0; i < a.size(); ++i) {
		const std::string row = what + " parameter " + std::to_string(i);
		// Each row is encoded on its own, so the byte position in the message counts from the
		// start of that row and not of the whole list.
		const std::string bytesA = EncodeParameters(HostParameterRows(1, a[i]));
		const std::string bytesB = EncodeParameters(HostParameterRows(1, b[i]));
		if (!difference.Same(bytesA == bytesB, row + WhereDiffer(bytesA, bytesB)) ||
			!difference.Same(a[i].hasRange == b[i].hasRange, row + " range") ||
			!difference.Same(!a[i].hasRange || (Bits(a[i].rangeMin) == Bits(b[i].rangeMin) &&
												Bits(a[i].rangeMax) == Bits(b[i].rangeMax)),
							 row + " range values"))
			return;
	}
}

// ---- elements ----

bool SameBody(const HostBody3D& a, const HostBody3D& b)
{
	// Lengths must agree before the memory comparison, and empty lists skip it because their data
	// pointer may be null.
	const auto samePoints = [](const std::vector<HostCoord3D>& x, const std::vector<HostCoord3D>& y) {
		return x.size() == y.size() &&
			   (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(HostCoord3D)) == 0);
	};
	// The edge and face counts are settled here, which lets the loops below index both bodies by
	// a's sizes.
	if (!SameBytes(a.box, b.box) || a.status != b.status || a.pen != b.pen || a.material != b.material ||
		!SameBytes(a.transform, b.transform) || !samePoints(a.vertices, b.vertices) ||
		!samePoints(a.vectors, b.vectors) || a.edges.size() != b.edges.size() || a.faces.size() != b.faces.size())
		return false;
	for (std::size_t i = 0; i < a.edges.size(); ++i) {
		const HostEdge3D& x = a.edges[i];
		const HostEdge3D& y = b.edges[i];
		if (x.first != y.first || x.second != y.second || x.status != y.status || x.pen != y.pen)
			return false;
	}
	for (std::size_t i = 0; i < a.faces.size(); ++i) {
		const HostPolygon3D& x = a.faces[i];
		const HostPolygon3D& y = b.faces[i];
		if (x.edges != y.edges || x.vector != y.vector || x.status != y.status || x.material != y.material)
			return false;
	}
	return true;
}

// Paragraph blocks without the trailing paragraphs that have none.
std::vector<HostParagraphBlocks> Trimmed(std::vector<HostParagraphBlocks> blocks)
{
	// Works on its own copy, so the element keeps its list. Empty entries before the last filled
	// one stay, because the position in the list is the paragraph's number.
	while (!blocks.empty() && !blocks.back().tabs && !blocks.back().runs)
		blocks.pop_back();
	return blocks;
}

void CompareElement(Difference& difference, const HostElement& a, const HostElement& b, const std::string& what)
{
	// A differing record ends the comparison at once. The later checks do not return; they run on,
	// and the first difference stays named.
	if (!difference.Same(SameBytes(a.record, b.record), what + ": record" + WhereBytesDiffer(&a.record, &b.record, sizeof a.record)))
		return;
	CompareMaps(difference, a.memo, b.memo, what + " memo");
	CompareMaps(difference, a.outline, b.outline, what + " outline");
	difference.Same(a.userData.has_value() == b.userData.has_value(), what + ": add-on data");
	// The check above only notes a difference, so both sides are tested again before they are
	// read.
	if (a.userData && b.userData) {
		const HostUserData& x = *a.userData;
		const HostUserData& y = *b.userData;
		difference.Same(x.dataVersion == y.dataVersion && x.platformSign == y.platformSign && x.flags == y.flags,
						what + ": add-on data's version, sign or flags");
		difference.Same(x.bytes == y.bytes, what + ": add-on data" + WhereDiffer(x.bytes, y.bytes));
	}
	difference.Same(a.observed == b.observed, what + ": observed");
	difference.Same(a.filterFlags == b.filterFlags, what + ": filter flags");
	difference.Same(a.linked == b.linked, what + ": links");
	difference.Same(a.bodies.size() == b.bodies.size(), what + ": body count");
	// A differing count does not return, so the loop stops at the shorter list. The other loops in
	// this function are bounded in the same way.
	for (std::size_t i = 0; i < a.bodies.size() && i < b.bodies.size(); ++i)
		difference.Same(SameBody(a.bodies[i], b.bodies[i]), what + ": body " + std::to_string(i));
	const std::vector<HostParagraphBlocks> blocksA = Trimmed(a.paragraphBlocks);
	const std::vector<HostParagraphBlocks> blocksB = Trimmed(b.paragraphBlocks);
	difference.Same(blocksA.size() == blocksB.size(), what + ": paragraph blocks");
	for (std::size_t i = 0; i < blocksA.size() && i < blocksB.size(); ++i)
		difference.Same(blocksA[i].tabs == blocksB[i].tabs && blocksA[i].runs == blocksB[i].runs,
						what + ": paragraph " + std::to_string(i) + "'s blocks");
	std::string quantitiesA = a.quantities;
	std::string quantitiesB = b.quantities;
	// The shorter text is filled with zero bytes, so missing bytes at the end equal zeros: 8 bytes
	// match 16 whose last 8 are zero. With the sizes now equal, a difference is named by its byte.
	const std::size_t size = std::max(quantitiesA.size(), quantitiesB.size());
	quantitiesA.resize(size, '\0');
	quantitiesB.resize(size, '\0');
	difference.Same(quantitiesA == quantitiesB, what + ": quantities" + WhereDiffer(quantitiesA, quantitiesB));
	difference.Same(a.joins.size() == b.joins.size(), what + ": join count");
	for (std::size_t i = 0; i < a.joins.size() && i < b.joins.size(); ++i) {
		const HostWallJoin& x = a.joins[i];
		const HostWallJoin& y = b.joins[i];
		difference.Same(x.other == y.other && x.list == y.list && x.flag == y.flag, what + ": join " + std::to_string(i));
	}
}

// A type's elements without the holes after its last one.
std::size_t Length(const std::vector<std::unique_ptr<HostElement>>& elements)
{
	// Only null entries at the end are dropped. A hole before the last element counts, since it
	// holds the place of an index.
	std::size_t length = elements.size();
	while (length > 0 && elements[length - 1] == nullptr)
		--length;
	return length;
}

void CompareDatabaseElements(Difference& difference, const HostDatabaseElements& a, const HostDatabaseElements& b,
							 const std::string& what)
{
	for (std::size_t type = 0; type < a.byType.size() && type < b.byType.size(); ++type) {
		const auto& x = a.byType[type];
		const auto& y = b.byType[type];
		const std::string ofType = what + " type " + std::to_string(type);
		// Compares the lengths without trailing holes. Once they agree, both lists can be indexed
		// up to that length.
		if (!difference.Same(Length(x) == Length(y), ofType + ": element count"))
			return;
		for (std::size_t i = 0; i < Length(x); ++i) {
			// Positions in the list start at 0, the element indices shown in the message at 1.
			const std::string element = ofType + " index " + std::to_string(i + 1);
			if (!difference.Same((x[i] == nullptr) == (y[i] == nullptr), element + ": a hole in one"))
				return;
			// After the check above, a null here means a hole on both sides, with nothing to
			// compare.
			if (x[i] != nullptr)
				CompareElement(difference, *x[i], *y[i], element + " " + GuidText(x[i]->record.head.guid));
			if (difference.Found())
				return;
		}
	}
	// Reached only when the elements of all compared types agree, so a differing element is
	// reported ahead of the selection.
	difference.Same(a.selection == b.selection, what + ": selection");
}

bool Empty(const HostDatabaseElements& elements)
{
	// A database counts as empty when its types hold nothing but holes and nothing is selected.
	for (const auto& ofType : elements.byType) {
		if (Length(ofType) != 0)
			return false;
	}
	return elements.selection.empty();
}

void CompareElements(Difference& difference, const HostElements& a, const HostElements& b)
{
	// Takes the place of a database that one side lacks, so the comparison below needs no null
	// case.
	static const HostDatabaseElements none;
	std::map<HostDatabase, std::pair<const HostDatabaseElements*, const HostDatabaseElements*>, HostDatabaseLess> all;
	// New entries start with two null pointers; each loop fills its own side, and databases found
	// in either store end up in one sorted map.
	for (const auto& entry : a.byDatabase)
		all[entry.first].first = &entry.second;
	for (const auto& entry : b.byDatabase)
		all[entry.first].second = &entry.second;
	for (const auto& entry : all) {
		const HostDatabaseElements& x = entry.second.first != nullptr ? *entry.second.first : none;
		const HostDatabaseElements& y = entry.second.second != nullptr ? *entry.second.second : none;
		// An entry without elements or selection equals no entry at all, so a database known to
		// one side only is passed over when it is empty.
		if (Empty(x) && Empty(y))
			continue;
		CompareDatabaseElements(difference, x, y, "elements of " + DatabaseText(entry.first));
		if (difference.Found())
			return;
	}
	difference.Same(a.storeys.size() == b.storeys.size(), "storey count");
	for (std::size_t i = 0; i < a.storeys.size() && i < b.storeys.size(); ++i) {
		const HostStorey& x = a.storeys[i];
		const HostStorey& y = b.storeys[i];
		// Storeys are matched by position, so the same storeys in another order are a difference.
		// The level is compared by its bits.
		difference.Same(x.index == y.index && x.number == y.number && x.marked == y.marked &&
							Bits(x.level) == Bits(y.level) && x.name == y.name,
						"storey " + std::to_string(i));
	}
	difference.Same(Bits(a.topLevel) == Bits(b.topLevel), "top level");
	difference.Same(a.currentStorey == b.currentStorey, "current storey");
}

// ---- attributes and the library ----

void CompareAttributes(Difference& difference, const HostAttributes& a, const HostAttributes& b)
{
	// The key is the attribute's type and then its index, which is also the order in which
	// differences are found.
	std::map<std::pair<Int32, Int16>, std::pair<const HostAttribute*, const HostAttribute*>> all;
	for (const auto& ofType : a.byType) {
		for (const auto& entry : ofType.second)
			all[std::make_pair(ofType.first, entry.first)].first = &entry.second;
	}
	for (const auto& ofType : b.byType) {
		for (const auto& entry : ofType.second)
			all[std::make_pair(ofType.first, entry.first)].second = &entry.second;
	}
	for (const auto& entry : all) {
		const std::string what =
			"attribute " + std::to_string(entry.first.first) + " " + std::to_string(entry.first.second);
		const HostAttribute* x = entry.second.first;
		const HostAttribute* y = entry.second.second;
		// Must return on a difference, because both pointers are followed from here on.
		if (!difference.Same(x != nullptr && y != nullptr, what + ": in one only"))
			return;
		difference.Same(SameBytes(x->record, y->record),
						what + ": record" + WhereBytesDiffer(&x->record, &y->record, sizeof x->record));
		difference.Same(x->hasTextureLocation == y->hasTextureLocation && x->texturePath == y->texturePath,
						what + ": texture file");
		CompareMaps(difference, x->definitions, y->definitions, what + " definitions");
		// The checks for one attribute all run, then the loop stops at the first attribute that
		// differs.
		if (difference.Found())
			return;
	}
}

std::size_t GivenLength(const std::vector<HostLibPart>& parts)
{
	// Places at the end that are not given are left out, as Length does for elements, so a longer
	// list with only such places behind it is no difference.
	std::size_t length = parts.size();
	while (length > 0 && !parts[length - 1].given)
		--length;
	return length;
}

void CompareLibrary(Difference& difference, const HostLibraryParts& a, const HostLibraryParts& b)
{
	if (!difference.Same(GivenLength(a.parts) == GivenLength(b.parts), "library part count"))
		return;
	for (std::size_t i = 0; i < GivenLength(a.parts); ++i) {
		const HostLibPart& x = a.parts[i];
		const HostLibPart& y = b.parts[i];
		// Parts are named from 1, though the list starts at 0.
		const std::string what = "library part " + std::to_string(i + 1);
		if (!difference.Same(x.given == y.given, what + ": a place in one"))
			return;
		// Both sides agree that this place is not given, so whatever else it holds is not
		// compared.
		if (!x.given)
			continue;
		difference.Same(x.name == y.name && x.fileName == y.fileName && x.ownId == y.ownId && x.secondId == y.secondId,
						what + ": names or ids");
		difference.Same(x.ancestors == y.ancestors, what + ": subtypes");
		difference.Same(x.kind == y.kind && x.typeID == y.typeID && x.folder == y.folder, what + ": type, kind or folder");
		difference.Same(x.flag1 == y.flag1 && x.flag2 == y.flag2 && x.createdOwned == y.createdOwned,
						what + ": flags or owner");
		difference.Same(Bits(x.a) == Bits(y.a) && Bits(x.b) == Bits(y.b), what + ": a or b");
		difference.Same(x.details == y.details, what + ": details");
		difference.Same(x.sections.size() == y.sections.size(), what + ": section count");
		// Sections are matched by position, and a differing count, already noted, only shortens
		// the loop.
		for (std::size_t s = 0; s < x.sections.size() && s < y.sections.size(); ++s) {
			const HostLibPartSection& p = x.sections[s];
			const HostLibPartSection& q = y.sections[s];
			difference.Same(p.code == q.code && p.present == q.present && p.bytes == q.bytes,
							what + ": section " + std::to_string(s) + WhereDiffer(p.bytes, q.bytes));
		}
		CompareRows(difference, x.parameters, y.parameters, what);
		if (difference.Found())
			return;
	}
	// Joins the tools of both sides under their pair of numbers. An entry with no rows still
	// counts as present here, unlike an empty tool memo in CompareServices.
	std::map<std::pair<UInt8, UInt32>, std::pair<const HostParameterRows*, const HostParameterRows*>> tools;
	for (const auto& entry : a.toolParameters)
		tools[entry.first].first = &entry.second;
	for (const auto& entry : b.toolParameters)
		tools[entry.first].second = &entry.second;
	for (const auto& entry : tools) {
		const std::string what = "tool " + std::to_string(entry.first.first) + "," + std::to_string(entry.first.second);
		// Both row lists must exist before they are passed on by reference.
		if (!difference.Same(entry.second.first != nullptr && entry.second.second != nullptr, what + ": parameters in one only"))
			return;
		CompareRows(difference, *entry.second.first, *entry.second.second, what);
	}
	difference.Same(a.libraries == b.libraries && a.markedLibrary == b.markedLibrary, "loaded libraries");
}

// ---- services ----

void CompareServices(Difference& difference, const HostServices& a, const HostServices& b)
{
	difference.Same(a.databases.size() == b.databases.size(), "database count");
	// Databases are compared by their place in the list, so the same ones in another order are
	// reported as a difference.
	for (std::size_t i = 0; i < a.databases.size() && i < b.databases.size(); ++i) {
		const HostDatabaseEntry& x = a.databases[i];
		const HostDatabaseEntry& y = b.databases[i];
		const std::string what = DatabaseText(x);
		// The cast narrows the entry to its HostDatabase part, so this checks only which database
		// it is; title, scale and the rest get messages of their own below.
		difference.Same(static_cast<const HostDatabase&>(x) == y, what + ": another database in its place");
		difference.Same(x.title == y.title && x.name == y.name, what + ": title or name");
		// The master's index and id count only when there is a master, so leftover values without
		// one do not matter.
		difference.Same(x.hasMaster == y.hasMaster &&
							(!x.hasMaster || (x.masterIndex == y.masterIndex && x.masterId == y.masterId)),
						what + ": master");
		difference.Same(SameBytes(x.layout, y.layout), what + ": layout" + WhereBytesDiffer(&x.layout, &y.layout, sizeof x.layout));
		difference.Same(Bits(x.scale) == Bits(y.scale) && Bits(x.pixelSize) == Bits(y.pixelSize), what + ": scale or pixel");
		difference.Same(SameBytes(x.extent, y.extent) && SameBytes(x.zoom, y.zoom), what + ": extent or zoom");
	}
	difference.Same(a.currentDatabase == b.currentDatabase, "current database");
	difference.Same(a.currentWindow == b.currentWindow, "current window");
	std::map<std::pair<UInt8, UInt32>, std::pair<const ElementRecord*, const ElementRecord*>> tools;
	for (const auto& entry : a.toolDefaults)
		tools[entry.first].first = &entry.second;
	for (const auto& entry : b.toolDefaults)
		tools[entry.first].second = &entry.second;
	for (const auto& entry : tools) {
		const std::string what = "tool " + std::to_string(entry.first.first) + "," + std::to_string(entry.first.second);
		const ElementRecord* x = entry.second.first;
		const ElementRecord* y = entry.second.second;
		// Returning here protects the two dereferences in the next step, whose message text is
		// built whether or not the records differ.
		if (!difference.Same(x != nullptr && y != nullptr, what + ": defaults in one only"))
			return;
		difference.Same(SameBytes(*x, *y), what + ": record" + WhereBytesDiffer(x, y, sizeof *x));
	}
	std::map<std::pair<UInt8, UInt32>, std::pair<const std::map<UInt32, std::string>*, const std::map<UInt32, std::string>*>> memos;
	// Empty memos are left out on both sides, so a tool with an empty memo equals a tool without
	// one.
	for (const auto& entry : a.toolMemos) {
		if (!entry.second.empty())
			memos[entry.first].first = &entry.second;
	}
	for (const auto& entry : b.toolMemos) {
		if (!entry.second.empty())
			memos[entry.first].second = &entry.second;
	}
	for (const auto& entry : memos) {
		const std::string what = "tool " + std::to_string(entry.first.first) + "," + std::to_string(entry.first.second);
		if (!difference.Same(entry.second.first != nullptr && entry.second.second != nullptr, what + ": memo in one only"))
			return;
		CompareMaps(difference, *entry.second.first, *entry.second.second, what + " memo");
	}
	difference.Same(a.moduleData.size() == b.moduleData.size(), "module data count");
	// Walks both collections in step. A name that one side lacks shows up as another name in its
	// place, and the mismatches that follow from it cannot replace the first text.
	for (auto x = a.moduleData.begin(), y = b.moduleData.begin(); x != a.moduleData.end() && y != b.moduleData.end();
		 ++x, ++y) {
		const std::string what = "module data \"" + x->first + "\"";
		difference.Same(x->first == y->first, what + ": another name in its place");
		difference.Same(x->second.dataVersion == y->second.dataVersion && x->second.platformSign == y->second.platformSign &&
							x->second.hasHandle == y->second.hasHandle,
						what + ": version, sign or handle");
		difference.Same(x->second.bytes == y->second.bytes, what + WhereDiffer(x->second.bytes, y->second.bytes));
	}
	// The first test makes both sides agree on having a box, so the boxes are read only when both
	// exist.
	difference.Same(a.modelBox.has_value() == b.modelBox.has_value() && (!a.modelBox || SameBytes(*a.modelBox, *b.modelBox)),
					"3D model box");
	difference.Same(a.modeler.version == b.modeler.version && a.modeler.hasTable == b.modeler.hasTable &&
						a.modeler.hasSight == b.modeler.hasSight,
					"3D modeler");
	difference.Same(SameBytes(a.projection3D, b.projection3D),
					"3D projection" + WhereBytesDiffer(&a.projection3D, &b.projection3D, sizeof a.projection3D));
}

// ---- IFC data ----

bool SameValue(const IFCValueRecord& a, const IFCValueRecord& b)
{
	// Texts are compared up to their null and numbers field by field, so padding and bytes behind
	// the text do not count. The real value goes by its bits.
	return TextOf(a.typeName, IFCTypeNameSize) == TextOf(b.typeName, IFCTypeNameSize) &&
		   TextOf(a.textValue, IFCTextSize) == TextOf(b.textValue, IFCTextSize) && a.boolValue == b.boolValue &&
		   a.intValue == b.intValue && Bits(a.realValue) == Bits(b.realValue);
}

bool SameValues(const std::vector<IFCValueRecord>& a, const std::vector<IFCValueRecord>& b)
{
	// Order matters: the same values in another sequence are not the same list.
	if (a.size() != b.size())
		return false;
	for (std::size_t i = 0; i < a.size(); ++i) {
		if (!SameValue(a[i], b[i]))
			return false;
	}
	return true;
}

bool SameProperty(const HostIFCProperty& a, const HostIFCProperty& b)
{
	const IFCPropertyRecord& x = a.record;
	const IFCPropertyRecord& y = b.record;
	// All value forms are compared whatever the value kind is, so a difference in a form that the
	// kind does not use still counts.
	return TextOf(x.setName, IFCNameSize) == TextOf(y.setName, IFCNameSize) &&
		   TextOf(x.name, IFCNameSize) == TextOf(y.name, IFCNameSize) &&
		   TextOf(x.description, IFCNameSize) == TextOf(y.description, IFCNameSize) && x.valueKind == y.valueKind &&
		   SameValue(x.singleValue, y.singleValue) && SameValue(x.lowerValue, y.lowerValue) &&
		   SameValue(x.upperValue, y.upperValue) && SameValues(a.listValues, b.listValues) &&
		   SameValues(a.enumerationValues, b.enumerationValues) && SameValues(a.selectedValues, b.selectedValues) &&
		   SameValues(a.definingValues, b.definingValues) && SameValues(a.definedValues, b.definedValues);
}

bool SameAttribute(const IFCAttributeRecord& a, const IFCAttributeRecord& b)
{
	// Field by field for the same reason as SameValue: a memory comparison would also see the
	// unused ends of the text buffers.
	return TextOf(a.name, IFCNameSize) == TextOf(b.name, IFCNameSize) &&
		   TextOf(a.typeName, IFCTypeNameSize) == TextOf(b.typeName, IFCTypeNameSize) &&
		   TextOf(a.value, IFCTextSize) == TextOf(b.value, IFCTextSize) && a.hasValue == b.hasValue && a.flag == b.flag;
}

bool SameReference(const IFCClassificationReferenceRecord& a, const IFCClassificationReferenceRecord& b)
{
	// Both texts are read with the one limit IFCNameSize, so this fits only buffers of at least
	// that size.
	const auto same = [](const char* x, const char* y) { return TextOf(x, IFCNameSize) == TextOf(y, IFCNameSize); };
	return same(a.classification.source, b.classification.source) &&
		   same(a.classification.edition, b.classification.edition) &&
		   same(a.classification.name, b.classification.name) && same(a.location, b.location) &&
		   a.locationSet == b.locationSet && same(a.itemReference, b.itemReference) &&
		   a.itemReferenceSet == b.itemReferenceSet && same(a.name, b.name) && a.nameSet == b.nameSet;
}

bool Empty(const HostIFCData& data)
{
	// Data without properties, attributes and references says nothing about an element, and
	// CompareIFC treats it as absent.
	return data.properties.empty() && data.attributes.empty() && data.references.empty();
}

void CompareIFC(Difference& difference, const HostIFC& a, const HostIFC& b)
{
	// Keyed by the GUID's text, so differences are found in text order, whatever order the two
	// stores keep.
	std::map<std::string, std::pair<const HostIFCData*, const HostIFCData*>> all;
	for (const auto& entry : a.byGuid) {
		if (!Empty(entry.second))
			all[entry.first].first = &entry.second;
	}
	for (const auto& entry : b.byGuid) {
		if (!Empty(entry.second))
			all[entry.first].second = &entry.second;
	}
	for (const auto& entry : all) {
		const std::string what = "IFC data of {" + entry.first + "}";
		const HostIFCData* x = entry.second.first;
		const HostIFCData* y = entry.second.second;
		// Returns when one side is missing, since the lines below read both.
		if (!difference.Same(x != nullptr && y != nullptr, what + ": in one only"))
			return;
		difference.Same(x->properties.size() == y->properties.size(), what + ": property count");
		// The three lists are compared entry by entry in stored order, each loop ending at the
		// shorter list because a differing count does not return.
		for (std::size_t i = 0; i < x->properties.size() && i < y->properties.size(); ++i)
			difference.Same(SameProperty(x->properties[i], y->properties[i]), what + ": property " + std::to_string(i));
		difference.Same(x->attributes.size() == y->attributes.size(), what + ": attribute count");
		for (std::size_t i = 0; i < x->attributes.size() && i < y->attributes.size(); ++i)
			difference.Same(SameAttribute(x->attributes[i], y->attributes[i]), what + ": attribute " + std::to_string(i));
		difference.Same(x->references.size() == y->references.size(), what + ": reference count");
		for (std::size_t i = 0; i < x->references.size() && i < y->references.size(); ++i)
			difference.Same(SameReference(x->references[i], y->references[i]), what + ": reference " + std::to_string(i));
		if (difference.Found())
			return;
	}
}

}  // namespace

std::string ProjectDifference(const HostStore& held, const HostStore& read)
{
	// Calls after a difference still run but cannot change the text; their own checks of Found
	// mostly end them early. Moving a call changes which of several differences is named, not
	// whether one is found.
	Difference difference;
	CompareServices(difference, held.Services(), read.Services());
	CompareAttributes(difference, held.Attributes(), read.Attributes());
	CompareLibrary(difference, held.LibraryParts(), read.LibraryParts());
	CompareElements(difference, held.Elements(), read.Elements());
	CompareIFC(difference, held.IFC(), read.IFC());
	return difference.Text();
}

}  // namespace sim
