/*
 * Answers three host calls about the project's libraries and texts, one selector to a function.
 * Each returns false at once for a foreign selector, leaving error untouched so that another
 * handler can be tried. All three work on the same library-part store: one replaces the library
 * list, one adds to it, and one looks up a text by its code.
 */
#include "sim/host/HostLibrary.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/api/HostApi.h"
#include "platform/api/HostFunctionTable.h"
#include "platform/api/LibPartRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/io/Location.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHost.h"

namespace sim {

bool HostLibraryListAutomation(SimHost& host, UInt32 selector, void* record, GSErrCode& error)
{
	if (selector != FourCharCode("LLIB"))
		return false;
	GSHandle locations = static_cast<GSHandle>(record);
	// Set in advance, so that each early return below reports bad parameters; only reaching the
	// end turns it into success.
	error = HostErrBadParameters;
	// No handle: no libraries (the list 'GLIB' gives when none are loaded).
	if (locations != nullptr && !BMTest::IsLiveHandle(locations))
		return true;
	const GSSize size = locations != nullptr ? BMGetHandleSize(locations) : 0;
	// Only whole records are taken: with 64-byte records, 128 bytes are two libraries and 130 are
	// refused.
	if (size % static_cast<GSSize>(sizeof(HostLibraryLocation)) != 0)
		return true;
	const std::size_t count = static_cast<std::size_t>(size) / sizeof(HostLibraryLocation);
	// The paths are collected before the store is touched, so a bad record late in the list leaves
	// the old libraries in place.
	std::vector<std::string> paths;
	for (std::size_t i = 0; i < count; ++i) {
		HostLibraryLocation entry;
		std::memcpy(&entry, *locations + i * sizeof entry, sizeof entry);
		if (entry.location == nullptr || entry.location->GetPathText().empty())
			return true;
		paths.push_back(entry.location->GetPathText());
	}
	HostLibraryParts& parts = host.Store().LibraryParts();
	// The mark is an index into the old list, so it is carried over by path. With B marked in A,
	// B, the new list B, C moves the mark from 1 to 0.
	std::string marked;
	if (parts.markedLibrary >= 0 && static_cast<std::size_t>(parts.markedLibrary) < parts.libraries.size())
		marked = parts.libraries[static_cast<std::size_t>(parts.markedLibrary)];
	parts.libraries = paths;
	const auto found = std::find(paths.begin(), paths.end(), marked);
	parts.markedLibrary = !marked.empty() && found != paths.end() ? static_cast<Int32>(found - paths.begin()) : -1;
	error = NoError;
	return true;
}

bool HostLibraryListEnvironment(SimHost& host, UInt32 selector, void* record, GSErrCode& error)
{
	if (selector != FourCharCode("ALIB"))
		return false;
	const auto* location = static_cast<const IO::Location*>(record);
	if (location == nullptr || location->GetPathText().empty()) {
		error = HostErrBadParameters;
		return true;
	}
	std::vector<std::string>& libraries = host.Store().LibraryParts().libraries;
	// Paths are compared as exact text, so two spellings of one folder are both listed.
	if (std::find(libraries.begin(), libraries.end(), location->GetPathText()) == libraries.end())
		libraries.push_back(location->GetPathText());
	error = NoError;
	return true;
}

bool HostTextGoodies(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error)
{
	if (selector != FourCharCode("GLUI"))
		return false;
	const auto* code = static_cast<const Int16*>(first);
	char* text = static_cast<char*>(second);
	if (code == nullptr || text == nullptr) {
		error = HostErrBadParameters;
		return true;
	}
	// Emptied before the lookup, so that a code without a text does not leave the buffer's old
	// content behind.
	text[0] = 0;
	const auto& texts = host.Store().LibraryParts().hostTexts;
	const auto found = texts.find(*code);
	if (found == texts.end()) {
		error = HostErrMissing;
		return true;
	}
	std::size_t length = std::min(found->second.size(), HostTextSize - 1);
	// A cut never splits a character: back to the start of the one the cut falls in.
	if (length < found->second.size()) {
		// A UTF-8 continuation byte has 10 as its top two bits. The byte tested is the first one
		// left out: if it is the second of a two-byte character, length drops by one and the whole
		// character goes.
		while (length > 0 && (static_cast<unsigned char>(found->second[length]) & 0xC0) == 0x80)
			--length;
	}
	std::memcpy(text, found->second.data(), length);
	text[length] = 0;
	error = NoError;
	return true;
}

}  // namespace sim
