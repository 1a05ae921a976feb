// zel-annotator: the stand-in Zel Annotator. Started by the add-on through the shell with the
// command file's Windows path; reads it with libexpat, answers from the answer script and the
// specification file, writes the result file "VURAradov.xml" beside the command file the way a
// Windows program would (its own escaping, CRLF line ends), then the flag file "VEZUdev.txt".
//
// The machine folder comes from ZEL_MACHINE (the shell puts it there). The answer script
// <machine>/annotator/answers.txt holds one answer a line, each used once (the file keeps the rest):
//   spec PATH       a selectSpecification answer: the user chose that file
//   clause HIDDEN   a selectAnnotation answer: the user chose the clause of that hidden number
//   cancel          the user cancelled the next selection
//   truncate N      this run's result file is cut to N bytes
//   malformed       this run's result file is not well-formed
//   noflag          this run writes its result but no flag
//   flagonly        this run writes the flag but no result
//   wrongid         this run answers every command with the next command id
//   crash           this run dies before writing anything
//   late            the user leaves this run's chooser open: its answer is held, and comes only
//                   while the next request waits, before that request's own (LateAnswers.h)
//   status NAME     the next retrieveClause result carries the error NAME (its clauses still sent)
//   double          the next retrieveClause is answered with two results
//   nolist          the next retrieveClause result holds no "annotations" element
// The run-wide lines (truncate ... late) are taken from the front of the script before the
// commands are answered; the retrieveClause lines (status, double, nolist) from the front when
// that command is answered; a selection with no answer left is cancelled. What the annotator did goes
// to <machine>/annotator/log.txt, a line an event.
//
// Commands: selectSpecification (the scripted path, else userCancelled); selectAnnotation (the
// scripted clause from the specification named by zelPath, else clauseNotFound); retrieveClause
// (every annotation whose hidden number the specification knows, with its current fields, the
// specification read anew for every command);
// displayClause, displayGuidance, displayManufacturerInfo, displayReport (logged, no result);
// any other: noCommand. A document expat refuses gets an empty "vurAradov". Every result echoes the
// commandID of the command it answers.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/LinuxPath.h"
#include "platform/io/MachineFolder.h"
#include "sim/annotator/CommandDocument.h"
#include "sim/annotator/LateAnswers.h"
#include "sim/annotator/Specification.h"

namespace {

using annotator::Clause;
using annotator::Element;

std::string AnnotatorFolder()
{
	return IO::MachineFolder::Get() + "/annotator";
}

void Log(const std::string& line)
{
	IO::MachineFolder::MakeLinuxFolders(AnnotatorFolder());
	int reason = 0;
	IO::LinuxPath::WriteRegular(AnnotatorFolder() + "/log.txt", line + "\n", reason, O_APPEND);
}

// The answer script's lines, taken from the front; the file keeps what is left.
class AnswerScript {
public:
	AnswerScript() : path(AnnotatorFolder() + "/answers.txt")
	{
		std::string text;
		int reason = 0;
		IO::LinuxPath::ReadRegular(path, text, reason);
		std::istringstream in(text);
		std::string line;
		while (std::getline(in, line)) {
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			if (!line.empty())
				lines.push_back(line);
		}
	}

	// The next line when its word is one of words, taken; "" otherwise.
	std::string TakeIf(const std::vector<std::string>& words)
	{
		if (next >= lines.size())
			return std::string();
		const std::string word = lines[next].substr(0, lines[next].find(' '));
		for (const std::string& allowed : words) {
			if (word == allowed)
				return lines[next++];
		}
		return std::string();
	}
	std::string Take() { return next < lines.size() ? lines[next++] : std::string(); }

