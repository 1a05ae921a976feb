// An element notification ('HOST', 'DBSE'): the host's notification kind as host parameter, the
// element's link and two words. An edited element (kind 4) comes as an ElementEditEvent.
#pragma once

#include "framework/core/events/HostEvent.h"

#include <memory>

namespace morvanix {

class ElementRove;
struct element_id;

class DatabaseEvent : public HostEvent {
public:
	static constexpr UInt32 Code = FourCharCode("DBSE");

	// First word 0.
	DatabaseEvent(UInt32 kind, const ElementRove& element, UInt32 secondWord, void* argument = nullptr);
	// The element of that type and index in the host object's current database.
	DatabaseEvent(UInt32 kind, element_id type, Int32 index, UInt32 firstWord, UInt32 secondWord,
				  void* argument = nullptr);
	DatabaseEvent(const DatabaseEvent& other);
	DatabaseEvent& operator=(const DatabaseEvent& other);
	~DatabaseEvent() override;

	UInt32 GetKind() const { return GetHostParameter(); }
	const ElementRove& GetElement() const { return *element; }
	UInt32 GetFirstWord() const { return firstWord; }
	UInt32 GetSecondWord() const { return secondWord; }

private:
	// Held apart so that the events' header needs no model header.
	std::unique_ptr<ElementRove> element;
	UInt32 firstWord;
	UInt32 secondWord;
};

class ElementEditEvent : public DatabaseEvent {
public:
	static constexpr UInt32 EditKind = 4;

	using DatabaseEvent::DatabaseEvent;
	ElementEditEvent(const ElementEditEvent& other) = default;
	ElementEditEvent& operator=(const ElementEditEvent& other) = default;
};

}  // namespace morvanix
