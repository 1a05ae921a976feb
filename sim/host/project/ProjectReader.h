// The project file's reader: statements from the text (StatementSplitter), then each statement into
// the store by where it stands (ProjectReader). Its top-level statements, attributes, tools,
// library parts, IFC data and module data are read in ProjectReader.cpp; databases, their elements
// and the elements' bodies in ProjectElementReader.cpp.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/ElementRecords.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostIFC.h"
#include "sim/host/HostServices.h"
#include "sim/host/project/LibraryStatements.h"
#include "sim/host/project/ProjectFileWords.h"

namespace sim {

class HostStore;

namespace projectfile {

// The text's statements in order, one at a time, each with its line's number and indent, a heredoc
// with the statement that opens it.
class StatementSplitter {
public:
	explicit StatementSplitter(const std::string& text) : text(text) {}

	// The next statement; false at the end of the text. FileError "line N: reason" for a line that
	// makes none (a tab in the indent, a word that does not tokenize, a heredoc without its end).
	bool Next(Statement& statement);

private:
	// The next line without its line end; false at the end of the text.
	bool NextLine(std::string& line);

	const std::string& text;
	std::size_t at = 0;
	int number = 0;
};

// Reads statements into a cleared store; FileError "line N: reason" at the first it does not take.
class ProjectReader {
public:
	explicit ProjectReader(HostStore& store);

	// Reads the text's statements as they come, then completes the project (its plan and model,
	// the memo flags).
	void Read(const std::string& text);

private:
	enum class Level { Top, Database, Element, Part, Body };
	struct Open {
		std::size_t indent;
		Level level;
		HostDatabase database;
		UInt8 type;
		Int32 index;
	};

	// ProjectReader.cpp
	void One(const Statement& statement);
	static void ExpectPositional(const Statement& statement, std::size_t count);
	void TopStatement(const Statement& statement, const std::string& word);
	void Model3D(const Statement& statement, const std::string& word);
	void Attribute(const Statement& statement);
	void ZoneCategory(const Statement& statement);
	static Int32 DatabaseTypeOfWord(const std::string& word);
	void Layer(const Statement& statement);
	void Storey(const Statement& statement);
	void Tool(const Statement& statement);
	void IFC(const Statement& statement);
	static HostIFCProperty IFCProperty(const std::string& setName, const std::string& name,
									   const std::string& description, const std::vector<std::string>& words,
									   const std::vector<std::pair<std::string, std::string>>& pairs);
	void Part(const Statement& statement);
	static std::vector<LibraryToken> LibraryTokens(const Statement& statement);
	static bool ReadLibraryChild(HostLibPart& part, const Statement& statement);
	void PartChild(const Statement& statement, const std::string& word);
	void ModuleData(const Statement& statement);

	// ProjectElementReader.cpp
	bool OwnKey(UInt8 type, const Token& token, ElementRecord& record);
	void Database(const Statement& statement, const std::string& word);
	void DatabaseChild(const Statement& statement, const std::string& word);
	bool PutShortForm(UInt8 type, const Token& token, const std::vector<FlatField>& fields,
					  ElementRecord& record);
	void ElementChild(const Statement& statement, const std::string& word);
	void Link(const Statement& statement, HostElement& element);
	void UserData(const Statement& statement, HostElement& element);
	void ElementParameter(const Statement& statement, HostElement& element);
	void ParagraphBlock(const Statement& statement, const std::string& word, HostElement& element);
	void MemoLine(const Statement& statement, const std::string& word, HostElement& element);
	void PointsLine(const Statement& statement, const std::string& word, HostElement& element);
	void RecordBytes(const Statement& statement, HostElement& element);
	void Quantities(const Statement& statement, HostElement& element);
	void CurtainWallChild(const Statement& statement, const std::string& word, HostElement& element);
	void Joins(const Statement& statement, HostElement& element);
	void RoofChild(const Statement& statement, const std::string& word, HostElement& element);
	static void PutQuantity(HostElement& element, const std::string& at, const std::string& text);
	static HostCoord3D Point3(const std::string& text);
	static std::vector<Int32> Integers(const std::string& text, std::size_t least, std::size_t most);
	void Body(const Statement& statement, HostElement& element);
	static void Include(HostBody3D& body, const HostCoord3D& point, bool first);
	void BodyChild(const Statement& statement, const std::string& word);

	HostStore& store;
	Names names;
	std::vector<Open> open;
	// The elements whose line gave their memo flag.
	std::set<const HostElement*> givenMemoFlag;
};

}  // namespace projectfile
}  // namespace sim
