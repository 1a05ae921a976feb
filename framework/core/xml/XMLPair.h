// Presents the members of two nodes as the members of one element: the first node's children,
// then the second's (a unit counts as one child, itself).
#pragma once

#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

class XMLPair : public XMLAssembly {
public:
	// Takes both nodes (either may be null). A null tag means the first node's tag; a null prefix
	// is none. The children are counted now: a container's GetCount, 1 for any other node.
	XMLPair(XMLShipping* first, XMLShipping* second, const char* tag = nullptr, const char* prefix = nullptr);
	~XMLPair() override;
	XMLPair(const XMLPair&) = delete;
	XMLPair& operator=(const XMLPair&) = delete;

	// Clears both nodes.
	void Clear() override;
	// Asks both nodes; true only when both answer true.
	bool EndRead() override;

	const char* GetTag() const override;
	const char* GetPrefix() const override;
	void SetPrefix(const char* prefix) override;

	// Children of a node that was released are no longer presented.
	UInt32 GetCount() const override;
	Shipping* GetChild(UInt32 index, bool attributePass) override;
	// Asked of the first node, then of the second; the first answer wins.
	Shipping* CreateChild(const String& name, const String& prefix) override;

	virtual XMLShipping* GetFirst() const;
	virtual XMLShipping* GetSecond() const;
	// Each hands the node (and its ownership) to the caller and forgets it.
	virtual XMLShipping* ReleaseFirst();
	virtual XMLShipping* ReleaseSecond();

private:
	static UInt32 CountOf(XMLShipping* node);
	static Shipping* ChildOf(XMLShipping* node, UInt32 index, bool attributePass);
	static Shipping* CreateChildOf(XMLShipping* node, const String& name, const String& prefix);

	XMLShipping* first;
	XMLShipping* second;
	const char* tag;
	const char* prefix;
	UInt32 firstCount;
	UInt32 secondCount;
};

} // namespace morvanix
