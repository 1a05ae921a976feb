#include "sim/host/project/ProjectFile.h"


#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>
#include <utility>

#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/DrawingRecords.h"
#include "platform/api/FieldTable.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/QuantityRecords.h"
#include "platform/api/TextRecords.h"
#include "sim/host/project/AttributeStatements.h"
#include "sim/host/project/CurtainWallStatements.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/LibraryStatements.h"
#include "sim/host/project/IFCStatements.h"
#include "sim/host/project/DraftingStatements.h"
#include "sim/host/project/Model3DStatements.h"
#include "sim/host/project/PolygonStatements.h"
#include "sim/host/project/RoofStatements.h"
#include "sim/host/project/WallStatements.h"
#include "sim/host/HostGuids.h"
#include "sim/host/session/SimHost.h"
#include "sim/host/project/ProjectWords.h"
#include "sim/host/project/ParameterStatements.h"
#include "sim/host/project/ProjectFileWords.h"

namespace sim {

using namespace projectfile;

namespace {

std::string PointText(const HostCoord3D& point)
{
	return NumberText(point.x) + "," + NumberText(point.y) + "," + NumberText(point.z);
}

template <typename List>
std::string ListText(const List& values)
{
	std::string text;
	for (const auto& value : values) {
		if (!text.empty())
			text += ',';
		text += std::to_string(value);
	}
	return text;
}

void WriteBody(std::ostream& out, const HostBody3D& body)
{
	out << "    body pen=" << body.pen << " material=" << body.material << " status=" << body.status;
	static const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
	if (!std::equal(body.transform.tmx, body.transform.tmx + 12, identity)) {
		out << " matrix=";
		for (int i = 0; i < 12; ++i)
			out << (i > 0 ? "," : "") << NumberText(body.transform.tmx[i]);
	}
	out << '\n';
	for (const HostCoord3D& vertex : body.vertices)
		out << "      vert " << PointText(vertex) << '\n';
	for (const HostEdge3D& edge : body.edges)
		out << "      edge " << edge.first << ',' << edge.second << " pen=" << edge.pen << " status=" << edge.status << '\n';
	for (const HostCoord3D& vector : body.vectors)
		out << "      vect " << PointText(vector) << '\n';
	for (const HostPolygon3D& face : body.faces)
		out << "      pgon vect=" << face.vector << " material=" << face.material << " status=" << face.status
			<< " edges=" << ListText(face.edges) << '\n';
}

// ---- the writer ----

// Bytes as a word of their own: no bytes are the empty word "", not nothing.
std::string HexWord(const std::string& bytes)
{
	return bytes.empty() ? std::string("\"\"") : Hex(bytes);
}

// Non-zero bytes that no written field showed, as " bytes.OFFSET=HEX" keys.
void WriteRawByteKeys(std::ostream& out, const unsigned char* bytes, std::size_t size,
					  const std::vector<char>& covered)
{
	for (const auto& run : RawRuns(bytes, size, covered))
		out << " bytes." << run.first << '=' << Hex(bytes + run.first, run.second);
}

// Every tool the host keeps defaults, memo parts or parameters for: the record's fields and the
// bytes they do not show, the memo parts, the parameters; "unset" where the tool has no record.
void WriteToolDefaults(std::ostream& out, const HostStore& store,
					   const std::unordered_map<GS::Guid, std::string, GuidHash>& names)
{
	const HostServices& services = store.Services();
	const auto& parameters = store.LibraryParts().toolParameters;
	std::set<std::pair<UInt8, UInt32>> tools;
	for (const auto& tool : services.toolDefaults)
		tools.insert(tool.first);
	for (const auto& tool : services.toolMemos)
		tools.insert(tool.first);
	for (const auto& tool : parameters)
		tools.insert(tool.first);
	for (const auto& key : tools) {
		const UInt8 type = key.first;
		const ElementKind* kind = ElementKindOfType(type);
		const auto held = services.toolDefaults.find(key);
		ElementRecord record{};
		if (held != services.toolDefaults.end())
			record = held->second;
		record.head.variation = key.second;
		std::vector<char> covered(ElementRecord::Size, 0);
		for (std::size_t i = 0; i < sizeof(ElementHeadRecord); ++i)
			covered[i] = true;
		out << "defaults " << (kind != nullptr ? kind->keyword : std::to_string(type));
		const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
		const ClaimedKey toolClaims = [](const std::string& name) {
			return name.compare(0, 6, "bytes.") == 0 || name.compare(0, 5, "memo.") == 0 || name == "parameters" ||
				   name.compare(0, 5, "head.") == 0;
		};
		WriteFields(out, bytes, FlatFields(ElementFieldsOfType(type), true), {"typeID", "guid", "index"}, names, covered,
					std::string(), toolClaims, true);
		WriteRawByteKeys(out, bytes, ElementRecord::Size, covered);
		if (held == services.toolDefaults.end())
			out << " unset";
		const auto memos = services.toolMemos.find(key);
		if (memos != services.toolMemos.end()) {
			for (const auto& memo : memos->second)
				out << " memo." << memo.first << '=' << Hex(memo.second);
		}
		const auto rows = parameters.find(key);
		if (rows != parameters.end()) {
			out << " parameters=" << Hex(EncodeParameters(rows->second));
			// The ranges the rows took from a library part, which their bytes do not hold.
			for (std::size_t i = 0; i < rows->second.size(); ++i) {
				if (rows->second[i].hasRange)
					out << " range." << i << '=' << RangeValues(rows->second[i]);
			}
		}
		out << '\n';
	}
}

// The keys an element's line reads as its own before its record's fields.
ClaimedKey ElementClaims(UInt8 type)
{
	return [type](const std::string& name) {
		if (name == "filter" || name == "index" || (name == "content" && HasContent(type)) ||
			name.compare(0, 5, "head.") == 0)
			return true;
		ElementRecord scratch{};
		std::string why;
		return CurtainWallKey(type, name, "0", scratch, why) != KeyAnswer::NotMine;
	};
}

// nested: the element stands under its owner, which its line then does not name.
void WriteElement(std::ostream& out, const HostElement& element, Int32 expectedIndex,
				  const std::unordered_map<GS::Guid, std::string, GuidHash>& names, bool nested = false)
{
	const UInt8 type = static_cast<UInt8>(element.record.head.typeID);
	const ElementKind* kind = ElementKindOfType(type);
	out << "  " << (kind != nullptr ? kind->keyword : "element " + std::to_string(type)) << ' ';
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), element.record.head.guid, 16);
	out << GuidText(guid, names);
	if (element.record.head.index != expectedIndex)
		out << " index=" << element.record.head.index;
	const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&element.record);
	std::vector<char> covered(ElementRecord::Size, 0);
	for (std::size_t i = 0; i < sizeof(ElementHeadRecord); ++i)
		covered[i] = true;  // the head is written by its fields or not at all
	std::vector<std::string> skipped{"typeID", "guid", "index"};
	SkipCountsOfPolygonLines(element, skipped, covered);
	const std::vector<FlatField>& fields = FlatFields(ElementFieldsOfType(type), true);
	if (nested) {
		if (const FlatField* owner = FindFlat(fields, "ownerGuid")) {
			skipped.push_back(owner->name);
			for (UInt32 i = 0; i < owner->info.size; ++i)
				covered[owner->info.offset + i] = true;
		}
	}
	WriteFields(out, bytes, fields, skipped, names, covered, std::string(), ElementClaims(type), true);
	// The reader gives an element with memo data the memo flag unless its line says otherwise.
	if (element.record.head.memoFlag == 0 && !element.memo.empty())
		out << " memoFlag=0";
	const std::string* content = ShownContent(element);
	if (content != nullptr)
		out << " content=" << Quote(content->substr(0, content->size() - 1));
	if (element.observed)
		out << " observed";
	if (element.filterFlags != AllFilterFlags)
		out << " filter=" << element.filterFlags;
	out << '\n';
	// Head bytes no field names (the host's own) are dropped: the head's table names them all.
	WriteRawBytes(out, "    ", bytes, ElementRecord::Size, covered);
	for (const GS::Guid& linked : element.linked)
		out << "    link " << GuidText(linked, names) << '\n';
	for (const HostWallJoin& join : element.joins)
		out << "    joins " << GuidText(join.other, names) << JoinKeysText(join) << '\n';
	for (const HostBody3D& body : element.bodies)
		WriteBody(out, body);
	std::vector<UInt32> polygonFields;
	const bool polygonLines = WritePolygonLines(out, "    ", element, polygonFields);
	// A wall's outline that the polygon lines do not make, as its fields' bytes.
	if (&PolygonPlaceOfType(type).constFields(element) == &element.outline) {
		for (const auto& field : element.outline) {
			if (!polygonLines || !IsPolygonField(field.first))
				out << "    outline " << field.first << ' ' << HexWord(field.second) << '\n';
		}
	}
	WriteCutLine(out, "    ", element, polygonFields);
	for (const auto& memo : element.memo) {
		if (content != nullptr && &memo.second == content)
			continue;
		if (std::find(polygonFields.begin(), polygonFields.end(), memo.first) != polygonFields.end())
			continue;
		std::string parameters;
		if (memo.first == ParameterMemoField && !memo.second.empty() && ParameterLines(memo.second, parameters)) {
			std::istringstream lines(parameters);
			std::string line;
			while (std::getline(lines, line))
				out << "    " << line << '\n';
			continue;
		}
		out << "    memo " << memo.first << ' ' << HexWord(memo.second) << '\n';
	}
	// The paragraphs' tab and run records, after the paragraph records they belong to.
	if (element.memo.count(MemoField(TextParagraphsMemoByte)) != 0) {
		for (std::size_t i = 0; i < element.paragraphBlocks.size(); ++i) {
			const HostParagraphBlocks& blocks = element.paragraphBlocks[i];
			if (blocks.tabs)
				out << "    tabs " << i << ' ' << HexWord(*blocks.tabs) << '\n';
			if (blocks.runs)
				out << "    runs " << i << ' ' << HexWord(*blocks.runs) << '\n';
		}
	}
	// Each 8-byte slot: a double, or a lone 32-bit integer in its lower half (which as a double
	// would be a tiny denormal); the record may end after a lower half.
	const std::string& quantities = element.quantities;
	for (std::size_t at = 0; at + sizeof(Int32) <= quantities.size(); at += sizeof(double)) {
		const bool whole = at + sizeof(double) <= quantities.size();
		Int32 low = 0;
		Int32 high = 0;
		std::memcpy(&low, quantities.data() + at, sizeof low);
		if (whole)
			std::memcpy(&high, quantities.data() + at + sizeof low, sizeof high);
		if (high == 0 && low != 0) {
			out << "    quantity " << at << " i:" << low << '\n';
		} else if (high != 0) {
			double value = 0.0;
			std::memcpy(&value, quantities.data() + at, sizeof value);
			out << "    quantity " << at << ' ' << NumberText(value) << '\n';
		}
	}
	if (element.userData) {
		const HostUserData& data = *element.userData;
		out << "    userdata version=" << data.dataVersion << " sign=" << data.platformSign;
		if (data.flags != 0)
			out << " flags=" << data.flags;
		WriteHeredoc(out, data.bytes);
	}
}


