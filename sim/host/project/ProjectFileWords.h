// The words the project file's reader (ProjectReader.h) and writer (ProjectWriter.cpp) share:
// the reader's failure, numbers, texts, GUID names, database words, a statement's tokens and a
// record's fields by name. Only the project file's own sources include it.
#pragma once

#include <cstddef>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/api/FieldTable.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/HostElements.h"

namespace sim {
namespace projectfile {

// ---- failure ----

// A reader's failure; the line is added where it is caught.
struct FileError : std::runtime_error {
	using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& why);

// The bytes of a run of hex digits; Fail for text that is none.
std::string FromHex(const std::string& text);

// ---- database keywords ----

struct DatabaseWord {
	const char* word;
	Int32 type;
};
constexpr std::size_t DatabaseWordCount = 10;
extern const DatabaseWord databaseWords[DatabaseWordCount];

// The word of a database type; null for a type written as "database TYPE".
const char* DatabaseWordOf(Int32 type);
// The plan and the 3D model are written without an id.
bool IsIdLess(Int32 type);

// ---- text ----

std::u16string FromUtf8(const std::string& text);
std::string ToUtf8(const std::u16string& text);

// ---- numbers ----

long long ParseInteger(const std::string& text, long long low, long long high);
Int32 ParseInt32(const std::string& text);
double ParseDouble(const std::string& text);
void ParseDatabaseId(const std::string& text, Int16& index, Int32& id);
std::vector<double> ParseDoubles(const std::string& text, std::size_t least, std::size_t most);
std::string DoublesText(const double* values, std::size_t count);
std::string BoxText(const HostBox2D& box);
HostBox2D ParseBox(const std::string& text);

// ---- GUIDs and names ----

// "@name" or "{GUID}" as a GUID; a name is kept in the store's names.
struct Names {
	std::unordered_map<GS::Guid, std::string, GuidHash>& byGuid;

	GS::Guid Parse(const std::string& text);
};

std::string GuidText(const GS::Guid& guid, const std::unordered_map<GS::Guid, std::string, GuidHash>& names);

// ---- text content ----

constexpr UInt8 TextTypeID = 15;
constexpr UInt8 LabelTypeID = 16;

bool HasContent(UInt32 type);
std::string ContentBytes(const std::string& value);
const std::string* ShownContent(const HostElement& element);

// ---- statements ----

struct Token {
	std::string key;    // the word, or the key of key=value
	std::string value;  // the value of key=value
	bool hasValue = false;
};

struct Statement {
	int line = 0;
	std::size_t indent = 0;
	std::vector<Token> tokens;
	bool hasHeredoc = false;
	std::string heredoc;
};

std::vector<Token> Tokenize(const std::string& line, std::string& heredocWord);

// ---- fields ----

void PutField(unsigned char* bytes, const FieldInfo& field, const std::string& value, Names& names);

// The fields of a table flattened: nested records by "outer.inner", the head's by their own names.
struct FlatField {
	std::string name;
	FieldInfo info;  // offset from the record's start
};

const std::vector<FlatField>& FlatFields(const RecordFields& table, bool headPlain);
const FlatField* FindFlat(const std::vector<FlatField>& fields, const std::string& name);
const FlatField* HeadFieldOfKey(const std::string& key);

// The keys a statement's reader takes before its record's fields (an element's own keys, a tool's
// raw parts): a field of such a name never reaches its bytes by name.
using ClaimedKey = std::function<bool(const std::string& name)>;

void WriteFields(std::ostream& out, const unsigned char* bytes, const std::vector<FlatField>& fields,
				 const std::vector<std::string>& skipped,
				 const std::unordered_map<GS::Guid, std::string, GuidHash>& names, std::vector<char>& covered,
				 const std::string& prefix = std::string(), const ClaimedKey& claimed = ClaimedKey(),
				 bool headNames = false);
std::vector<std::pair<std::size_t, std::size_t>> RawRuns(const unsigned char* bytes, std::size_t size,
														const std::vector<char>& covered);
void WriteRawBytes(std::ostream& out, const std::string& indent, const unsigned char* bytes, std::size_t size,
				   const std::vector<char>& covered);
void WriteHeredoc(std::ostream& out, const std::string& text);

}  // namespace projectfile
}  // namespace sim
