/*
 * Fills a HostStore from the text of a project file. Read takes statements one by one from
 * StatementSplitter, One uses the indent to find the open statement each belongs to, and the
 * handler of that level parses the tokens and writes straight into the store. The stack of open
 * statements carries the nesting from one statement to the next, and GUID names met on the way go
 * into the store's own table. Handlers fail without knowing their line: the splitter adds the
 * number for text it cannot split, Read for a statement it cannot carry out. As the store changes
 * while reading goes on, a failed read leaves behind what earlier statements put there.
 */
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

// Gives the next line without its newline and counts it. A newline at the very end of the text
// starts no further line: "a\nb\n" and "a\nb" both give two lines, and an empty text gives none.
bool StatementSplitter::NextLine(std::string& line)
{
	if (at >= text.size())
		return false;
	const std::size_t end = text.find('\n', at);
	const std::size_t stop = end == std::string::npos ? text.size() : end;
	line.assign(text, at, stop - at);
	// Without a newline the position goes to the end of the text, which makes the next call return
	// false.
	at = end == std::string::npos ? text.size() : end + 1;
	++number;
	return true;
}

// Returns the next line that has tokens, with its heredoc if it opens one, and false at the end of
// the text. The caller's statement is assigned only once the whole statement, heredoc included,
// has been read.
bool StatementSplitter::Next(Statement& statement)
{
	std::string line;
	while (NextLine(line)) {
		Statement next;
		// Taken before any heredoc lines are read, as those move the counter on; a failure then
		// names the line where the statement begins.
		next.line = number;
		try {
			// Indent is a plain count of leading spaces, which One compares between statements. A
			// tab has no fixed width in that count, so one that follows the leading spaces is
			// refused.
			while (next.indent < line.size() && line[next.indent] == ' ')
				++next.indent;
			if (next.indent < line.size() && line[next.indent] == '\t')
				Fail("indent with spaces, not tabs");
			std::string heredocWord;
			next.tokens = Tokenize(line, heredocWord);
			if (!heredocWord.empty()) {
				next.hasHeredoc = true;
				bool ended = false;
				// Heredoc lines are taken raw, without tokenizing or stripping their indent. The
				// end line must equal the word exactly, so the word with spaces before it is still
				// content.
				for (bool first = true; NextLine(line); first = false) {
					if (line == heredocWord) {
						ended = true;
						break;
					}
					// Newlines go between the lines and not after the last: lines "a" and "b" give
					// "a\nb".
					if (!first)
						next.heredoc += '\n';
					next.heredoc += line;
				}
				if (!ended)
					Fail("heredoc <<" + heredocWord + " has no end line");
			}
		} catch (const FileError& error) {
			// Read calls Next outside its own try block, so the line number has to be added here.
			throw FileError("line " + std::to_string(next.line) + ": " + error.what());
		}
		// A line that gives no tokens is passed over and the loop goes on to the next one.
		if (!next.tokens.empty()) {
			statement = std::move(next);
			return true;
		}
		// Thrown outside the try block above, so it carries its own line number and does not get a
		// second one.
		if (next.hasHeredoc)
			throw FileError("line " + std::to_string(next.line) + ": heredoc without a statement");
	}
	return false;
}

// The names refer to the store's own table, so a name parsed here stays in the store after
// reading; the store must outlive the reader.
ProjectReader::ProjectReader(HostStore& store) : store(store), names{store.Elements().guidNames} {}

void ProjectReader::Read(const std::string& text)
{
	// One statement at a time: the text is never held a second time as lines or statements.
	StatementSplitter statements(text);
	Statement statement;
	while (statements.Next(statement)) {
		try {
			// One and the handlers below it throw a bare reason; the catch puts the statement's
			// line in front of it.
			One(statement);
		} catch (const FileError& error) {
			throw FileError("line " + std::to_string(statement.line) + ": " + error.what());
		}
	}
	// A project always has its plan and its 3D model.
	HostServices& services = store.Services();
	// Runs after the last statement, so databases the text gives itself are found and not added
	// twice. A missing plan goes to the front of the list.
	if (services.FindDatabase(DatabaseTypePlan, 0, 0) == nullptr)
		services.databases.insert(services.databases.begin(), HostDatabaseEntry(DatabaseTypePlan, 0, 0));
	if (services.FindDatabase(DatabaseType3DModel, 0, 0) == nullptr)
		services.AddDatabase(DatabaseType3DModel, 0, 0);
	// A host keeps memo data only under a record whose memo flag says so: an element given
	// memo data (memo, polygon, param or content lines) has the flag unless its line says.
	for (auto& database : store.Elements().byDatabase) {
		for (auto& ofType : database.second.byType) {
			for (auto& element : ofType) {
				// This has to wait for the end of the text, since an element's memo lines come
				// after its own line. An element whose line gave the flag is in givenMemoFlag and
				// keeps its value, even 0. Slots of the lists can be null.
				if (element != nullptr && !element->memo.empty() && givenMemoFlag.count(element.get()) == 0)
					element->record.head.memoFlag = 1;
			}
		}
	}
}

