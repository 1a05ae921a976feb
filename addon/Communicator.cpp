#include "addon/Communicator.h"

#include <memory>

#include <boost/shared_ptr.hpp>

#include "addon/AnnotationMenu.h"
#include "addon/CommandList.h"
#include "addon/Preconditions.h"
#include "addon/Result.h"
#include "addon/RetrieveClause.h"
#include "addon/ResultList.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/Callback.h"
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/files/Directory.h"
#include "framework/core/host/Host.h"
#include "framework/core/os/OpenWithShell.h"
#include "framework/core/os/SpecialFolder.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/ui/dialogs/Alert.h"
#include "framework/ui/progress/ProgressWindow.h"
#include "platform/io/IOErrors.h"

namespace zellink {

namespace {

constexpr UInt32 TextFileType = FourCharCode("TEXT");
constexpr UInt32 CreatorCode = FourCharCode("CWIE");

morvanix::String Quoted(const morvanix::String& text)
{
	return "\"" + text + "\"";
}

morvanix::String ExchangeName(Int32 item)
{
	return morvanix::theHost.LoadString(Communicator::ExchangeTexts, item);
}

bool Exists(const morvanix::Directory& folder, const morvanix::String& name)
{
	morvanix::DataFile file(folder, name, morvanix::DataFile::ReadWriteMode, false);
	return file.IsValid();
}

// Whether anything, a file or a folder, has the name in the folder.
bool Occupied(const morvanix::Directory& folder, const morvanix::String& name)
{
	morvanix::DataFile file(folder, name, morvanix::DataFile::ReadWriteMode, false);
	return file.IsValid() || file.GetStatus() == IO::ErrIsAFolder;
}


// The exchange folder could not be had: a file of its name is in the way, or it cannot be made.
// Without the application-data folder there is nothing to name.
void TellFolderUnusable()
{
	std::unique_ptr<morvanix::Directory> parent(morvanix::GetSpecialFolder());
	const morvanix::String name = ExchangeName(Communicator::FolderItem);
	if (!parent || !parent->IsValid() || name.IsEmpty())
		return;
	TellFileError(Occupied(*parent, name) ? Communicator::InTheWayItem : Communicator::NotWritableItem,
				 parent->GetPathText() + name);
}

void DeleteIfThere(const morvanix::Directory& folder, const morvanix::String& name)
{
	morvanix::DataFile file(folder, name, morvanix::DataFile::ReadWriteMode, false);
	if (file.IsValid())
		file.Delete();
}

// Writes the request as the whole command file; false when it cannot be made or written.
bool WriteCommandFile(const morvanix::Directory& folder, CommandList& request, morvanix::String& path)
{
	GSErrCode status = NoError;
	std::unique_ptr<morvanix::DataFile> file(morvanix::DataFile::Create(
		folder, ExchangeName(Communicator::CommandItem), morvanix::DataFile::ReadWriteMode, status,
		morvanix::String("xml"), TextFileType, CreatorCode));
	if (!file)
		return false;
	path = file->GetPathText();
	// The file of the previous request is still there: without the cut the new document would
	// follow the old one.
	if (!file->Open(morvanix::DataFile::ReadWriteMode) || !file->SetLength(0) || !file->SetPosition(0))
		return false;
	bool written = false;
	{
		morvanix::DataBufferOut out(*file);
		morvanix::XMLWriter writer(&out);
		written = writer.Write(&request, true, true, true, true);
	}
	return file->Close() && written;
}

// Reads the result file into a new list; null when it is not a whole result document.
ResultList* ReadResultFile(morvanix::DataFile& file)
{
	std::unique_ptr<ResultList> list(new ResultList);
	bool read = false;
	{
		morvanix::DataBufferIn in(&file);
		morvanix::XMLReader reader(&in);
		read = reader.Read(list.get());
	}
	// A document that is empty, has another root or ends inside the root reads without a fault
	// but never reaches the root's end.
	if (!read || !list->IsComplete())
		return nullptr;
	return list.release();
}

}  // namespace

Communicator::~Communicator()
{
	ResultList::Index::Delete();
}

void Communicator::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, CommandList::EventCode));
}

