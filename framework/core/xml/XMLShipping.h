// The XML naming of serialisable nodes (tag and namespace prefix), joined with the shapes of
// Shipping.h. Nodes reach the writer and the reader as XMLShipping*; their other faces are found
// with dynamic_cast, so a node that lacks a face takes no part in that step.
#pragma once

#include "framework/core/xml/Shipping.h"

namespace morvanix {

class XMLShipping {
public:
	virtual ~XMLShipping();

	// The element (or attribute) name.
	virtual const char* GetTag() const = 0;
	// The namespace prefix written before the name with a ":"; the empty text when there is none.
	virtual const char* GetPrefix() const;
	virtual void SetPrefix(const char* prefix);

protected:
	XMLShipping() = default;
	XMLShipping(const XMLShipping&) = default;
	XMLShipping& operator=(const XMLShipping&) = default;
};

// A unit whose attribute flag is set is written as an attribute of its parent element.
class XMLUnit : public ShippingUnit, public virtual XMLShipping {
public:
	XMLUnit();

	bool GetText(String& out) const override = 0;
	virtual bool IsAttribute() const;
	virtual bool SetAttribute(bool attribute);

private:
	bool attribute;
};

class XMLAssembly : public ShippingAssembly, public virtual XMLShipping {
public:
	// The member whose tag equals name, as a temporary node owned by the caller; null when no
	// member has that name (the element is then skipped).
	virtual Shipping* CreateChild(const String& name, const String& prefix) = 0;
};

class XMLArray : public ShippingArray, public virtual XMLShipping {
public:
	// The node that receives one element read for this sequence; by the time the element has been
	// read it has joined the sequence. Owned by the caller; null skips the element.
	virtual Shipping* CreateElement(const String& name, const String& prefix) = 0;
};

class XMLMap : public XMLArray {
public:
	// Called after each element has been read completely, to store it under its key; false fails
	// the read.
	virtual bool Insert(Shipping* element) = 0;
};

} // namespace morvanix