void ProjectReader::One(const Statement& statement)
{
	// Closes each open statement that is not indented less than this one; what is left on top is
	// the parent. With a part at indent 0, a line at indent 2 finds 0 < 2 and becomes its child,
	// while the next line at indent 0 closes the part and is read at the top level. Any deeper
	// indent will do, as the step has no fixed width.
	while (!open.empty() && open.back().indent >= statement.indent)
		open.pop_back();
	const Level level = open.empty() ? Level::Top : open.back().level;
	// The first token exists, because the splitter returns no statement without tokens.
	const std::string& word = statement.tokens[0].key;
	if (statement.tokens[0].hasValue)
		Fail("a statement begins with a word, not \"" + word + "=\"");
	// Checked here for all levels, so a handler that takes no heredoc need not look for one. Below
	// a part, the library statements' own TakesHeredoc decides.
	if (statement.hasHeredoc && word != "userdata" && word != "moduledata" &&
		!(level == Level::Part && TakesHeredoc(LibraryTokens(statement))))
		Fail("\"" + word + "\" takes no heredoc");
	if (level == Level::Top)
		TopStatement(statement, word);
	else if (level == Level::Database)
		DatabaseChild(statement, word);
	else if (level == Level::Part)
		PartChild(statement, word);
	else if (level == Level::Body)
		BodyChild(statement, word);
	else
		ElementChild(statement, word);
}

// Checks that the tokens after the statement's word begin with count plain words, not key=value.
// Further tokens are let through, so a caller that takes nothing more must compare the token count
// itself.
void ProjectReader::ExpectPositional(const Statement& statement, std::size_t count)
{
	for (std::size_t i = 1; i <= count; ++i) {
		if (i >= statement.tokens.size() || statement.tokens[i].hasValue)
			Fail("\"" + statement.tokens[0].key + "\" needs " + std::to_string(count) + " argument(s)");
	}
}

void ProjectReader::TopStatement(const Statement& statement, const std::string& word)
{
	if (word == "layer")
		Layer(statement);
	else if (word == "storey")
		Storey(statement);
	else if (word == "toplevel") {
		ExpectPositional(statement, 1);
		// ExpectPositional passes extra tokens, hence the exact count: the word and its one
		// argument.
		if (statement.tokens.size() != 2)
			Fail("\"toplevel\" takes one level");
		store.Elements().topLevel = ParseDouble(statement.tokens[1].key);
	} else if (word == "guids") {
		ExpectPositional(statement, 1);
		if (statement.tokens.size() != 2)
			Fail("\"guids\" takes one number");
		// The bounds are the full range of UInt32, so the cast loses nothing.
		store.Elements().givenNumber = static_cast<UInt32>(ParseInteger(statement.tokens[1].key, 0, 0xFFFFFFFFll));
	} else if (word == "defaults" || word == "tool")
		Tool(statement);
	else if (word == "part")
		Part(statement);
	else if (word == "library") {
		// Library statements fail with their own exception type. It is turned into a FileError
		// here, as that is what Read catches to add the line.
		try {
			ReadLibraryStatement(store.LibraryParts(), LibraryTokens(statement));
		} catch (const LibraryStatementError& error) {
			Fail(error.what());
		}
	} else if (word == "moduledata")
		ModuleData(statement);
	else if (word == "ifc")
		IFC(statement);
	else if (word == "zonecategory")
		ZoneCategory(statement);
	else if (word == "attribute")
		Attribute(statement);
	else if (word == "model3d" || word == "projection")
		Model3D(statement, word);
	else if (word == "database" || DatabaseTypeOfWord(word) != 0)
		Database(statement, word);
	else
		Fail("unknown statement \"" + word + "\"");
}

