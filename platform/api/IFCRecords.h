// The host's IFC records: an element's IFC properties, attributes and classification references,
// kept per element GUID outside its memo.
//
// Texts are UTF-8 in fixed buffers, cut to the buffer less its terminator. A property's five value
// lists are handles of IFCValueRecord packed one after another (count = size / record size), null
// when empty; whoever holds a property record frees its lists (DisposeIFCPropertyLists). The arrays
// the host hands out (handles of records) are released through ReleaseIFCArray, which frees the
// properties' lists too. The handles have grown to 64 bits; the fields keep their order.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

constexpr std::size_t IFCNameSize = 256;
constexpr std::size_t IFCTypeNameSize = 64;
constexpr std::size_t IFCTextSize = 256;

// The kinds of array ReleaseIFCArray frees.
enum IFCArrayKind : Int32 { IFCPropertyArray = 1, IFCAttributeArray = 2, IFCClassificationReferenceArray = 3 };

// A property's value kinds.
enum IFCValueKind : Int32 {
	IFCSingleValueKind = 0,
	IFCListValueKind = 1,
	IFCBoundedValueKind = 2,
	IFCEnumeratedValueKind = 3,
	IFCTableValueKind = 4
};

struct IFCValueRecord {
	char typeName[IFCTypeNameSize];  // "IfcLabel", ...; empty: no value
	bool boolValue;
	Int64 intValue;
	double realValue;
	char textValue[IFCTextSize];
};

struct IFCPropertyRecord {
	char setName[IFCNameSize];
	char name[IFCNameSize];
	char description[IFCNameSize];
	Int32 valueKind;  // IFCValueKind
	IFCValueRecord singleValue;
	IFCValueRecord lowerValue;
	IFCValueRecord upperValue;
	GSHandle listValues;
	GSHandle enumerationValues;
	GSHandle selectedValues;
	GSHandle definingValues;
	GSHandle definedValues;
};

struct IFCAttributeRecord {
	char name[IFCNameSize];
	char typeName[IFCTypeNameSize];
	char value[IFCTextSize];
	bool hasValue;
	bool flag;
};

struct IFCClassificationRecord {
	char source[IFCNameSize];
	char edition[IFCNameSize];
	char name[IFCNameSize];
};

struct IFCClassificationReferenceRecord {
	IFCClassificationRecord classification;
	char location[IFCNameSize];
	bool locationSet;
	char itemReference[IFCNameSize];
	bool itemReferenceSet;
	char name[IFCNameSize];
	bool nameSet;
};

// The count of value records of a list handle (0 for null).
Int32 IFCValueCount(GSConstHandle values);
// Appends a copy of the value to the list, making the handle when null; false when memory fails.
bool AppendIFCValue(GSHandle* values, const IFCValueRecord& value);
// Frees the five lists of a property record and clears them.
void DisposeIFCPropertyLists(IFCPropertyRecord& record);
// Copies text into a fixed buffer of size bytes, cut at whole UTF-8 characters.
void CopyIFCText(char* buffer, std::size_t size, const char* text);
