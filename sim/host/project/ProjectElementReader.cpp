// The reader's statements of databases, their elements and the elements' bodies.
#include "sim/host/project/ProjectReader.h"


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
#include "sim/host/session/SimHost.h"
#include "sim/host/project/ProjectWords.h"
#include "sim/host/project/ParameterStatements.h"
#include "sim/host/project/ProjectFileWords.h"

namespace sim {
namespace projectfile {

// A key of an element beyond its record's fields (a curtain wall's or zone's); Fail when bad.
bool ProjectReader::OwnKey(UInt8 type, const Token& token, ElementRecord& record)
{
	// A word without "=" is none of these keys, so it goes back to the caller, whose next tries
	// include the short forms, which do take bare words.
	if (!token.hasValue)
		return false;
	std::string why;
	// Only a key that is recognised and bad ends the reading here. Any answer but Taken or Bad
	// returns false, and DatabaseChild goes on to look the same key up among the kind's fields.
	const KeyAnswer answer = CurtainWallKey(type, token.key, token.value, record, why);
	if (answer == KeyAnswer::Bad)
		Fail(why);
	return answer == KeyAnswer::Taken;
}

// Reads one database line: the type from the word, then the id, then the keys in any order. It
// leaves the database on top of the open stack, where DatabaseChild finds which database the
// elements below belong to.
void ProjectReader::Database(const Statement& statement, const std::string& word)
{
	// Index of the first token not yet used; token 0 is the word itself. For "database 5 0,2
	// title=A" the type is token 1, the id token 2 and the keys start at 3. A word that names its
	// type has no type token, so its keys start at 2, or at 1 when the type has no id.
	std::size_t next = 1;
	Int32 type = DatabaseTypeOfWord(word);
	if (word == "database") {
		ExpectPositional(statement, 1);
		type = static_cast<Int32>(ParseInteger(statement.tokens[next++].key, 1, 99));
	}
	Int16 index = 0;
	Int32 id = 0;
	// A type without an id keeps 0,0, so the check for duplicates below allows just one database
	// of that type.
	if (!IsIdLess(type)) {
		if (next >= statement.tokens.size() || statement.tokens[next].hasValue)
			Fail("\"" + word + "\" needs its id (index,id)");
		ParseDatabaseId(statement.tokens[next++].key, index, id);
	}
	HostServices& services = store.Services();
	for (const HostDatabaseEntry& held : services.databases) {
		if (held.type == type && held.index == index && held.id == id)
			Fail(word + " " + std::to_string(index) + "," + std::to_string(id) + " twice");
	}
	HostDatabaseEntry& entry = services.AddDatabase(type, index, id);
	// The identity is copied out of the entry because it serves as a value from here on: for the
	// current database and window, as the key of the element map and on the open stack. The keys
	// below fill the entry itself through the reference, so nothing in the loop may add another
	// database.
	const HostDatabase database = entry;
	const std::vector<FlatField>& layoutFields = FlatFields(*FindRecordFields("LayoutRecord"), false);
	for (std::size_t i = next; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		// Both marks overwrite what an earlier database set, so the last one marked in the file
		// wins. They are independent: one database can be current while another has the window.
		if (!token.hasValue && token.key == "current")
			services.currentDatabase = database;
		else if (!token.hasValue && token.key == "window")
			services.currentWindow = database;
		else if (token.hasValue && token.key == "title")
			entry.title = FromUtf8(token.value);
		else if (token.hasValue && token.key == "name")
			entry.name = FromUtf8(token.value);
		else if (token.hasValue && token.key == "master") {
			entry.hasMaster = true;
			ParseDatabaseId(token.value, entry.masterIndex, entry.masterId);
		} else if (token.hasValue && token.key == "scale")
			entry.scale = ParseDouble(token.value);
		else if (token.hasValue && token.key == "extent")
			entry.extent = ParseBox(token.value);
		else if (token.hasValue && token.key == "zoom")
			entry.zoom = ParseBox(token.value);
		else if (token.hasValue && token.key == "pixel")
			entry.pixelSize = ParseDouble(token.value);
		else if (token.hasValue && token.key.compare(0, 13, "layout.bytes.") == 0) {
			// This test stands before the general "layout." one, which matches the same prefix.
			// The number after the 13 characters is a byte offset: "layout.bytes.16" writes from
			// byte 16. Keys are applied as they come, so raw bytes and named fields that overlap
			// overwrite each other in the order of the line.
			const std::size_t offset =
				static_cast<std::size_t>(ParseInteger(token.key.substr(13), 0, sizeof(LayoutRecord) - 1));
			const std::string bytes = FromHex(token.value);
			// The offset is below the record's size, so the subtraction can't wrap. Comparing
			// offset plus length instead could overflow.
			if (bytes.size() > sizeof(LayoutRecord) - offset)
				Fail("bytes past the end of the layout record");
			std::memcpy(reinterpret_cast<unsigned char*>(&entry.layout) + offset, bytes.data(), bytes.size());
		} else if (token.hasValue && token.key.compare(0, 7, "layout.") == 0 &&
				 FindFlat(layoutFields, token.key.substr(7)) != nullptr)
			PutField(reinterpret_cast<unsigned char*>(&entry.layout), FindFlat(layoutFields, token.key.substr(7))->info,
					 token.value, names);
		else
			Fail("unknown key \"" + token.key + "\" of a database");
	}
	// Indexing the map creates the entry, so a database with no elements under it still has its
	// empty set.
	store.Elements().byDatabase[database];
	open.push_back(Open{statement.indent, Level::Database, database, 0, 0});
}

// Reads what may stand under a database: a selection or an element. It takes only the database
// from the top of the open stack, which is why CurtainWallChild can call it while an element is on
// top: that level carries its database too.
void ProjectReader::DatabaseChild(const Statement& statement, const std::string& word)
{
	const HostDatabase database = open.back().database;
	HostDatabaseElements& elements = store.Elements().byDatabase[database];
	if (word == "select") {
		// Several "select" lines add up, in file order. Only the name is resolved here; nothing
		// checks that the element has been read, so a selection may come before its elements.
		for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
			if (statement.tokens[i].hasValue)
				Fail("\"select\" takes element names");
			elements.selection.push_back(names.Parse(statement.tokens[i].key));
		}
		return;
	}
	UInt8 type = 0;
	const ElementKind* kind = FindElementKind(word);
	std::size_t next = 1;
	if (kind != nullptr) {
		type = kind->typeID;
	} else if (word == "element") {
		ExpectPositional(statement, 1);
		type = static_cast<UInt8>(ParseInteger(statement.tokens[next++].key, 1, HostDatabaseElements::TypeCount - 1));
	} else {
		Fail("unknown element kind \"" + word + "\"");
	}
	if (next >= statement.tokens.size() || statement.tokens[next].hasValue)
		Fail("an element needs its GUID (@name or {GUID})");
	const GS::Guid guid = names.Parse(statement.tokens[next++].key);
	// GUIDs are checked within this database only. The token index has already moved past the
	// name, hence the step back for the message.
	if (elements.byGuid.count(guid) != 0)
		Fail("element " + statement.tokens[next - 1].key + " twice");
	// The keys go into a separate record that starts at zero, since the element can be added only
	// when the line has been read: Add needs the variation, which may be one of the keys. A field
	// the line doesn't give stays 0.
	ElementRecord record{};
	Int32 index = 0;
	UInt32 filterFlags = AllFilterFlags;
	bool observed = false;
	std::optional<std::string> content;
	const std::vector<FlatField>& fields = FlatFields(ElementFieldsOfType(type), true);
	// The order of these tries decides who gets a key: the words of the statement, head fields,
	// the kind's own keys, its record fields, and short forms last. The type and GUID are refused
	// as record fields because the statement's leading words already give them.
	for (std::size_t i = next; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		if (!token.hasValue && token.key == "observed")
			observed = true;
		else if (token.hasValue && token.key == "content" && HasContent(type)) {
			if (content)
				Fail("content twice");
			content = ContentBytes(token.value);
		}
		else if (token.hasValue && token.key == "filter")
			filterFlags = static_cast<UInt32>(ParseInteger(token.value, 0, std::numeric_limits<UInt32>::max()));
		else if (token.hasValue && token.key == "index")
			index = static_cast<Int32>(ParseInteger(token.value, 1, 1000000));
		else if (token.hasValue && HeadFieldOfKey(token.key) != nullptr)
			PutField(reinterpret_cast<unsigned char*>(&record), HeadFieldOfKey(token.key)->info, token.value, names);
		else if (OwnKey(type, token, record))
			continue;
		else if (token.hasValue && token.key != "typeID" && token.key != "guid" &&
				 FindFlat(fields, token.key) != nullptr)
			PutField(reinterpret_cast<unsigned char*>(&record), FindFlat(fields, token.key)->info, token.value, names);
		else if (PutShortForm(type, token, fields, record))
			continue;
		else
			Fail("unknown key \"" + token.key + "\" of " + word);
	}
	HostElements& store_elements = store.Elements();
	Int32 added = store_elements.Add(database, type, guid, record.head.variation);
	// Zero means no index= was given, since the key starts at 1. Numbers can only move up: if Add
	// gave 3, then index=5 renumbers the element to 5, index=3 changes nothing and index=2 fails.
	// Elements of a type must therefore stand in rising order, though gaps are fine.
	if (index != 0 && index != added) {
		if (index < added || !store_elements.Renumber(database, type, added, index))
			Fail("index " + std::to_string(index) + " of " + word + " is taken or out of order");
		added = index;
	}
	// Looked up only now, under the final number, because renumbering changes the key it is found
	// by.
	HostElement& element = *store_elements.Find(database, type, added);
	// What counts is that the key was written, not its value, so memoFlag=0 is remembered as well.
	// The set holds the element's address, which ties it to the element staying where it is.
	for (std::size_t i = next; i < statement.tokens.size(); ++i) {
		if (statement.tokens[i].key == "memoFlag" || statement.tokens[i].key == "head.memoFlag")
			givenMemoFlag.insert(&element);
	}
	// Copying the whole record would wipe the type, index and GUID the store gave the element, so
	// they are saved first and put back after. Everything else in the head, the variation
	// included, comes from the line.
	const ElementHeadRecord identity = element.record.head;
	element.record = record;
	element.record.head.typeID = identity.typeID;
	element.record.head.index = identity.index;
	std::memcpy(element.record.head.guid, identity.guid, sizeof identity.guid);
	element.observed = observed;
	element.filterFlags = filterFlags;
	if (content)
		element.memo[MemoField(TextContentMemoByte)] = *content;
	// The final number goes on the stack, as ElementChild finds the element again by database,
	// type and number.
	open.push_back(Open{statement.indent, Level::Element, database, type, added});
}

// A short form of the kind's fields (sim/host/project/WallStatements.h); false when it is none.
bool ProjectReader::PutShortForm(UInt8 type, const Token& token, const std::vector<FlatField>& fields, ElementRecord& record)
{
	std::vector<std::pair<std::string, std::string>> expanded;
	std::string why;
	// A refusal has two meanings. With a reason, the key is a short form with a bad value and
	// reading ends; without one, it is no short form at all and the caller reports an unknown key.
	if (!ExpandElementShortForm(type, token.key, token.hasValue, token.value, expanded, why)) {
		if (!why.empty())
			Fail(why);
		return false;
	}
	// One key may set several fields, each written as if it had been given by name. If the kind
	// lacks one of them the answer is false, and the caller then fails on the key.
	for (const auto& field : expanded) {
		const FlatField* flat = FindFlat(fields, field.first);
		if (flat == nullptr)
			return false;
		PutField(reinterpret_cast<unsigned char*>(&record), flat->info, field.second, names);
	}
	return true;
}

// Sends a line below an element to its reader. The order matters at the end: curtain wall parts
// are recognised by the open element's type as well as the word, and RoofChild must stay last
// because it takes every remaining word and reports the unknown ones.
void ProjectReader::ElementChild(const Statement& statement, const std::string& word)
{
	HostElement& element = *store.Elements().Find(open.back().database, open.back().type, open.back().index);
	if (word == "link")
		Link(statement, element);
	else if (word == "userdata")
		UserData(statement, element);
	else if (word == "param")
		ElementParameter(statement, element);
	else if (word == "tabs" || word == "runs")
		ParagraphBlock(statement, word, element);
	else if (word == "memo" || word == "outline")
		MemoLine(statement, word, element);
	else if (word == "body")
		Body(statement, element);
	else if (word == "polygon" || word == "cutline")
		PointsLine(statement, word, element);
	else if (word == "bytes")
		RecordBytes(statement, element);
	else if (word == "quantity")
		Quantities(statement, element);
	else if (IsCurtainWallChild(open.back().type, word))
		CurtainWallChild(statement, word, element);
	else if (word == "joins")
		Joins(statement, element);
	else
		RoofChild(statement, word, element);
}

// link @OTHER: an element linked to this one.
void ProjectReader::Link(const Statement& statement, HostElement& element)
{
	ExpectPositional(statement, 1);
	// The count includes the word itself, so 2 means one name and nothing after it. The linked
	// element needn't have been read yet, as only its name is resolved.
	if (statement.tokens.size() != 2)
		Fail("\"link\" takes one element");
	element.linked.push_back(names.Parse(statement.tokens[1].key));
}

// userdata version= sign= [flags=] <<END: the element's user data.
void ProjectReader::UserData(const Statement& statement, HostElement& element)
{
	// The test is for the block, not its length, so an empty block is accepted as user data of no
	// bytes.
	if (!statement.hasHeredoc)
		Fail("\"userdata\" needs its bytes (<<END)");
	if (element.userData)
		Fail("userdata twice");
	HostUserData data;
	for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		if (token.hasValue && token.key == "version")
			data.dataVersion = static_cast<Int16>(ParseInteger(token.value, -32768, 32767));
		else if (token.hasValue && token.key == "sign")
			data.platformSign = static_cast<Int16>(ParseInteger(token.value, -32768, 32767));
		else if (token.hasValue && token.key == "flags")
			data.flags = static_cast<UInt32>(ParseInteger(token.value, 0, std::numeric_limits<UInt32>::max()));
		else
			Fail("unknown key \"" + token.key + "\" of userdata");
	}
	data.bytes = statement.heredoc;
	element.userData = data;
}