// model3d ... / projection ... (sim/host/project/Model3DStatements.h).
void ProjectReader::Model3D(const Statement& statement, const std::string& word)
{
	// Passes on every token after the statement's word as a pair of key and value. The pairs do
	// not carry hasValue.
	Model3DWords words;
	for (std::size_t i = 1; i < statement.tokens.size(); ++i)
		words.emplace_back(statement.tokens[i].key, statement.tokens[i].value);
	std::string why;
	const bool read = word == "model3d" ? ReadModel3DStatement(store.Services(), words, why)
										: ReadProjectionStatement(store.Services(), words, why);
	if (!read)
		Fail(why);
}

// attribute TYPE INDEX bytes=HEX ... (sim/host/project/AttributeStatements.h).
void ProjectReader::Attribute(const Statement& statement)
{
	std::vector<std::pair<std::string, std::string>> words;
	for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
		// Tokens 1 and 2 are the type and the index; from the third on only key=value is taken.
		// The check belongs here because the pairs handed on no longer say whether a token had a
		// value.
		if (i > 2 && !statement.tokens[i].hasValue)
			Fail("unknown word \"" + statement.tokens[i].key + "\" of an attribute");
		words.emplace_back(statement.tokens[i].key, statement.tokens[i].value);
	}
	std::string why;
	if (!ReadAttributeStatement(store.Attributes(), words, why))
		Fail(why);
}

// zonecategory INDEX name="..." stamp="...": a zone category and the name of its stamp.
void ProjectReader::ZoneCategory(const Statement& statement)
{
	// A name or stamp that is not given is passed on as empty text, and the index goes on as text,
	// unparsed.
	ExpectPositional(statement, 1);
	std::string name, stamp;
	for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		if (token.hasValue && token.key == "name")
			name = token.value;
		else if (token.hasValue && token.key == "stamp")
			stamp = token.value;
		else
			Fail("unknown key \"" + token.key + "\" of a zone category");
	}
	std::string why;
	if (!ZoneCategoryStatement(store, statement.tokens[1].key, name, stamp, why))
		Fail(why);
}

// Gives 0 for a word that is not in the table, which TopStatement takes as "no database"; an entry
// of type 0 would therefore not be recognised by its word.
Int32 ProjectReader::DatabaseTypeOfWord(const std::string& word)
{
	for (const DatabaseWord& entry : databaseWords) {
		if (word == entry.word)
			return entry.type;
	}
	return 0;
}

void ProjectReader::Layer(const Statement& statement)
{
	ExpectPositional(statement, 1);
	const Int16 index = static_cast<Int16>(ParseInteger(statement.tokens[1].key, 1, 32767));
	// Looked up before Put, so that a second statement for an index is refused before it touches
	// the first layer.
	if (store.Attributes().Find(2, index) != nullptr)
		Fail("layer " + std::to_string(index) + " twice");
	HostAttribute& layer = store.Attributes().Put(2, index, std::string());
	// Words and a flags= number are joined by OR, in whatever order they come: "hidden outside
	// flags=8" gives 1 | 4 | 8 = 13.
	UInt16 flags = 0;
	std::string name;
	for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		if (!token.hasValue && token.key == "hidden")
			flags |= 0x0001;
		else if (!token.hasValue && token.key == "locked")
			flags |= 0x0002;
		else if (!token.hasValue && token.key == "outside")
			flags |= 0x0004;
		else if (token.hasValue && token.key == "flags")
			flags |= static_cast<UInt16>(ParseInteger(token.value, 0, 65535));
		else if (token.hasValue && token.key == "name")
			name = token.value;
		else
			Fail("unknown key \"" + token.key + "\" of a layer");
	}
	// A name as long as the buffer is refused too, which leaves at least one byte for the closing
	// zero.
	if (name.size() >= sizeof layer.record.header.name)
		Fail("layer name too long");
	// The whole buffer is cleared first, so the bytes after the name are zero and end it.
	std::memset(layer.record.header.name, 0, sizeof layer.record.header.name);
	std::memcpy(layer.record.header.name, name.data(), name.size());
	layer.record.header.flags = flags;
}

