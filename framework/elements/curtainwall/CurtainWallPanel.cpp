/*
 * Builds panel wrappers on the part base, which copies the record's leading RecordSize bytes, and
 * asks the host for the surface area.
 */
#include "framework/elements/curtainwall/CurtainWallPanel.h"

#include "framework/elements/curtainwall/QuantityQuery.h"

namespace morvanix {

CurtainWallPanel::CurtainWallPanel(const ElementRecord& source, const ElementRove& link) : CurtainWallPart(&source, RecordSize, link) {}

CurtainWallPanel::CurtainWallPanel(const Record& source, const Drawing* drawing) : CurtainWallPart(&source, RecordSize, drawing) {}

Element* CurtainWallPanel::Create(const ElementRecord& source, const ElementRove& link)
{
	return source.head.typeID == TypeID ? new CurtainWallPanel(source, link) : nullptr;
}

double CurtainWallPanel::GetSurfaceArea()
{
	// The query goes through the link, so edits made only to the copied record do not change the
	// result.
	return QueryQuantity(rove, QuantityByte);
}

}  // namespace morvanix