// param ...: a row of the element's parameter memo.
void ProjectReader::ElementParameter(const Statement& statement, HostElement& element)
{
	const HostLibParameter row = ParseParameter(statement.tokens);
	if (row.hasRange)
		Fail("ranges are the library part's");
	// Each line appends one encoded row, so the rows keep the file's order. A "memo" line for this
	// same field must come before the first "param": MemoLine refuses a field that already has an
	// entry.
	std::string& bytes = element.memo[ParameterMemoField];
	bytes += EncodeParameters(HostParameterRows(1, row));
}

// tabs|runs PARAGRAPH HEX: a paragraph's tab or run records.
void ProjectReader::ParagraphBlock(const Statement& statement, const std::string& word, HostElement& element)
{
	ExpectPositional(statement, 2);
	if (statement.tokens.size() != 3)
		Fail("\"" + word + "\" takes a paragraph and its bytes");
	// The number of paragraphs isn't stated anywhere; it follows from the size of the paragraph
	// memo. Three records allow paragraphs 0 to 2. The test for none has to come before the range,
	// whose upper end would otherwise be -1.
	const auto paragraphs = element.memo.find(MemoField(TextParagraphsMemoByte));
	const std::size_t count =
		paragraphs != element.memo.end() ? paragraphs->second.size() / sizeof(TextParagraphRecord) : 0;
	if (count == 0)
		Fail("\"" + word + "\" needs the paragraph records (memo " +
			 std::to_string(MemoField(TextParagraphsMemoByte)) + ") before it");
	const std::size_t paragraph = static_cast<std::size_t>(
		ParseInteger(statement.tokens[1].key, 0, static_cast<long long>(count) - 1));
	element.paragraphBlocks.resize(count);
	std::optional<std::string>& block =
		word == "tabs" ? element.paragraphBlocks[paragraph].tabs : element.paragraphBlocks[paragraph].runs;
	// The optional tells a block given with no bytes from one not given, so a repeated line is
	// caught even when the first was empty.
	if (block)
		Fail("\"" + word + "\" of paragraph " + std::to_string(paragraph) + " given twice");
	block = FromHex(statement.tokens[2].key);
}