void ProjectReader::Storey(const Statement& statement)
{
	ExpectPositional(statement, 1);
	HostStorey storey;
	storey.index = static_cast<Int16>(ParseInteger(statement.tokens[1].key, -32768, 32767));
	// The number follows the index unless a number= key replaces it below.
	storey.number = storey.index;
	bool current = false;
	for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		if (token.hasValue && token.key == "level")
			storey.level = ParseDouble(token.value);
		else if (token.hasValue && token.key == "number")
			storey.number = static_cast<Int16>(ParseInteger(token.value, -32768, 32767));
		else if (token.hasValue && token.key == "name") {
			// The limit counts bytes of the text, not characters: 47 bytes pass, 48 do not.
			if (token.value.size() >= 48)
				Fail("storey name too long");
			storey.name = token.value;
		} else if (!token.hasValue && token.key == "marked")
			storey.marked = true;
		else if (!token.hasValue && token.key == "current")
			current = true;
		else
			Fail("unknown key \"" + token.key + "\" of a storey");
	}
	// The current storey is kept by its index, not by its place in the list. If several are marked
	// current, the last one read wins.
	if (current)
		store.Elements().currentStorey = storey.index;
	store.Elements().storeys.push_back(storey);
}

// defaults KIND|TYPE key=value ... (the older "tool" is the same statement): the record a new
// element of the type and variation starts from; bytes.OFFSET=HEX the record's bytes no field
// shows, memo.FIELD=HEX and parameters=HEX the tool's memo parts and parameters, "unset" a tool
// that has them without a record.
void ProjectReader::Tool(const Statement& statement)
{
	ExpectPositional(statement, 1);
	const std::string& what = statement.tokens[1].key;
	// The kind is a word that FindElementKind knows or else a type number. The number must lie
	// between 1 and TypeCount - 1, which leaves 0 free to mean that neither was found.
	const ElementKind* kind = FindElementKind(what);
	UInt8 type = kind != nullptr ? kind->typeID : 0;
	if (kind == nullptr && !what.empty() && std::isdigit(static_cast<unsigned char>(what[0])))
		type = static_cast<UInt8>(ParseInteger(what, 1, HostDatabaseElements::TypeCount - 1));
	if (type == 0)
		Fail("unknown element kind \"" + what + "\"");
	ElementRecord record{};
	record.head.typeID = type;
	const std::vector<FlatField>& fields = FlatFields(ElementFieldsOfType(type), true);
	bool unset = false;
	std::map<UInt32, std::string> memos;
	std::optional<HostParameterRows> parameters;
	std::map<std::size_t, std::string> ranges;
	for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		if (!token.hasValue && token.key == "unset") {
			unset = true;
			continue;
		}
		if (token.hasValue && token.key.compare(0, 6, "bytes.") == 0) {
			// Offsets begin after the element head, so the head can be set only through its named
			// fields. Tokens are applied from left to right, and a later one overwrites bytes that
			// an earlier one set.
			const std::size_t offset = static_cast<std::size_t>(
				ParseInteger(token.key.substr(6), sizeof(ElementHeadRecord), ElementRecord::Size - 1));
			const std::string bytes = FromHex(token.value);
			// The offset is at most Size - 1, so the subtraction cannot wrap. At offset Size - 4,
			// for example, up to four bytes fit.
			if (bytes.size() > ElementRecord::Size - offset)
				Fail("bytes past the end of the record");
			std::memcpy(reinterpret_cast<unsigned char*>(&record) + offset, bytes.data(), bytes.size());
			continue;
		}
		if (token.hasValue && token.key.compare(0, 5, "memo.") == 0) {
			const UInt32 field =
				static_cast<UInt32>(ParseInteger(token.key.substr(5), 0, ElementMemoRecord::FieldCount - 1));
			if (!memos.emplace(field, FromHex(token.value)).second)
				Fail("memo field " + std::to_string(field) + " given twice");
			continue;
		}
		if (token.hasValue && token.key == "parameters") {
			const std::string bytes = FromHex(token.value);
			parameters = DecodeParameters(bytes);
			// The rows must encode back to the very same bytes; otherwise decoding has lost or
			// changed something and the text is refused.
			if (EncodeParameters(*parameters) != bytes)
				Fail("parameter bytes that are no parameter records");
			continue;
		}
		if (token.hasValue && token.key.compare(0, 6, "range.") == 0) {
			// Ranges are only collected here, because parameters= may come later on the same line.
			const std::size_t row = static_cast<std::size_t>(ParseInteger(token.key.substr(6), 0, 1000000));
			if (!ranges.emplace(row, token.value).second)
				Fail("the range of parameter " + std::to_string(row) + " twice");
			continue;
		}
		const FlatField* field = token.hasValue ? FindFlat(fields, token.key) : nullptr;
		if (field == nullptr && token.hasValue)
			field = HeadFieldOfKey(token.key);
		// The type is already fixed by the kind, and a guid or an index is not taken as a default.
		// A plain word other than "unset" also ends here, as it finds no field.
		if (field == nullptr || token.key == "typeID" || token.key == "guid" || token.key == "index")
			Fail("unknown key \"" + token.key + "\" of a tool");
		PutField(reinterpret_cast<unsigned char*>(&record), field->info, token.value, names);
	}
	// Built only after all tokens are read, since one of them may have set the variation, which is
	// half of the key.
	const auto key = std::make_pair(type, record.head.variation);
	HostServices& services = store.Services();
	std::map<std::pair<UInt8, UInt32>, HostParameterRows>& toolParameters = store.LibraryParts().toolParameters;
	// All three maps are asked, because an unset tool may have left only memo parts or only
	// parameters under this key.
	if (services.toolDefaults.count(key) != 0 || services.toolMemos.count(key) != 0 || toolParameters.count(key) != 0)
		Fail("defaults " + what + " twice");
	if (unset) {
		// An unset tool may still name its variation, since that is part of the key. The record
		// must therefore match, byte for byte, an empty one holding just the type and the
		// variation.
		ElementRecord only{};
		only.head.typeID = type;
		only.head.variation = record.head.variation;
		if (std::memcmp(&only, &record, sizeof only) != 0)
			Fail("an unset tool takes no record fields");
	} else {
		services.toolDefaults[key] = record;
	}
	if (!memos.empty())
		services.toolMemos[key] = memos;
	// A range must belong to a row that parameters= gave: with three rows, range.0 to range.2 are
	// accepted. The ranges go into the local rows before these are copied to the store.
	for (const auto& range : ranges) {
		if (!parameters || range.first >= parameters->size())
			Fail("a range of parameter " + std::to_string(range.first) + ", which the tool does not have");
		ParseRange(range.second, (*parameters)[range.first]);
	}
	if (parameters)
		toolParameters[key] = *parameters;
}

