/*
 * Counts, grows and frees the packed value lists of IFC property records, and fills their fixed
 * text fields; a null list handle counts as empty until the first append allocates it.
 */
#include "platform/api/IFCRecords.h"

#include <cstring>

#include "platform/gsroot/BM.h"

Int32 IFCValueCount(GSConstHandle values)
{
	if (values == nullptr)
		return 0;
	return static_cast<Int32>(BMGetHandleSize(values) / static_cast<GSSize>(sizeof(IFCValueRecord)));
}

bool AppendIFCValue(GSHandle* values, const IFCValueRecord& value)
{
	if (values == nullptr)
		return false;
	if (*values == nullptr) {
		*values = BMAllocateHandle(0, 0, 0);
		if (*values == nullptr)
			return false;
	}
	return BMPtrAndHandle(reinterpret_cast<GSConstPtr>(&value), *values, sizeof value) == NoError;
}

void DisposeIFCPropertyLists(IFCPropertyRecord& record)
{
	BMKillHandle(&record.listValues);
	BMKillHandle(&record.enumerationValues);
	BMKillHandle(&record.selectedValues);
	BMKillHandle(&record.definingValues);
	BMKillHandle(&record.definedValues);
}

void CopyIFCText(char* buffer, std::size_t size, const char* text)
{
	if (buffer == nullptr || size == 0)
		return;
	std::size_t length = text != nullptr ? std::strlen(text) : 0;
	if (length > size - 1) {
		// For size 4 and "abé" (4 bytes), length starts at 3, on the second byte of é, and drops
		// to 2, leaving "ab".
		length = size - 1;
		// Step back over continuation bytes so that no character is cut in half.
		while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
			--length;
	}
	if (length > 0)
		std::memcpy(buffer, text, length);
	// At least one byte remains here, so the text is terminated and no stale bytes follow it.
	std::memset(buffer + length, 0, size - length);
}