// The parts under an owner, each as its child (indented by depth, without its owner key), then
// their own parts.
void WriteNestedParts(std::ostream& out, const HostDatabaseElements& elements, const HostElement& owner,
					  std::size_t depth, std::vector<Int32>& expectedOf,
					  const std::unordered_map<GS::Guid, std::string, GuidHash>& names)
{
	const std::string indent(2 * depth, ' ');
	for (const HostElement* part : NestedParts(elements, owner)) {
		// A part whose owner stands on its own (a segment without its curtain wall) stands on its
		// own too, written once.
		if (!IsNestedPart(elements, *part))
			continue;
		std::ostringstream text;
		Int32& expected = expectedOf[static_cast<std::size_t>(part->record.head.typeID)];
		WriteElement(text, *part, expected, names, true);
		expected = part->record.head.index + 1;
		std::istringstream lines(text.str());
		std::string line;
		while (std::getline(lines, line))
			out << indent << line << '\n';
		WriteNestedParts(out, elements, *part, depth + 1, expectedOf, names);
	}
}

// The layers whose line tells all they hold (the others are "attribute" lines).
void WriteLayers(std::ostream& out, const HostStore& store)
{
	auto layers = store.Attributes().byType.find(2);
	if (layers != store.Attributes().byType.end()) {
		for (const auto& entry : layers->second) {
			// A layer that holds more than its line tells is an "attribute" line.
			if (!LayerLineTells(entry.first, entry.second))
				continue;
			const HostAttributeHeader& header = entry.second.record.header;
			const std::string name(header.name, strnlen(header.name, sizeof header.name));
			out << "layer " << entry.first;
			if (!name.empty())
				out << " name=" << Quote(name);
			UInt16 flags = header.flags;
			if (flags & 0x0001)
				out << " hidden";
			if (flags & 0x0002)
				out << " locked";
			if (flags & 0x0004)
				out << " outside";
			flags &= static_cast<UInt16>(~0x0007u);
			if (flags != 0)
				out << " flags=" << flags;
			out << '\n';
		}
	}
}