// ifc @E property set=S name=N [description=D] single|list|bounded|enum|table TYPE values...
//   (enum: a * before the selected values; table: TYPE DEFININGTYPE defining=defined ...)
// ifc @E property set=S name=N [description=D] raw KIND [PLACE TYPE TEXT BOOL INT REAL]...
// ifc @E attribute name=N type=T [value=V] [hasvalue=0|1] [flag=0|1]
// ifc @E classref name=N [location=L] [item=I] [source=S] [edition=E] [system=C]
//   [nameset=0|1] [locationset=0|1] [itemset=0|1]
void ProjectReader::IFC(const Statement& statement)
{
	ExpectPositional(statement, 2);
	HostIFCData& data = store.IFC().Of(names.Parse(statement.tokens[1].key));
	const std::string& what = statement.tokens[2].key;
	std::map<std::string, std::string> keys;
	std::vector<std::string> words;
	std::vector<std::pair<std::string, std::string>> pairs;
	for (std::size_t i = 3; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		// The first plain word divides the line: key=value before it is a key, after it a pair. In
		// "set=S name=N table T D a=1" the keys are set and name, the words table, T and D, and
		// the pair a=1. A table's defining value can thus be spelled like a key without being
		// taken for one.
		if (token.hasValue && words.empty())
			keys[token.key] = token.value;
		else if (token.hasValue)
			pairs.emplace_back(token.key, token.value);
		else
			words.push_back(token.key);
	}
	// Removes the key it returns, so whatever remains in keys at the end was not known to the
	// statement. A key that is not given reads as empty text.
	const auto take = [&keys](const char* key) {
		auto found = keys.find(key);
		std::string value = found != keys.end() ? found->second : std::string();
		if (found != keys.end())
			keys.erase(found);
		return value;
	};
	// A flag that its text does not make is given as a key.
	const auto flag = [&take, &keys](const char* key, bool& value) {
		// Without the key, the flag keeps the value that was derived from the text.
		if (keys.count(key) != 0)
			value = ParseInteger(take(key), 0, 1) != 0;
	};
	if (what == "attribute") {
		const std::string name = take("name");
		const std::string type = take("type");
		const std::string value = take("value");
		// The record is first derived from the three texts, which are then written into its
		// buffers; the flags come last so that they override what was derived.
		IFCAttributeRecord record = HostIFC::Attribute(name, type, value);
		PutIFCText(record.name, IFCNameSize, name);
		PutIFCText(record.typeName, IFCTypeNameSize, type);
		PutIFCText(record.value, IFCTextSize, value);
		flag("hasvalue", record.hasValue);
		flag("flag", record.flag);
		data.attributes.push_back(record);
	} else if (what == "classref") {
		IFCClassificationReferenceRecord record{};
		const auto put = [&take](char* buffer, const char* key, bool* set) {
			const std::string value = take(key);
			PutIFCText(buffer, IFCNameSize, value);
			// The flag follows from whether there is any text; the fields passed with nullptr have
			// none.
			if (set != nullptr)
				*set = !value.empty();
		};
		put(record.name, "name", &record.nameSet);
		put(record.location, "location", &record.locationSet);
		put(record.itemReference, "item", &record.itemReferenceSet);
		put(record.classification.source, "source", nullptr);
		put(record.classification.edition, "edition", nullptr);
		put(record.classification.name, "system", nullptr);
		// Must come after the puts, which set the same flags. This is how nameset=1 without a name
		// gives a name that is set but empty.
		flag("nameset", record.nameSet);
		flag("locationset", record.locationSet);
		flag("itemset", record.itemReferenceSet);
		data.references.push_back(record);
	} else if (what == "property") {
		// The order in which the arguments are evaluated is not fixed, but it does not matter:
		// each take removes a different key.
		data.properties.push_back(IFCProperty(take("set"), take("name"), take("description"), words, pairs));
	} else {
		Fail("unknown ifc data \"" + what + "\"");
	}
	// The map is sorted, so the key named is the first by spelling, not the first on the line.
	if (!keys.empty())
		Fail("unknown key \"" + keys.begin()->first + "\" of ifc " + what);
	// A property is exempt because IFCProperty has already checked its words and pairs.
	if (what != "property" && (!words.empty() || !pairs.empty()))
		Fail("ifc " + what + " takes only keys");
}