// memo|outline FIELD HEX: a memo field, or a wall's outline field, as bytes.
void ProjectReader::MemoLine(const Statement& statement, const std::string& word, HostElement& element)
{
	ExpectPositional(statement, 2);
	if (statement.tokens.size() != 3)
		Fail("\"" + word + "\" takes a field and its bytes");
	const UInt32 field =
		static_cast<UInt32>(ParseInteger(statement.tokens[1].key, 0, ElementMemoRecord::FieldCount - 1));
	std::map<UInt32, std::string>& fields = word == "memo" ? element.memo : element.outline;
	// Other statements fill the same map. An element with content= already has its text field, so
	// a "memo" line for that field fails as a repeat.
	if (fields.count(field) != 0)
		Fail(word + " field " + std::to_string(field) + " given twice");
	fields[field] = FromHex(statement.tokens[2].key);
}

// polygon|cutline POINT ...: a contour of the element's polygon, or a marker's cut line.
void ProjectReader::PointsLine(const Statement& statement, const std::string& word, HostElement& element)
{
	std::vector<std::string> words;
	for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
		if (statement.tokens[i].hasValue)
			Fail("\"" + word + "\" takes points, not \"" + statement.tokens[i].key + "=\"");
		words.push_back(statement.tokens[i].key);
	}
	std::string why;
	if (!(word == "polygon" ? AddPolygonLine(element, words, why) : ReadCutLine(element, words, why)))
		Fail(why);
}

