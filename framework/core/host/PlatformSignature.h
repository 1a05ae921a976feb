// A host and a host version as one record, written as the attributes of one empty element:
// <signature host="ArchiCAD" version="16"/>.
#pragma once

#include "framework/core/host/HostType.h"
#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

class PlatformSignature : public XMLAssembly {
public:
	// The host is kept as an attribute whatever it was made as. A null tag means "signature".
	PlatformSignature(const HostType& host, Int16 version, const char* tag);
	PlatformSignature(const PlatformSignature& other) = default;
	PlatformSignature& operator=(const PlatformSignature&) = default;

	// Members, attributes only: 0 "host" (left out for kind All), 1 "version" (left out for 0).
	// The element pass presents no child.
	UInt32 GetCount() const override;
	Shipping* GetChild(UInt32 index, bool attributePass) override;
	Shipping* CreateChild(const String& name, const String& prefix) override;

	const char* GetTag() const override;

	const HostType& GetHost() const { return host; }
	HostType& GetHost() { return host; }
	Int16 GetVersion() const { return version; }
	void SetVersion(Int16 newVersion) { version = newVersion; }

	// Same host kind and version, whatever the tags.
	bool operator==(const PlatformSignature& other) const;
	bool operator!=(const PlatformSignature& other) const;
	// By host kind, then by version.
	bool operator<(const PlatformSignature& other) const;

private:
	Shipping* MakeMember(UInt32 index);

	HostType host;
	Int16 version;
	const char* tag;
};

} // namespace morvanix