	void Save() const
	{
		std::string text;
		for (std::size_t i = next; i < lines.size(); ++i)
			text += lines[i] + "\n";
		int reason = 0;
		IO::LinuxPath::WriteRegular(path, text, reason);
	}

private:
	std::string path;
	std::vector<std::string> lines;
	std::size_t next = 0;
};

std::string Escaped(const std::string& text)
{
	std::string out;
	for (const char c : text) {
		switch (c) {
		case '&': out += "&amp;"; break;
		case '<': out += "&lt;"; break;
		case '>': out += "&gt;"; break;
		case '"': out += "&quot;"; break;
		case '\'': out += "&apos;"; break;
		default: out += c;
		}
	}
	return out;
}

const char CRLF[] = "\r\n";

std::string AnnotationXML(const Clause& clause, const std::string& indent)
{
	std::ostringstream out;
	const std::string inner = indent + "\t";
	out << indent << "<annotation>" << CRLF;
	const std::pair<const char*, std::string> fields[] = {
		{"section", clause.section},	   {"code", clause.code},		{"number", clause.number},
		{"revision", clause.revision},	   {"zelTitle", clause.title}, {"hiddenNumber", clause.hiddenNumber},
		{"originalDisplayTitle", clause.text}, {"modelDisplayTitle", clause.text},
		{"hasBeenReassigned", clause.hasBeenReassigned ? "true" : "false"}};
	for (const auto& field : fields)
		out << inner << "<" << field.first << ">" << Escaped(field.second) << "</" << field.first << ">" << CRLF;
	out << indent << "</annotation>" << CRLF;
	return out.str();
}

struct Run {
	AnswerScript script;
	bool wrongId = false;
	std::string results;  // the result elements
	int resultCount = 0;
};

std::string ResultOpen(const std::string& tag, const std::string& commandID, const char* status, bool wrongId)
{
	std::string id = commandID;
	if (wrongId)
		id = std::to_string(std::strtoul(commandID.c_str(), nullptr, 10) + 1);
	std::string out = "\t<" + tag + " commandID=\"" + Escaped(id) + "\"";
	if (status != nullptr)
		out += std::string(" error=\"") + status + "\"";
	return out + ">" + CRLF;
}

bool LoadSpecification(const std::string& windowsPath, annotator::Specification& specification)
{
	std::string linux, error;
	if (!IO::MachineFolder::ToLinuxPath(windowsPath, &linux)) {
		Log("specification path not usable: " + windowsPath);
		return false;
	}
	if (!specification.Load(linux, error)) {
		Log("specification: " + error);
		return false;
	}
	return true;
}

void Answer(const Element& command, Run& run)
{
	const std::string& tag = command.name;
	const std::string id = command.Attribute("commandID");
	Log("command " + tag + " " + id + " zelPath \"" + command.ChildText("zelPath") + "\" modelPath \"" +
		command.ChildText("modelPath") + "\"");
	if (tag == "selectSpecification") {
		const std::string answer = run.script.TakeIf({"spec", "cancel", "clause"});
		if (answer.compare(0, 5, "spec ") == 0) {
			const std::string path = answer.substr(5);
			Log("user chose " + path);
			run.results += ResultOpen(tag, id, nullptr, run.wrongId) + "\t\t<zelPath>" + Escaped(path) + "</zelPath>" +
						   CRLF + "\t</" + tag + ">" + CRLF;
		} else {
			Log("user cancelled");
			run.results += ResultOpen(tag, id, "userCancelled", run.wrongId) + "\t</" + tag + ">" + CRLF;
		}
		++run.resultCount;
	} else if (tag == "selectAnnotation") {
		const std::string answer = run.script.TakeIf({"spec", "cancel", "clause"});
		annotator::Specification specification;
		const Clause* clause = nullptr;
		if (answer.compare(0, 7, "clause ") == 0 && LoadSpecification(command.ChildText("zelPath"), specification))
			clause = specification.Find(answer.substr(7));
		if (answer.compare(0, 7, "clause ") != 0) {
			Log("user cancelled");
			run.results += ResultOpen(tag, id, "userCancelled", run.wrongId) + "\t</" + tag + ">" + CRLF;
		} else if (clause == nullptr) {
			Log("clause not found: " + answer.substr(7));
			run.results += ResultOpen(tag, id, "clauseNotFound", run.wrongId) + "\t</" + tag + ">" + CRLF;
		} else {
			Log("user chose clause " + clause->hiddenNumber);
			run.results += ResultOpen(tag, id, nullptr, run.wrongId) + AnnotationXML(*clause, "\t\t") + "\t</" + tag +
						   ">" + CRLF;
		}
		++run.resultCount;
	} else if (tag == "retrieveClause") {
		std::string status;
		bool twice = false, noList = false;
		for (;;) {
			const std::string line = run.script.TakeIf({"status", "double", "nolist"});
			if (line.empty())
				break;
			Log("script " + line);
			if (line.compare(0, 7, "status ") == 0)
				status = line.substr(7);
			twice = twice || line == "double";
			noList = noList || line == "nolist";
		}
		annotator::Specification specification;
		const bool loaded = LoadSpecification(command.ChildText("zelPath"), specification);
		std::string body;
		std::size_t asked = 0, known = 0;
		if (const Element* annotations = command.Child("annotations")) {
			for (const std::unique_ptr<Element>& annotation : annotations->children) {
				++asked;
				const Clause* clause = loaded ? specification.Find(annotation->ChildText("hiddenNumber")) : nullptr;
				if (clause != nullptr) {
					++known;
					body += AnnotationXML(*clause, "\t\t\t");
				}
			}
		}
		Log("retrieved " + std::to_string(known) + " of " + std::to_string(asked) + " clauses");
		if (status.empty() && !loaded)
			status = "specificationNotFound";
		std::string result = ResultOpen(tag, id, status.empty() ? nullptr : status.c_str(), run.wrongId);
		if (!noList)
			result += "\t\t<annotations>" + std::string(CRLF) + body + "\t\t</annotations>" + CRLF;
		result += "\t</" + tag + ">" + CRLF;
		for (int copies = twice ? 2 : 1; copies > 0; --copies) {
			run.results += result;
			++run.resultCount;
		}
	} else if (tag == "displayClause" || tag == "displayGuidance" || tag == "displayManufacturerInfo" ||
			   tag == "displayReport") {
		const Element* annotation = command.Child("annotation");
		Log("shown " + tag + (annotation != nullptr ? " " + annotation->ChildText("hiddenNumber") : std::string()));
	} else {
		Log("unknown command " + tag);
		run.results += ResultOpen(tag, id, "noCommand", run.wrongId) + "\t</" + tag + ">" + CRLF;
		++run.resultCount;
	}
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
	int reason = 0;
	return IO::LinuxPath::WriteRegular(path, bytes, reason);
}

}  // namespace