// bytes OFFSET HEX: record bytes no field shows.
void ProjectReader::RecordBytes(const Statement& statement, HostElement& element)
{
	ExpectPositional(statement, 2);
	if (statement.tokens.size() != 3)
		Fail("\"bytes\" takes an offset and the bytes");
	// The offset starts after the head, so raw bytes can't touch the type, index or GUID. An
	// offset equal to the record's size passes, but then 0 bytes are left and only an empty value
	// fits. These lines come after the element's keys and overwrite what those set.
	const std::size_t offset =
		static_cast<std::size_t>(ParseInteger(statement.tokens[1].key, sizeof(ElementHeadRecord), ElementRecord::Size));
	const std::string bytes = FromHex(statement.tokens[2].key);
	if (bytes.size() > ElementRecord::Size - offset)
		Fail("bytes past the end of the record");
	std::memcpy(reinterpret_cast<unsigned char*>(&element.record) + offset, bytes.data(), bytes.size());
}

// Brings both spellings to one list of pairs, then stores them through PutQuantity.
void ProjectReader::Quantities(const Statement& statement, HostElement& element)
{
	// "quantity OFFSET VALUE" or "quantity OFFSET=VALUE ..."; "i:N" a 32-bit integer.
	std::vector<std::pair<std::string, std::string>> pairs;
	// The first token decides the form: "quantity 16 2.5" is one value, "quantity 16=2.5 24=i:7"
	// is two. The word alone also comes this way and is refused for lack of a value. From here on,
	// an empty list means the second form.
	if (statement.tokens.size() < 2 || !statement.tokens[1].hasValue) {
		ExpectPositional(statement, 2);
		if (statement.tokens.size() != 3)
			Fail("\"quantity\" takes an offset and a value");
		pairs.emplace_back(statement.tokens[1].key, statement.tokens[2].key);
	}
	for (std::size_t i = 1; pairs.empty() && i < statement.tokens.size(); ++i) {
		if (!statement.tokens[i].hasValue)
			Fail("\"quantity\" takes an offset and a value, or offset=value pairs");
	}
	if (pairs.empty()) {
		for (std::size_t i = 1; i < statement.tokens.size(); ++i)
			pairs.emplace_back(statement.tokens[i].key, statement.tokens[i].value);
	}
	if (pairs.empty())
		Fail("\"quantity\" takes an offset and a value, or offset=value pairs");
	for (const auto& pair : pairs)
		PutQuantity(element, pair.first, pair.second);
}

