/*
 * Finds a column by name: FindKeyField walks the key record's fields in order while SearchKey
 * compares each one and counts it.
 */
#include "framework/model/text/TextDatabase.h"

namespace morvanix {

TextDatabase::SearchKey::SearchKey(const String& text, Int32* counter, UInt8 caseFlag)
	: text_(caseFlag == 0 ? text.ToLower() : text), counter_(counter), caseFlag_(caseFlag)
{
	if (counter_ != nullptr)
		*counter_ = 0;
}

bool TextDatabase::SearchKey::Matches(const TextField& field)
{
	if (counter_ != nullptr)
		++*counter_;
	return (caseFlag_ == 0 ? field.text.ToLower() : field.text) == text_;
}

Int32 TextDatabase::FindKeyField(const String& text, UInt8 caseFlag) const
{
	if (key_ == nullptr)
		return -1;
	Int32 looked = 0;
	SearchKey search(text, &looked, caseFlag);
	for (const TextField* field : *key_) {
		if (field != nullptr && search.Matches(*field))
			return looked - 1;
		// A null field still takes a position: with a null first field and "A" second, looked
		// reaches 2 and the result is 1.
		if (field == nullptr)
			++looked;
	}
	return -1;
}

}  // namespace morvanix
