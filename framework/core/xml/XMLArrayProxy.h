// A temporary node that presents a sequence under its own (or an overriding) tag and prefix.
#pragma once

#include "framework/core/xml/XMLContainerProxy.h"

namespace morvanix {

class XMLArrayProxy : public XMLContainerProxy<XMLArray> {
public:
	// A null tag or prefix means that the target is asked.
	explicit XMLArrayProxy(XMLArray* target, const char* tag = nullptr, const char* prefix = nullptr);

	bool IsSequence() const override;
	Shipping* CreateElement(const String& name, const String& prefix) override;
};

} // namespace morvanix
