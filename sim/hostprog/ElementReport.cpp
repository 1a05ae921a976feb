#include "sim/hostprog/ElementReport.h"

#include <map>
#include <set>
#include <sstream>

#include "sim/host/project/ProjectFile.h"

namespace hostprog {

namespace {

const std::set<std::string> DatabaseWords = {"plan",	  "section",  "detail",	   "model",		 "layout",	   "master",
											 "elevation", "interior", "worksheet", "document3d", "database"};

std::size_t Indent(const std::string& line)
{
	const std::size_t first = line.find_first_not_of(' ');
	return first == std::string::npos ? line.size() : first;
}

// The statement's words before its first key ("section 1,101 title=..." gives "section 1,101").
std::string Head(const std::string& statement)
{
	std::istringstream words(statement);
	std::string word, head;
	while (words >> word) {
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
		if (!heredoc.empty()) {
			if (inBlock)
				blocks.back().lines.push_back(line);
			if (line == heredoc)
				heredoc.clear();
			continue;
		}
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
			blocks.back().lines.push_back(line.substr(2));
		}
	}
	return blocks;
}

void ElementReport::Look(const sim::HostStore& store)
{
	last = Blocks(sim::WriteProjectFile(store));
}

std::vector<sim::PlayedLine> ElementReport::Changes(const sim::HostStore& store)
{
	std::vector<Block> now = Blocks(sim::WriteProjectFile(store));
	std::vector<sim::PlayedLine> lines;
	std::string shownDatabase;
	auto show = [&](const Block& block, const std::vector<std::string>& text) {
		if (lines.empty())
			lines.push_back(sim::PlayedLine{1, "elements:"});
		if (block.database != shownDatabase) {
			shownDatabase = block.database;
			lines.push_back(sim::PlayedLine{2, "in " + block.database});
		}
		for (const std::string& line : text)
			lines.push_back(sim::PlayedLine{3, line});
	};
	auto index = [](const std::vector<Block>& blocks) {
		std::map<std::string, const Block*> byName;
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
	last = std::move(now);
	return lines;
}

}  // namespace hostprog
