// A temporary node that presents a record under its own (or an overriding) tag and prefix.
#pragma once

#include "framework/core/xml/XMLContainerProxy.h"

namespace morvanix {

class XMLAssemblyProxy : public XMLContainerProxy<XMLAssembly> {
public:
	// A null tag or prefix means that the target is asked.
	explicit XMLAssemblyProxy(XMLAssembly* target, const char* tag = nullptr, const char* prefix = nullptr);

	bool IsSequence() const override;
	Shipping* CreateChild(const String& name, const String& prefix) override;
};

} // namespace morvanix
