// What the three container proxies share: a temporary node of the target's own kind that forwards
// to the target, answering its tag and prefix itself when it was given them.
#pragma once

#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

template <class Container>
class XMLContainerProxy : public Container {
public:
	void Clear() override { target->Clear(); }
	bool EndRead() override { return target->EndRead(); }
	bool SetText(const String& text) override { return target->SetText(text); }

	UInt32 GetCount() const override { return target->GetCount(); }
	// A proxy answers these itself, whatever the target says.
	bool AllowsAttributes() const override { return true; }
	bool AtEnd() const override { return false; }
	Shipping* GetChild(UInt32 index, bool attributePass) override { return target->GetChild(index, attributePass); }

	const char* GetTag() const override { return tag != nullptr ? tag : target->GetTag(); }
	const char* GetPrefix() const override { return prefix != nullptr ? prefix : target->GetPrefix(); }
	void SetPrefix(const char* newPrefix) override { prefix = newPrefix; }

protected:
	// A null tag or prefix means that the target is asked.
	XMLContainerProxy(Container* target, const char* tag, const char* prefix) : target(target), tag(tag), prefix(prefix) {}

	Container* target;

private:
	const char* tag;
	const char* prefix;
};

} // namespace morvanix