// A part standing under its curtain wall, which owns it.
void ProjectReader::CurtainWallChild(const Statement& statement, const std::string& word, HostElement& element)
{
	// The wall's GUID is copied first because DatabaseChild adds an element to the same store and
	// puts it on top of the open stack. After that call the top is the new part, so the lookup
	// below finds the part and not the wall.
	GS::Guid owner;
	std::memcpy(static_cast<void*>(&owner), element.record.head.guid, sizeof owner);
	DatabaseChild(statement, word);
	SetCurtainWallOwner(*store.Elements().Find(open.back().database, open.back().type, open.back().index), owner);
}

// joins @OTHER list= [flag=]: a wall's connection.
void ProjectReader::Joins(const Statement& statement, HostElement& element)
{
	ExpectPositional(statement, 1);
	HostWallJoin join;
	join.other = names.Parse(statement.tokens[1].key);
	std::vector<std::pair<std::string, std::string>> keys;
	for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
		if (!statement.tokens[i].hasValue)
			Fail("\"joins\" takes list= and flag=");
		keys.emplace_back(statement.tokens[i].key, statement.tokens[i].value);
	}
	std::string why;
	if (!ReadJoinKeys(keys, join, why))
		Fail(why);
	element.joins.push_back(join);
}

// A roof's statements (sim/host/project/RoofStatements.h); any other is unknown.
void ProjectReader::RoofChild(const Statement& statement, const std::string& word, HostElement& element)
{
	// ReadRoofChild takes plain words, so tokens split at "=" are joined again: key "a" with value
	// "1" becomes "a=1".
	std::vector<std::string> words;
	for (std::size_t i = 1; i < statement.tokens.size(); ++i)
		words.push_back(statement.tokens[i].hasValue ? statement.tokens[i].key + "=" + statement.tokens[i].value
													 : statement.tokens[i].key);
	bool ok = true;
	std::string why;
	// The return value says whether the word is known; the flag says whether a known statement was
	// well formed. Only the second case has a reason to show.
	if (!ReadRoofChild(word, words, element, ok, why))
		Fail("unknown statement \"" + word + "\" of an element");
	if (!ok)
		Fail(why);
}