int main(int argc, char** argv)
{
	const char* machine = std::getenv("ZEL_MACHINE");
	if (machine == nullptr || !IO::MachineFolder::Set(machine) || argc < 2) {
		std::fprintf(stderr, "zel-annotator: started without a machine folder or a command file\n");
		return 2;
	}
	std::string commandPath;
	if (!IO::MachineFolder::ToLinuxPath(argv[1], &commandPath)) {
		Log("command file path not usable: " + std::string(argv[1]));
		return 2;
	}
	Log("start " + std::string(argv[1]));
	const std::string folder = commandPath.substr(0, commandPath.find_last_of('/') + 1);

	Run run;
	long truncateAt = -1;
	bool malformed = false, noFlag = false, flagOnly = false, crash = false, late = false;
	for (;;) {
		const std::string line =
			run.script.TakeIf({"truncate", "malformed", "noflag", "flagonly", "wrongid", "crash", "late"});
		if (line.empty())
			break;
		Log("script " + line);
		if (line.compare(0, 9, "truncate ") == 0)
			truncateAt = std::strtol(line.c_str() + 9, nullptr, 10);
		malformed = malformed || line == "malformed";
		noFlag = noFlag || line == "noflag";
		flagOnly = flagOnly || line == "flagonly";
		run.wrongId = run.wrongId || line == "wrongid";
		crash = crash || line == "crash";
		late = late || line == "late";
	}
	if (crash) {
		run.script.Save();
		Log("crash");
		std::raise(SIGKILL);
	}
	// The user has gone back to the choosers earlier runs left open: their answers come now.
	if (const std::size_t released = annotator::LateAnswers::Release())
		Log("the user answers " + std::to_string(released) + " chooser(s) left open");

	std::string bytes;
	int reason = 0;
	IO::LinuxPath::ReadRegular(commandPath, bytes, reason);
	std::string error;
	std::unique_ptr<Element> root = annotator::ParseDocument(bytes, error);
	if (!root) {
		Log("expat refused the command file: " + error);
	} else if (root->name != "zozAraraze") {
		Log("unknown root " + root->name);
	} else {
		Log("from " + root->Attribute("parent") + " " + root->Attribute("version"));
		for (const std::unique_ptr<Element>& command : root->children)
			Answer(*command, run);
	}
	run.script.Save();

	// Only display commands: nothing to answer, and no signal either.
	if (root && root->name == "zozAraraze" && run.resultCount == 0 && !root->children.empty()) {
		Log("done, no result");
		return 0;
	}
	std::string document = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + CRLF +
						   "<vurAradov parent=\"Zel Annotator\" version=\"1\">" + CRLF + run.results + "</vurAradov>" +
						   CRLF;
	if (malformed)
		document = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + CRLF + "<vurAradov>" + CRLF +
				   "\t<selectSpecification commandID=\"1\">" + CRLF + "</vurAradov>" + CRLF;
	if (truncateAt >= 0 && static_cast<std::size_t>(truncateAt) < document.size())
		document.resize(static_cast<std::size_t>(truncateAt));
	const std::string written =
		flagOnly ? std::string("no result") : "result " + std::to_string(run.resultCount) + " results, " +
												  std::to_string(document.size()) + " bytes";
	annotator::LateAnswers::Answer answer;
	answer.folder = folder;
	answer.hasResult = !flagOnly;
	answer.result = document;
	answer.hasFlag = !noFlag;
	if (late) {
		if (!annotator::LateAnswers::Hold(answer)) {
			Log("cannot hold the answer");
			return 1;
		}
		Log(written + " held: the chooser stays open");
		return 0;
	}
	if (annotator::LateAnswers::AnyReleased()) {
		if (!annotator::LateAnswers::Queue(answer)) {
			Log("cannot queue the answer");
			return 1;
		}
		Log(written + " queued behind the late answers");
		return 0;
	}
	if (!flagOnly) {
		if (!WriteFile(folder + annotator::LateAnswers::ResultName, document)) {
			Log("cannot write the result file");
			return 1;
		}
		Log(written);
	}
	if (!noFlag) {
		if (!WriteFile(folder + annotator::LateAnswers::FlagName, "done\r\n")) {
			Log("cannot write the flag file");
			return 1;
		}
		Log("flag");
	}
	return 0;
}
