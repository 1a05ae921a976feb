// A data file the user may read but not write, as that user meets it: its reads work and go on from
// where the last ended, a write fails and leaves the file as it was, and a file the user may not
// read at all reads nothing.
#include "tests/core/files/FileFixture.h"

#include "framework/core/files/DataFile.h"
#include "platform/io/IOErrors.h"
#include "tests/support/Unprivileged.h"

#include <string>

namespace {
namespace data_file_read_only_test {

class DataFileReadOnlyTest : public FileFixture {};

enum Code : int {
	Fine = 0,
	FirstRead = 10,
	SecondRead = 11,
	WriteTaken = 12,
	ReadAfterWrite = 13,
	ClosedRead = 14,
	LengthOfClosed = 15,
	Length = 16,
};

TEST_F(DataFileReadOnlyTest, ReadsNeedReadAccessOnlyAndGoOnWhereTheLastEnded)
{
	WriteFile("read-only.txt", "0123456789abcde");
	WriteFile("closed.txt", "secret");
	ASSERT_TRUE(unprivileged::GiveTree(machine.LinuxPath()));
	ASSERT_TRUE(unprivileged::TakeAway(Linux("read-only.txt"), 0444));
	ASSERT_TRUE(unprivileged::TakeAway(Linux("closed.txt"), 0000));

	const int code = unprivileged::Run([&]() -> int {
		int result = Fine;
		{
			morvanix::DataFile file(Windows("read-only.txt"), morvanix::DataFile::ReadWriteMode, false);
			if (file.GetLength() != 15)
				result = Length;
			char buffer[10] = {};
			UInt32 count = 10;
			if (result == Fine && (!file.Read(buffer, count) || count != 10 || std::string(buffer, 10) != "0123456789"))
				result = FirstRead;
			count = 10;
			if (result == Fine && (!file.Read(buffer, count) || count != 5 || std::string(buffer, 5) != "abcde"))
				result = SecondRead;
			if (result == Fine && (file.Write("x", 1) || file.GetStatus() != IO::ErrAccessDenied))
				result = WriteTaken;
			// After the refused write the file reads again, from its start.
			count = 4;
			if (result == Fine && (!file.Read(buffer, count) || std::string(buffer, count) != "0123"))
				result = ReadAfterWrite;
		}
		if (result == Fine) {
			morvanix::DataFile closed(Windows("closed.txt"), morvanix::DataFile::ReadWriteMode, false);
			char buffer[8] = {};
			UInt32 count = 8;
			if (closed.Read(buffer, count) || closed.GetStatus() != IO::ErrAccessDenied)
				result = ClosedRead;
			else if (closed.GetLength() != 0)
				result = LengthOfClosed;
		}
		return result;
	});
	if (code == unprivileged::NotDropped)
		GTEST_SKIP() << "the test cannot run as an unprivileged user here";
	EXPECT_EQ(code, Fine);
	EXPECT_EQ(ReadFile("read-only.txt"), "0123456789abcde");
}

}  // namespace data_file_read_only_test
}  // namespace
