/*
 * Builds accessory wrappers from an element record or a memo block's record, passing RecordSize to
 * the base both times; the factory returns null for another type.
 */
#include "framework/elements/curtainwall/CurtainWallAccessory.h"

namespace morvanix {

CurtainWallAccessory::CurtainWallAccessory(const ElementRecord& source, const ElementRove& link) : CurtainWallPart(&source, RecordSize, link) {}

CurtainWallAccessory::CurtainWallAccessory(const Record& source, const Drawing* drawing) : CurtainWallPart(&source, RecordSize, drawing) {}

Element* CurtainWallAccessory::Create(const ElementRecord& source, const ElementRove& link)
{
	return source.head.typeID == TypeID ? new CurtainWallAccessory(source, link) : nullptr;
}

}  // namespace morvanix
