// A temporary node that presents a sequence under its own (or an overriding) tag and prefix.
#pragma once

#include "framework/core/XMLShipping.h"

namespace morvanix {

class XMLArrayProxy : public XMLArray {
public:
	// A null tag or prefix means that the target is asked.
	explicit XMLArrayProxy(XMLArray* target, const char* tag = nullptr, const char* prefix = nullptr);

	void Clear() override;
	bool EndRead() override;
	bool SetText(const String& text) override;

	UInt32 GetCount() const override;
	// The proxy answers these itself, whatever the target says.
	bool IsSequence() const override;
	bool AllowsAttributes() const override;
	bool AtEnd() const override;
	Shipping* GetChild(UInt32 index, bool attributePass) override;
	Shipping* CreateElement(const String& name, const String& prefix) override;

	const char* GetTag() const override;
	const char* GetPrefix() const override;
	void SetPrefix(const char* prefix) override;

private:
	XMLArray* target;
	const char* tag;
	const char* prefix;
};

} // namespace morvanix
