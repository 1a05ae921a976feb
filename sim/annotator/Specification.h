// A specification file of the stand-in annotator: "[clause]" blocks, each followed by lines
// "key=value" with the clause's fields: section, code, number, revision, title (the zel title),
// hiddenNumber, text (both display titles), hasBeenReassigned ("true" or "false"). Blank lines and
// lines starting with "#" are skipped.
#pragma once

#include <map>
#include <string>

namespace annotator {

struct Clause {
	std::string section;
	std::string code;
	std::string number;
	std::string revision;
	std::string title;
	std::string hiddenNumber;
	std::string text;
	bool hasBeenReassigned = false;
};

class Specification {
public:
	// False with error set when the file cannot be read or a line is not understood.
	bool Load(const std::string& linuxPath, std::string& error);
	// The clause of that hidden number, or null.
	const Clause* Find(const std::string& hiddenNumber) const;

private:
	std::map<std::string, Clause> clauses;
};

}  // namespace annotator