void WriteStoreys(std::ostream& out, const HostElements& elements)
{
	for (const HostStorey& storey : elements.storeys) {
		out << "storey " << storey.index << " level=" << NumberText(storey.level);
		if (storey.number != storey.index)
			out << " number=" << storey.number;
		if (!storey.name.empty())
			out << " name=" << Quote(storey.name);
		if (storey.marked)
			out << " marked";
		if (storey.index == elements.currentStorey)
			out << " current";
		out << '\n';
	}
	if (!elements.storeys.empty() || elements.topLevel != 0.0 || std::signbit(elements.topLevel))
		out << "toplevel " << NumberText(elements.topLevel) << '\n';
}

// The library parts by index, each with its parameters and sections.
void WriteParts(std::ostream& out, const HostStore& store)
{
	const std::vector<HostLibPart>& parts = store.LibraryParts().parts;
	for (std::size_t i = 0; i < parts.size(); ++i) {
		const HostLibPart& part = parts[i];
		// A part before a numbered one only holds its place.
		if (!part.given)
			continue;
		out << "part " << (i + 1);
		if (!part.name.empty())
			out << " name=" << Quote(part.name);
		if (part.typeID != 0)
			out << " type=" << part.typeID;
		out << " a=" << NumberText(part.a) << " b=" << NumberText(part.b);
		if (!part.fileName.empty())
			out << " file=" << Quote(part.fileName);
		if (!part.ownId.empty())
			out << " id=" << Quote(part.ownId);
		if (!part.secondId.empty())
			out << " second=" << Quote(part.secondId);
		if (part.kind != 0)
			out << " kind=" << part.kind;
		if (part.folder != -1)
			out << " folder=" << part.folder;
		// Flag bytes other than 0 and 1 are given as they are.
		if (part.flag1 > 1 || part.flag2 > 1)
			out << " flag1=" << static_cast<int>(part.flag1) << " flag2=" << static_cast<int>(part.flag2);
		else if (part.flag1 != 0 || part.flag2 != 0)
			out << " flags=" << ((part.flag1 != 0 ? 1 : 0) | (part.flag2 != 0 ? 2 : 0));
		// An id the list cannot tell (empty, with a comma, or one of the short names) is given
		// alone, each in its order.
		const auto listed = [](const std::string& id) {
			return !id.empty() && id.find(',') == std::string::npos && SubtypeIdOfWord(id) == id;
		};
		if (std::all_of(part.ancestors.begin(), part.ancestors.end(), listed)) {
			std::string list;
			for (const std::string& id : part.ancestors)
				list += (list.empty() ? "" : ",") + id;
			if (!list.empty())
				out << " subtypes=" << Quote(list);
		} else {
			for (const std::string& id : part.ancestors)
				out << " subtype=" << Quote(id);
		}
		if (!part.details.empty())
			out << " details=" << Hex(reinterpret_cast<const unsigned char*>(part.details.data()), part.details.size());
		if (part.createdOwned)
			out << " owned";
		out << '\n';
		for (const HostLibParameter& row : part.parameters)
			WritePartParameter(out, "  ", row);
		for (const HostLibPartSection& section : part.sections)
			WritePartSection(out, section);
	}
}

