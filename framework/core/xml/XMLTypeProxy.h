// Binds one member variable of a record to an element or attribute: the member itself knows
// nothing of XML. Instances exist for String, bool, UInt32, Int16 and double.
#pragma once

#include "framework/core/text/String.h"
#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

template <typename T>
class XMLTypeProxy : public XMLUnit {
public:
	// A null prefix is no prefix.
	XMLTypeProxy(T* value, const char* tag, bool isAttribute = false, const char* prefix = nullptr)
		: value(value), tag(tag), prefix(prefix)
	{
		SetAttribute(isAttribute);
	}

	void Clear() override { *value = T(); }
	bool SetText(const String& text) override;
	bool GetText(String& out) const override;

	const char* GetTag() const override { return tag != nullptr ? tag : ""; }
	const char* GetPrefix() const override { return prefix != nullptr ? prefix : ""; }
	void SetPrefix(const char* newPrefix) override { prefix = newPrefix; }

	virtual T* GetTarget() const { return value; }
	virtual void SetValue(const T& newValue) { *value = newValue; }

	// A bool writes "true"/"false" instead of "1"/"0" while this is on (off at construction); it
	// reads all four either way. Other types ignore it.
	void SetWordForm(bool on) { wordForm = on; }
	bool IsWordForm() const { return wordForm; }

private:
	T* value;
	const char* tag;
	const char* prefix;
	bool wordForm = false;
};

// The text forms: a String as it is; a bool as "1"/"0" (or "true"/"false", see SetWordForm), read from "1", "0", "true" or "false"
// (anything else is refused); numbers as decimal text, a double in the shortest form that reads
// back to the same value. Number texts are never refused: an unreadable one gives 0.
template <> bool XMLTypeProxy<String>::GetText(String& out) const;
template <> bool XMLTypeProxy<String>::SetText(const String& text);
template <> bool XMLTypeProxy<bool>::GetText(String& out) const;
template <> bool XMLTypeProxy<bool>::SetText(const String& text);
template <> bool XMLTypeProxy<UInt32>::GetText(String& out) const;
template <> bool XMLTypeProxy<UInt32>::SetText(const String& text);
template <> bool XMLTypeProxy<Int16>::GetText(String& out) const;
template <> bool XMLTypeProxy<Int16>::SetText(const String& text);
template <> bool XMLTypeProxy<double>::GetText(String& out) const;
template <> bool XMLTypeProxy<double>::SetText(const String& text);

extern template class XMLTypeProxy<String>;
extern template class XMLTypeProxy<bool>;
extern template class XMLTypeProxy<UInt32>;
extern template class XMLTypeProxy<Int16>;
extern template class XMLTypeProxy<double>;

} // namespace morvanix
