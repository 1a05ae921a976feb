#include "framework/core/events/DatabaseEvent.h"

#include "framework/core/host/Host.h"

namespace morvanix {

DatabaseEvent::DatabaseEvent(UInt32 kind, const ElementRove& element, UInt32 secondWord, void* argument)
	: HostEvent(Code, kind, argument), element(element), firstWord(0), secondWord(secondWord)
{
}

DatabaseEvent::DatabaseEvent(UInt32 kind, element_id type, Int32 index, UInt32 firstWord, UInt32 secondWord,
							 void* argument)
	: HostEvent(Code, kind, argument), element(index, type, theHost.GetCurrentDatabase()), firstWord(firstWord),
	  secondWord(secondWord)
{
}

}  // namespace morvanix
