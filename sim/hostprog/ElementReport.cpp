/*
 * Turns a host store into project file text, cuts the text into element blocks and tells which
 * blocks differ from those kept since the last look. Changes walks the store, fingerprints its
 * elements and writes just the differing ones through the scratch store. It falls back to
 * WholeChanges before the first look, when GUID names changed, when Walk gives up, or when the
 * written blocks do not match what was expected. Both ways end by keeping the state just seen,
 * which the next call compares with.
 */
#include "sim/hostprog/ElementReport.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "sim/host/HostElements.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"

namespace hostprog {

namespace {

// An unindented line that starts with one of these words opens a database. Another unindented line
// closes the one before it, so the lines indented under it give no blocks.
const std::set<std::string> DatabaseWords = {"plan",	  "section",  "detail",	   "model",		 "layout",	   "master",
											 "elevation", "interior", "worksheet", "document3d", "database"};

std::size_t Indent(const std::string& line)
{
	// A line of blanks alone counts as indentation throughout, which keeps the caller's
	// substr(indent) within the line and gives an empty statement.
	const std::size_t first = line.find_first_not_of(' ');
	return first == std::string::npos ? line.size() : first;
}

// The statement's words before its first key ("section 1,101 title=..." gives "section 1,101").
std::string Head(const std::string& statement)
{
	std::istringstream words(statement);
	std::string word, head;
	while (words >> word) {
		// The bare words "current" and "window" end the head as a key does, so a database keeps
		// the same head whether or not they are there.
		if (word.find('=') != std::string::npos || word == "current" || word == "window")
			break;
		head += (head.empty() ? "" : " ") + word;
	}
	return head;
}

// The first two words: kind and name.
std::string ElementName(const std::string& statement)
{
	std::istringstream words(statement);
	std::string kind, name;
	words >> kind >> name;
	return kind + " " + name;
}

// The terminator of a heredoc the line opens ("... <<END" gives "END"), else empty.
std::string HeredocEnd(const std::string& line)
{
	// The last "<<" counts, and a blank or quote after it rules a heredoc out: a line ending in "a
	// << b" gives " b", which is no terminator.
	const std::size_t at = line.rfind("<<");
	if (at == std::string::npos)
		return std::string();
	const std::string word = line.substr(at + 2);
	return word.empty() || word.find_first_of(" \"") != std::string::npos ? std::string() : word;
}

}  // namespace

std::vector<ElementReport::Block> ElementReport::Blocks(const std::string& projectText)
{
	std::vector<Block> blocks;
	std::istringstream in(projectText);
	std::string line, database, heredoc;
	bool inBlock = false;
	while (std::getline(in, line)) {
		// Heredoc lines go into the block untouched, terminator included. They must not reach the
		// indentation tests below, where unindented content would look like the end of the
		// database.
		if (!heredoc.empty()) {
			if (inBlock)
				blocks.back().lines.push_back(line);
			if (line == heredoc)
				heredoc.clear();
			continue;
		}
		// The heredoc starts with the next line; this one is still read as a statement.
		heredoc = HeredocEnd(line);
		const std::size_t indent = Indent(line);
		const std::string statement = line.substr(indent);
		if (indent == 0) {
			std::istringstream words(statement);
			std::string word;
			words >> word;
			database = DatabaseWords.count(word) != 0 ? Head(statement) : std::string();
			inBlock = false;
		} else if (indent == 2) {
			// A database's selection is no element.
			inBlock = !database.empty() && statement.compare(0, 7, "select ") != 0;
			if (inBlock)
				blocks.push_back(Block{database, ElementName(statement), {statement}});
		} else if (inBlock) {
			// Two blanks come off, so a line indented by four in the file stands two deeper than
			// its element's statement.
			blocks.back().lines.push_back(line.substr(2));
		}
	}
	return blocks;
}

// Orders by the same three fields that Walk uses to find a drawing listed twice. Two such entries
// would share one key in the drawings map, which is why Walk refuses them.
bool ElementReport::Less::operator()(const sim::HostDatabase& a, const sim::HostDatabase& b) const
{
	if (a.type != b.type)
		return a.type < b.type;
	if (a.index != b.index)
		return a.index < b.index;
	return a.id < b.id;
}

namespace {

constexpr UInt8 FirstCurtainWallPart = 38, LastCurtainWallPart = 42;

// A fingerprint of what an element's block is written from.
class Print {
public:
	// std::hash need not give the same values in another process, so prints can be compared within
	// one run but not stored.
	void Bytes(const void* data, std::size_t size)
	{
		Mix(std::hash<std::string_view>()(std::string_view(static_cast<const char*>(data), size)));
		Mix(size);
	}
	void Text(const std::string& text) { Bytes(text.data(), text.size()); }
	// Hashes the object's raw bytes, so T has to be a plain type that holds its content itself: of
	// a std::string this would read the object and not its text.
	template <typename T>
	void Value(const T& value)
	{
		Bytes(&value, sizeof value);
	}
	template <typename T>
	void Plain(const std::vector<T>& values)
	{
		Bytes(values.data(), values.size() * sizeof(T));
	}
	// The hash so far goes into each step, so the order of the values counts.
	void Mix(UInt64 value)
	{
		hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
		hash *= 0xff51afd7ed558ccdull;
	}
	UInt64 hash = 0xcbf29ce484222325ull;
};

// Changes trusts an equal print and keeps the old block without writing the element again, so
// whatever the project file takes from an element has to be mixed in here. A needless difference
// costs a rewrite but shows nothing, because the lines are compared afterwards. List sizes and
// presence flags go in too, so that an absent part differs from an empty one.
UInt64 ElementPrint(const sim::HostElement& element, bool follows)
{
	Print print;
	print.Mix(follows ? 1 : 2);
	print.Bytes(&element.record, sizeof element.record);
	print.Mix(element.memo.size());
	for (const auto& field : element.memo) {
		print.Mix(field.first);
		print.Text(field.second);
	}
	print.Mix(element.userData ? 1 : 0);
	if (element.userData) {
		// Version in the upper half, sign in the lower: version 2 with sign 1 gives 0x20001. The
		// casts to UInt16 keep a negative value from spreading its sign bits over the other half.
		print.Mix(static_cast<UInt64>(static_cast<UInt16>(element.userData->dataVersion)) << 16 |
				  static_cast<UInt16>(element.userData->platformSign));
		print.Mix(element.userData->flags);
		print.Text(element.userData->bytes);
	}
	print.Mix(element.observed ? 1 : 0);
	print.Mix(element.filterFlags);
	print.Plain(element.linked);
	print.Mix(element.joins.size());
	for (const sim::HostWallJoin& join : element.joins) {
		print.Value(join.other);
		print.Mix(static_cast<UInt64>(static_cast<UInt32>(join.list)) << 8 | join.flag);
	}
	print.Mix(element.bodies.size());
	for (const sim::HostBody3D& body : element.bodies) {
		print.Value(body.box);
		print.Mix(static_cast<UInt64>(static_cast<UInt32>(body.status)) << 32 | static_cast<UInt32>(body.pen));
		print.Mix(static_cast<UInt32>(body.material));
		print.Value(body.transform);
		print.Plain(body.vertices);
		print.Plain(body.edges);
		print.Plain(body.vectors);
		print.Mix(body.faces.size());
		for (const sim::HostPolygon3D& face : body.faces) {
			print.Plain(face.edges);
			print.Mix(static_cast<UInt32>(face.vector));
			print.Mix(static_cast<UInt32>(face.status));
			print.Mix(static_cast<UInt32>(face.material));
		}
	}
	print.Mix(element.outline.size());
	for (const auto& field : element.outline) {
		print.Mix(field.first);
		print.Text(field.second);
	}
	print.Mix(element.paragraphBlocks.size());
	for (const sim::HostParagraphBlocks& blocks : element.paragraphBlocks) {
		print.Mix(blocks.tabs ? 1 : 0);
		if (blocks.tabs)
			print.Text(*blocks.tabs);
		print.Mix(blocks.runs ? 1 : 0);
		if (blocks.runs)
			print.Text(*blocks.runs);
	}
	print.Text(element.quantities);
	return print.hash;
}

// A drawing as the project file lists it now, its elements in file order.
struct Walked {
	struct Element {
		// Points into the walked store, as entry and held do below, so a Walked must not outlive a
		// change to that store.
		const sim::HostElement* element;
		UInt8 type;
		Int32 index;
		GS::Guid guid;
		bool follows;  // its index is the one after the element before it of its type
		UInt64 print;
	};
	const sim::HostDatabaseEntry* entry = nullptr;
	const sim::HostDatabaseElements* held = nullptr;
	bool whole = false;  // holds curtain-wall parts
	UInt64 print = 0;
	std::vector<Element> elements;
};

GS::Guid GuidOf(const sim::HostElement& element)
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), element.record.head.guid, sizeof guid);
	return guid;
}

