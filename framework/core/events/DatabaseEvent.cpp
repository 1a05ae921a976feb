/*
 * Implements an element notification that owns its element link. Copies clone the link, so no two
 * events share one and an event does not depend on the link it was made from.
 */
#include "framework/core/events/DatabaseEvent.h"

#include "framework/core/host/Host.h"
#include "framework/model/elements/ElementRove.h"

namespace morvanix {

DatabaseEvent::DatabaseEvent(UInt32 kind, const ElementRove& element, UInt32 secondWord, void* argument)
	: HostEvent(Code, kind, argument), element(new ElementRove(element)), firstWord(0), secondWord(secondWord)
{
}

// The link takes the database that is current at this moment, so the right one must be set
// beforehand.
DatabaseEvent::DatabaseEvent(UInt32 kind, element_id type, Int32 index, UInt32 firstWord, UInt32 secondWord,
							 void* argument)
	: HostEvent(Code, kind, argument), element(new ElementRove(index, type, theHost.GetCurrentDatabase())),
	  firstWord(firstWord), secondWord(secondWord)
{
}

DatabaseEvent::DatabaseEvent(const DatabaseEvent& other)
	: HostEvent(other), element(new ElementRove(*other.element)), firstWord(other.firstWord),
	  secondWord(other.secondWord)
{
}

DatabaseEvent& DatabaseEvent::operator=(const DatabaseEvent& other)
{
	if (this != &other) {
		HostEvent::operator=(other);
		*element = *other.element;
		firstWord = other.firstWord;
		secondWord = other.secondWord;
	}
	return *this;
}

// Defined here because unique_ptr needs the complete ElementRove to delete it.
DatabaseEvent::~DatabaseEvent() = default;

}  // namespace morvanix
