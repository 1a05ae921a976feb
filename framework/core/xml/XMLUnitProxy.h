// A temporary unit that forwards every operation to another unit.
#pragma once

#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

class XMLUnitProxy : public XMLUnit {
public:
	explicit XMLUnitProxy(XMLUnit* target);

	bool SetEnabled(bool enabled) override;
	void Clear() override;
	bool EndRead() override;
	bool IsEnabled() const override;
	bool SetText(const String& text) override;

	const char* GetTag() const override;
	const char* GetPrefix() const override;
	void SetPrefix(const char* prefix) override;

	bool GetText(String& out) const override;
	bool IsAttribute() const override;
	bool SetAttribute(bool attribute) override;

private:
	// Held as a bare pointer, with no destructor declared here, so the end of a proxy does not
	// delete the unit. That unit has to outlive the proxy, whose calls go through this pointer.
	XMLUnit* target;
};

} // namespace morvanix
