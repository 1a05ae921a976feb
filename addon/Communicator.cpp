#include "addon/Communicator.h"

#include <memory>
#include <string>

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
#include "framework/core/xml/XMLAttributeDocument.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLTokenizer.h"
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
bool WriteCommandFile(const morvanix::Directory& folder, const morvanix::String& baseName, CommandList& request,
					  morvanix::String& path)
{
	GSErrCode status = NoError;
	std::unique_ptr<morvanix::DataFile> file(morvanix::DataFile::Create(
		folder, baseName, morvanix::DataFile::ReadWriteMode, status,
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

// A command identity as the command file writes it: decimal digits alone, 1 to the highest an
// annotator can echo; 0 for any other text.
UInt32 IdentityOf(const std::string& text)
{
	if (text.empty() || text.size() > 10)
		return 0;
	UInt64 value = 0;
	for (const char c : text) {
		if (c < '0' || c > '9')
			return 0;
		value = value * 10 + static_cast<UInt64>(c - '0');
	}
	return value <= Communicator::HighestCommandID ? static_cast<UInt32>(value) : 0;
}

// The highest identity of the commands in the command file of the folder: those of an earlier life
// of the add-on, whose annotators may still answer. 0 without such a file, and for what does not
// read as one (the commands are the root's children).
UInt32 HighestIdentityIn(const morvanix::Directory& folder, const morvanix::String& commandName)
{
	morvanix::DataFile file(folder, commandName, morvanix::DataFile::ReadWriteMode, false);
	if (!file.IsValid())
		return 0;
	UInt32 highest = 0;
	{
		morvanix::DataBufferIn in(&file);
		morvanix::XMLTokenizer tokens(&in);
		morvanix::XMLAttributeDocument attributes;
		morvanix::String text;
		std::string body;
		std::string prefix;
		Int32 depth = 0;
		for (bool more = true; more && tokens.ReadText(text);) {
			const morvanix::XMLTokenizer::Token token = tokens.NextToken(body, prefix);
			switch (token) {
			case morvanix::XMLTokenizer::StartTag:
			case morvanix::XMLTokenizer::EmptyElement:
				if (depth == 1 && attributes.Split(body)) {
					for (std::size_t i = 0; i < attributes.Count(); ++i) {
						const morvanix::XMLAttributeDocument::Attribute& attribute = attributes.At(i);
						if (attribute.prefix.empty() && attribute.name == "commandID" &&
							IdentityOf(attribute.value) > highest)
							highest = IdentityOf(attribute.value);
					}
				}
				if (token == morvanix::XMLTokenizer::StartTag)
					++depth;
				more = depth > 0;
				break;
			case morvanix::XMLTokenizer::EndTag:
				--depth;
				more = depth > 0;
				break;
			case morvanix::XMLTokenizer::ProcessingInstruction:
			case morvanix::XMLTokenizer::Comment:
			case morvanix::XMLTokenizer::CData:
				break;
			default:
				more = false;
			}
		}
	}
	file.Close();
	return highest;
}

// Puts the request's commands under the identities they go out with, and gives them their own
// back when the exchange ends, whichever way it ends.
class OutgoingIdentities {
public:
	OutgoingIdentities(CommandList& request, const std::vector<UInt32>& identities)
		: request(request), identities(identities)
	{
		for (std::size_t i = 0; i < request.GetCommandCount(); ++i) {
			own.push_back(request.GetCommand(i)->GetCommandID());
			request.GetCommand(i)->SetCommandID(identities[i]);
		}
	}
	~OutgoingIdentities()
	{
		for (std::size_t i = 0; i < own.size(); ++i)
			request.GetCommand(i)->SetCommandID(own[i]);
	}
	OutgoingIdentities(const OutgoingIdentities&) = delete;
	OutgoingIdentities& operator=(const OutgoingIdentities&) = delete;

	// Whether the answer is this request's: every result echoes the identity of one of its
	// commands, and each then takes that command's own id. An answer without results tells nothing
	// of whose it is and can carry no other request's choice: it is the annotator's word on this
	// request (one it could not read, say).
	bool TakeBack(ResultList& answer) const
	{
		std::vector<std::size_t> commands;
		for (std::size_t r = 0; r < answer.GetResultCount(); ++r) {
			std::size_t c = 0;
			while (c < identities.size() && identities[c] != answer.GetResult(r)->GetCommandID())
				++c;
			if (c == identities.size())
				return false;
			commands.push_back(c);
		}
		for (std::size_t r = 0; r < commands.size(); ++r)
			answer.GetResult(r)->SetCommandID(own[commands[r]]);
		return true;
	}

private:
	CommandList& request;
	const std::vector<UInt32> identities;
	std::vector<UInt32> own;
};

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
	// What a cancelled request left behind must not answer this one; what comes during the wait is
	// judged by the identities it echoes.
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

	const morvanix::String commandBase = ExchangeName(CommandItem);
	const OutgoingIdentities identities(request, NewIdentities(*folder, commandBase + ".xml", request.GetCommandCount()));
	morvanix::String commandPath;
	if (!WriteCommandFile(*folder, commandBase, request, commandPath)) {
		const morvanix::String commandName = commandBase + ".xml";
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
		if (Exists(*folder, flagName)) {
			bool another = false;
			morvanix::DataFile resultFile(*folder, resultName, morvanix::DataFile::ReadWriteMode, false);
			if (resultFile.IsValid()) {
				std::unique_ptr<ResultList> list(ReadResultFile(resultFile));
				if (!list) {
					morvanix::ErrorAlert(morvanix::String())
						.Show(morvanix::theHost.LoadString(ErrorTexts, FaultyDataItem));
				} else if (!identities.TakeBack(*list)) {
					// The late answer of a request given up: never this one's, and removed so that it
					// cannot answer a later one either. This request's own may still come.
					another = true;
				} else {
					const boost::shared_ptr<morvanix::Message> answer(list.release());
					morvanix::Callback(request).Invoke(0, answer);
				}
				resultFile.Close();
				resultFile.Delete();
			}
			DeleteIfThere(*folder, flagName);
			if (!another)
				return;
		}
		progress->Advance();
		if (progress->IsCancelled())
			return;
	}
}

std::vector<UInt32> Communicator::NewIdentities(const morvanix::Directory& folder, const morvanix::String& commandName,
												std::size_t count)
{
	if (!identitiesResumed) {
		identitiesResumed = true;
		const UInt32 left = HighestIdentityIn(folder, commandName);
		if (left > lastCommandID)
			lastCommandID = left;
	}
	std::vector<UInt32> identities;
	for (std::size_t i = 0; i < count; ++i) {
		lastCommandID = lastCommandID >= HighestCommandID ? 1 : lastCommandID + 1;
		identities.push_back(lastCommandID);
	}
	return identities;
}

}  // namespace zellink
