/*
 * Builds frame wrappers from an element record or a memo block's record, and reads the frame's end
 * points straight from the record held by the base.
 */
#include "framework/elements/curtainwall/CurtainWallFrame.h"

namespace morvanix {

CurtainWallFrame::CurtainWallFrame(const ElementRecord& source, const ElementRove& link) : CurtainWallPart(&source, RecordSize, link) {}

CurtainWallFrame::CurtainWallFrame(const Record& source, const Drawing* drawing) : CurtainWallPart(&source, RecordSize, drawing) {}

Element* CurtainWallFrame::Create(const ElementRecord& source, const ElementRove& link)
{
	return source.head.typeID == TypeID ? new CurtainWallFrame(source, link) : nullptr;
}

CadPoint CurtainWallFrame::GetReferencePoint() const
{
	const HostCoord3D& begin = FrameRecord().begin;
	return CadPoint(begin.x, begin.y, begin.z);
}

PolyPoint CurtainWallFrame::GetEndPoint() const
{
	const HostCoord3D& end = FrameRecord().end;
	// The zero angle makes the edge straight, so GetBaseEdge needs just the two stored points.
	return PolyPoint(CadPoint(end.x, end.y, end.z), 0.0, 0);
}

PolyEdge CurtainWallFrame::GetBaseEdge() const
{
	return PolyEdge(GetReferencePoint(), GetEndPoint());
}

}  // namespace morvanix