// A double at a multiple of 8, or "i:N" a 32-bit integer at a multiple of 4.
void ProjectReader::PutQuantity(HostElement& element, const std::string& at, const std::string& text)
{
	// The prefix sets the width, and the width sets both the last offset allowed and the
	// alignment. At offset 12 "i:7" is accepted, being a multiple of 4, while a double is refused
	// and must go to 8 or 16.
	const bool integer = text.compare(0, 2, "i:") == 0;
	const std::size_t width = integer ? sizeof(Int32) : sizeof(double);
	const std::size_t offset = static_cast<std::size_t>(ParseInteger(at, 0, ElementQuantityRecordSize - width));
	if (offset % width != 0)
		Fail("quantity offset " + at + " is not a multiple of " + std::to_string(width));
	// The block grows only as far as the value needs and never shrinks. A first double at 16 makes
	// it 24 bytes long, with bytes 0 to 15 zero. A second value at the same offset replaces the
	// first.
	if (element.quantities.size() < offset + width)
		element.quantities.resize(offset + width, '\0');
	if (integer) {
		const Int32 value = static_cast<Int32>(ParseInteger(text.substr(2), std::numeric_limits<Int32>::min(),
														   std::numeric_limits<Int32>::max()));
		std::memcpy(&element.quantities[offset], &value, sizeof value);
	} else {
		const double value = ParseDouble(text);
		std::memcpy(&element.quantities[offset], &value, sizeof value);
	}
}

