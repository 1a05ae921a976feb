// The library's statements of the project file (see ProjectFile.h for the file's form):
//
//   library "C:\\Lib\\Basic" marked            the loaded libraries in host order (a folder may come
//                                              twice); marked: the one the host marks
//                                              (backslashes doubled in quotes)
//   part 4 door name="Door" file="Door.gsm" folder=1 flags=1 subtypes=door,window
//                                              a type word or type=N; folder: the position of its
//                                              library; flags: 1 and 2 the record's flag bytes
//                                              (flag1=N flag2=N: bytes other than 0 and 1);
//                                              subtype="ID" one id each, where the list cannot
//                                              tell them (empty, a comma, a short name's text);
//                                              owned: made while 'OWLP' was on
//     section 3DSC "BLOCK 1,1,1"               a text and its 0
//     section 2DSC <<END                       the heredoc's lines (joined by newlines) and a 0
//     ...
//     END
//     section PICT hex=0102 | file="C:\\x.png"  the bytes as they are, or a file's (a Windows path
//                                              through the machine folder; Z:\ is the root)
//     section GIFF mime="image/png" file=...   a preview: the MIME type, a 0, then the bytes
//     section VLSC missing                     listed without content
//     details hex=0102                         the details record's leading bytes
//
// The writer puts a section back in the form that reads back to the same bytes: a single-line text
// quoted, a text of several lines as a heredoc, a MIME-prefixed image as mime= and hex=, anything
// else as hex=.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

struct HostLibraryParts;
struct HostLibPart;
struct HostLibPartSection;

// A statement's words as the project file splits them.
struct LibraryToken {
	std::string key;
	std::string value;
	bool hasValue = false;
};

// A statement the library's reader refuses; the project reader adds the line.
struct LibraryStatementError : std::runtime_error {
	using std::runtime_error::runtime_error;
};

// "library PATH [marked]": appends the library.
void ReadLibraryStatement(HostLibraryParts& parts, const std::vector<LibraryToken>& tokens);
// The type code of a part's type word ("door": 3); 0 for a word that names none.
unsigned PartTypeOfWord(const std::string& word);
// A part's child statement other than "param": "section ..." (with its heredoc, if any) and
// "details hex=...". False for another word.
bool ReadPartChild(HostLibPart& part, const std::vector<LibraryToken>& tokens, bool hasHeredoc,
				   const std::string& heredoc);
// A statement that takes a heredoc.
bool TakesHeredoc(const std::vector<LibraryToken>& tokens);

void WriteLibraries(std::ostream& out, const HostLibraryParts& parts);
// One section line (with its heredoc lines), indented by two spaces.
void WritePartSection(std::ostream& out, const HostLibPartSection& section);

}  // namespace sim