// Builds a property from the words: the kind, its type, then the values. Only a table takes pairs.
HostIFCProperty ProjectReader::IFCProperty(const std::string& setName, const std::string& name,
								   const std::string& description, const std::vector<std::string>& words,
								   const std::vector<std::pair<std::string, std::string>>& pairs)
{
	HostIFCProperty property;
	PutIFCText(property.record.setName, IFCNameSize, setName);
	PutIFCText(property.record.name, IFCNameSize, name);
	PutIFCText(property.record.description, IFCNameSize, description);
	// Handled before the rest because raw words follow a layout of their own and have no type in
	// second place.
	if (!words.empty() && words[0] == "raw") {
		std::string why;
		if (!pairs.empty())
			Fail("ifc raw takes no pairs");
		if (!ReadRawIFCProperty(std::vector<std::string>(words.begin() + 1, words.end()), property, why))
			Fail(why);
		return property;
	}
	if (words.size() < 2)
		Fail("an ifc property needs its kind and type");
	const std::string& kind = words[0];
	const std::string& type = words[1];
	const std::vector<std::string> values(words.begin() + 2, words.end());
	if (kind == "single" || kind == "bounded") {
		// A bounded property takes its lower value first, then its upper one.
		if (values.size() != (kind == "single" ? 1u : 2u) || !pairs.empty())
			Fail("ifc " + kind + " takes " + (kind == "single" ? "one value" : "two values"));
		property.record.valueKind = kind == "single" ? IFCSingleValueKind : IFCBoundedValueKind;
		(kind == "single" ? property.record.singleValue : property.record.lowerValue) =
			HostIFCProperty::Value(type, values[0]);
		if (kind == "bounded")
			property.record.upperValue = HostIFCProperty::Value(type, values[1]);
	} else if (kind == "list") {
		property.record.valueKind = IFCListValueKind;
		for (const std::string& value : values)
			property.listValues.push_back(HostIFCProperty::Value(type, value));
	} else if (kind == "enum") {
		property.record.valueKind = IFCEnumeratedValueKind;
		for (const std::string& value : values) {
			// A leading * only marks the value and is cut off. A selected value goes into both
			// lists: "*A B" gives the enumeration A, B and the selection A.
			const bool selected = !value.empty() && value[0] == '*';
			const IFCValueRecord record = HostIFCProperty::Value(type, selected ? value.substr(1) : value);
			property.enumerationValues.push_back(record);
			if (selected)
				property.selectedValues.push_back(record);
		}
	} else if (kind == "table") {
		if (values.size() != 1)
			Fail("ifc table takes its two types, then defining=defined pairs");
		property.record.valueKind = IFCTableValueKind;
		for (const auto& pair : pairs) {
			// The pair's two sides have different types: for "table T D a=1", a is read as type D
			// and 1 as type T. Both lists grow together, so equal positions belong to one row.
			property.definingValues.push_back(HostIFCProperty::Value(values[0], pair.first));
			property.definedValues.push_back(HostIFCProperty::Value(type, pair.second));
		}
	} else {
		Fail("unknown ifc property kind \"" + kind + "\"");
	}
	// Single and bounded have refused pairs above; this catches them for list and enum.
	if (kind != "table" && !pairs.empty())
		Fail("ifc " + kind + " takes no pairs");
	return property;
}