// The drawings in file order; false when one is listed twice.
bool Walk(const sim::HostStore& store, std::vector<Walked>& walked)
{
	const sim::HostElements& elements = store.Elements();
	const std::vector<sim::HostDatabaseEntry>& listed = store.Services().databases;
	walked.clear();
	walked.reserve(listed.size());
	std::set<std::tuple<Int32, Int16, Int32>> seen;
	for (const sim::HostDatabaseEntry& entry : listed) {
		if (!seen.insert(std::make_tuple(entry.type, entry.index, entry.id)).second)
			return false;
		Walked drawing;
		drawing.entry = &entry;
		auto held = elements.byDatabase.find(entry);
		if (held != elements.byDatabase.end()) {
			drawing.held = &held->second;
			// Indexes count from 1, so the first element of a type is expected there.
			std::vector<Int32> expectedOf(held->second.byType.size(), 1);
			Print whole;
			for (std::size_t type = 0; type < held->second.byType.size(); ++type) {
				const auto& row = held->second.byType[type];
				for (std::size_t slot = 0; slot < row.size(); ++slot) {
					const auto& element = row[slot];
					if (element == nullptr)
						continue;
					const std::size_t typeID = static_cast<std::size_t>(element->record.head.typeID);
					// Such a type has no place in expectedOf. The walk gives up as it does for a
					// drawing listed twice, and the callers then compare whole files.
					if (typeID >= expectedOf.size())
						return false;
					// Parts stand under their owners; an element whose record is not where it
					// stands is written whole with its drawing too.
					if ((typeID >= FirstCurtainWallPart && typeID <= LastCurtainWallPart) || typeID != type ||
						element->record.head.index != static_cast<Int32>(slot + 1))
						drawing.whole = true;
					Int32& expected = expectedOf[typeID];
					const Int32 index = element->record.head.index;
					// With indexes 1, 2 and 5 of one type, the first two follow; 5 does not, since
					// 3 was expected, and the next one expected is 6.
					const bool follows = index == expected;
					expected = index + 1;
					const UInt64 print = ElementPrint(*element, follows);
					whole.Mix(print);
					drawing.elements.push_back(
						Walked::Element{element.get(), static_cast<UInt8>(typeID), index, GuidOf(*element), follows, print});
				}
			}
			drawing.print = whole.hash;
		}
		walked.push_back(std::move(drawing));
	}
	return true;
}