// A database's line, then its elements (a curtain wall's parts under it) and its selection.
void WriteDatabase(std::ostream& out, const HostDatabaseEntry& database, const HostStore& store,
				   const std::vector<FlatField>& layoutFields)
{
	const HostServices& services = store.Services();
	const HostElements& elements = store.Elements();
	const auto& names = elements.guidNames;
	const char* word = DatabaseWordOf(database.type);
	out << (word != nullptr ? std::string(word) : "database " + std::to_string(database.type));
	if (!IsIdLess(database.type))
		out << ' ' << database.index << ',' << database.id;
	if (!database.title.empty())
		out << " title=" << Quote(ToUtf8(database.title));
	if (!database.name.empty())
		out << " name=" << Quote(ToUtf8(database.name));
	if (database.hasMaster)
		out << " master=" << database.masterIndex << ',' << database.masterId;
	const HostDatabaseEntry defaults;
	if (database.scale != defaults.scale)
		out << " scale=" << NumberText(database.scale);
	if (std::memcmp(&database.extent, &defaults.extent, sizeof defaults.extent) != 0)
		out << " extent=" << BoxText(database.extent);
	if (std::memcmp(&database.zoom, &defaults.zoom, sizeof defaults.zoom) != 0)
		out << " zoom=" << BoxText(database.zoom);
	if (database.pixelSize != defaults.pixelSize)
		out << " pixel=" << NumberText(database.pixelSize);
	std::vector<char> covered(sizeof(LayoutRecord), 0);
	const unsigned char* layout = reinterpret_cast<const unsigned char*>(&database.layout);
	WriteFields(out, layout, layoutFields, {}, names, covered, "layout.");
	// The layout's bytes its fields do not show (a text of its field's full width, bytes after
	// a text's end).
	for (const auto& run : RawRuns(layout, sizeof(LayoutRecord), covered))
		out << " layout.bytes." << run.first << '=' << Hex(layout + run.first, run.second);
	const HostDatabase key = database;
	if (services.currentDatabase == key)
		out << " current";
	if (services.currentWindow == key)
		out << " window";
	out << '\n';
	auto held = elements.byDatabase.find(key);
	if (held == elements.byDatabase.end())
		return;
	// A curtain wall's parts stand under it when their indexes read back so.
	const bool nest = NestsParts(held->second);
	std::vector<Int32> expectedOf(held->second.byType.size(), 1);
	for (const auto& ofType : held->second.byType) {
		for (const auto& element : ofType) {
			if (element == nullptr || (nest && IsNestedPart(held->second, *element)))
				continue;
			Int32& expected = expectedOf[static_cast<std::size_t>(element->record.head.typeID)];
			WriteElement(out, *element, expected, names);
			expected = element->record.head.index + 1;
			if (nest)
				WriteNestedParts(out, held->second, *element, 1, expectedOf, names);
		}
	}
	if (!held->second.selection.empty()) {
		out << "  select";
		for (const GS::Guid& guid : held->second.selection)
			out << ' ' << GuidText(guid, names);
		out << '\n';
	}
}

