// The host's file dialogs, headless: each Invoke takes the next answer of a script that a test
// (or the host program's session) queued, and records what the dialog showed.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/UniString.h"
#include "platform/io/FileTypeManager.h"
#include "platform/io/Location.h"

#include <string>
#include <vector>

namespace DG {

class FileDialog {
public:
	enum Type { OpenFile = 0, OpenMultiFile = 1, OpenFolder = 2, OpenMultiFolder = 3, Save = 4 };

	explicit FileDialog(Type type);

	void SetTitle(const GS::UniString& title);
	void SetFolder(const IO::Location& folder);
	// A filter showing the files of a registered type; answers its id (never 0), 0 for an unknown
	// type. The flags are accepted and not used.
	UInt32 AddFilter(FTM::TypeID type, UInt32 flags = 0);
	// The text shown for the filter; false for an unknown id.
	bool SetFilterText(UInt32 filterId, const GS::UniString& text);
	// Pre-selects a filter; false for an unknown id.
	bool SelectFilter(UInt32 filterId);

	// Shows the dialog: true when the scripted user chose a file.
	bool Invoke();
	// The chosen file (the empty location before a choice).
	const IO::Location& GetSelectedFile(UIndex index = 0) const;
	// The id of the filter in use when the dialog closed (0 without filters).
	UInt32 GetSelectedFilter() const { return selectedFilter_; }

private:
	struct Filter {
		UInt32 id;
		std::string extension;
		std::string text;
	};

	Type type_;
	std::string title_;
	IO::Location folder_;
	std::vector<Filter> filters_;
	UInt32 selectedFilter_ = 0;
	IO::Location chosen_;
};

// One answer of the scripted user.
struct FileDialogAnswer {
	bool cancel = false;
	// A Windows path, or a bare name that is taken in the dialog's folder (UTF-8). When saving, a
	// name without an extension gets the chosen filter's.
	std::string file;
	// Index of the filter to choose, in the order the filters were added; -1 keeps the selected one.
	Int32 filter = -1;

	static FileDialogAnswer Choose(const std::string& file, Int32 filter = -1);
	static FileDialogAnswer Cancel();
};

// What one Invoke showed and how it ended.
struct FileDialogRecord {
	Int32 type = 0;
	std::string title;
	std::string folder; // Windows path, empty when none was set
	std::vector<std::string> filterTexts;
	std::vector<std::string> filterExtensions;
	Int32 preselectedFilter = -1; // index, -1 when none
	bool scripted = false;		  // an answer was waiting
	bool chosen = false;
	std::string chosenFile;		// Windows path
	Int32 chosenFilter = -1;	// index
	std::string problem;		// why a scripted answer could not be used (the dialog was cancelled)
};

class FileDialogScript {
public:
	// Queues an answer; dialogs take them in order.
	static void Expect(const FileDialogAnswer& answer);
	static size_t PendingAnswers();
	// Every dialog shown since the last Reset, in order.
	static const std::vector<FileDialogRecord>& Shown();
	// Dialogs that found no answer waiting (they were cancelled, the safe default), or whose answer
	// could not be used (an open dialog naming a missing file, a filter index out of range).
	static size_t FailedCount();
	// Forgets the queued answers and the records.
	static void Reset();
};

} // namespace DG