bool SameElement(const Walked::Element& element, UInt8 type, const GS::Guid& guid)
{
	return element.type == type && element.guid == guid;
}

// The blocks grouped by their database, in order.
std::vector<std::pair<std::size_t, std::size_t>> Groups(const std::vector<ElementReport::Block>& blocks)
{
	// Ranges are half open: blocks of databases A, A, B give (0, 2) and (2, 3).
	std::vector<std::pair<std::size_t, std::size_t>> groups;
	for (std::size_t i = 0; i < blocks.size(); ++i) {
		if (groups.empty() || blocks[i].database != blocks[groups.back().first].database)
			groups.emplace_back(i, i);
		groups.back().second = i + 1;
	}
	return groups;
}

// The element that holds the place before a written element, so that its index reads as in the
// whole file; its block is dropped.
// A block's lines in the report: "elements:" before the first, and each database named before the
// first of its blocks that follow another database's (shown: the database named last).
void Show(std::vector<sim::PlayedLine>& lines, std::string& shown, const ElementReport::Block& block,
		  const std::vector<std::string>& text)
{
	if (lines.empty())
		lines.push_back(sim::PlayedLine{1, "elements:"});
	if (block.database != shown) {
		shown = block.database;
		lines.push_back(sim::PlayedLine{2, "in " + block.database});
	}
	for (const std::string& line : text)
		lines.push_back(sim::PlayedLine{3, line});
}

