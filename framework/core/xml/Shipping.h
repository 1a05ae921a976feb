// The shape of serialisable data, apart from its XML naming: a node is a unit (one text value) or
// a container (a record of named members, or a sequence). Every base is used through pointers and
// joined by virtual inheritance, so a concrete node has exactly one Shipping.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class String;

class Shipping {
public:
	Shipping();
	virtual ~Shipping();

	virtual bool SetEnabled(bool enabled);
	virtual void Reset();
	// Empties the node's value before it is read.
	virtual void Clear() = 0;
	// Called once the node's closing (or empty-element) tag has been read; false fails the read.
	virtual bool EndRead();
	// A node that is not enabled is neither written nor counted by the writer.
	virtual bool IsEnabled() const;
	// Character data found inside the node's element; false fails the read.
	virtual bool SetText(const String& text) = 0;

protected:
	Shipping(const Shipping&) = default;
	Shipping& operator=(const Shipping&) = default;

private:
	bool enabled;
};

class ShippingUnit : public virtual Shipping {
public:
	// False: the unit has no value, which fails the whole write.
	virtual bool GetText(String& out) const = 0;
};

class ShippingContainer : public virtual Shipping {
public:
	// Containers have no value of their own: white space and stray text between children are
	// accepted and dropped.
	void Clear() override;
	bool SetText(const String& text) override;

	virtual UInt32 GetCount() const = 0;
	// False for records, true for sequences and maps.
	virtual bool IsSequence() const = 0;
	// False: no attributes, and never the empty-element form.
	virtual bool AllowsAttributes() const;
	// Asked before each child is written; true stops the writing of further children.
	virtual bool AtEnd() const;
	// A temporary node presenting child index, owned by the caller; null when there is none.
	// attributePass is true while the writer collects attributes.
	virtual Shipping* GetChild(UInt32 index, bool attributePass) = 0;
};

class ShippingAssembly : public ShippingContainer {
public:
	bool IsSequence() const override;
};

class ShippingArray : public ShippingContainer {
public:
	bool IsSequence() const override;
	// A spare factory for subclasses; neither the writer nor the reader calls it.
	virtual Shipping* NewItem();
};

} // namespace morvanix