// part INDEX [TYPEWORD] [name=...] [type=N] [a=A] [b=B] [file=...] [id=...] [second=...] [kind=N]
// [folder=N] [flags=N (1: the first flag byte, 2: the second) | flag1=N flag2=N (the bytes)]
// [subtypes=door,window,... | subtype="ID"...] [details=HEX] [owned (made while the add-on
// owned the parts it made)], its parameters and sections indented below.
void ProjectReader::Part(const Statement& statement)
{
	ExpectPositional(statement, 1);
	const Int32 index = static_cast<Int32>(ParseInteger(statement.tokens[1].key, 1, 65535));
	std::vector<HostLibPart>& parts = store.LibraryParts().parts;
	// Part INDEX lies at position INDEX - 1. Parts may come in any order, and the entries made for
	// a gap are not marked as given, so only a part that was really stated counts as a repeat.
	if (static_cast<std::size_t>(index) <= parts.size() && parts[static_cast<std::size_t>(index) - 1].given)
		Fail("part " + std::to_string(index) + " twice");
	// With no parts yet, part 5 makes five entries, of which only the last becomes given. The
	// reference below is taken after this, since resizing can move the parts.
	if (parts.size() < static_cast<std::size_t>(index))
		parts.resize(static_cast<std::size_t>(index));
	HostLibPart& part = parts[static_cast<std::size_t>(index) - 1];
	part.given = true;
	for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		if (token.hasValue && token.key == "name")
			part.name = token.value;
		else if (token.hasValue && token.key == "type")
			part.typeID = static_cast<UInt32>(ParseInteger(token.value, 0, std::numeric_limits<UInt32>::max()));
		else if (token.hasValue && token.key == "a")
			part.a = ParseDouble(token.value);
		else if (token.hasValue && token.key == "b")
			part.b = ParseDouble(token.value);
		else if (token.hasValue && token.key == "file")
			part.fileName = token.value;
		else if (token.hasValue && token.key == "id")
			part.ownId = token.value;
		else if (token.hasValue && token.key == "second")
			part.secondId = token.value;
		else if (token.hasValue && token.key == "kind")
			part.kind = static_cast<Int16>(ParseInteger(token.value, -32768, 32767));
		else if (token.hasValue && token.key == "details")
			part.details = FromHex(token.value);
		else if (token.hasValue && token.key == "folder")
			part.folder = ParseInt32(token.value);
		else if (token.hasValue && token.key == "flags") {
			// Bit 1 goes to the first flag byte and bit 2 to the second, each as 0 or 1: flags=2
			// gives flag1 0 and flag2 1. The keys flag1 and flag2 set whole bytes instead, and the
			// later token wins.
			const long long flags = ParseInteger(token.value, 0, 3);
			part.flag1 = (flags & 1) != 0 ? 1 : 0;
			part.flag2 = (flags & 2) != 0 ? 1 : 0;
		} else if (token.hasValue && (token.key == "flag1" || token.key == "flag2"))
			(token.key == "flag1" ? part.flag1 : part.flag2) = static_cast<UInt8>(ParseInteger(token.value, 0, 255));
		else if (token.hasValue && token.key == "subtype")
			part.ancestors.push_back(token.value);
		else if (!token.hasValue && token.key == "owned")
			part.createdOwned = true;
		else if (!token.hasValue && i == 2 && PartTypeOfWord(token.key) != 0)
			part.typeID = PartTypeOfWord(token.key);
		else if (token.hasValue && token.key == "subtypes") {
			std::size_t from = 0;
			// Empty entries are skipped, and min turns "no more commas" into the end of the text.
			// For "door,,window" the start goes 0, 5, 6 and then 13, past the length of 12, which
			// ends the loop after door and window.
			while (from <= token.value.size()) {
				const std::size_t comma = std::min(token.value.find(',', from), token.value.size());
				if (comma > from)
					part.ancestors.push_back(SubtypeIdOfWord(token.value.substr(from, comma - from)));
				from = comma + 1;
			}
		} else
			Fail("unknown key \"" + token.key + "\" of a part");
	}
	// Makes the part the parent of the lines indented below it. It is kept by index, not by
	// pointer, as the list of parts can grow and move.
	open.push_back(Open{statement.indent, Level::Part, HostDatabase(), 0, index});
}