// One GUID for all place holders, so that Changes can tell their blocks from real ones by the GUID
// text in the element name.
const GS::Guid& PlaceHolderGuid()
{
	static const GS::Guid guid = sim::NameGuid("the element report's place holder");
	return guid;
}

}  // namespace

ElementReport::ElementReport() = default;
ElementReport::~ElementReport() = default;

// Costs a write of the whole project, since it replaces everything kept.
void ElementReport::Look(const sim::HostStore& store)
{
	WholeChanges(store, false);
}

std::vector<sim::PlayedLine> ElementReport::WholeChanges(const sim::HostStore& store, bool report)
{
	std::vector<Block> now = Blocks(sim::WriteProjectFile(store));
	std::vector<sim::PlayedLine> lines;
	std::string shown;
	if (report) {
		// The last look has to be gathered before the state below is cleared. Without an earlier
		// look it is empty, and all elements are told as new.
		std::vector<Block> last;
		if (wholeOnly) {
			last = std::move(lastWhole);
		} else {
			for (const sim::HostDatabase& database : order) {
				const Drawing& drawing = drawings.at(database);
				if (drawing.whole) {
					last.insert(last.end(), drawing.blocks.begin(), drawing.blocks.end());
				} else {
					for (const Unit& unit : drawing.units)
						last.push_back(unit.block);
				}
			}
		}
		const auto show = [&](const Block& block, const std::vector<std::string>& text) { Show(lines, shown, block, text); };
		auto index = [](const std::vector<Block>& blocks) {
			std::map<std::string, const Block*> byName;
			// Both parts come from single lines of the file, so a newline between them cannot
			// occur within either and the key is unambiguous.
			for (const Block& block : blocks)
				byName[block.database + "\n" + block.element] = &block;
			return byName;
		};
		const std::map<std::string, const Block*> before = index(last), after = index(now);
		for (const Block& block : now) {
			auto found = before.find(block.database + "\n" + block.element);
			if (found == before.end() || found->second->lines != block.lines)
				show(block, block.lines);
		}
		for (const Block& block : last) {
			if (after.count(block.database + "\n" + block.element) == 0)
				show(block, {block.element + " gone"});
		}
	}
	// What the next act is compared with.
	looked = true;
	// The scratch store needs the project's GUID names so that blocks written from it read as in
	// the whole file; Changes also compares them to notice a renaming.
	scratch.reset(new sim::HostStore());
	scratch->Elements().guidNames = store.Elements().guidNames;
	drawings.clear();
	order.clear();
	lastWhole.clear();
	std::vector<Walked> walked;
	// Without a usable walk no block can be tied to an element, so the plain list of blocks is
	// kept and the next call compares whole files again.
	wholeOnly = !Walk(store, walked);
	if (wholeOnly) {
		lastWhole = std::move(now);
		return lines;
	}
	const auto groups = Groups(now);
	std::size_t group = 0;
	for (const Walked& drawing : walked) {
		const sim::HostDatabase database = *drawing.entry;
		Drawing& kept = drawings[database];
		order.push_back(database);
		kept.print = drawing.print;
		if (drawing.elements.empty())
			continue;
		// Every drawing with elements writes at least one block.
		const auto span = group < groups.size() ? groups[group++] : std::make_pair(now.size(), now.size());
		// Blocks are paired with elements by position, which holds only if there is exactly one
		// for each. Otherwise the drawing keeps its blocks as a list and is written whole at its
		// next change.
		if (!drawing.whole && span.second - span.first == drawing.elements.size()) {
			for (std::size_t i = 0; i < drawing.elements.size(); ++i) {
				const Walked::Element& element = drawing.elements[i];
				kept.units.push_back(Unit{element.type, element.index, element.guid, element.print,
										  std::move(now[span.first + i])});
			}
		} else {
			kept.whole = true;
			for (std::size_t i = span.first; i < span.second; ++i)
				kept.blocks.push_back(std::move(now[i]));
		}
	}
	return lines;
}

