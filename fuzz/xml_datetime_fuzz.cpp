// Arbitrary bytes as an XML date-time text: the first byte picks the form, the rest is the text.
// A text that is accepted is written again and must read back to the same time and offset.
#include "framework/core/text/String.h"
#include "framework/core/time/Time.h"
#include "framework/core/xml/XMLDateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size == 0 || size > 4096)
		return 0;
	const UInt32 form = data[0] % 6;
	// A String ends at its first zero byte.
	const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
	morvanix::Time target(1999, 1, 2, 3, 4, 5);
	morvanix::XMLDateTime node(&target, "when");
	node.SetForm(form);
	const morvanix::Time before = target;
	if (!node.SetText(morvanix::String(text.c_str()))) {
		if (!(target == before) || node.WasRead())
			std::abort();
		return 0;
	}
	// What is read is always written, as a text that reads back.
	morvanix::String written;
	if (!node.GetText(written))
		std::abort();
	morvanix::Time again;
	morvanix::XMLDateTime reader(&again, "when");
	reader.SetForm(form);
	target.SetMicroseconds(0);  // fractions are read, never written
	if (!reader.SetText(written) || !(again == target) || again.GetZoneOffset() != target.GetZoneOffset())
		std::abort();
	return 0;
}
