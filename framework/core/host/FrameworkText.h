// The framework's own texts: the string list the add-on's resources give it (list 32760) and the
// items in it, named once for every part of the framework that shows one.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {
namespace frameworktext {

constexpr Int32 List = 32760;

enum Item : Int32 {
	// Alert titles and their default buttons.
	Notification = 1,
	Warning = 2,
	Error = 3,
	Confirmation = 4,
	OK = 5,
	Cancel = 6,
	// The text request's default title and prompt.
	NewNameTitle = 8,
	NamePrompt = 9,
	// The question about a tool's unusable layer and its buttons.
	LayerHidden = 11,
	LayerLocked = 12,
	LayerOutside = 13,
	LayerMissing = 14,
	ShowLayer = 15,
	UnlockLayer = 16,
	Editing = 17,
	ChooseLayer = 18,
	// The name of the host's built-in first layer.
	BuiltInLayer = 19,
	// The warnings of a preference store file not saved.
	StoreReadOnly = 20,
	StoreNotSaved = 21,
	StoreUnreadable = 22,
};

}  // namespace frameworktext
}  // namespace morvanix
