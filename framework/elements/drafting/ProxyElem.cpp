#include "framework/elements/drafting/ProxyElem.h"

#include <cstring>

namespace morvanix {

Element* ProxyElem::Create(const ElementRecord& record, const ElementRove& rove)
{
	return record.head.typeID == TypeID ? new ProxyElem(record, rove) : nullptr;
}

GS::Guid ProxyElem::GetTargetGuid() const
{
	GS::Guid guid;
	const auto& proxy = reinterpret_cast<const ProxyElementRecord&>(record);
	std::memcpy(static_cast<void*>(&guid), proxy.targetGuid, sizeof guid);
	return guid;
}

}  // namespace morvanix