void WriteModuleData(std::ostream& out, const HostServices& services)
{
	for (const auto& module : services.moduleData) {
		out << "moduledata " << Quote(module.first) << " version=" << module.second.dataVersion
			<< " sign=" << module.second.platformSign;
		if (module.second.hasHandle)
			WriteHeredoc(out, module.second.bytes);
		else
			out << '\n';
	}
}

// Appends what is written to a string the caller keeps: the text is made once, never copied out
// of a stream's own buffer.
class StringSink : public std::streambuf {
public:
	explicit StringSink(std::string& text) : text(text) {}

protected:
	int_type overflow(int_type c) override
	{
		if (!traits_type::eq_int_type(c, traits_type::eof()))
			text.push_back(traits_type::to_char_type(c));
		return traits_type::not_eof(c);
	}
	std::streamsize xsputn(const char* bytes, std::streamsize count) override
	{
		text.append(bytes, static_cast<std::size_t>(count));
		return count;
	}

private:
	std::string& text;
};

}  // namespace

void WriteProjectFile(const HostStore& store, std::ostream& out)
{
	const auto& names = store.Elements().guidNames;
	out << "# Zel Rove project\n";
	WriteLayers(out, store);
	WriteZoneCategories(out, store);
	WriteAttributeLines(out, store.Attributes());
	WriteModel3DStatements(out, store.Services());
	WriteStoreys(out, store.Elements());
	// The host's numbering goes on past what the project no longer holds.
	if (store.Elements().givenNumber > HighestHeldNumber(store))
		out << "guids " << store.Elements().givenNumber << '\n';
	WriteToolDefaults(out, store, names);
	WriteLibraries(out, store.LibraryParts());
	WriteParts(out, store);
	const std::vector<FlatField>& layoutFields = FlatFields(*FindRecordFields("LayoutRecord"), false);
	for (const HostDatabaseEntry& database : store.Services().databases)
		WriteDatabase(out, database, store, layoutFields);
	WriteModuleData(out, store.Services());
	WriteIFCLines(out, store.IFC(), [&names](const GS::Guid& guid) { return GuidText(guid, names); });
}

std::string WriteProjectFile(const HostStore& store)
{
	std::string text;
	StringSink sink(text);
	std::ostream out(&sink);
	WriteProjectFile(store, out);
	return text;
}

}  // namespace sim
