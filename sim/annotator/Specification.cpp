/*
 * Reads a clause file line by line and keeps its clauses in a map by hidden number, which Find
 * searches. A line that is not understood ends the load with its path and line number in error.
 */
#include "sim/annotator/Specification.h"

#include "platform/io/LinuxPath.h"

#include <sstream>
#include <vector>

namespace annotator {

bool Specification::Load(const std::string& linuxPath, std::string& error)
{
	std::string text;
	int reason = 0;
	if (!IO::LinuxPath::ReadRegular(linuxPath, text, reason)) {
		error = "cannot read " + linuxPath;
		return false;
	}
	std::istringstream in(text);
	// Clauses gather here first and reach the map only after the last line, so a refused file
	// leaves the earlier clauses as they were.
	std::vector<Clause> read;
	std::string line;
	int lineNumber = 0;
	while (std::getline(in, line)) {
		++lineNumber;
		// getline leaves the carriage return of a CRLF line end, which would otherwise become part
		// of the value.
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (line.empty() || line[0] == '#')
			continue;
		if (line == "[clause]") {
			read.emplace_back();
			continue;
		}
		// Only the first equals sign divides the line: "title=a=b" has the value "a=b".
		const std::size_t equals = line.find('=');
		// Also refuses a field that comes before the first "[clause]", since read.back() needs a
		// clause to write to.
		if (read.empty() || equals == std::string::npos) {
			error = linuxPath + ":" + std::to_string(lineNumber) + ": not a clause field";
			return false;
		}
		const std::string key = line.substr(0, equals);
		const std::string value = line.substr(equals + 1);
		Clause& clause = read.back();
		if (key == "section")
			clause.section = value;
		else if (key == "code")
			clause.code = value;
		else if (key == "number")
			clause.number = value;
		else if (key == "revision")
			clause.revision = value;
		else if (key == "title")
			clause.title = value;
		else if (key == "hiddenNumber")
			clause.hiddenNumber = value;
		else if (key == "text")
			clause.text = value;
		else if (key == "hasBeenReassigned")
			clause.hasBeenReassigned = value == "true";
		else {
			error = linuxPath + ":" + std::to_string(lineNumber) + ": unknown key " + key;
			return false;
		}
	}
	// Done at the end because the hidden number may stand anywhere in its block. Of two clauses
	// with the same number the later one stays.
	for (Clause& clause : read)
		clauses[clause.hiddenNumber] = clause;
	return true;
}

const Clause* Specification::Find(const std::string& hiddenNumber) const
{
	auto found = clauses.find(hiddenNumber);
	return found != clauses.end() ? &found->second : nullptr;
}

}  // namespace annotator
