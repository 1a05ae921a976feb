// A temporary node that presents a keyed collection under its own (or an overriding) tag and prefix.
#pragma once

#include "framework/core/xml/XMLContainerProxy.h"

namespace morvanix {

class XMLMapProxy : public XMLContainerProxy<XMLMap> {
public:
	// A null tag or prefix means that the target is asked.
	explicit XMLMapProxy(XMLMap* target, const char* tag = nullptr, const char* prefix = nullptr);

	bool IsSequence() const override;
	Shipping* CreateElement(const String& name, const String& prefix) override;
	bool Insert(Shipping* element) override;
};

} // namespace morvanix
