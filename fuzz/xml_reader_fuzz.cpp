// Arbitrary bytes read as an annotation record and as a list of them. A record that reads is
// written and read back, and must come back equal.
#include "AnnotationRecord.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckRoundTrip(zelfuzz::AnnotationRecord& record)
{
	morvanix::String text;
	{
		morvanix::DataBufferOut out(text);
		morvanix::XMLWriter writer(&out);
		if (!writer.Write(&record, true, true, true, false))
			std::abort();
	}
	zelfuzz::AnnotationRecord again;
	morvanix::DataBufferIn in(text, 0);
	morvanix::XMLReader reader(&in);
	if (!reader.Read(&again) || !(again == record))
		std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (1u << 20))
		return 0;
	const char* bytes = reinterpret_cast<const char*>(data);
	const Int32 count = static_cast<Int32>(size);
	{
		zelfuzz::AnnotationRecord record;
		morvanix::DataBufferIn in(bytes, count, 0);
		morvanix::XMLReader reader(&in);
		if (reader.Read(&record))
			CheckRoundTrip(record);
	}
	{
		zelfuzz::AnnotationList list;
		morvanix::DataBufferIn in(bytes, count, 0);
		morvanix::XMLReader reader(&in);
		reader.Read(&list);
	}
	return 0;
}
