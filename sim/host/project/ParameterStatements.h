// The project file's library-part parameters: a part's "param" lines and an element's parameter
// memo as "param" lines, each in its raw form "param bytes=HEX" where its words cannot tell it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "sim/host/HostParameters.h"
#include "sim/host/project/ProjectFileWords.h"

namespace sim {
namespace projectfile {

// A standard subtype by its short name, or an id text as it is.
std::string SubtypeIdOfWord(const std::string& word);

// A number parameter's range=LOW..HIGH into the row.
void ParseRange(const std::string& text, HostLibParameter& row);
// A "param" line's tokens as a parameter row; Fail when they make none.
HostLibParameter ParseParameter(const std::vector<Token>& tokens);
// The row's range as range= gives it.
std::string RangeValues(const HostLibParameter& row);

void WritePartParameter(std::ostream& out, const std::string& indent, const HostLibParameter& row);
bool ParameterLines(const std::string& bytes, std::string& lines);

}  // namespace projectfile
}  // namespace sim
