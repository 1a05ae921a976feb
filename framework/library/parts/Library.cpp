#include "framework/library/parts/Library.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/files/DataFile.h"
#include "framework/core/files/Directory.h"
#include "framework/library/parts/ComponentSource.h"
#include "framework/library/parts/FileList.h"
#include "framework/library/parameters/Parameter.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/library/parts/ParametricSource.h"
#include "framework/model/elements/ComponentRove.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/api/LibPartRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Location.h"

namespace morvanix {

namespace {

Library::CreatorList* defaultCreators = nullptr;
Library::CreatorList* addedCreators = nullptr;

template <typename Source>
ComponentSource* CreateSource(const HostLibPartRecord& record, const ComponentRove& link)
{
	return new Source(record, link);
}

struct Subtype {
	const char* id;
	UInt32 typeID;
};

// In the order asked: a door that is also a window is a door.
const Subtype StandardSubtypes[] = {
	{"{11E85B84-8DD1-491B-A2FE-337454A91545}-{9CD857B9-18A7-4F56-80E4-3E80CF98C51C}", 3},
	{"{BDB8C3EE-4019-46C8-91D0-7A8DE0A5EC6D}-{1A63DAB2-6C58-40F5-A8CF-66C24221E66B}", 9},
	{"{51A838E5-0F40-4F6D-A658-CF2845581749}-{0FEEC221-485B-4E33-AB14-BEF539A03456}", 5},
	{"{8F157ABA-E5C9-48B6-9DCE-68F0F02A808E}-{09EA47C2-E2A1-4805-94C8-B19BB097C5D7}", 7},
	{"{4ABD0A6E-634B-4931-B3AA-9BEE01F35CDF}-{71F409AA-4D0A-4152-BF03-8E77782C8DD6}", 2},
	{"{A73622DE-E40A-4E63-ADB7-52D13422BD06}-{8BAE3C2B-6B64-4F5B-8144-851BE94F4F39}", 6},
};

void ClearRecord(HostLibPartRecord& record)
{
	std::memset(&record, 0, sizeof record);
}

// The id text of a record, cut within its field.
std::string IdOf(const HostLibPartRecord& record)
{
	std::size_t length = 0;
	while (length < LibPartIdSize && record.ownId[length] != 0)
		++length;
	return std::string(record.ownId, length);
}

// Frees the location the host put into the record, whatever happens to the record next.
struct LocationGuard {
	explicit LocationGuard(HostLibPartRecord& record) : record(record) {}
	~LocationGuard()
	{
		IO::DeleteLocationCopy(record.location);
		record.location = nullptr;
	}
	HostLibPartRecord& record;
};

}  // namespace

Library::Filter::Filter(const String& pattern, UInt32 typeID, bool reuseCount, bool flag2)
	: pattern_(pattern), typeID_(typeID), reuseCount_(reuseCount), flag2_(flag2)
{
}

bool Library::Filter::Accept(const ComponentSource&) const
{
	return true;
}

bool Library::Filter::Matches(const String& name) const
{
	return pattern_.Matches(name);
}

Library::Library(Project* project, Int32 word) : project_(project), word_(word)
{
}

Library::~Library()
{
	delete folders_;
}

void Library::Reset()
{
	delete folders_;
	folders_ = nullptr;
	markedPosition_ = -1;
}

const FileList& Library::GetFolders(bool* whole)
{
	if (folders_ != nullptr) {
		if (whole != nullptr)
			*whole = foldersWhole_;
		return *folders_;
	}
	std::unique_ptr<FileList> folders(new FileList);
	HostLibraryListRecord list;
	std::memset(&list, 0, sizeof list);
	const GSErrCode error = HostApi::Environment(FourCharCode("GLIB"), &list, nullptr);
	const GSSize room = list.locations != nullptr
							? BMGetHandleSize(list.locations) / static_cast<GSSize>(sizeof(HostLibraryLocation))
							: 0;
	// Only the records the handle holds; a count past them keeps what was read, but the list is
	// not whole.
	const Int32 count = list.count < 0 ? 0 : (static_cast<GSSize>(list.count) < room ? list.count : static_cast<Int32>(room));
	const bool complete = error == NoError && list.count >= 0 && static_cast<GSSize>(list.count) <= room;
	// The location copies to free: those counted, or every record held when the count is below zero.
	const Int32 held = list.count < 0 ? static_cast<Int32>(room) : count;
	Int32 marked = -1;
	try {
		for (Int32 i = count - 1; i >= 0 && error == NoError; --i) {
			const IO::Location* location = reinterpret_cast<HostLibraryLocation*>(*list.locations)[i].location;
			if (location == nullptr)
				continue;
			if (IO::fileSystem.GetEntryType(*location) == IO::FileSystem::FolderEntry) {
				if (i == list.marked)
					marked = static_cast<Int32>(folders->GetCount());
				folders->Append(new Directory(*location, false));
			} else {
				folders->Append(new DataFile(*location, DataFile::ReadWriteMode, false));
			}
		}
	} catch (...) {
		for (Int32 i = 0; i < held; ++i)
			IO::DeleteLocationCopy(reinterpret_cast<HostLibraryLocation*>(*list.locations)[i].location);
		BMKillHandle(&list.locations);
		throw;
	}
	for (Int32 i = 0; i < held; ++i)
		IO::DeleteLocationCopy(reinterpret_cast<HostLibraryLocation*>(*list.locations)[i].location);
	BMKillHandle(&list.locations);
	folders_ = folders.release();
	foldersWhole_ = complete;
	markedPosition_ = marked;
	if (whole != nullptr)
		*whole = complete;
	return *folders_;
}

Directory* Library::GetMarkedFolder()
{
	const FileList& folders = GetFolders();
	if (markedPosition_ < 0 || static_cast<UInt32>(markedPosition_) >= folders.GetCount())
		return nullptr;
	const auto* folder = dynamic_cast<const Directory*>(folders[static_cast<UInt32>(markedPosition_)]);
	return folder != nullptr ? new Directory(*folder) : nullptr;
}

bool Library::ContainsFolder(const File& file)
{
	const FileList& folders = GetFolders();
	return folders.FindContaining(file) < folders.GetCount();
}

namespace {

// The location copies of a list handle and the handle itself.
void ReleaseLocationList(GSHandle& locations, Int32 count)
{
	if (locations != nullptr) {
		// Last to first, as they were handed out; never past the handle's records.
		const GSSize room = BMGetHandleSize(locations) / static_cast<GSSize>(sizeof(HostLibraryLocation));
		for (Int32 i = (static_cast<GSSize>(count) < room ? count : static_cast<Int32>(room)) - 1; i >= 0; --i)
			IO::DeleteLocationCopy(reinterpret_cast<HostLibraryLocation*>(*locations)[i].location);
	}
	BMKillHandle(&locations);
}

}  // namespace

bool Library::ReloadLibraries()
{
	HostLibraryListRecord list;
	std::memset(&list, 0, sizeof list);
	if (HostApi::Environment(FourCharCode("GLIB"), &list, nullptr) != NoError) {
		// A failing host may have made the list all the same.
		ReleaseLocationList(list.locations, list.count < 0 ? 0 : list.count);
		return false;
	}
	// A count past the records handed back is no list to load again.
	const GSSize room = list.locations != nullptr
							? BMGetHandleSize(list.locations) / static_cast<GSSize>(sizeof(HostLibraryLocation))
							: 0;
	if (list.count < 0 || static_cast<GSSize>(list.count) > room) {
		ReleaseLocationList(list.locations, list.count < 0 ? static_cast<Int32>(room) : list.count);
		return false;
	}
	const GSErrCode error = HostApi::Automation(FourCharCode("LLIB"), list.locations, nullptr);
	ReleaseLocationList(list.locations, list.count);
	return error == NoError;
}

bool Library::SetLibraries(const FileList& folders)
{
	Reset();
	const UInt32 count = folders.GetCount();
	GSHandle locations = BMAllocateHandle(static_cast<GSSize>(count * sizeof(HostLibraryLocation)), BMFlagClear, 0);
	if (locations == nullptr)
		throw GS::OutOfMemoryException();
	try {
		for (UInt32 i = 0; i < count; ++i) {
			const IO::Location location = folders[i]->GetLocation();
			reinterpret_cast<HostLibraryLocation*>(*locations)[i].location = IO::NewLocationCopy(location);
		}
	} catch (...) {
		ReleaseLocationList(locations, static_cast<Int32>(count));
		throw;
	}
	const GSErrCode error = HostApi::Automation(FourCharCode("LLIB"), locations, nullptr);
	// The host copies what it keeps.
	ReleaseLocationList(locations, static_cast<Int32>(count));
	return error == NoError;
}

bool Library::AddLibrary(const File& folder)
{
	if (!folder.IsValid())
		return false;
	Reset();
	IO::Location location = folder.GetLocation();
	return HostApi::Environment(FourCharCode("ALIB"), &location, nullptr) == NoError;
}

String Library::GetHostText(Int16 code)
{
	GSResModule previous = 0;
	const bool switched = HostApi::SetActiveResourceModule(&previous) == NoError;
	char text[HostTextSize] = {};
	Int16 asked = code;
	const GSErrCode error = HostApi::Goodies(FourCharCode("GLUI"), &asked, text);
	if (switched)
		HostApi::RestoreResourceModule(previous);
	if (error != NoError)
		return String();
	// Within the buffer, whatever the host wrote.
	return String::FromBytes(text, static_cast<Int32>(sizeof text));
}

String Library::GetTypeName() const
{
	return String("Library");
}

UInt32 Library::ClassifyPart(const char* id, UInt32 defaultType)
{
	for (const Subtype& subtype : StandardSubtypes) {
		if (HostApi::Goodies(FourCharCode("CLPS"), const_cast<char*>(id != nullptr ? id : ""),
							 const_cast<char*>(subtype.id)) == NoError)
			return subtype.typeID;
	}
	return defaultType;
}

void Library::ClassifyById(const char* id, UInt32& typeID)
{
	ClassifyById(String(id != nullptr ? id : ""), typeID);
}

void Library::ClassifyById(const String& id, UInt32& typeID)
{
	ClassifyById(id, typeID, 0);
}

void Library::ClassifyById(const char* id, UInt32& typeID, Int32 word)
{
	ClassifyById(String(id != nullptr ? id : ""), typeID, word);
}

void Library::ClassifyById(const String& id, UInt32& typeID, Int32 word)
{
	// The id within its 128-character field, the word beside it.
	struct {
		char id[LibPartIdSize];
		Int32 word;
	} record = {};
	id.CopyTo(record.id, static_cast<Int32>(LibPartIdSize));
	record.word = word;
	typeID = ClassifyPart(record.id, typeID);
}

Int32 Library::FindPartByFileName(const String& key, UInt32& typeID)
{
	HostLibPartRecord record;
	ClearRecord(record);
	record.typeID = static_cast<Int32>(typeID);
	ComponentSource::WriteWide(key, record.documentName, LibPartNameSize);
	GSErrCode error = HostApi::SearchLibPart(&record);
	if (error != NoError) {
		IO::DeleteLocationCopy(record.location);
		ClearRecord(record);
		ComponentSource::WriteWide(key, record.documentName, LibPartNameSize);
		error = HostApi::SearchLibPart(&record);
	}
	if (error != NoError) {
		IO::DeleteLocationCopy(record.location);
		ClearRecord(record);
		ComponentSource::WriteWide(String((std::string(key.CStr()) + ".gsm").c_str()), record.fileName, LibPartNameSize);
		error = HostApi::SearchLibPart(&record);
	}
	LocationGuard guard(record);
	typeID = ClassifyPart(IdOf(record).c_str(), static_cast<UInt32>(record.typeID));
	return error == NoError ? record.index : 0;
}

Int32 Library::GetPartCount(UInt32)
{
	Int32 count = 0;
	if (HostApi::GetLibPartCount(&count) != NoError)
		return 0;
	return count;
}

ComponentSource* Library::GetSource(const ComponentRove& link)
{
	return MakeSource(link, nullptr);
}

bool Library::Exists(const ComponentRove& link)
{
	std::unique_ptr<ComponentSource> source(GetSource(link));
	return source != nullptr;
}

ComponentSource* Library::Create(HostLibPartRecord& record, ComponentRove& link)
{
	const UInt32 typeID = ClassifyPart(IdOf(record).c_str(), static_cast<UInt32>(record.typeID));
	record.typeID = static_cast<Int32>(typeID);
	link = ComponentRove(link.GetIndex(), typeID, link.GetLibrary());
	for (const CreatorList* list : {static_cast<const CreatorList*>(addedCreators), static_cast<const CreatorList*>(defaultCreators)}) {
		if (list == nullptr)
			continue;
		const auto range = list->equal_range(typeID);
		for (auto entry = range.first; entry != range.second; ++entry) {
			ComponentSource* source = entry->second(record, link);
			if (source != nullptr)
				return source;
		}
	}
	return nullptr;
}

ComponentSource* Library::MakeSource(const ComponentRove& given, Filter* filter)
{
	if (given.GetTypeID() == 0 && given.GetIndex() < 1)
		return nullptr;
	ComponentRove link(given.GetIndex(), given.GetTypeID(), given.GetLibrary() != nullptr ? given.GetLibrary() : this);
	HostLibPartRecord record;
	ClearRecord(record);
	record.typeID = static_cast<Int32>(link.GetTypeID());
	record.index = link.GetIndex();
	const GSErrCode error = HostApi::GetLibPart(&record);
	// The creators copy the location; the host's copy goes on every path.
	LocationGuard guard(record);
	if (error != NoError)
		return nullptr;
	if (filter != nullptr) {
		const String name = ComponentSource::ReadWide(record.documentName, LibPartNameSize);
		// The part's own type counts, not the one the walk asked with.
		const UInt32 partType = record.typeID != 0 ? static_cast<UInt32>(record.typeID) : link.GetTypeID();
		if (!filter->Matches(name) || (filter->GetTypeID() != 0 && partType != filter->GetTypeID()))
			return nullptr;
	}
	if (record.typeID != 0)
		link = ComponentRove(link.GetIndex(), static_cast<UInt32>(record.typeID), link.GetLibrary());
	else
		record.typeID = static_cast<Int32>(link.GetTypeID());
	std::unique_ptr<ComponentSource> source(Create(record, link));
	if (source != nullptr && filter != nullptr && !filter->Accept(*source))
		return nullptr;
	return source.release();
}

ComponentSource* Library::CreateSourceAt(UInt32 typeID, const File& file, Int32 word)
{
	if (!file.IsValid())
		return nullptr;
	HostLibPartRecord record;
	ClearRecord(record);
	record.typeID = static_cast<Int32>(typeID);
	record.word = word;
	const IO::Location location = file.GetLocation();
	record.location = ComponentSource::CopyLocation(&location);
	// The creators copy the location; ours goes on every path.
	LocationGuard guard(record);
	if (HostApi::RegisterLibPart(&record) != NoError)
		return nullptr;
	ComponentRove link(record.index, static_cast<UInt32>(record.typeID), this);
	return Create(record, link);
}

namespace {

// Two parameters that the records' 31-byte name field makes one: the part would keep one name for
// both, and GDL would read only the first. Names already alike in the source are its own.
bool NamesMeetInRecords(const ParameterList& parameters)
{
	std::vector<std::pair<std::string, const Parameter*>> cut;
	for (UInt32 i = 0; i < parameters.GetCount(); ++i) {
		const Parameter* parameter = parameters.GetAt(i);
		if (parameter == nullptr)
			continue;
		char field[LibPartParameterNameSize] = {};
		parameter->GetName().CopyTo(field, static_cast<Int32>(sizeof field));
		cut.emplace_back(std::string(field, strnlen(field, sizeof field)), parameter);
	}
	for (std::size_t i = 0; i < cut.size(); ++i) {
		for (std::size_t j = i + 1; j < cut.size(); ++j) {
			if (Parameter::SameName(String(cut[i].first.c_str()), cut[j].first.c_str()) &&
				!Parameter::SameName(cut[i].second->GetName(), cut[j].second->GetName()))
				return true;
		}
	}
	return false;
}

// True when the record fields an update leaves as the part has them are the same in both.
bool SameRecordFields(const HostLibPartRecord& source, const HostLibPartRecord& part)
{
	return ComponentSource::ReadWide(source.documentName, LibPartNameSize) ==
			   ComponentSource::ReadWide(part.documentName, LibPartNameSize) &&
		   ComponentSource::ReadWide(source.fileName, LibPartNameSize) ==
			   ComponentSource::ReadWide(part.fileName, LibPartNameSize) &&
		   ComponentSource::ReadBytes(source.ownId, LibPartIdSize) == ComponentSource::ReadBytes(part.ownId, LibPartIdSize) &&
		   ComponentSource::ReadBytes(source.secondId, LibPartIdSize) ==
			   ComponentSource::ReadBytes(part.secondId, LibPartIdSize) &&
		   source.kind == part.kind && source.flag1 == part.flag1 && source.flag2 == part.flag2;
}

bool AnyByteSet(const UInt8* bytes, std::size_t size)
{
	for (std::size_t i = 0; i < size; ++i) {
		if (bytes[i] != 0)
			return true;
	}
	return false;
}

}  // namespace

bool Library::CollectSections(ParametricSource& source, std::vector<PendingSection>& sections)
{
	const Int32 count = source.GetSectionCount();
	for (Int32 position = 0; position < count; ++position) {
		UInt32 code = 0;
		GSHandle handle = source.GetSectionAt(position, code);
		const bool made = ComponentResourceMemo::IsMadeOnRequest(code, true);
		if (handle == nullptr) {
			// A section listed without content has nothing to write; parameters always have.
			if (made) {
				SetLastResult(ParametersNotKeptError);
				return false;
			}
			continue;
		}
		sections.push_back(PendingSection{code, handle, made});
	}
	return true;
}

bool Library::WriteSections(const std::vector<PendingSection>& sections, const HostLibPartRecord& record, Int32 index,
							double a, double b, const void* details)
{
	for (const PendingSection& section : sections) {
		GSHandle handle = section.handle;
		GSHandle built = nullptr;
		if (section.code == ComponentResourceMemo::ParameterSection) {
			// The host turns the parameter handle into the section's content.
			const GSErrCode error = SetLastResult(HostApi::BuildParameterSection(&record, handle, a, b, details, &built));
			if (error != NoError) {
				BMKillHandle(&built);
				return false;
			}
			handle = built;
		}
		HostSectionHeader header;
		std::memset(&header, 0, sizeof header);
		header.code = section.code;
		const GSErrCode error = SetLastResult(index == 0 ? HostApi::AddLibPartSection(&header, handle)
													   : HostApi::UpdateLibPartSection(index, &header, handle));
		BMKillHandle(&built);
		if (error != NoError)
			return false;
	}
	return true;
}

bool Library::StorePart(ComponentSource& given)
{
	ParametricSource* source = dynamic_cast<ParametricSource*>(&given);
	if (source == nullptr) {
		SetLastResult(NotParametricError);
		return false;
	}
	// A store's own result, never one left by an earlier store.
	SetLastResult(NoError);
	// Whatever the caller never asked for is read now, while the source's link still names the
	// part it came from: its sections, and its parameters for the 'PARD' section. A part that
	// could not be read whole would be stored with less than it holds.
	source->GetSectionCount();
	const UInt32 parameterCount = source->GetParameterCount();
	const GSErrCode unread =
		source->GetSectionReadError() != NoError ? source->GetSectionReadError() : source->GetParameterReadError();
	if (unread != NoError) {
		SetLastResult(unread);
		return false;
	}
	if (NamesMeetInRecords(source->GetParameters())) {
		SetLastResult(ParametersNotKeptError);
		return false;
	}
	// The source keeps its location; the copy handed to the host shares none.
	HostLibPartRecord record = source->GetRecord();
	record.location = nullptr;
	const bool isNew = source->GetIndex() == 0 || (given.GetRove().GetLibrary() != nullptr && given.GetRove().GetLibrary() != this);
	const Int32 index = source->GetIndex();
	// Parameters are written whenever the source holds any, also when its part listed no section
	// for them (a new part, or one that had none); so is a list emptied of those the part had, and
	// a details record the part does not have yet. The host's own word on the part decides.
	bool writeParameters = parameterCount > 0;
	// The sizes ride with the parameters: those of the parameters "A" and "B"; without them, the
	// sizes the part has (a new part: those the source knows).
	double a = source->GetLibraryA();
	double b = source->GetLibraryB();
	if (isNew) {
		writeParameters = writeParameters || AnyByteSet(source->GetDetails(), ParametricSource::DetailsSize);
	} else {
		// An update keeps the part's record: a source whose fields differ is refused before
		// anything changes, so that it never answers true for what was not kept.
		HostLibPartRecord held;
		ClearRecord(held);
		held.index = index;
		held.typeID = static_cast<Int32>(given.GetRove().GetTypeID());
		const GSErrCode read = HostApi::GetLibPart(&held);
		LocationGuard guard(held);
		if (read != NoError) {
			SetLastResult(read);
			return false;
		}
		if (!SameRecordFields(record, held)) {
			SetLastResult(RecordNotKeptError);
			return false;
		}
		Int32 count = 0;
		GSHandle parameters = nullptr;
		const GSErrCode asked = HostApi::GetLibPartParams(index, &a, &b, &count, &parameters);
		ParameterList::DisposeHostHandle(parameters);
		if (asked != NoError) {
			SetLastResult(asked);
			return false;
		}
		if (!writeParameters && !source->HasSection(ComponentResourceMemo::ParameterSection)) {
			std::vector<UInt8> details(ParametricSource::DetailsSize, 0);
			const GSErrCode detailsRead = HostApi::GetLibPartDetails(index, details.data());
			if (detailsRead != NoError) {
				SetLastResult(detailsRead);
				return false;
			}
			writeParameters = count > 0 ||
							  std::memcmp(details.data(), source->GetDetails(), ParametricSource::DetailsSize) != 0;
		}
	}
	const ParameterList& list = source->GetParameters();
	if (list.FindParameter(String("A")) != nullptr)
		a = source->GetA();
	if (list.FindParameter(String("B")) != nullptr)
		b = source->GetB();
	if (writeParameters && !source->HasSection(ComponentResourceMemo::ParameterSection))
		source->SetSection(ComponentResourceMemo::ParameterSection, nullptr);
	// The handles made for the store go however it ends.
	struct MadeSections {
		std::vector<PendingSection> list;
		~MadeSections()
		{
			for (PendingSection& section : list) {
				if (section.made)
					ParameterList::DisposeHostHandle(section.handle);
			}
		}
	} made;
	std::vector<PendingSection>& sections = made.list;
	// All content is made before the host is asked to change anything.
	if (!CollectSections(*source, sections))
		return false;
	if (!isNew) {
		// Sections the caller removed from a part that holds them are written empty: the host
		// removes none.
		for (UInt32 code : source->GetRemovedSections()) {
			if (source->HasSection(code))
				continue;
			GSHandle empty = BMAllocateHandle(0, 0, 0);
			if (empty == nullptr)
				throw GS::OutOfMemoryException();
			sections.push_back(PendingSection{code, empty, true});
		}
		std::sort(sections.begin(), sections.end(),
				  [](const PendingSection& a, const PendingSection& b) { return a.code < b.code; });
	}
	UInt8* details = source->GetDetails();
	if (isNew) {
		Int32 on = 1;
		HostApi::Environment(FourCharCode("OWLP"), &on, nullptr);
		const GSErrCode created = SetLastResult(HostApi::CreateLibPart(&record));
		Int32 off = 0;
		HostApi::Environment(FourCharCode("OWLP"), &off, nullptr);
		if (created != NoError)
			return false;
		const bool written = WriteSections(sections, record, 0, a, b, details);
		// The host may place a location even when it fails; it goes on every path.
		LocationGuard guard(record);
		if (SetLastResult(HostApi::FinishLibPart(&record)) != NoError || !written)
			return false;
		given.SetRove(ComponentRove(record.index, given.GetRove().GetTypeID(), this));
		given.SetUniqueId(ComponentSource::ReadBytes(record.ownId, LibPartIdSize));
		given.SetSecondId(ComponentSource::ReadBytes(record.secondId, LibPartIdSize));
		given.SetKind(record.kind);
		return true;
	}
	// The record was found the same as the part's: nothing of it needs reading back.
	return WriteSections(sections, record, index, a, b, details);
}

ComponentSource* Library::Step(const ComponentRove& from, bool forward, Filter* filter)
{
	UInt32 typeID = from.GetTypeID();
	if (filter != nullptr && filter->GetTypeID() != 0)
		typeID = filter->GetTypeID();
	Int32 index = from.GetIndex();
	if (forward) {
		const Int32 count = filter != nullptr && filter->ReusesCount() && filter->GetStoredCount() > 0
								? filter->GetStoredCount()
								: GetPartCount(typeID);
		if (filter != nullptr)
			filter->SetStoredCount(count);
		while (index < count) {
			++index;
			ComponentSource* source = MakeSource(ComponentRove(index, typeID, from.GetLibrary()), filter);
			if (source != nullptr)
				return source;
		}
		return nullptr;
	}
	if (filter != nullptr)
		filter->SetStoredCount(0);
	while (index > 1) {
		--index;
		ComponentSource* source = MakeSource(ComponentRove(index, typeID, from.GetLibrary()), filter);
		if (source != nullptr)
			return source;
	}
	return nullptr;
}

Library::iterator::iterator(Library& library, const Filter& filter, bool writeBack, bool backward)
	: library_(library), filter_(filter.Clone()), writeBack_(backward ? true : writeBack), backward_(backward)
{
	const UInt32 typeID = filter.GetTypeID() != 0 ? filter.GetTypeID() : (backward ? 12u : 1u);
	// A backward walk starts one past the last part, so the last one is visited too.
	const Int32 start = backward ? library.GetPartCount(typeID) + 1 : 0;
	at_ = ComponentRove(start, typeID, &library);
	current_ = library_.Step(at_, !backward_, filter_);
}

Library::iterator::~iterator()
{
	delete current_;
	delete filter_;
}

bool Library::iterator::ReleaseCurrent()
{
	bool stored = true;
	if (current_ != nullptr && writeBack_ && current_->GetRove().GetLibrary() != nullptr) {
		Library* library = current_->GetRove().GetLibrary();
		stored = library->StorePart(*current_);
		if (!stored) {
			if (refused_++ == 0)
				writeBackError_ = library->GetLastResult();
		}
	}
	delete current_;
	current_ = nullptr;
	return stored;
}

Library::iterator& Library::iterator::operator++()
{
	if (current_ == nullptr)
		return *this;
	const ComponentRove from(current_->GetIndex(), at_.GetTypeID(), &library_);
	ReleaseCurrent();
	current_ = library_.Step(from, !backward_, filter_);
	return *this;
}

GSHandle Library::FindPartBounds(const ComponentRove& part, Int32* count, double* a, double* b)
{
	if (count == nullptr)
		return nullptr;
	GSHandle parameters = nullptr;
	double ownA = 0.0;
	double ownB = 0.0;
	const GSErrCode error = HostApi::GetLibPartParams(part.GetIndex(), &ownA, &ownB, count, &parameters);
	if (a != nullptr)
		*a = ownA;
	if (b != nullptr)
		*b = ownB;
	if (error != NoError) {
		// A failing host may have made the handle all the same.
		ParameterList::DisposeHostHandle(parameters);
		return nullptr;
	}
	return parameters;
}

void Library::RegisterCreators()
{
	if (defaultCreators != nullptr)
		return;
	defaultCreators = new CreatorList;
	// The order the kinds are registered in.
	defaultCreators->emplace(3, &CreateSource<DoorSource>);
	defaultCreators->emplace(9, &CreateSource<LabelSource>);
	defaultCreators->emplace(5, &CreateSource<LampSource>);
	defaultCreators->emplace(10, &CreateSource<MacroSource>);
	defaultCreators->emplace(11, &CreateSource<PictureSource>);
	defaultCreators->emplace(4, &CreateSource<ObjectSource>);
	defaultCreators->emplace(7, &CreateSource<PropertySource>);
	defaultCreators->emplace(6, &CreateSource<ZoneSource>);
	defaultCreators->emplace(2, &CreateSource<WindowSource>);
	defaultCreators->emplace(13, &CreateSource<SkylightSource>);
}

void Library::ReleaseCreators()
{
	delete defaultCreators;
	defaultCreators = nullptr;
	delete addedCreators;
	addedCreators = nullptr;
}

void Library::RegisterCreator(UInt32 typeID, Creator creator)
{
	if (addedCreators == nullptr)
		addedCreators = new CreatorList;
	addedCreators->emplace(typeID, creator);
}

const Library::CreatorList* Library::GetCreators()
{
	return defaultCreators;
}


}  // namespace morvanix