bool Communicator::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool Communicator::Initialize()
{
	if (!ResultList::Index::Exists()) {
		ResultList::Index::Create();
		ResultList::Index::Add(new RetrieveAnnotationResult);
		ResultList::Index::Add(new SelectAnnotationResult);
		ResultList::Index::Add(new SelectSpecificationResult);
	}
	return true;
}

bool Communicator::Execute(morvanix::Event& event)
{
	if (CommandList* request = dynamic_cast<CommandList*>(&event))
		Exchange(*request);
	return true;
}

void Communicator::Exchange(CommandList& request)
{
	if (FindPrefs() == nullptr)
		return;
	morvanix::String annotatorPath;
	if (!EnsureAnnotator(annotatorPath, false))
		return;
	morvanix::Addon* addon = morvanix::Addon::GetGlobal();
	if (addon == nullptr)
		return;
	std::unique_ptr<morvanix::Directory> folder(addon->GetDataFolder());
	if (!folder) {
		TellFolderUnusable();
		return;
	}
	const morvanix::String flagName = ExchangeName(FlagItem) + ".txt";
	const morvanix::String resultName = ExchangeName(ResultItem) + ".xml";
	// What a cancelled request left behind must not answer this one: the answer read below can
	// only come from the annotator started now.
	DeleteIfThere(*folder, flagName);
	DeleteIfThere(*folder, resultName);
	// What cannot be cleared away (a folder of the name, a file the user may not delete) would keep
	// the annotator from answering, or answer in its place: the wait would never end.
	for (const morvanix::String& name : {flagName, resultName}) {
		if (Occupied(*folder, name)) {
			TellFileError(InTheWayItem, folder->GetPathText() + name);
			return;
		}
	}

	morvanix::String commandPath;
	if (!WriteCommandFile(*folder, request, commandPath)) {
		const morvanix::String commandName = ExchangeName(CommandItem) + ".xml";
		morvanix::DataFile command(*folder, commandName, morvanix::DataFile::ReadWriteMode, false);
		TellFileError(command.GetStatus() == IO::ErrIsAFolder ? InTheWayItem : NotWritableItem,
					 folder->GetPathText() + commandName);
		return;
	}
	if (!morvanix::OpenWithShell(Quoted(annotatorPath), Quoted(commandPath))) {
		// Nothing was started, so nothing will signal: waiting would last until the user cancels.
		if (ZelRovePrefs* prefs = FindPrefs())
			prefs->annotatorValid = false;
		morvanix::ErrorAlert(morvanix::String())
			.Show(morvanix::theHost.LoadString(ErrorTexts, AnnotatorMissingItem));
		return;
	}
	if (!morvanix::Callback(request).IsBound())
		return;

	boost::shared_ptr<morvanix::ProgressWindow> progress = request.progress;
	if (!progress)
		progress = morvanix::ProgressWindow::Open(morvanix::theHost.LoadString(ProgressTexts, ProgressTitleItem), 1);
	if (!progress)
		return;
	progress->SetPhase(morvanix::theHost.LoadString(ProgressTexts, ProgressPhaseItem), ProgressSteps);
	if (progress->IsCancelled())
		return;
	for (;;) {
		morvanix::theHost.Sleep(PollMilliseconds);
		if (Exists(*folder, flagName))
			break;
		progress->Advance();
		if (progress->IsCancelled())
			return;
	}

	morvanix::DataFile resultFile(*folder, resultName, morvanix::DataFile::ReadWriteMode, false);
	if (resultFile.IsValid()) {
		ResultList* list = ReadResultFile(resultFile);
		if (list != nullptr) {
			const boost::shared_ptr<morvanix::Message> answer(list);
			morvanix::Callback(request).Invoke(0, answer);
		} else {
			morvanix::ErrorAlert(morvanix::String()).Show(morvanix::theHost.LoadString(ErrorTexts, FaultyDataItem));
		}
		resultFile.Close();
		resultFile.Delete();
	}
	DeleteIfThere(*folder, flagName);
}

}  // namespace zellink
