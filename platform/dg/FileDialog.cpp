/*
 * Answers open and save dialogs from one script shared by all FileDialog objects in the process.
 * Invoke takes the front answer, turns it into a location and a filter, and logs a record however
 * the dialog ends. Answers therefore have to be queued before Invoke runs, and they are used up in
 * order. Filter ids are the index plus one, so 0 can mean no filter, while answers and records
 * carry the zero-based index.
 */
#include "platform/dg/FileDialog.h"

#include "platform/io/Name.h"

#include <deque>
#include <sys/stat.h>

namespace DG {

namespace {

struct ScriptState {
	std::deque<FileDialogAnswer> answers;
	std::vector<FileDialogRecord> shown;
	size_t failed = 0;
};

ScriptState& Script()
{
	static ScriptState state;
	return state;
}

std::string Utf8(const GS::UniString& text)
{
	return text.ToCStr(CHUTF8Code);
}

bool IsBareName(const std::string& file)
{
	// A drive colon counts as a separator here, so "C:a.txt" is not bare. The empty string is.
	return file.find_first_of("\\/:") == std::string::npos;
}

bool HasExtension(const std::string& path)
{
	size_t dot = path.rfind('.');
	size_t slash = path.find_last_of("\\/");
	// The dot must lie at least two places past the last separator: in "C:\a.b\plan" the dot is at
	// 4 and the separator at 6, so the name has no extension.
	return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

bool ExistsAsFile(const IO::Location& location)
{
	std::string path;
	struct stat st;
	// A folder of that name fails S_ISREG, and a location with no Linux path is never passed to
	// stat.
	return location.ToLinuxPath(&path) == NoError && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

FileDialogAnswer FileDialogAnswer::Choose(const std::string& file, Int32 filter)
{
	FileDialogAnswer answer;
	answer.file = file;
	answer.filter = filter;
	return answer;
}

FileDialogAnswer FileDialogAnswer::Cancel()
{
	FileDialogAnswer answer;
	answer.cancel = true;
	return answer;
}

void FileDialogScript::Expect(const FileDialogAnswer& answer)
{
	Script().answers.push_back(answer);
}

size_t FileDialogScript::PendingAnswers()
{
	return Script().answers.size();
}

const std::vector<FileDialogRecord>& FileDialogScript::Shown()
{
	return Script().shown;
}

size_t FileDialogScript::FailedCount()
{
	return Script().failed;
}

void FileDialogScript::Reset()
{
	ScriptState& state = Script();
	state.answers.clear();
	state.shown.clear();
	state.failed = 0;
}

FileDialog::FileDialog(Type type) : type_(type) {}

void FileDialog::SetTitle(const GS::UniString& title)
{
	title_ = Utf8(title);
}

void FileDialog::SetFolder(const IO::Location& folder)
{
	folder_ = folder;
}

UInt32 FileDialog::AddFilter(FTM::TypeID type, UInt32)
{
	FTM::FileType fileType;
	if (!FTM::FileTypeManager::GetType(type, &fileType))
		return 0;
	// Filters are only appended, so an id stays equal to its index plus one for the dialog's life.
	UInt32 id = static_cast<UInt32>(filters_.size() + 1);
	filters_.push_back(Filter{id, fileType.GetExtension(), fileType.GetDescription()});
	// The first filter added becomes the selected one until SelectFilter or an answer changes it.
	if (selectedFilter_ == 0)
		selectedFilter_ = id;
	return id;
}

bool FileDialog::SetFilterText(UInt32 filterId, const GS::UniString& text)
{
	if (filterId == 0 || filterId > filters_.size())
		return false;
	filters_[filterId - 1].text = Utf8(text);
	return true;
}

bool FileDialog::SelectFilter(UInt32 filterId)
{
	if (filterId == 0 || filterId > filters_.size())
		return false;
	selectedFilter_ = filterId;
	return true;
}

const IO::Location& FileDialog::GetSelectedFile(UIndex) const
{
	return chosen_;
}

bool FileDialog::Invoke()
{
	ScriptState& state = Script();
	// Clears the choice of an earlier Invoke, so a cancelled or failed run leaves the empty
	// location.
	chosen_ = IO::Location();
	FileDialogRecord record;
	record.type = type_;
	record.title = title_;
	record.folder = folder_.GetPathText();
	for (const Filter& filter : filters_) {
		record.filterTexts.push_back(filter.text);
		record.filterExtensions.push_back(filter.extension);
	}
	record.preselectedFilter = static_cast<Int32>(selectedFilter_) - 1;

	// Logs the record as filled so far and returns false, so each check can end Invoke in one
	// statement.
	auto fail = [&](const char* problem) {
		record.problem = problem;
		++state.failed;
		state.shown.push_back(record);
		return false;
	};
	if (state.answers.empty())
		return fail("no answer was scripted");
	FileDialogAnswer answer = state.answers.front();
	// The answer is spent before it is checked, so an unusable one does not block the next dialog.
	state.answers.pop_front();
	record.scripted = true;
	// A scripted cancel is logged but not counted as a failure, whatever the dialog type.
	if (answer.cancel) {
		state.shown.push_back(record);
		return false;
	}
	if (type_ != OpenFile && type_ != Save)
		return fail("only the open and save dialogs are offered");

	// Kept in a local until every check has passed, so a failure leaves selectedFilter_ as it was.
	UInt32 filter = selectedFilter_;
	if (answer.filter >= 0) {
		if (static_cast<size_t>(answer.filter) >= filters_.size())
			return fail("the scripted filter index is out of range");
		filter = static_cast<UInt32>(answer.filter) + 1;
	}
	std::string file = answer.file;
	// With a filter extension of "txt", "plan" is saved as "plan.txt", while "plan.dat" stays as
	// it is.
	if (type_ == Save && filter != 0 && !HasExtension(file) && !filters_[filter - 1].extension.empty())
		file += "." + filters_[filter - 1].extension;
	IO::Location location(file);
	if (IsBareName(file)) {
		location = folder_;
		// The tests run in this order, so nothing is appended to an empty folder or from invalid
		// UTF-8.
		if (folder_.IsEmpty() || !IO::Location::IsUtf8(file) ||
			location.AppendToLocal(IO::Name(GS::UniString(file.c_str(), CHUTF8Code))) != NoError)
			return fail("the scripted name cannot be taken in the dialog's folder");
	}
	if (location.IsEmpty())
		return fail("the scripted file is no absolute Windows path");
	// Only opening needs an existing file; a save may name a new one.
	if (type_ == OpenFile && !ExistsAsFile(location))
		return fail("the scripted file to open does not exist");

	chosen_ = location;
	selectedFilter_ = filter;
	record.chosen = true;
	record.chosenFile = location.GetPathText();
	record.chosenFilter = static_cast<Int32>(filter) - 1;
	state.shown.push_back(record);
	return true;
}

} // namespace DG
