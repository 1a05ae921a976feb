#include "framework/elements/drafting/CutPlaneReference.h"

#include "platform/api/DrawingRecords.h"

namespace morvanix {

DatabaseId CutPlaneReference::GetCutPlaneRef() const
{
	const auto& marker = reinterpret_cast<const CutPlaneMarkerRecord&>(record);
	DatabaseId id;
	id.index = marker.cutPlane.index;
	id.id = marker.cutPlane.id;
	return id;
}

Element* SectionReference::Create(const ElementRecord& record, const ElementRove& rove)
{
	return record.head.typeID == TypeID ? new SectionReference(record, rove) : nullptr;
}

Element* ElevationReference::Create(const ElementRecord& record, const ElementRove& rove)
{
	return record.head.typeID == TypeID ? new ElevationReference(record, rove) : nullptr;
}

}  // namespace morvanix