HostCoord3D ProjectReader::Point3(const std::string& text)
{
	const std::vector<double> values = ParseDoubles(text, 3, 3);
	return HostCoord3D{values[0], values[1], values[2]};
}

// Splits at commas and checks the count at the end. "4,-7,0" gives three values. Empty text or a
// trailing comma still yields an empty piece, which goes to ParseInteger like any other, so the
// list always has at least one entry.
std::vector<Int32> ProjectReader::Integers(const std::string& text, std::size_t least, std::size_t most)
{
	std::vector<Int32> values;
	std::size_t start = 0;
	while (true) {
		const std::size_t comma = text.find(',', start);
		values.push_back(static_cast<Int32>(ParseInteger(
			text.substr(start, comma == std::string::npos ? std::string::npos : comma - start),
			std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max())));
		if (comma == std::string::npos)
			break;
		start = comma + 1;
	}
	if (values.size() < least || values.size() > most)
		Fail("malformed list \"" + text + "\"");
	return values;
}

// "body box <min> <max>" (8 vertices, 12 edges, 6 quads) or "body" with its lines below;
// either with pen=, material=, status= and matrix= (12 numbers, row by row).
void ProjectReader::Body(const Statement& statement, HostElement& element)
{
	HostBody3D body;
	std::size_t i = 1;
	const bool box = statement.tokens.size() > 1 && !statement.tokens[1].hasValue && statement.tokens[1].key == "box";
	if (box) {
		ExpectPositional(statement, 3);
		body = HostBody3D::Box(Point3(statement.tokens[2].key), Point3(statement.tokens[3].key));
		i = 4;
	}
	for (; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		if (!token.hasValue)
			Fail("unknown word \"" + token.key + "\" of a body");
		if (token.key == "pen")
			body.pen = ParseInt32(token.value);
		else if (token.key == "material")
			body.material = ParseInt32(token.value);
		else if (token.key == "status")
			body.status = ParseInt32(token.value);
		else if (token.key == "matrix") {
			// Three rows of four, the fourth number of each row being the shift.
			// 1,0,0,5,0,1,0,0,0,0,1,0 moves the body by 5 along x.
			const std::vector<double> values = ParseDoubles(token.value, 12, 12);
			std::copy(values.begin(), values.end(), body.transform.tmx);
		} else {
			Fail("unknown key \"" + token.key + "\" of a body");
		}
	}
	// This waits until the keys are read, since matrix= stands after the corners and changes where
	// they land.
	if (box) {
		// The box's corners go through the matrix like every vertex.
		body.box = HostBox3D{};
		for (std::size_t v = 0; v < body.vertices.size(); ++v)
			Include(body, body.vertices[v], v == 0);
	}
	element.bodies.push_back(body);
	store.Elements().Changed3D();
	// A box is complete on its own line, so only the other form opens a level for BodyChild. The
	// new level is built from the element's level before it is pushed.
	if (!box)
		open.push_back(Open{statement.indent, Level::Body, open.back().database, open.back().type, open.back().index});
}

