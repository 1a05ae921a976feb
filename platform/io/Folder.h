// A folder of the file system, opened at construction: its status tells whether it exists (or
// could be created).
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/io/Location.h"

namespace IO {

class Name;

class Folder {
public:
	// What to do when the folder does not exist.
	static constexpr Int32 Fail = 0;
	static constexpr Int32 Create = 1; // with every missing folder above it

	explicit Folder(const Location& location, Int32 onNotFound = Fail);
	Folder(const Folder& parent, const Name& name, Int32 onNotFound = Fail);
	Folder(const Folder& other) = default;
	Folder& operator=(const Folder& other) = default;
	virtual ~Folder() = default;

	// A new folder object in *folder (the caller owns it, even when it failed); answers its status.
	static GSErrCode New(Folder*& folder, const Location& location, Int32 onNotFound);
	static GSErrCode New(Folder*& folder, const Folder& parent, const Name& name, Int32 onNotFound);

	// 0 when the folder existed (or was created) at construction; else why not.
	GSErrCode GetStatus() const { return status_; }
	GSErrCode GetLocation(Location* location) const;

private:
	void Open(Int32 onNotFound);

	Location location_;
	GSErrCode status_ = NoError;
};

} // namespace IO