// Copies a statement's tokens into the token type of the library statements; unlike the pairs used
// elsewhere, these keep hasValue.
std::vector<LibraryToken> ProjectReader::LibraryTokens(const Statement& statement)
{
	std::vector<LibraryToken> tokens;
	for (const Token& token : statement.tokens)
		tokens.push_back(LibraryToken{token.key, token.value, token.hasValue});
	return tokens;
}

// Sections and details (sim/host/project/LibraryStatements.h).
bool ProjectReader::ReadLibraryChild(HostLibPart& part, const Statement& statement)
{
	// False means that the library statements do not know this word, which is left to PartChild to
	// report; a known word with bad content throws.
	try {
		return ReadPartChild(part, LibraryTokens(statement), statement.hasHeredoc, statement.heredoc);
	} catch (const LibraryStatementError& error) {
		Fail(error.what());
	}
}

void ProjectReader::PartChild(const Statement& statement, const std::string& word)
{
	// One has closed everything down to the parent, so the last open entry is the part this line
	// belongs to.
	HostLibPart& part = store.LibraryParts().parts[static_cast<std::size_t>(open.back().index) - 1];
	if (word != "param" && ReadLibraryChild(part, statement))
		return;
	if (word != "param")
		Fail("unknown statement \"" + word + "\" of a part");
	// Parameters are appended in the order of their lines, which fixes their positions in the
	// part.
	store.LibraryParts().parts[static_cast<std::size_t>(open.back().index) - 1].parameters.push_back(
		ParseParameter(statement.tokens));
}

void ProjectReader::ModuleData(const Statement& statement)
{
	ExpectPositional(statement, 1);
	HostModuleData data;
	for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
		const Token& token = statement.tokens[i];
		if (token.hasValue && token.key == "version")
			data.dataVersion = static_cast<Int32>(ParseInteger(token.value, std::numeric_limits<Int32>::min(),
															   std::numeric_limits<Int32>::max()));
		else if (token.hasValue && token.key == "sign")
			data.platformSign = static_cast<Int32>(ParseInteger(token.value, std::numeric_limits<Int32>::min(),
																std::numeric_limits<Int32>::max()));
		else
			Fail("unknown key \"" + token.key + "\" of module data");
	}
	// Keeps module data with an empty heredoc apart from module data with none, as the bytes are
	// empty in both cases.
	data.hasHandle = statement.hasHeredoc;
	data.bytes = statement.heredoc;
	// Emplace leaves an existing entry as it was, so a repeated name fails without overwriting the
	// first data.
	if (!store.Services().moduleData.emplace(statement.tokens[1].key, data).second)
		Fail("module data \"" + statement.tokens[1].key + "\" twice");
}

}  // namespace projectfile
}  // namespace sim
