// The CAD host an add-on runs in, as a serialisable unit whose text is the host's name.
#pragma once

#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

class HostType : public XMLUnit {
public:
	enum Kind : UInt32 { All = 0, ArchiCAD = 1, Vectorworks = 2, Revit = 3 };

	// A null tag means "host".
	HostType(UInt32 kind, const char* tag, bool isAttribute);

	// The kind and the tag back to their defaults: "ArchiCAD", "host".
	void Clear() override;
	// Marks the unit as read, then takes the kind of that name; any other name is refused.
	bool SetText(const String& text) override;
	// The kind's name; false for a kind without one.
	bool GetText(String& out) const override;

	const char* GetTag() const override;

	virtual UInt32 GetKind() const;
	// A text has been received since construction (whether or not it was accepted).
	virtual bool WasRead() const;

	void SetKind(UInt32 newKind);

	// Compares the kinds only.
	bool operator==(const HostType& other) const;
	bool operator!=(const HostType& other) const;

	// The name of a kind; null outside 0-3.
	static const char* KindName(UInt32 kind);

private:
	UInt32 kind;
	const char* tag;
	bool read;
};

} // namespace morvanix
