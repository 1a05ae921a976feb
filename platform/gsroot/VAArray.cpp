/*
 * Holds the one shared array manager and its count of live arrays.
 */
#include "platform/gsroot/VAArray.h"

namespace GS {

VAManager vaManager;

Int64 VAManager::LiveCount() const
{
	return live;
}

void VAManager::CountNew()
{
	++live;
}

void VAManager::CountDelete()
{
	--live;
}

}  // namespace GS
