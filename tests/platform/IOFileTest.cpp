/*
 * Exercises IO::File against real files in a temporary machine folder: it acts through Windows
 * paths and checks the outcome through Linux ones. Constructing a file object settles its status
 * and may create the file, but reading, writing and positioning need a successful Open first. The
 * open mode then decides which calls are allowed. An armed write failure and the count of open
 * files are shared by the file objects, so they are reset or checked after each test.
 */
#include "MachineFixture.h"

#include "platform/io/File.h"
#include "platform/io/Folder.h"
#include "platform/io/IOErrors.h"
#include "platform/io/Name.h"

#include <memory>
#include <sys/stat.h>

namespace {
namespace io_file_test {

namespace {

class IOFileTest : public MachineFixture {
protected:
	void SetUp() override { ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\work")); }
	// Disarms the write failure so that it can't reach the next test. The test's own file objects
	// are gone by now, so a count other than 0 means that an open file was not given back.
	void TearDown() override
	{
		IO::FailNthWrite(0);
		EXPECT_EQ(0, IO::File::OpenCount());
	}

	// Returns just the bytes that were delivered: the buffer is cut to the count ReadBin reports,
	// so a short read gives a short string. The odd start value of the count exposes a call that
	// doesn't set it, because the result would then be 12345 characters long.
	static std::string Read(IO::File& file, UInt32 count, GSErrCode expected = NoError)
	{
		std::string buffer(count, '\0');
		UInt32 read = 12345;
		EXPECT_EQ(expected, file.ReadBin(&buffer[0], count, &read));
		buffer.resize(read);
		return buffer;
	}
};

TEST_F(IOFileTest, FindingAndCreatingFiles)
{
	IO::File missing(IO::Location("C:\\work\\none.txt"));
	EXPECT_EQ(IO::ErrNotFound, missing.GetStatus());
	// ReadWriteMode doesn't make a missing file, unlike WriteMode, which does so in
	// AVanishedFileIsReported.
	EXPECT_EQ(IO::ErrNotFound, missing.Open(IO::File::ReadWriteMode));
	EXPECT_FALSE(LinuxExists(C("work/none.txt")));

	IO::File* made = nullptr;
	EXPECT_EQ(NoError, IO::File::New(made, IO::Location("C:\\work\\new.txt"), IO::File::Create));
	// New hands back an object the caller has to delete, so it goes into an owner at once.
	std::unique_ptr<IO::File> owner(made);
	EXPECT_TRUE(LinuxExists(C("work/new.txt")));
	EXPECT_FALSE(made->IsOpen());
	IO::Location location;
	ASSERT_EQ(NoError, made->GetLocation(&location));
	EXPECT_EQ("C:\\work\\new.txt", location.GetPathText());

	// Creating never makes the folder that should hold the file, nor a file over a folder.
	EXPECT_EQ(IO::ErrNotFound, IO::File(IO::Location("C:\\nowhere\\a.txt"), IO::File::Create).GetStatus());
	EXPECT_EQ(IO::ErrIsAFolder, IO::File(IO::Location("C:\\work"), IO::File::Create).GetStatus());
	EXPECT_EQ(IO::ErrBadLocation, IO::File(IO::Location("rel.txt"), IO::File::Create).GetStatus());
	EXPECT_EQ(IO::ErrBadParameter, IO::File(IO::Location("C:\\work\\b.txt"), 7).GetStatus());

	// In a folder by name.
	IO::Folder folder(IO::Location("C:\\work"));
	IO::File named(folder, IO::Name("named.bin"), IO::File::Create);
	EXPECT_EQ(NoError, named.GetStatus());
	EXPECT_TRUE(LinuxExists(C("work/named.bin")));
	// A backslash would lead out of the given folder, so the name is refused before any place is
	// looked up.
	EXPECT_EQ(IO::ErrBadName, IO::File(folder, IO::Name("a\\b"), IO::File::Create).GetStatus());
	IO::Folder absent(IO::Location("C:\\absent"));
	EXPECT_EQ(IO::ErrNotFound, IO::File(absent, IO::Name("x"), IO::File::Create).GetStatus());
	EXPECT_FALSE(LinuxExists(C("absent/x")));
}

TEST_F(IOFileTest, ReadWriteModeKeepsTheContentAndReadsShortAtTheEnd)
{
	WriteLinuxFile(C("work/data.bin"), "0123456789ABCDE"); // 15 bytes
	IO::File file(IO::Location("C:\\work\\data.bin"));
	ASSERT_EQ(NoError, file.GetStatus());
	ASSERT_EQ(NoError, file.Open(IO::File::ReadWriteMode));
	EXPECT_EQ(IO::ErrAlreadyOpen, file.Open(IO::File::ReadWriteMode));
	// The three reads of up to 10 bytes split the 15 into 10, 5 and 0.
	EXPECT_EQ("0123456789", Read(file, 10));
	EXPECT_EQ("ABCDE", Read(file, 10)); // short count, no error
	EXPECT_EQ("", Read(file, 10));		// at the end: 0 bytes, no error
	// Writing at the end appends; the old bytes stay.
	ASSERT_EQ(NoError, file.WriteBin("xyz", 3));
	UInt64 length = 0;
	ASSERT_EQ(NoError, file.GetDataLength(&length));
	EXPECT_EQ(18u, length);
	// Overwriting in the middle changes only the bytes at positions 2 and 3, "23", and leaves the
	// length at 18.
	ASSERT_EQ(NoError, file.SetPosition(2));
	UInt32 written = 0;
	ASSERT_EQ(NoError, file.WriteBin("--", 2, &written));
	EXPECT_EQ(2u, written);
	EXPECT_EQ(NoError, file.Flush());
	ASSERT_EQ(NoError, file.Close());
	EXPECT_EQ("01--456789ABCDExyz", ReadLinuxFile(C("work/data.bin")));
	EXPECT_EQ(IO::ErrNotOpen, file.WriteBin("a", 1));
	EXPECT_EQ(IO::ErrNotOpen, file.Flush());
	std::string buffer(4, '\0');
	// The start value 9 shows that a refused read still sets the count to 0.
	UInt32 read = 9;
	EXPECT_EQ(IO::ErrNotOpen, file.ReadBin(&buffer[0], 4, &read));
	EXPECT_EQ(0u, read);
}

TEST_F(IOFileTest, ModesAllowWhatTheyNameOnly)
{
	WriteLinuxFile(C("work/m.txt"), "old text");
	IO::File file(IO::Location("C:\\work\\m.txt"));
	ASSERT_EQ(NoError, file.Open(IO::File::ReadMode));
	EXPECT_EQ(IO::ErrAccessDenied, file.WriteBin("x", 1));
	EXPECT_EQ(IO::ErrAccessDenied, file.SetDataLength(0));
	// The refused write and truncation left both the content and the position alone, so reading
	// starts at the first byte.
	EXPECT_EQ("old", Read(file, 3));
	file.Close();

	// WriteMode starts at the beginning but keeps what it doesn't overwrite: "new" replaces "old"
	// and " text" stays. WriteEmptyMode further down drops the old content first.
	ASSERT_EQ(NoError, file.Open(IO::File::WriteMode));
	std::string buffer(1, '\0');
	EXPECT_EQ(IO::ErrAccessDenied, file.ReadBin(&buffer[0], 1));
	ASSERT_EQ(NoError, file.WriteBin("new", 3));
	file.Close();
	EXPECT_EQ("new text", ReadLinuxFile(C("work/m.txt")));

	ASSERT_EQ(NoError, file.Open(IO::File::WriteEmptyMode));
	ASSERT_EQ(NoError, file.WriteBin("e", 1));
	file.Close();
	EXPECT_EQ("e", ReadLinuxFile(C("work/m.txt")));

	EXPECT_EQ(IO::ErrBadParameter, file.Open(9));
	EXPECT_FALSE(file.IsOpen());
}

TEST_F(IOFileTest, DataLengthPositionAndSkip)
{
	IO::File file(IO::Location("C:\\work\\len.bin"), IO::File::Create);
	UInt32 length32 = 99;
	ASSERT_EQ(NoError, file.GetDataLength(&length32)); // closed: still known
	EXPECT_EQ(0u, length32);
	EXPECT_EQ(IO::ErrNotOpen, file.SetPosition(0));
	EXPECT_EQ(IO::ErrNotOpen, file.SetDataLength(3));
	UInt64 skipped = 7;
	EXPECT_EQ(IO::ErrNotOpen, file.Skip(1, &skipped));
	EXPECT_EQ(0u, skipped);

	ASSERT_EQ(NoError, file.Open(IO::File::ReadWriteMode));
	ASSERT_EQ(NoError, file.WriteBin("abcdefghij", 10));
	ASSERT_EQ(NoError, file.SetDataLength(6));
	ASSERT_EQ(NoError, file.GetDataLength(&length32));
	EXPECT_EQ(6u, length32);
	// After the cut the file holds "abcdef". From position 1, skipping 2 leads to 3, where "def"
	// remains.
	ASSERT_EQ(NoError, file.SetPosition(1));
	ASSERT_EQ(NoError, file.Skip(2, &skipped));
	EXPECT_EQ(2u, skipped);
	EXPECT_EQ("def", Read(file, 10));
	ASSERT_EQ(NoError, file.SetPosition(4));
	ASSERT_EQ(NoError, file.Skip(100, &skipped)); // only to the end
	EXPECT_EQ(2u, skipped);
	UInt64 position = 0;
	ASSERT_EQ(NoError, file.GetPosition(&position));
	EXPECT_EQ(6u, position);
	// Growing fills with zero bytes; a write past the end too.
	ASSERT_EQ(NoError, file.SetDataLength(8));
	// The file is 8 bytes long, so position 10 lies past its end. The write puts "z" at index 10,
	// and bytes 6 to 9 are zero, which makes 11 bytes in all.
	ASSERT_EQ(NoError, file.SetPosition(10));
	ASSERT_EQ(NoError, file.WriteBin("z", 1));
	file.Close();
	// The length is passed because the literal holds zero bytes and would otherwise end at the
	// first of them.
	EXPECT_EQ(std::string("abcdef\0\0\0\0z", 11), ReadLinuxFile(C("work/len.bin")));
}

TEST_F(IOFileTest, TheArmedWriteFailsAndWritesNothing)
{
	IO::File file(IO::Location("C:\\work\\fail.txt"), IO::File::Create);
	ASSERT_EQ(NoError, file.Open(IO::File::ReadWriteMode));
	// The count runs down with each real write: the first leaves 1, the second fails and leaves 0,
	// and the third succeeds again.
	IO::FailNthWrite(2);
	EXPECT_EQ(2, IO::PendingWriteFailure());
	EXPECT_EQ(NoError, file.WriteBin("one", 3));
	EXPECT_EQ(1, IO::PendingWriteFailure());
	UInt32 written = 5;
	EXPECT_EQ(IO::ErrWriteFailed, file.WriteBin("two", 3, &written));
	EXPECT_EQ(0u, written);
	EXPECT_EQ(0, IO::PendingWriteFailure());
	EXPECT_EQ(NoError, file.WriteBin("3", 1));

	IO::FailNextWrite();
	// Writes of nothing and refused writes do not use the armed failure up.
	EXPECT_EQ(NoError, file.WriteBin("", 0));
	file.Close();
	EXPECT_EQ(IO::ErrNotOpen, file.WriteBin("x", 1));
	EXPECT_EQ(1, IO::PendingWriteFailure());
	ASSERT_EQ(NoError, file.Open(IO::File::ReadWriteMode));
	// The failure stayed armed through the close and the new open, so it isn't tied to one opening
	// of the file.
	EXPECT_EQ(IO::ErrWriteFailed, file.WriteBin("x", 1));
	file.Close();
	// The failed "two" didn't move the position either, so "3" follows "one" directly. Had the
	// last "x" been written, it would have replaced the "o".
	EXPECT_EQ("one3", ReadLinuxFile(C("work/fail.txt")));
}

TEST_F(IOFileTest, AVanishedFileIsReported)
{
	IO::File file(IO::Location("C:\\work\\gone.txt"), IO::File::Create);
	ASSERT_EQ(NoError, file.GetStatus());
	// The file goes behind the object's back, so the good status from its construction no longer
	// tells the truth and later calls have to look again.
	ASSERT_EQ(0, remove(C("work/gone.txt").c_str()));
	EXPECT_EQ(IO::ErrNotFound, file.Open(IO::File::ReadWriteMode));
	UInt64 length = 5;
	EXPECT_EQ(IO::ErrNotFound, file.GetDataLength(&length));
	EXPECT_EQ(0u, length);
	// A write mode makes it again.
	EXPECT_EQ(NoError, file.Open(IO::File::WriteMode));
	file.Close();
	EXPECT_TRUE(LinuxExists(C("work/gone.txt")));
}

// A FIFO (or a device) under a file's name is refused at once in every mode, never waited on: no
// reader or writer is coming for it.
TEST_F(IOFileTest, AFifoIsRefusedAtOnceInEveryMode)
{
	ASSERT_EQ(0, mkfifo(C("work/pipe.txt").c_str(), 0666));
	IO::File file(IO::Location("C:\\work\\pipe.txt"), IO::File::Fail);
	// The name exists, so construction succeeds even with Fail. It is Open that looks at the kind
	// of file and refuses it.
	ASSERT_EQ(NoError, file.GetStatus());
	for (Int32 mode : {IO::File::ReadMode, IO::File::WriteMode, IO::File::WriteEmptyMode, IO::File::ReadWriteMode}) {
		SCOPED_TRACE(mode);
		EXPECT_EQ(IO::ErrAccessDenied, file.Open(mode));
		EXPECT_FALSE(file.IsOpen());
	}
	// Drive Z: is the Linux root, so this names the device /dev/null.
	IO::File device(IO::Location("Z:\\dev\\null"), IO::File::Fail);
	EXPECT_EQ(IO::ErrAccessDenied, device.Open(IO::File::ReadMode));
}

} // namespace

}  // namespace io_file_test
}  // namespace
