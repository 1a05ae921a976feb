// The file type manager: named managers register file types (an extension with two
// four-character codes) under an id that file dialogs take for their filters. Types live for the
// whole process, so a manager made again under the same name knows its earlier types.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <string>

namespace FTM {

typedef UInt32 TypeID;
typedef UInt32 GroupID;

constexpr TypeID UnknownType = 0;
constexpr GroupID RootGroup = 0;
// Preset by the graphics module before any manager adds its own types.
constexpr TypeID PNGType = 1;
constexpr TypeID JPEGType = 2;

class FileType {
public:
	// description and extension in UTF-8 (null: none); an empty extension stands for every file.
	FileType(const char* description, const char* extension, UInt32 macType, UInt32 macCreator, Int32 iconId = 0,
			 Int32 readerId = 0, bool visible = true);
	FileType() = default;

	const std::string& GetDescription() const { return description_; }
	const std::string& GetExtension() const { return extension_; }
	UInt32 GetMacType() const { return macType_; }
	UInt32 GetMacCreator() const { return macCreator_; }
	bool IsVisible() const { return visible_; }
	// "image/png" and the like; empty when the type has none.
	const std::string& GetMimeType() const { return mimeType_; }
	void SetMimeType(const char* mimeType) { mimeType_ = mimeType != nullptr ? mimeType : ""; }

	// Same extension (ASCII letters without case) and the same two codes.
	bool IsSameType(const FileType& other) const;

private:
	std::string description_;
	std::string extension_;
	UInt32 macType_ = 0;
	UInt32 macCreator_ = 0;
	Int32 iconId_ = 0;
	Int32 readerId_ = 0;
	bool visible_ = true;
	std::string mimeType_;
};

class FileTypeManager {
public:
	explicit FileTypeManager(const char* name);

	// The id of a type of this manager in the group; UnknownType when it has none.
	TypeID SearchForType(const FileType& type, GroupID group = RootGroup) const;
	// Registers the type (an equal type already there keeps its id).
	TypeID AddType(const FileType& type, GroupID group = RootGroup);

	// Any manager's type by id; false for an unknown id.
	static bool GetType(TypeID id, FileType* type);
	// Any manager's first type of that MIME type (ASCII letters without case); UnknownType when
	// none has it, an empty or null text too.
	static TypeID SearchForMime(const char* mimeType);

private:
	std::string name_;
};

} // namespace FTM