// Widens the body's box by one point after the matrix. The vertex itself is stored untransformed;
// only the box is in transformed coordinates. With a shift of 5 along x, the point 1,2,3 counts as
// 6,2,3.
void ProjectReader::Include(HostBody3D& body, const HostCoord3D& point, bool first)
{
	const double* m = body.transform.tmx;
	const HostCoord3D p{m[0] * point.x + m[1] * point.y + m[2] * point.z + m[3],
						m[4] * point.x + m[5] * point.y + m[6] * point.z + m[7],
						m[8] * point.x + m[9] * point.y + m[10] * point.z + m[11]};
	HostBox3D& box = body.box;
	// The first point replaces the box instead of widening it; otherwise the zeros of an empty box
	// would pull the origin in. In the initializer both z values come last, after the x and y
	// pairs.
	if (first) {
		box = HostBox3D{p.x, p.y, p.x, p.y, p.z, p.z};
		return;
	}
	box.xMin = std::min(box.xMin, p.x);
	box.yMin = std::min(box.yMin, p.y);
	box.zMin = std::min(box.zMin, p.z);
	box.xMax = std::max(box.xMax, p.x);
	box.yMax = std::max(box.yMax, p.y);
	box.zMax = std::max(box.zMax, p.z);
}

// A body's lines in order: vertices, then edges between them, normals, then faces.
void ProjectReader::BodyChild(const Statement& statement, const std::string& word)
{
	HostElement& element = *store.Elements().Find(open.back().database, open.back().type, open.back().index);
	// The lines belong to the body added last, which is the one whose level is open.
	HostBody3D& body = element.bodies.back();
	store.Elements().Changed3D();
	if (word == "vert" || word == "vect") {
		ExpectPositional(statement, 1);
		if (statement.tokens.size() != 2)
			Fail("\"" + word + "\" takes one point");
		const HostCoord3D point = Point3(statement.tokens[1].key);
		if (word == "vect") {
			body.vectors.push_back(point);
			return;
		}
		// The box is widened before the vertex is stored, because the empty list is what marks the
		// first point. In the other order no point would ever count as first.
		Include(body, point, body.vertices.empty());
		body.vertices.push_back(point);
	} else if (word == "edge") {
		ExpectPositional(statement, 1);
		const std::vector<Int32> ends = Integers(statement.tokens[1].key, 2, 2);
		const Int32 count = static_cast<Int32>(body.vertices.size());
		if (ends[0] < 1 || ends[0] > count || ends[1] < 1 || ends[1] > count)
			Fail("an edge between vertices the body does not have");
		HostEdge3D edge;
		edge.first = ends[0];
		edge.second = ends[1];
		for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (token.hasValue && token.key == "pen")
				edge.pen = ParseInt32(token.value);
			else if (token.hasValue && token.key == "status")
				edge.status = ParseInt32(token.value);
			else
				Fail("unknown key \"" + token.key + "\" of an edge");
		}
		body.edges.push_back(edge);
	} else if (word == "pgon") {
		HostPolygon3D face;
		bool hasEdges = false;
		for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (token.hasValue && token.key == "vect")
				face.vector = static_cast<Int32>(ParseInteger(token.value, -static_cast<long long>(body.vectors.size()),
															  static_cast<long long>(body.vectors.size())));
			else if (token.hasValue && token.key == "material")
				face.material = ParseInt32(token.value);
			else if (token.hasValue && token.key == "status")
				face.status = ParseInt32(token.value);
			else if (token.hasValue && token.key == "edges") {
				face.edges = Integers(token.value, 1, std::numeric_limits<std::size_t>::max());
				hasEdges = true;
			} else
				Fail("unknown key \"" + token.key + "\" of a face");
		}
		if (!hasEdges)
			Fail("a face needs its edges=");
		// Unlike an edge's ends, these numbers may be negative, and 0 may stand anywhere in the
		// list. With 12 edges read, -12 to 12 passes and 13 fails. The check runs after all keys,
		// when the list is known to be there.
		for (Int32 reference : face.edges) {
			if (reference != 0 && (reference < -static_cast<Int32>(body.edges.size()) ||
								   reference > static_cast<Int32>(body.edges.size())))
				Fail("a face on an edge the body does not have");
		}
		body.faces.push_back(face);
	} else {
		Fail("unknown statement \"" + word + "\" of a body");
	}
}

}  // namespace projectfile
}  // namespace sim
