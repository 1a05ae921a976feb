/*
 * Builds junction wrappers by passing the record's leading RecordSize bytes to the part base,
 * which copies them; the factory gives null for a record of another type.
 */
#include "framework/elements/curtainwall/CurtainWallJunction.h"

namespace morvanix {

CurtainWallJunction::CurtainWallJunction(const ElementRecord& source, const ElementRove& link) : CurtainWallPart(&source, RecordSize, link) {}

CurtainWallJunction::CurtainWallJunction(const Record& source, const Drawing* drawing) : CurtainWallPart(&source, RecordSize, drawing) {}

Element* CurtainWallJunction::Create(const ElementRecord& source, const ElementRove& link)
{
	return source.head.typeID == TypeID ? new CurtainWallJunction(source, link) : nullptr;
}

}  // namespace morvanix
