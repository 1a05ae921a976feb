/*
 * Keeps one process-wide list of registered file types, in which a type's id is its position plus
 * one. AddType appends and nothing removes or reorders, so an id stays valid once given out. A
 * manager holds no types, only a name: SearchForType matches it together with the group, while
 * GetType and SearchForMime look through the whole list.
 */
#include "platform/io/FileTypeManager.h"

#include <vector>

namespace FTM {

namespace {

struct Registered {
	std::string manager;
	GroupID group;
	FileType type;
};

std::vector<Registered> PresetTypes()
{
	FileType png("PNG image", "png", 0x504E4766u /* 'PNGf' */, 0u);
	png.SetMimeType("image/png");
	FileType jpeg("JPEG image", "jpg", 0x4A504547u /* 'JPEG' */, 0u);
	jpeg.SetMimeType("image/jpeg");
	// Their positions are their ids, PNGType and JPEGType.
	return {Registered{"GX", RootGroup, png}, Registered{"GX", RootGroup, jpeg}};
}

std::vector<Registered>& Types()
{
	// Built on the first call, so a manager used while another file's statics are being set up
	// still finds the presets ahead of its own types.
	static std::vector<Registered> types = PresetTypes();
	return types;
}

bool SameAsciiFold(const std::string& a, const std::string& b)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < a.size(); ++i) {
		char x = a[i], y = b[i];
		if (x >= 'A' && x <= 'Z')
			x = static_cast<char>(x - 'A' + 'a');
		if (y >= 'A' && y <= 'Z')
			y = static_cast<char>(y - 'A' + 'a');
		if (x != y)
			return false;
	}
	return true;
}

} // namespace

FileType::FileType(const char* description, const char* extension, UInt32 macType, UInt32 macCreator, Int32 iconId,
				   Int32 readerId, bool visible)
	: description_(description != nullptr ? description : ""),
	  extension_(extension != nullptr ? extension : ""),
	  macType_(macType),
	  macCreator_(macCreator),
	  iconId_(iconId),
	  readerId_(readerId),
	  visible_(visible)
{
	// A leading dot ("*.txt" or ".txt") is no part of the extension.
	size_t dot = extension_.find_first_not_of("*.");
	// "*.txt" has its first other character at index 2 and loses two characters. A text of stars
	// and dots alone, such as "*.*", has none and becomes empty, which stands for every file.
	extension_.erase(0, dot == std::string::npos ? extension_.size() : dot);
}

bool FileType::IsSameType(const FileType& other) const
{
	return SameAsciiFold(extension_, other.extension_) && macType_ == other.macType_ &&
		   macCreator_ == other.macCreator_;
}

FileTypeManager::FileTypeManager(const char* name) : name_(name != nullptr ? name : "") {}

TypeID FileTypeManager::SearchForType(const FileType& type, GroupID group) const
{
	const std::vector<Registered>& types = Types();
	for (size_t i = 0; i < types.size(); ++i)
		if (types[i].manager == name_ && types[i].group == group && types[i].type.IsSameType(type))
			return static_cast<TypeID>(i + 1);
	return UnknownType;
}

TypeID FileTypeManager::AddType(const FileType& type, GroupID group)
{
	// A match keeps the entry as first registered: a different description or MIME type in the
	// argument is dropped, as IsSameType does not compare them.
	TypeID found = SearchForType(type, group);
	if (found != UnknownType)
		return found;
	Types().push_back(Registered{name_, group, type});
	// The size after the append is the new position plus one: the first type added after the two
	// presets gets 3.
	return static_cast<TypeID>(Types().size());
}

bool FileTypeManager::GetType(TypeID id, FileType* type)
{
	// Zero has to be turned away before the lookup, since id - 1 would wrap round.
	if (id == UnknownType || id > Types().size())
		return false;
	if (type != nullptr)
		*type = Types()[id - 1].type;
	return true;
}

TypeID FileTypeManager::SearchForMime(const char* mimeType)
{
	// An empty text would otherwise equal the empty MIME type of a type that has none.
	if (mimeType == nullptr || *mimeType == 0)
		return UnknownType;
	const std::string wanted(mimeType);
	const std::vector<Registered>& types = Types();
	for (size_t i = 0; i < types.size(); ++i)
		if (SameAsciiFold(types[i].type.GetMimeType(), wanted))
			return static_cast<TypeID>(i + 1);
	return UnknownType;
}

} // namespace FTM
