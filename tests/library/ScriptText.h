// The GDL text a writer gives: the writer fills a data buffer over a string, which is read back whole.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/text/String.h"

namespace librarytest {

template <typename Writer>
std::string Script(Writer write)
{
	morvanix::String text;
	{
		morvanix::DataBufferOut out(text, false);
		EXPECT_TRUE(write(out));
		out.Flush();
	}
	return text.CStr();
}

}  // namespace librarytest
