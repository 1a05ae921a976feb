// A memo part: one kind of an element's variable-size host data (its polygon, its text, its
// parameters ...), read from and written into the host's memo block only through a memo store.
// Element wrappers derive from one memo part per kind of data they carry.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class MemoStore;

class Memo {
public:
	Memo() = default;
	Memo(const Memo& other) = default;
	Memo& operator=(const Memo& other) = default;
	virtual ~Memo() = default;

	// True when the part holds content.
	virtual bool HasData() const = 0;
	// Loads the part (LoadFrom) unless it is loaded and holds content; true when it is loaded and
	// holds content. mask: the memo parts wanted of the element's host data.
	virtual bool EnsureLoaded(UInt32 mask);
	// Loads the part from the element's host data; may hand back a temporary store, which the
	// caller deletes.
	virtual void LoadFrom(UInt32 mask, MemoStore*& temporary) = 0;
	// Writes the part's content into the store's block; true when something was written.
	virtual bool Store(MemoStore& store) = 0;
	// Reads the part's content from the store's block.
	virtual void Load(MemoStore& store) = 0;

	bool IsLoaded() const { return loaded; }
	// True when the part was wanted while its element's host memo could not be read: it holds
	// nothing of the host's, so a store must not write it over what the host keeps.
	bool IsUnread() const { return unread; }

	// The framework's switch that keeps memo parts as they are: while set, an owner does not force
	// a loaded part without content to load again. Clear by default.
	static bool KeepsParts();
	static void SetKeepParts(bool keep);

protected:
	// The element pattern marks the parts it could find no memo for as loaded.
	friend class ElementPattern;
	// Loaded (with content given or read) is read as far as the part goes.
	void SetLoaded(bool value)
	{
		loaded = value;
		if (value)
			unread = false;
	}
	void SetUnread(bool value) { unread = value; }

private:
	bool loaded = false;
	bool unread = false;
};

}  // namespace morvanix
