/*
 * Answers single questions about the project by filling a fresh record from the host on each call;
 * nothing is cached between calls. The notes functions share one reader that differs only by
 * offset, and the project functions share one request that releases the host's objects before
 * returning. Finding the user's name takes two requests: first the user's id, then a search for
 * that id in the list of users.
 */
#include "framework/core/host/HostQueries.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/core/memory/Memory.h"
#include "platform/api/HostApi.h"
#include "platform/api/ProjectInfoRecord.h"
#include "platform/api/ProjectRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/CH.h"
#include "platform/gsroot/UniString.h"
#include "platform/io/Location.h"

namespace morvanix {

namespace {

constexpr double HalfPi = 1.5707963267948966;
constexpr Int32 NotesFieldCharacters = 256;

String ProjectNotesField(Int32 offset)
{
	std::unique_ptr<ProjectNotesRecord> record(new ProjectNotesRecord{});
	if (HostApi::Environment(FourCharCode("GPRN"), record.get(), nullptr) != NoError)
		return String();
	// The host terminates the field; the record's end bounds it in any case.
	char* field = record->bytes + offset;
	// The last byte of the record is overwritten with a terminator, so that reading from any
	// offset inside it must end there.
	char* const end = record->bytes + sizeof record->bytes - 1;
	*end = 0;
	char* p = field;
	// The limit counts characters, not bytes: the pointer moves by whole characters, so cutting
	// the text at p never leaves half of a multi-byte one. The loop also ends if the pointer fails
	// to advance or would pass the end.
	for (Int32 count = 0; count < NotesFieldCharacters && p < end && *p != 0; ++count) {
		char* next = CHGetNextCharPtr(p);
		if (next <= p || next > end)
			break;
		p = next;
	}
	*p = 0;
	return String(field);
}

// 'PROJ' into info; frees the host's objects either way.
GSErrCode AskProjectInfo(ProjectInfoRecord& info)
{
	info = ProjectInfoRecord{};
	const GSErrCode error = HostApi::Environment(FourCharCode("PROJ"), &info, nullptr);
	// The pointers are set to null after deletion because info goes back to the caller, who must
	// not find dangling addresses in it. The plain values in the record remain usable.
	delete info.location;
	delete info.sharedLocation;
	info.location = nullptr;
	info.sharedLocation = nullptr;
	return error;
}

bool AskSharedProjectInfo(ProjectInfoRecord& info)
{
	// The flag is read only after a successful answer. The callers rely on this test before they
	// use any other field of info.
	return AskProjectInfo(info) == NoError && info.sharedFlag != 0;
}

}  // namespace

double GetPlaceAngle()
{
	PlaceRecord record{};
	if (HostApi::Environment(FourCharCode("GPLA"), &record, nullptr) != NoError)
		return HalfPi;
	return record.northAngle;
}

String GetProjectNotesName()
{
	return ProjectNotesField(ProjectNotesNameOffset);
}

String GetProjectNotesField1024()
{
	return ProjectNotesField(ProjectNotesField1024Offset);
}

String GetProjectNotesField1536()
{
	return ProjectNotesField(ProjectNotesField1536Offset);
}

String GetProjectNotesField1792()
{
	return ProjectNotesField(ProjectNotesField1792Offset);
}

bool GetProjectInfoFlag()
{
	ProjectInfoRecord info;
	// Only one error code gives false; any other failure still counts as true.
	return AskProjectInfo(info) != HostErrNoOpenProject;
}

bool IsSharedProject()
{
	ProjectInfoRecord info;
	return AskSharedProjectInfo(info);
}

Int16 GetTeamworkUserId()
{
	ProjectInfoRecord info;
	return AskSharedProjectInfo(info) ? info.userId : 0;
}

UInt32 GetProjectInfoWord()
{
	ProjectInfoRecord info;
	return AskSharedProjectInfo(info) ? info.infoWord : 0;
}

String GetTeamworkUserName()
{
	// An id of 0 covers both a failed request and a project that is not shared, so the user list
	// is not requested for either.
	const Int16 userId = GetTeamworkUserId();
	if (userId == 0)
		return String();
	SharingInfoRecord record{};
	const GSErrCode error = HostApi::Environment(FourCharCode("SHAR"), &record, nullptr);
	GSHandle users = record.users;
	String name;
	if (error == NoError && users != nullptr && record.userCount > 0) {
		// Asked of the manager directly: a handle it never handed out has size 0 and is not read.
		const GSSize size = BMGetHandleSize(users);
		// The count from the host is limited by what the block really holds: if it says 5 users
		// but there is room for 3 whole records, 3 are read.
		const GSSize entries = std::min<GSSize>(record.userCount, size / static_cast<GSSize>(sizeof(TeamworkUserRecord)));
		for (GSSize i = 0; i < entries; ++i) {
			TeamworkUserRecord entry;
			// Works on a local copy, so the entry needs no particular alignment inside the block.
			std::memcpy(&entry, *users + i * static_cast<GSSize>(sizeof entry), sizeof entry);
			if (entry.userId != userId)
				continue;
			const UniChar* text = entry.name;
			USize length = 0;
			const USize room = static_cast<USize>(sizeof entry.name / sizeof entry.name[0]);
			// A name that fills its array may have no terminator, so the array size bounds the
			// scan as well.
			while (length < room && text[length] != 0)
				++length;
			name = String(GS::UniString(text, length));
			break;
		}
	}
	// Reached after a failed request, an empty list and a missing id alike, so the handle is
	// released on each of these paths. The name already has its own text by then.
	MemFreeHandle(users);
	return name;
}

}  // namespace morvanix
