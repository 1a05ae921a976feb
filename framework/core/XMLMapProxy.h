// A temporary node that presents a keyed collection under its own (or an overriding) tag and
// prefix.
#pragma once

#include "framework/core/XMLShipping.h"

namespace morvanix {

class XMLMapProxy : public XMLMap {
public:
	// A null tag or prefix means that the target is asked.
	explicit XMLMapProxy(XMLMap* target, const char* tag = nullptr, const char* prefix = nullptr);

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
	bool Insert(Shipping* element) override;

	const char* GetTag() const override;
	const char* GetPrefix() const override;
	void SetPrefix(const char* prefix) override;

private:
	XMLMap* target;
	const char* tag;
	const char* prefix;
};

} // namespace morvanix
