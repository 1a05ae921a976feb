/*
 * Checks a buffered writer that collects bytes and moves them to a memory block, a file, a pointer
 * block or a text. Bytes wait in the buffer until more come than it can hold, Flush is called, the
 * target changes or the writer is destroyed; several tests therefore keep the writer in an inner
 * block and look at the target after it. Other tests cover numbers as text, unbuffered output, a
 * writer without a target, and failed writes and allocations.
 */
#include "tests/core/files/DataBufferFixture.h"

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/memory/Memory.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/text/String.h"
#include "tests/core/files/SparseFile.h"

#include <cstdio>
#include <string>

namespace {
namespace data_buffer_out_test {

using morvanix::DataBufferOut;
using morvanix::DataFile;
using morvanix::MemoryBlock;
using morvanix::String;

namespace {

class DataBufferOutTest : public DataBufferFixture {};

// The handle may be null, so it is tested before it is followed. The length comes from Size and
// not from a terminator.
std::string BlockText(const MemoryBlock& block)
{
	return block.GetHandle() == nullptr ? std::string() : std::string(*block.GetHandle(), static_cast<size_t>(block.Size()));
}

TEST_F(DataBufferOutTest, FullBufferMovesOnlyWhenMoreBytesCome)
{
	MemoryBlock block;
	const std::string full(DataBufferOut::BufferSize, 'x');
	{
		DataBufferOut out(block);
		out.Write(full.data(), static_cast<Int32>(full.size()));
		EXPECT_EQ(0, block.Size());
		EXPECT_EQ(DataBufferOut::BufferSize, out.GetCount());

		// The buffer is exactly full and nothing has moved; this one byte makes the full buffer
		// move first and then waits alone, so the count is 1.
		out.WriteChar('y');
		EXPECT_EQ(DataBufferOut::BufferSize, block.Size());
		EXPECT_EQ(1, out.GetCount());
	}
	// The destructor moves the rest.
	EXPECT_EQ(full + "y", BlockText(block));
}

TEST_F(DataBufferOutTest, LargeWritesArriveWholeAndInOrder)
{
	std::string bytes;
	for (int i = 0; i < 3 * DataBufferOut::BufferSize + 17; ++i)
		bytes += static_cast<char>('a' + i % 26);
	MemoryBlock block;
	{
		DataBufferOut out(block);
		// One byte waits when the large write comes, so that write must go behind it and not reach
		// the block ahead of it.
		out.Write("<", 1);
		out.Write(bytes.data(), static_cast<Int32>(bytes.size()));
		out.Write(">", 1);
	}
	EXPECT_EQ("<" + bytes + ">", BlockText(block));
}

TEST_F(DataBufferOutTest, FileOutputIsAppended)
{
	WriteFile("ten.txt", "0123456789");
	{
		DataFile file(String(WindowsPath("ten.txt").c_str()), DataFile::ReadWriteMode, false);
		ASSERT_TRUE(file.IsValid());
		// Declared after file, so it is destroyed first and its destructor can still write the
		// waiting 42 to an open file.
		DataBufferOut out(file);
		out.WriteString("abc");
		out.Flush();
		EXPECT_TRUE(out.IsGood());
		EXPECT_EQ(NoError, out.GetError());
		EXPECT_EQ("0123456789abc", ReadFile("ten.txt"));

		// A file given again is appended to as well.
		out.SetFile(&file);
		out << Int32(42);
	}
	EXPECT_EQ("0123456789abc42", ReadFile("ten.txt"));
}

TEST_F(DataBufferOutTest, FilesOfFourGiBAndMoreAreAppendedToAtTheirEnd)
{
	// In 32 bits these sizes are 0 and 8, so an append at a truncated size would overwrite HEAD or
	// land near the start instead of at the end.
	for (const std::uint64_t size : {filetest::FourGiB, filetest::FourGiB + 8}) {
		SCOPED_TRACE(size);
		ASSERT_TRUE(filetest::MakeSparseFile(LinuxPath("large.bin"), size, "HEAD", "ENDS"));
		{
			DataFile file(String(WindowsPath("large.bin").c_str()), DataFile::ReadWriteMode, false);
			DataBufferOut out(file);
			out.WriteString("TAIL");
			out.Flush();
			EXPECT_TRUE(out.IsGood());
			EXPECT_EQ(NoError, out.GetError());
		}
		EXPECT_EQ(size + 4, filetest::FileSize(LinuxPath("large.bin")));
		EXPECT_EQ("HEAD", filetest::ReadAt(LinuxPath("large.bin"), 0, 4));
		EXPECT_EQ("ENDSTAIL", filetest::ReadAt(LinuxPath("large.bin"), size - 4, 8));
	}
	std::remove(LinuxPath("large.bin").c_str());

	// A file whose end cannot be found takes nothing, and says why.
	DataFile missing(String(WindowsPath("missing.bin").c_str()), DataFile::ReadWriteMode, false);
	DataBufferOut out(missing);
	EXPECT_FALSE(out.IsGood());
	EXPECT_NE(NoError, out.GetError());
	out.WriteString("lost");
	out.Flush();
	EXPECT_EQ("", ReadFile("missing.bin"));
}

TEST_F(DataBufferOutTest, PointerTargetGrowsToWhatWasWritten)
{
	GSPtr block = nullptr;
	{
		DataBufferOut out;
		// The variable block belongs to the test: it stays null until the first move, is then set
		// and grows from 5 to 12 bytes, and the test frees it.
		out.SetPointerTarget(&block);
		out.Write("hello", 5);
		EXPECT_EQ(nullptr, block);
		out.Flush();
		ASSERT_NE(nullptr, block);
		EXPECT_EQ(5, morvanix::MemPtrSize(block));

		out.Write(", world", 7);
		out.Flush();
		EXPECT_EQ(12, morvanix::MemPtrSize(block));
		EXPECT_EQ("hello, world", std::string(block, 12));
	}
	morvanix::MemFreePtr(block);
}

TEST_F(DataBufferOutTest, TextTargetTakesRawBytes)
{
	// The first move ends inside the three bytes of the euro sign; the text still ends whole.
	String text("start:");
	const std::string filler(DataBufferOut::BufferSize - 1, 'a');
	{
		DataBufferOut out(text);
		out.Write(filler.data(), static_cast<Int32>(filler.size()));
		out.WriteString("\xE2\x82\xAC!");
	}
	EXPECT_EQ("start:" + filler + "\xE2\x82\xAC!", std::string(text.CStr()));

	// A String holds no zero byte: it is left out, the bytes after it are not.
	String zero;
	{
		DataBufferOut out(zero);
		out.Write("a\0b", 3);
	}
	EXPECT_EQ(String("ab"), zero);
}

TEST_F(DataBufferOutTest, WithoutBufferingBytesGoStraightToTheTarget)
{
	String text;
	DataBufferOut out(text, false);
	out.Write("ab", 2);
	EXPECT_EQ(String("ab"), text);
	out.WriteChar('c');
	out << UInt32(7);
	EXPECT_EQ(String("abc7"), text);
	EXPECT_EQ(0, out.GetCount());
}

TEST_F(DataBufferOutTest, NumbersAndBooleansAsText)
{
	struct Case {
		void (*write)(DataBufferOut&);
		const char* text;
	};
	// The lowest Int32 is written as a difference, because 2147483648 does not fit an int before
	// the minus applies. The double 1234567.0 comes out with six significant digits, hence
	// 1.23457e+06.
	const Case cases[] = {
		{[](DataBufferOut& o) { o << UInt32(4000000000u); }, "4000000000"},
		{[](DataBufferOut& o) { o << UInt32(1234567u); }, "1234567"},
		{[](DataBufferOut& o) { o << Int32(-2147483647 - 1); }, "-2147483648"},
		{[](DataBufferOut& o) { o << Int16(-32768); }, "-32768"},
		{[](DataBufferOut& o) { o << UInt16(65535); }, "65535"},
		{[](DataBufferOut& o) { o << 2.5; }, "2.5"},
		{[](DataBufferOut& o) { o << 1234567.0; }, "1.23457e+06"},
		{[](DataBufferOut& o) { o << true << false; }, "10"},
		{[](DataBufferOut& o) {
			 o.SetFlags(DataBufferOut::FlagBoolWords);
			 o << true << ' ' << false;
		 },
		 "true false"},
		{[](DataBufferOut& o) { o << "a" << String("b") << 'c'; }, "abc"},
	};
	for (const Case& c : cases) {
		String text;
		{
			DataBufferOut out(text);
			c.write(out);
		}
		EXPECT_EQ(std::string(c.text), text.CStr());
	}
}

TEST_F(DataBufferOutTest, ChangingTargetMovesWaitingBytesToTheOldOne)
{
	String first;
	String second;
	DataBufferOut out(first);
	out.WriteString("one");
	out.SetText(&second);
	EXPECT_EQ(String("one"), first);
	out.WriteString("two");
	out.Flush();
	EXPECT_EQ(String("two"), second);
	EXPECT_EQ(String("one"), first);
}

TEST_F(DataBufferOutTest, FailedFileWriteStopsAllFurtherOutput)
{
	WriteFile("fail.txt", "");
	DataFile file(String(WindowsPath("fail.txt").c_str()), DataFile::ReadWriteMode, false);
	DataBufferOut out(file);
	out.WriteString("lost");
	// Armed only now, as WriteString just fills the buffer; the write that fails is the one in
	// Flush.
	IO::FailNextWrite();
	out.Flush();
	EXPECT_FALSE(out.IsGood());
	EXPECT_NE(0, out.GetState() & DataBufferOut::StateFailed);
	EXPECT_NE(NoError, out.GetError());

	// The one armed failure is used up, so it is the failed state that keeps these bytes out. The
	// lost bytes are not tried again either: after SetFile the file holds only "again".
	out.WriteString("never");
	out.Flush();
	EXPECT_EQ("", ReadFile("fail.txt"));

	// A new target clears the state.
	out.SetFile(&file);
	out.WriteString("again");
	out.Flush();
	EXPECT_TRUE(out.IsGood());
	EXPECT_EQ("again", ReadFile("fail.txt"));
}

TEST_F(DataBufferOutTest, WithoutTargetBytesAreDropped)
{
	DataBufferOut out;
	const std::string bytes(2 * DataBufferOut::BufferSize, 'z');
	out.Write(bytes.data(), static_cast<Int32>(bytes.size()));
	out.Flush();
	EXPECT_TRUE(out.IsGood());
	EXPECT_EQ(0, out.GetCount());
}

TEST_F(DataBufferOutTest, AllocationFailureWhileMovingIsReported)
{
	MemoryBlock block;
	DataBufferOut out(block);
	out.WriteString("abc");
	// Armed after WriteString, so the failure hits the move in Flush and reaches the caller as
	// std::bad_alloc. It is cleared before the writer's destructor runs.
	BMTest::FailNextAllocation();
	EXPECT_THROW(out.Flush(), std::bad_alloc);
	BMTest::ClearFailures();
}

} // namespace

}  // namespace data_buffer_out_test
}  // namespace
