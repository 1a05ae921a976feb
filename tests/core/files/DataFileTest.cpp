#include "tests/core/files/FileFixture.h"

#include "framework/core/files/DataFile.h"
#include "framework/core/files/Directory.h"
#include "framework/core/memory/Memory.h"
#include "platform/dg/FileDialog.h"
#include "platform/io/IOErrors.h"
#include "tests/core/files/SparseFile.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {
namespace data_file_test {

namespace {

using morvanix::DataFile;
using morvanix::Directory;
using morvanix::String;

class DataFileTest : public FileFixture {
protected:
	void SetUp() override
	{
		FileFixture::SetUp();
		DG::FileDialogScript::Reset();
	}
	void TearDown() override
	{
		EXPECT_EQ(0u, DG::FileDialogScript::PendingAnswers());
		DG::FileDialogScript::Reset();
		FileFixture::TearDown();
	}

	std::unique_ptr<DataFile> FileAt(const std::string& relative, bool create = false) const
	{
		return std::unique_ptr<DataFile>(new DataFile(Windows(relative), DataFile::ReadWriteMode, create));
	}
	// Bytes 0, 1, ... 250, 0, 1, ... so that a misplaced chunk shows.
	static std::string Pattern(size_t size)
	{
		std::string bytes(size, '\0');
		for (size_t i = 0; i < size; ++i)
			bytes[i] = static_cast<char>(i % 251);
		return bytes;
	}
};

TEST_F(DataFileTest, AMissingFileIsReportedAndNothingWorks)
{
	std::unique_ptr<DataFile> missing = FileAt("missing.txt");
	EXPECT_FALSE(missing->IsValid());
	EXPECT_EQ(IO::ErrNotFound, missing->GetStatus());
	char buffer[8] = {};
	UInt32 count = sizeof buffer;
	EXPECT_FALSE(missing->Read(buffer, count));
	EXPECT_FALSE(missing->Write("x", 1));
	// Nothing to read or write still needs the file.
	EXPECT_FALSE(missing->WriteString(String()));
	String text;
	UInt32 nothing = 0;
	EXPECT_FALSE(missing->ReadString(text, nothing));
	EXPECT_EQ(0u, missing->GetLength());
	EXPECT_EQ(0u, missing->GetFileState());
	EXPECT_FALSE(Exists("missing.txt"));

	DataFile none;
	EXPECT_FALSE(none.IsValid());
	EXPECT_FALSE(none.Open(DataFile::ReadWriteMode));
	EXPECT_FALSE(none.IsFileOpen());
	EXPECT_EQ(NoError, none.Flush());
	EXPECT_TRUE(none.Close());
	EXPECT_FALSE(none.WriteString("text"));
	EXPECT_FALSE(none.IsDirectory());
}

TEST_F(DataFileTest, CreatedClosedOpenedByTheFirstAccess)
{
	std::unique_ptr<DataFile> file = FileAt("new.txt", true);
	EXPECT_TRUE(file->IsValid());
	EXPECT_FALSE(file->IsFileOpen());
	EXPECT_TRUE(Exists("new.txt"));
	EXPECT_TRUE(file->WriteString("hello"));
	EXPECT_TRUE(file->IsFileOpen());
	EXPECT_EQ(NoError, file->Flush());
	EXPECT_EQ(5u, file->GetLength());
	EXPECT_EQ(1u, file->GetFileState());
	EXPECT_TRUE(file->Close());
	EXPECT_FALSE(file->IsFileOpen());
	EXPECT_EQ("hello", ReadFile("new.txt"));

	// Mode 3 keeps what the file holds and writes from the start.
	EXPECT_TRUE(file->WriteString("J"));
	file->Close();
	EXPECT_EQ("Jello", ReadFile("new.txt"));
}

TEST_F(DataFileTest, TwoReadsOfTenOnFifteenBytes)
{
	WriteFile("fifteen.bin", "0123456789abcde");
	std::unique_ptr<DataFile> file = FileAt("fifteen.bin");
	char buffer[10];
	UInt32 count = 10;
	EXPECT_TRUE(file->Read(buffer, count));
	EXPECT_EQ(10u, count);
	EXPECT_EQ("0123456789", std::string(buffer, count));
	count = 10;
	EXPECT_TRUE(file->Read(buffer, count));
	EXPECT_EQ(5u, count);
	EXPECT_EQ("abcde", std::string(buffer, count));
	count = 10;
	EXPECT_TRUE(file->Read(buffer, count));
	EXPECT_EQ(0u, count);
}

TEST_F(DataFileTest, ACountOfZeroTakesThePointerBlockSize)
{
	WriteFile("six.bin", "abcdef");
	std::unique_ptr<DataFile> file = FileAt("six.bin");
	GSPtr block = morvanix::MemAllocPtr(4);
	UInt32 count = 0;
	EXPECT_TRUE(file->Read(block, count));
	EXPECT_EQ(4u, count);
	EXPECT_EQ("abcd", std::string(block, 4));
	morvanix::MemFreePtr(block);

	GSPtr empty = morvanix::MemAllocPtr(0);
	count = 0;
	EXPECT_TRUE(file->Read(empty, count));
	EXPECT_EQ(0u, count);
	EXPECT_TRUE(file->Write(empty, 0));
	EXPECT_TRUE(file->WriteString(String()));
	morvanix::MemFreePtr(empty);
	// Memory of no host block has no size to stand in: nothing moves, nothing fails.
	char local[4] = {'w', 'x', 'y', 'z'};
	count = 0;
	EXPECT_TRUE(file->Read(local, count));
	EXPECT_EQ(0u, count);
	EXPECT_TRUE(file->Write(local, 0));
	file->Close();
	EXPECT_EQ("abcdef", ReadFile("six.bin"));
}

TEST_F(DataFileTest, ReadStringHoldsExactlyTheBytesRead)
{
	WriteFile("text.txt", "0123456789abcde");
	std::unique_ptr<DataFile> file = FileAt("text.txt");
	String text("old text that is long");
	UInt32 count = 10;
	EXPECT_TRUE(file->ReadString(text, count));
	EXPECT_EQ(10u, count);
	EXPECT_STREQ("0123456789", text.CStr());
	count = 10;
	EXPECT_TRUE(file->ReadString(text, count));
	EXPECT_EQ(5u, count);
	EXPECT_STREQ("abcde", text.CStr());
	EXPECT_EQ(5, text.ByteLength());
	count = 0;
	EXPECT_TRUE(file->ReadString(text, count));
	EXPECT_EQ(0u, count);
	EXPECT_TRUE(text.IsEmpty());
	// Nothing was consumed by the count of 0.
	EXPECT_TRUE(file->SetPosition(12));
	count = 100;
	EXPECT_TRUE(file->ReadString(text, count));
	EXPECT_STREQ("cde", text.CStr());
	// A count far beyond the file reads what there is, without asking for a block that large.
	EXPECT_TRUE(file->SetPosition(13));
	count = 0x7FFFFFF0u;
	EXPECT_TRUE(file->ReadString(text, count));
	EXPECT_EQ(2u, count);
	EXPECT_STREQ("de", text.CStr());
	count = 0xFFFFFFFFu;
	EXPECT_TRUE(file->ReadString(text, count));
	EXPECT_EQ(0u, count);
	EXPECT_TRUE(text.IsEmpty());

	std::unique_ptr<DataFile> missing = FileAt("none.txt");
	text = "kept";
	count = 4;
	EXPECT_FALSE(missing->ReadString(text, count));
	EXPECT_STREQ("kept", text.CStr());
}

TEST_F(DataFileTest, PositionLengthAndSkip)
{
	WriteFile("p.bin", "0123456789");
	std::unique_ptr<DataFile> file = FileAt("p.bin");
	EXPECT_EQ(4u, file->Skip(4));
	char c = 0;
	UInt32 count = 1;
	EXPECT_TRUE(file->Read(&c, count));
	EXPECT_EQ('4', c);
	EXPECT_EQ(5u, file->Skip(100)); // at most to the end
	EXPECT_TRUE(file->SetPosition(2));
	EXPECT_TRUE(file->Write("xy", 2));
	EXPECT_TRUE(file->SetLength(6));
	EXPECT_EQ(6u, file->GetLength());
	file->Close();
	EXPECT_EQ("01xy45", ReadFile("p.bin"));
}

TEST_F(DataFileTest, CreateDropsTrailingDotsAndRefusesANameWithoutBase)
{
	Directory work(Windows(), false);
	const struct {
		const char* name;
		const char* extension;
		const char* made; // null: no file
	} cases[] = {
		{"a..", "txt", "a.txt"},
		{"report", "xml", "report.xml"},
		{"v1.2", "txt", "v1.2.txt"},
		{"...", "txt", nullptr},
		{"", "txt", nullptr},
		{".", "txt", nullptr},
	};
	for (const auto& c : cases) {
		GSErrCode status = 12345;
		std::unique_ptr<DataFile> file(
			DataFile::Create(work, c.name, 3, status, c.extension, FourCharCode("TEXT"), FourCharCode("CWIE")));
		if (c.made == nullptr) {
			EXPECT_EQ(nullptr, file) << c.name;
			EXPECT_EQ(static_cast<GSErrCode>(0x81060067u), status) << c.name;
			continue;
		}
		ASSERT_NE(nullptr, file) << c.name;
		EXPECT_EQ(NoError, status);
		EXPECT_FALSE(file->IsFileOpen());
		EXPECT_STREQ(c.made, file->GetName().CStr());
		EXPECT_TRUE(Exists(c.made)) << c.made;
	}
	EXPECT_FALSE(Exists("a..txt"));

	// An existing file is found, not emptied.
	WriteFile("keep.txt", "kept");
	GSErrCode status = 0;
	std::unique_ptr<DataFile> kept(DataFile::Create(work, "keep", 3, status, "txt", 0, 0));
	ASSERT_NE(nullptr, kept);
	EXPECT_EQ(4u, kept->GetLength());
	kept->Close();

	// The host's errors come through.
	std::unique_ptr<DataFile> bad(DataFile::Create(work, "a|b", 3, status, "txt", 0, 0));
	EXPECT_EQ(nullptr, bad);
	EXPECT_EQ(IO::ErrBadName, status);
	Directory missing(Windows("missing"), false);
	EXPECT_EQ(nullptr, DataFile::Create(missing, "x", 3, status, "txt", 0, 0));
	EXPECT_NE(NoError, status);
	EXPECT_EQ(nullptr, DataFile::Create(Directory(), "x", 3, status, "txt", 0, 0));
	EXPECT_NE(NoError, status);
}

// A name whose bytes are no UTF-8 has no Unicode form of its own: caf\xE9 and caf\xE8 would both
// become caf\uFFFD and name one file, so that a second file written over the first answers true.
// Such names are refused wherever a file is named (in a folder, by a path, by a rename); a name in
// UTF-8 is kept as it is.
TEST_F(DataFileTest, NamesThatAreNoUtf8AreRefusedNotTakenForOneAnother)
{
	Directory work(Windows(), false);
	for (const char* name : {"caf\xE9", "caf\xE8", "caf\xC3", "caf\xED\xA0\x80", "caf\xC0\xA9"}) {
		SCOPED_TRACE(name);
		GSErrCode status = NoError;
		EXPECT_EQ(nullptr, DataFile::Create(work, name, 3, status, "txt", 0, 0));
		EXPECT_EQ(IO::ErrBadName, status);
		DataFile inFolder(work, String(name) + ".txt", DataFile::ReadWriteMode, true);
		EXPECT_FALSE(inFolder.IsValid());
		EXPECT_FALSE(inFolder.WriteString("first"));
		DataFile byPath(Windows(std::string(name) + ".txt"), DataFile::ReadWriteMode, true);
		EXPECT_FALSE(byPath.IsValid());
		EXPECT_FALSE(byPath.WriteString("second"));
	}
	EXPECT_FALSE(Exists("caf\xEF\xBF\xBD.txt"));

	GSErrCode status = NoError;
	std::unique_ptr<DataFile> accented(DataFile::Create(work, "caf\xC3\xA9", 3, status, "txt", 0, 0));
	ASSERT_NE(nullptr, accented);
	EXPECT_TRUE(accented->WriteString("coffee"));
	EXPECT_EQ("coffee", ReadFile("caf\xC3\xA9.txt"));
	EXPECT_FALSE(accented->Rename("caf\xE9.txt"));
	EXPECT_TRUE(Exists("caf\xC3\xA9.txt"));
}

TEST_F(DataFileTest, CreateAtMakesTheFileOrAnswersNull)
{
	std::unique_ptr<DataFile> made(DataFile::CreateAt(IO::Location("C:\\work\\at.txt")));
	ASSERT_NE(nullptr, made);
	EXPECT_TRUE(Exists("at.txt"));
	EXPECT_EQ(nullptr, DataFile::CreateAt(IO::Location("C:\\work\\no folder\\at.txt")));
	EXPECT_EQ(nullptr, DataFile::CreateAt(IO::Location()));
}

TEST_F(DataFileTest, CopyFromMovesSixteenKilobyteChunksFromTheCurrentPosition)
{
	const std::string bytes = Pattern(40000);
	WriteFile("source.bin", bytes);
	std::unique_ptr<DataFile> source = FileAt("source.bin");
	std::unique_ptr<DataFile> target = FileAt("target.bin", true);

	// Three writes exactly: 16384, 16384, 7232.
	IO::FailNthWrite(100);
	EXPECT_TRUE(target->CopyFrom(*source));
	EXPECT_EQ(97, IO::PendingWriteFailure());
	IO::FailNthWrite(0);
	target->Close();
	EXPECT_EQ(bytes, ReadFile("target.bin"));

	// A failing third write leaves the first two chunks.
	std::unique_ptr<DataFile> broken = FileAt("broken.bin", true);
	ASSERT_TRUE(source->SetPosition(0));
	IO::FailNthWrite(3);
	EXPECT_FALSE(broken->CopyFrom(*source));
	EXPECT_EQ(IO::ErrWriteFailed, broken->GetStatus());
	broken->Close();
	EXPECT_EQ(bytes.substr(0, 32768), ReadFile("broken.bin"));

	// From the current position to the end, appended at the target's position.
	std::unique_ptr<DataFile> tail = FileAt("tail.bin", true);
	ASSERT_TRUE(tail->WriteString("head:"));
	ASSERT_TRUE(source->SetPosition(39000));
	EXPECT_TRUE(tail->CopyFrom(*source));
	tail->Close();
	EXPECT_EQ("head:" + bytes.substr(39000), ReadFile("tail.bin"));

	// At the end, or with an empty source, nothing is written.
	std::unique_ptr<DataFile> nothing = FileAt("nothing.bin", true);
	IO::FailNthWrite(1);
	EXPECT_TRUE(nothing->CopyFrom(*source));
	WriteFile("empty.bin", "");
	std::unique_ptr<DataFile> empty = FileAt("empty.bin");
	EXPECT_TRUE(nothing->CopyFrom(*empty));
	EXPECT_EQ(1, IO::PendingWriteFailure());
	IO::FailNthWrite(0);

	// A source that cannot be read fails the copy.
	std::unique_ptr<DataFile> missing = FileAt("missing.bin");
	EXPECT_FALSE(nothing->CopyFrom(*missing));
	DataFile none;
	EXPECT_FALSE(nothing->CopyFrom(none));
	nothing->Close();
	EXPECT_EQ("", ReadFile("nothing.bin"));
}

TEST_F(DataFileTest, LengthsPastFourGiB)
{
	const std::uint64_t size = filetest::FourGiB + 4;
	ASSERT_TRUE(filetest::MakeSparseFile(Linux("large.bin"), size, "HEAD", "TAIL"));
	std::unique_ptr<DataFile> large = FileAt("large.bin");
	// The 32-bit length cannot tell it and says so; the whole length can.
	EXPECT_EQ(0u, large->GetLength());
	EXPECT_EQ(IO::ErrTooLarge, large->GetStatus());
	UInt64 length = 0;
	EXPECT_TRUE(large->GetLength64(length));
	EXPECT_EQ(size, length);
	// A copy from a position past 4 GiB takes the bytes from there.
	ASSERT_TRUE(large->SetPosition(filetest::FourGiB));
	std::unique_ptr<DataFile> tail = FileAt("tail.bin", true);
	EXPECT_TRUE(tail->CopyFrom(*large));
	tail->Close();
	large->Close();
	EXPECT_EQ("TAIL", ReadFile("tail.bin"));
	std::remove(Linux("large.bin").c_str());

	std::unique_ptr<DataFile> missing = FileAt("missing.bin");
	length = 7;
	EXPECT_FALSE(missing->GetLength64(length));
	EXPECT_EQ(0u, length);
}

TEST_F(DataFileTest, CreateNewMakesOnlyAFileThatWasNotThere)
{
	const std::unique_ptr<Directory> work(new Directory(Windows(), false));
	GSErrCode status = 1;
	std::unique_ptr<DataFile> made(DataFile::CreateNew(*work, String("new.txt"), status));
	ASSERT_NE(nullptr, made);
	EXPECT_EQ(NoError, status);
	EXPECT_FALSE(made->IsFileOpen());
	EXPECT_TRUE(Exists("new.txt"));
	EXPECT_TRUE(made->WriteString("mine"));
	made->Close();

	// A second asking for the name, a file or a folder there: nothing made, nothing touched.
	EXPECT_EQ(nullptr, DataFile::CreateNew(*work, String("new.txt"), status));
	EXPECT_EQ(IO::ErrAlreadyExists, status);
	EXPECT_EQ("mine", ReadFile("new.txt"));
	MakeFolder("folder");
	EXPECT_EQ(nullptr, DataFile::CreateNew(*work, String("folder"), status));
	EXPECT_EQ(IO::ErrAlreadyExists, status);
	const Directory none;
	EXPECT_EQ(nullptr, DataFile::CreateNew(none, String("x.txt"), status));
	EXPECT_NE(NoError, status);
}

TEST_F(DataFileTest, ParentDirectory)
{
	MakeFolder("sub");
	WriteFile("sub/in.txt", "i");
	std::unique_ptr<DataFile> file = FileAt("sub\\in.txt");
	std::unique_ptr<Directory> parent(file->GetParentDirectory());
	ASSERT_NE(nullptr, parent);
	EXPECT_STREQ("C:\\work\\sub\\", parent->GetPathText().CStr());
	EXPECT_TRUE(parent->IsValid());

	// No path, no "\": no parent.
	EXPECT_EQ(nullptr, DataFile().GetParentDirectory());
	EXPECT_EQ(nullptr, DataFile(String("relative.txt"), 3, false).GetParentDirectory());
	// The parent of a missing file is still named, not created.
	std::unique_ptr<Directory> ghost(FileAt("ghost\\x.txt")->GetParentDirectory());
	ASSERT_NE(nullptr, ghost);
	EXPECT_FALSE(ghost->IsValid());
	EXPECT_FALSE(Exists("ghost"));
}

TEST_F(DataFileTest, CopiesAndDirectoryConstruction)
{
	WriteFile("c.txt", "copy");
	Directory work(Windows(), false);
	DataFile inFolder(work, "c.txt", 3, false);
	EXPECT_TRUE(inFolder.IsValid());
	DataFile notThere(work, "d.txt", 3, false);
	EXPECT_FALSE(notThere.IsValid());
	DataFile madeThere(work, "d.txt", 3, true);
	EXPECT_TRUE(madeThere.IsValid());
	EXPECT_TRUE(Exists("d.txt"));

	ASSERT_TRUE(inFolder.WriteString("C"));
	DataFile copy(inFolder);
	EXPECT_TRUE(copy == inFolder);
	EXPECT_FALSE(copy.IsFileOpen()); // a file object of its own, closed
	EXPECT_EQ(4u, copy.GetLength());
	copy = madeThere;
	EXPECT_TRUE(copy == madeThere);
	copy = copy;
	EXPECT_TRUE(copy == madeThere);
	std::unique_ptr<DataFile> clone(inFolder.Clone());
	EXPECT_TRUE(*clone == inFolder);
	copy = DataFile();
	EXPECT_FALSE(copy.IsValid());
}

TEST_F(DataFileTest, DeleteClosesAndRemoves)
{
	WriteFile("gone.txt", "g");
	std::unique_ptr<DataFile> file = FileAt("gone.txt");
	EXPECT_EQ(1u, file->GetLength());
	EXPECT_TRUE(file->Delete());
	EXPECT_FALSE(file->IsFileOpen());
	EXPECT_FALSE(Exists("gone.txt"));
	EXPECT_FALSE(file->Delete());
	EXPECT_EQ(IO::ErrNotFound, file->GetStatus());
}

TEST_F(DataFileTest, OpenKeepsAnOpenFileInTheObjectsMode)
{
	WriteFile("m.txt", "mode");
	std::unique_ptr<DataFile> file = FileAt("m.txt");
	EXPECT_TRUE(file->Open(3));
	EXPECT_TRUE(file->Open(3));
	EXPECT_TRUE(file->Skip(2) == 2);
	EXPECT_TRUE(file->Open(3)); // still open: the position stays
	char c = 0;
	UInt32 count = 1;
	EXPECT_TRUE(file->Read(&c, count));
	EXPECT_EQ('d', c);
	EXPECT_TRUE(file->Open(0)); // another mode: opened again from the start
	EXPECT_TRUE(file->IsFileOpen());
	EXPECT_FALSE(file->Open(9));
	EXPECT_FALSE(file->IsFileOpen());
}

// Reads and writes open the file in mode 3 whatever mode the object was made with; once open they
// go on from where the last one ended, for an object of every mode.
TEST_F(DataFileTest, ReadsGoOnWhateverTheObjectsMode)
{
	WriteFile("fifteen.bin", "0123456789abcde");
	for (const Int32 mode : {0, 1, 2, 3}) {
		SCOPED_TRACE(mode);
		DataFile file(Windows("fifteen.bin"), mode, false);
		char buffer[10];
		UInt32 count = 10;
		ASSERT_TRUE(file.Read(buffer, count));
		EXPECT_EQ("0123456789", std::string(buffer, count));
		count = 10;
		ASSERT_TRUE(file.Read(buffer, count));
		EXPECT_EQ("abcde", std::string(buffer, count));
		count = 10;
		ASSERT_TRUE(file.Read(buffer, count));
		EXPECT_EQ(0u, count);
		EXPECT_TRUE(file.Open(3));
		EXPECT_EQ(0u, file.Skip(1));
	}
	DataFile written(Windows("mode0.bin"), 0, true);
	ASSERT_TRUE(written.WriteString(String("ab")));
	ASSERT_TRUE(written.WriteString(String("cd")));
	written.Close();
	EXPECT_EQ("abcd", ReadFile("mode0.bin"));
}

TEST_F(DataFileTest, DialogsChooseAFileOrAreCancelled)
{
	WriteFile("chosen.xml", "<x/>");
	Directory work(Windows(), false);
	const std::vector<String> texts = {"Text files", "XML files"};
	const std::vector<String> extensions = {"txt", "xml"};

	DG::FileDialogScript::Expect(DG::FileDialogAnswer::Choose("chosen.xml", 1));
	Int32 filter = 0;
	std::unique_ptr<DataFile> opened(DataFile::AskForFile(filter, &work, texts, extensions, "Open"));
	ASSERT_NE(nullptr, opened);
	EXPECT_EQ(1, filter);
	EXPECT_EQ(4u, opened->GetLength());
	opened->Close();
	ASSERT_EQ(1u, DG::FileDialogScript::Shown().size());
	const DG::FileDialogRecord& shown = DG::FileDialogScript::Shown()[0];
	EXPECT_EQ(0, shown.type);
	EXPECT_EQ("Open", shown.title);
	EXPECT_EQ("C:\\work", shown.folder);
	EXPECT_EQ((std::vector<std::string>{"Text files", "XML files"}), shown.filterTexts);
	EXPECT_EQ((std::vector<std::string>{"txt", "xml"}), shown.filterExtensions);
	EXPECT_EQ(0, shown.preselectedFilter);

	// Saving: the second filter pre-selected, the new file made with its extension.
	DG::FileDialogScript::Expect(DG::FileDialogAnswer::Choose("new"));
	filter = 1;
	std::unique_ptr<DataFile> saved(DataFile::AskForNewFile(filter, &work, texts, extensions, "Save"));
	ASSERT_NE(nullptr, saved);
	EXPECT_EQ(1, filter);
	EXPECT_EQ(4, DG::FileDialogScript::Shown()[1].type);
	EXPECT_EQ(1, DG::FileDialogScript::Shown()[1].preselectedFilter);
	EXPECT_TRUE(Exists("new.xml"));

	// Cancelled: null, the filter untouched. No initial folder: none shown.
	DG::FileDialogScript::Expect(DG::FileDialogAnswer::Cancel());
	filter = 1;
	EXPECT_EQ(nullptr, DataFile::AskForFile(filter, nullptr, texts, extensions, "Open"));
	EXPECT_EQ(1, filter);
	EXPECT_EQ("", DG::FileDialogScript::Shown()[2].folder);

	// The single-filter forms; lists of unequal length give as many filters as the shorter holds.
	DG::FileDialogScript::Expect(DG::FileDialogAnswer::Choose("C:\\work\\single.txt"));
	std::unique_ptr<DataFile> single(DataFile::AskForNewFile(&work, "Text", "txt", "One"));
	ASSERT_NE(nullptr, single);
	EXPECT_TRUE(Exists("single.txt"));
	DG::FileDialogScript::Expect(DG::FileDialogAnswer::Cancel());
	EXPECT_EQ(nullptr, DataFile::AskForFile(&work, "Text", "txt", "One"));
	DG::FileDialogScript::Expect(DG::FileDialogAnswer::Cancel());
	filter = 0;
	EXPECT_EQ(nullptr, DataFile::AskForFile(filter, &work, texts, {String("txt")}, "Short"));
	EXPECT_EQ(1u, DG::FileDialogScript::Shown().back().filterTexts.size());
	EXPECT_EQ(0u, DG::FileDialogScript::FailedCount());
}

class DataFileHostTest : public sim::SimHostTest {};

TEST_F(DataFileHostTest, NoHostLocationGivesNoFile)
{
	EXPECT_EQ(nullptr, DataFile::AskHostForLocation());
}

} // namespace

}  // namespace data_file_test
}  // namespace
