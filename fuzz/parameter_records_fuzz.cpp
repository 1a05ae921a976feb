// Arbitrary bytes as a handle of host parameter records: each record's 1080 bytes come from the
// input, and an array record's handle gets the bytes that follow (its length from one byte), so
// dimensions and handle sizes disagree freely. The list read must write back and read again to a
// list of the same types and shapes; every handle is freed at the end: none may be left live.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/library/parameters/Parameter.h"
#include "framework/library/parameters/ParameterList.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/BM.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const Int64 handlesBefore = BMTest::LiveHandleCount();
	std::vector<LibPartParameterRecord> records;
	std::vector<GSHandle> arrays;
	size_t at = 0;
	while (size - at >= sizeof(LibPartParameterRecord) && records.size() < 8) {
		LibPartParameterRecord record;
		std::memcpy(static_cast<void*>(&record), data + at, sizeof record);
		at += sizeof record;
		if (record.typeMod == LibPartParameterArray) {
			record.arrayHandle = nullptr;
			const size_t length = at < size ? data[at++] : 0;
			const size_t taken = length < size - at ? length : size - at;
			if (length != 0xFF) {
				record.arrayHandle = BMAllocateHandle(static_cast<GSSize>(taken), 0, 0);
				if (taken > 0)
					std::memcpy(*record.arrayHandle, data + at, taken);
				arrays.push_back(record.arrayHandle);
			}
			at += taken;
		}
		records.push_back(record);
	}
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(records.size() * sizeof(LibPartParameterRecord)), 0, 0);
	if (!records.empty())
		std::memcpy(*handle, records.data(), records.size() * sizeof(LibPartParameterRecord));

	morvanix::ParameterList list;
	if (list.FromHostHandle(handle)) {
		GSHandle written = nullptr;
		if (list.ToHostHandle(written)) {
			morvanix::ParameterList back;
			zelfuzz::Check(back.FromHostHandle(written));
			zelfuzz::Check(back.GetCount() == list.GetCount());
			// Values may be NaN, which equals nothing: types and shapes are compared. An empty array
			// reads back as one row of zeros, a dimension below 1 counting as 1.
			for (UInt32 i = 0; i < list.GetCount(); ++i) {
				zelfuzz::Check(back.GetAt(i)->GetTypeCode() == list.GetAt(i)->GetTypeCode());
				zelfuzz::Check(back.GetAt(i)->GetColumnCount() == list.GetAt(i)->GetColumnCount());
				if (list.GetAt(i)->GetRowCount() > 0)
					zelfuzz::Check(back.GetAt(i)->GetRowCount() == list.GetAt(i)->GetRowCount());
			}
			morvanix::ParameterList::DisposeHostHandle(written);
		}
	} else {
		zelfuzz::Check(list.GetCount() == 0);
	}
	BMKillHandle(&handle);
	for (GSHandle& array : arrays)
		BMKillHandle(&array);
	zelfuzz::Check(BMTest::LiveHandleCount() == handlesBefore);
	return 0;
}