// Works in three passes: decide what each drawing needs, write that through the scratch store,
// then build the report and the new state. All fallbacks to WholeChanges come before the kept
// drawings are touched, because WholeChanges still has to compare with them.
std::vector<sim::PlayedLine> ElementReport::Changes(const sim::HostStore& store)
{
	// A name given or changed shows in every block that names its GUID.
	if (!looked || wholeOnly || store.Elements().guidNames != scratch->Elements().guidNames)
		return WholeChanges(store, true);
	std::vector<Walked> walked;
	if (!Walk(store, walked))
		return WholeChanges(store, true);

	// What each drawing needs written: nothing, its changed elements, or all of it.
	enum class Need { Nothing, Elements, Whole };
	std::vector<Need> needs(walked.size(), Need::Nothing);
	// Per drawing in element mode: the kept unit of each element, or none when it is written.
	std::vector<std::vector<const Unit*>> keptOf(walked.size());
	sim::HostElements& written = scratch->Elements();
	written.byDatabase.clear();
	std::vector<sim::HostDatabaseEntry>& writtenList = scratch->Services().databases;
	writtenList.clear();
	std::vector<std::size_t> writtenDrawings;
	const GS::Guid& holder = PlaceHolderGuid();
	for (std::size_t d = 0; d < walked.size(); ++d) {
		const Walked& drawing = walked[d];
		auto found = drawings.find(*drawing.entry);
		const Drawing* kept = found != drawings.end() ? &found->second : nullptr;
		if (drawing.whole || (kept != nullptr && kept->whole)) {
			// A drawing kept whole has no units to compare, so its single print over all its
			// elements decides.
			if (kept != nullptr && kept->whole && drawing.whole && kept->print == drawing.print)
				continue;
			needs[d] = Need::Whole;
			// An emptied drawing has nothing to write, but its need stays Whole so that its old
			// blocks are told as gone.
			if (drawing.elements.empty())
				continue;
			sim::HostDatabaseElements& copy = written.byDatabase[*drawing.entry];
			for (std::size_t type = 0; type < drawing.held->byType.size(); ++type) {
				for (const auto& element : drawing.held->byType[type])
					copy.byType[type].emplace_back(element ? new sim::HostElement(*element) : nullptr);
			}
			copy.byGuid = drawing.held->byGuid;
			// The two lists grow together: the n-th group of written blocks is later taken for the
			// n-th drawing here.
			writtenList.push_back(*drawing.entry);
			writtenDrawings.push_back(d);
			continue;
		}
		// In order first: an act mostly leaves every element where it was.
		std::vector<const Unit*>& units = keptOf[d];
		units.assign(drawing.elements.size(), nullptr);
		const std::vector<Unit> none;
		const std::vector<Unit>& before = kept != nullptr ? kept->units : none;
		// Counts the unchanged elements at the front. If the last look held A, B, C, D and the
		// drawing now holds A, B, D, it stops at 2; D is then looked up by GUID and keeps its
		// block if its print is the same. Both lists used up together means nothing changed.
		std::size_t same = 0;
		for (; same < drawing.elements.size() && same < before.size(); ++same) {
			const Walked::Element& element = drawing.elements[same];
			const Unit& unit = before[same];
			if (!SameElement(element, unit.type, unit.guid) || element.print != unit.print)
				break;
			units[same] = &unit;
		}
		if (same == drawing.elements.size() && same == before.size())
			continue;
		needs[d] = Need::Elements;
		std::unordered_map<GS::Guid, const Unit*, sim::GuidHash> byGuid;
		for (std::size_t i = same; i < before.size(); ++i)
			byGuid.emplace(before[i].guid, &before[i]);
		sim::HostDatabaseElements* copy = nullptr;
		Int32 lastOfType[sim::HostDatabaseElements::TypeCount] = {};
		for (std::size_t i = 0; i < drawing.elements.size(); ++i) {
			const Walked::Element& element = drawing.elements[i];
			if (i >= same) {
				auto unit = byGuid.find(element.guid);
				if (unit != byGuid.end() && unit->second->type == element.type && unit->second->print == element.print)
					units[i] = unit->second;
			}
			if (units[i] != nullptr)
				continue;
			// The copy is made at the first element to write. A drawing that just lost elements
			// may need none, and listing it would break the match between groups and drawings.
			if (copy == nullptr) {
				copy = &written.byDatabase[*drawing.entry];
				writtenList.push_back(*drawing.entry);
				writtenDrawings.push_back(d);
			}
			auto& row = copy->byType[element.type];
			const std::size_t slot = static_cast<std::size_t>(element.index) - 1;
			// Its index reads as in the whole file: after a place holder when it follows the one
			// before it, after nothing new when it does not.
			if (element.follows && element.index > 1 && lastOfType[element.type] != element.index - 1) {
				// If index 5 alone changed and follows 4, the row grows to four slots and the
				// place holder takes slot 3 with index 4; the element then goes to slot 4. Had 4
				// been written too, lastOfType would be 4 and no place holder needed.
				if (row.size() < slot)
					row.resize(slot);
				auto placeHolder = std::make_unique<sim::HostElement>();
				placeHolder->record.head.typeID = element.type;
				placeHolder->record.head.index = element.index - 1;
				std::memcpy(placeHolder->record.head.guid, static_cast<const void*>(&holder), sizeof holder);
				row[slot - 1] = std::move(placeHolder);
			}
			if (row.size() <= slot)
				row.resize(slot + 1);
			row[slot].reset(new sim::HostElement(*element.element));
			lastOfType[element.type] = element.index;
		}
	}

	// The written blocks of each drawing written.
	std::vector<std::vector<Block>> fresh(walked.size());
	if (!writtenList.empty()) {
		std::vector<Block> blocks = Blocks(sim::WriteProjectFile(*scratch));
		const auto groups = Groups(blocks);
		char buffer[GS::Guid::TextLength + 1];
		// An element's name is its kind, a blank and its second word, so a place holder's name
		// ends in this text.
		const std::string holderName = std::string(" {") + holder.ConvertToString(buffer) + "}";
		// Groups are matched to drawings by position alone, so with another number of groups the
		// blocks could land under the wrong drawing.
		if (groups.size() != writtenDrawings.size())
			return WholeChanges(store, true);
		for (std::size_t g = 0; g < groups.size(); ++g) {
			std::vector<Block>& into = fresh[writtenDrawings[g]];
			for (std::size_t i = groups[g].first; i < groups[g].second; ++i) {
				Block& block = blocks[i];
				const bool placeHolder = block.element.size() > holderName.size() &&
										 block.element.compare(block.element.size() - holderName.size(),
															   holderName.size(), holderName) == 0;
				if (!placeHolder)
					into.push_back(std::move(block));
			}
		}
		written.byDatabase.clear();
		writtenList.clear();
	}
	for (std::size_t d = 0; d < walked.size(); ++d) {
		// Each element without a kept unit must have given exactly one block, or the pairing below
		// would slip.
		if (needs[d] == Need::Elements &&
			fresh[d].size() != static_cast<std::size_t>(std::count(keptOf[d].begin(), keptOf[d].end(), nullptr)))
			return WholeChanges(store, true);
	}

	// The report, as a comparison of the whole files would give it: the new and changed blocks in
	// file order, then the gone ones in the last file's.
	std::vector<sim::PlayedLine> lines;
	std::string shown;
	const auto show = [&](const Block& block, const std::vector<std::string>& text) { Show(lines, shown, block, text); };
	auto lastBlocks = [](const Drawing& drawing) {
		std::vector<const Block*> blocks;
		if (drawing.whole) {
			for (const Block& block : drawing.blocks)
				blocks.push_back(&block);
		} else {
			for (const Unit& unit : drawing.units)
				blocks.push_back(&unit.block);
		}
		return blocks;
	};
	Drawings next;
	// The element names each changed drawing holds now.
	std::map<sim::HostDatabase, std::set<std::string>, Less> namesNow;
	for (std::size_t d = 0; d < walked.size(); ++d) {
		const Walked& drawing = walked[d];
		const sim::HostDatabase database = *drawing.entry;
		auto found = drawings.find(database);
		Drawing& into = next[database];
		into.print = drawing.print;
		if (needs[d] == Need::Nothing) {
			// An unchanged drawing hands its content over. Its emptied old entry is not read
			// again, as the loop over the gone blocks skips listed drawings that have no entry in
			// namesNow.
			if (found != drawings.end()) {
				into.whole = found->second.whole;
				into.units = std::move(found->second.units);
				into.blocks = std::move(found->second.blocks);
			}
			continue;
		}
		// Made even when the drawing is now empty: an entry here marks the drawing as changed, and
		// an empty set makes all its old blocks gone.
		std::set<std::string>& names = namesNow[database];
		std::map<std::string, const Block*> before;
		if (found != drawings.end()) {
			for (const Block* block : lastBlocks(found->second))
				before[block->element] = block;
		}
		auto showIfChanged = [&](const Block& block) {
			names.insert(block.element);
			auto was = before.find(block.element);
			if (was == before.end() || was->second->lines != block.lines)
				show(block, block.lines);
		};
		if (needs[d] == Need::Whole) {
			for (const Block& block : fresh[d])
				showIfChanged(block);
			if (drawing.whole || fresh[d].size() != drawing.elements.size()) {
				into.whole = true;
				into.blocks = std::move(fresh[d]);
			} else {
				for (std::size_t i = 0; i < drawing.elements.size(); ++i) {
					const Walked::Element& element = drawing.elements[i];
					into.units.push_back(Unit{element.type, element.index, element.guid, element.print, std::move(fresh[d][i])});
				}
			}
			continue;
		}
		// Fresh blocks stand in element order without the kept ones. If elements 0 and 2 are kept,
		// element 1 takes fresh block 0 and element 3 takes block 1.
		std::size_t freshAt = 0;
		for (std::size_t i = 0; i < drawing.elements.size(); ++i) {
			const Walked::Element& element = drawing.elements[i];
			const Unit* kept = keptOf[d][i];
			if (kept != nullptr) {
				names.insert(kept->block.element);
				// Copied and not moved, since the old block is still read when the gone elements
				// are sought.
				into.units.push_back(Unit{element.type, element.index, element.guid, element.print, kept->block});
				continue;
			}
			showIfChanged(fresh[d][freshAt]);
			into.units.push_back(
				Unit{element.type, element.index, element.guid, element.print, std::move(fresh[d][freshAt])});
			++freshAt;
		}
	}
	// Runs over the last look's order and the old drawings. A drawing no longer listed loses all
	// its blocks; a listed one loses those whose names did not come up again.
	for (const sim::HostDatabase& database : order) {
		const Drawing& drawing = drawings.at(database);
		auto now = namesNow.find(database);
		const bool listed = next.count(database) != 0;
		if (listed && now == namesNow.end())
			continue;  // unchanged
		for (const Block* block : lastBlocks(drawing)) {
			if (!listed || now->second.count(block->element) == 0)
				show(*block, {block->element + " gone"});
		}
	}
	// Replaced last, because the kept units and block pointers used above point into the old map.
	drawings = std::move(next);
	order.clear();
	for (const Walked& drawing : walked)
		order.push_back(*drawing.entry);
	return lines;
}

}  // namespace hostprog
