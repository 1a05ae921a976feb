// The XML declaration as a record: its version and encoding attributes, and the host character
// set that the encoding names.
#pragma once

#include "framework/core/text/String.h"
#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

class XMLDeclaration : public XMLAssembly {
public:
	// Version "1.0", encoding "utf-8", character set 99.
	XMLDeclaration();

	// Empties both texts; character set 0.
	void Clear() override;
	// Takes the character set from the encoding name, when there is one.
	bool EndRead() override;

	const char* GetTag() const override;
	UInt32 GetCount() const override;
	Shipping* GetChild(UInt32 index, bool attributePass) override;
	Shipping* CreateChild(const String& name, const String& prefix) override;

	const String& GetVersion() const { return version; }
	const String& GetEncoding() const { return encoding; }
	Int32 GetCharacterSet() const { return characterSet; }

private:
	String version;
	String encoding;
	Int32 characterSet;
};

} // namespace morvanix
