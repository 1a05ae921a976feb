// Library parts in project files: names, ids, subtypes, details and sections, read and written back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "sim/host/HostAttributes.h"
#include "sim/host/project/HostStore.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/project/ProjectFile.h"

namespace {
namespace library_part_file_test {

namespace {

// Checks that library parts survive a trip through the project file's text. Each test reads a text
// into a HostStore, looks at the decoded parts, writes the store out, reads that into a second
// store and compares both the text and the bytes. Comparing the text alone would miss a value that
// the writer drops both times, so sections and ancestors are compared directly as well. Malformed
// texts then go into fresh stores and must be refused.
const char PartText[] =
	"part 2 name=\"Door\" type=4 a=0.9 b=2.1 file=\"Door.gsm\" id=\"{D}\" kind=3 subtypes=door,window details=0102\n"
	"  section 3DSC \"BLOCK 1,1,1\"\n"
	"  section VLSC missing\n"
	"  section GIFF hex=696d6167652f706e6700\n";

TEST(LibraryPartFileTest, PartsCarryNamesSubtypesAndSections)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(PartText, store, error)) << error;
	const std::vector<sim::HostLibPart>& parts = store.LibraryParts().parts;
	// The part number is a place in the list, counted from 1: "part 2" lands at index 1, and index
	// 0 is filled with an entry whose given is false. The ASSERT stops the test before the
	// indexing below could run past the end.
	ASSERT_EQ(parts.size(), 2u);
	EXPECT_FALSE(parts[0].given) << "a hole before part 2";
	const sim::HostLibPart& door = parts[1];
	EXPECT_EQ(door.fileName, "Door.gsm");
	EXPECT_EQ(door.ownId, "{D}");
	EXPECT_EQ(door.kind, 3);
	// Built with an explicit length, as are the section bytes below, because a plain C string
	// would stop at the first 0 byte.
	EXPECT_EQ(door.details, std::string("\x01\x02", 2));
	ASSERT_EQ(door.ancestors.size(), 2u);
	// The word "door" in subtypes= is turned into this pair of ids, and the ancestors keep the
	// order of the words.
	EXPECT_EQ(door.ancestors[0], "{11E85B84-8DD1-491B-A2FE-337454A91545}-{9CD857B9-18A7-4F56-80E4-3E80CF98C51C}");
	ASSERT_EQ(door.sections.size(), 3u);
	// Quoted text gains a closing 0: 11 characters become 12 bytes. The hex form is taken as it
	// stands, so the GIFF line spells out its own final 00.
	EXPECT_EQ(door.sections[0].bytes, std::string("BLOCK 1,1,1\0", 12)) << "text and its 0";
	EXPECT_FALSE(door.sections[1].present);
	EXPECT_EQ(door.sections[2].bytes, std::string("image/png\0", 10));

	const std::string written = sim::WriteProjectFile(store);
	sim::HostStore again;
	ASSERT_TRUE(sim::ReadProjectFile(written, again, error)) << error << "\n" << written;
	EXPECT_EQ(sim::WriteProjectFile(again), written);
	EXPECT_EQ(again.LibraryParts().parts[1].sections[0].bytes, door.sections[0].bytes);
	EXPECT_EQ(again.LibraryParts().parts[1].ancestors, door.ancestors);

	// In order: a tag of three letters, a section with no content, an unknown key, a digit that is
	// not hex, and an odd number of hex digits.
	for (const char* bad : {"part 1\n  section 3DS \"x\"\n", "part 1\n  section 3DSC\n", "part 1\n  section 3DSC odd=1\n",
							"part 1\n  section 3DSC hex=0g\n", "part 1 details=123\n"}) {
		sim::HostStore failed;
		EXPECT_FALSE(sim::ReadProjectFile(bad, failed, error)) << bad;
	}
}

TEST(LibraryPartFileTest, LibrariesHeredocsFilesAndPreviewsReadAndWriteBack)
{
	IO::TemporaryMachineFolder machine;
	ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\Parts"));
	// The file= sections below read these three bytes, so the file must exist before the read. The
	// 0 in the middle shows that file content is not cut at a 0.
	std::ofstream(machine.DriveC("Parts/pic.bin"), std::ios::binary) << std::string("P\0Q", 3);
	const char text[] =
		"library \"C:\\\\Lib\\\\Basic\"\n"
		"library \"C:\\\\Lib\\\\Marked\" marked\n"
		"part 1 door name=\"Door\" file=\"Door.gsm\" folder=1 flags=2 subtypes=door,window\n"
		"  section 2DSC <<END\n"
		"LINE2 0,0,1,1\n"
		"  RECT2 0,0,1,1\n"
		"\n"
		"END\n"
		"  section PICT file=\"C:\\\\Parts\\\\pic.bin\"\n"
		"  section GIFF mime=\"image/png\" file=\"C:\\\\Parts\\\\pic.bin\"\n"
		"  section CTXT \"say \\\"hi\\\"\"\n"
		"  details hex=0A0B\n"
		"part 2 macro name=\"Frame\"\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	const sim::HostLibraryParts& parts = store.LibraryParts();
	EXPECT_EQ(parts.libraries, (std::vector<std::string>{"C:\\Lib\\Basic", "C:\\Lib\\Marked"}));
	// Counted from 0, so 1 means the second library line.
	EXPECT_EQ(parts.markedLibrary, 1);
	ASSERT_EQ(parts.parts.size(), 2u);
	const sim::HostLibPart& door = parts.parts[0];
	EXPECT_EQ(door.typeID, 3u);
	EXPECT_EQ(door.folder, 1);
	// flags= is a sum of bits: 2 sets flag2 and leaves flag1 at 0. A value of 4 is refused further
	// down.
	EXPECT_EQ(door.flag1, 0);
	EXPECT_EQ(door.flag2, 1);
	EXPECT_EQ(parts.parts[1].typeID, 10u);
	ASSERT_EQ(door.sections.size(), 4u);
	// The line break before the end word is not content. Two lines of 14 and 16 bytes make 30, the
	// last break kept only because an empty line follows it, and the added 0 makes 31.
	EXPECT_EQ(door.sections[0].bytes, std::string("LINE2 0,0,1,1\n  RECT2 0,0,1,1\n\0", 31)) << "the heredoc's lines as they are, and a 0";
	EXPECT_EQ(door.sections[1].bytes, std::string("P\0Q", 3));
	// With mime= the section is the type's text, a 0, then the file's bytes: 9 + 1 + 3 = 13. No 0
	// is added after file content.
	EXPECT_EQ(door.sections[2].bytes, std::string("image/png\0P\0Q", 13));
	EXPECT_EQ(door.sections[3].bytes, std::string("say \"hi\"\0", 9));
	EXPECT_EQ(door.details, "\x0A\x0B");

	// Written back in forms that read back to the same bytes.
	const std::string written = sim::WriteProjectFile(store);
	EXPECT_NE(written.find("library \"C:\\\\Lib\\\\Marked\" marked\n"), std::string::npos) << written;
	EXPECT_NE(written.find("  section 2DSC <<END\n"), std::string::npos) << written;
	// The bytes come back as hex (50 00 51 is P, 0, Q) and not as the path, so this section no
	// longer needs pic.bin to open.
	EXPECT_NE(written.find("  section GIFF mime=\"image/png\" hex=500051\n"), std::string::npos) << written;
	sim::HostStore again;
	ASSERT_TRUE(sim::ReadProjectFile(written, again, error)) << error << "\n" << written;
	EXPECT_EQ(sim::WriteProjectFile(again), written);
	ASSERT_EQ(again.LibraryParts().parts.size(), 2u);
	for (std::size_t i = 0; i < door.sections.size(); ++i)
		EXPECT_EQ(again.LibraryParts().parts[0].sections[i].bytes, door.sections[i].bytes) << i;
	EXPECT_EQ(again.LibraryParts().markedLibrary, 1);
	EXPECT_EQ(again.LibraryParts().parts[0].folder, 1);
	EXPECT_EQ(again.LibraryParts().parts[0].flag2, 1);

	// A text whose line is the end word gets another one.
	sim::HostStore endWord;
	// Reading with STOP lets a line "END" be content. Had the writer closed this text with END,
	// the next read would stop at its first line and lose "more".
	ASSERT_TRUE(sim::ReadProjectFile("part 1\n  section 2DSC <<STOP\nEND\nmore\nSTOP\n", endWord, error)) << error;
	const std::string endText = sim::WriteProjectFile(endWord);
	sim::HostStore endAgain;
	ASSERT_TRUE(sim::ReadProjectFile(endText, endAgain, error)) << error << "\n" << endText;
	EXPECT_EQ(endAgain.LibraryParts().parts[0].sections[0].bytes, std::string("END\nmore\0", 9));

	// The host keeps a folder given twice ('LLIB'): both lines read back, in order.
	sim::HostStore twice;
	ASSERT_TRUE(sim::ReadProjectFile("library \"C:\\\\L\"\nlibrary \"C:\\\\M\" marked\nlibrary \"C:\\\\L\"\n", twice, error))
		<< error;
	EXPECT_EQ(twice.LibraryParts().libraries, (std::vector<std::string>{"C:\\L", "C:\\M", "C:\\L"}));
	EXPECT_EQ(twice.LibraryParts().markedLibrary, 1);
	EXPECT_NE(sim::WriteProjectFile(twice).find("library \"C:\\\\L\"\nlibrary \"C:\\\\M\" marked\nlibrary \"C:\\\\L\"\n"),
			  std::string::npos);

	// Among these are a second marked library, a file that does not exist, a mime type with no
	// data, two contents for one section, a heredoc that never ends, and heredocs on lines that
	// take none.
	for (const char* bad : {"library\n", "library \"C:\\\\L\" odd\n",
							"library \"C:\\\\A\" marked\nlibrary \"C:\\\\B\" marked\n",
							"part 1\n  section PICT file=\"C:\\\\Parts\\\\none.bin\"\n",
							"part 1\n  section GIFF mime=\"image/png\"\n", "part 1\n  section GIFF mime=\"image/png\" missing\n",
							"part 1\n  section 2DSC \"x\" hex=00\n", "part 1\n  section 2DSC <<END\nx\n",
							"part 1\n  details 0102\n", "part 1\n  details hex=0\n", "part 1 folder=x\n", "part 1 flags=4\n",
							"part 1\n  param A length 1 <<END\nEND\n", "layer 1 <<END\nEND\n"}) {
		sim::HostStore failed;
		EXPECT_FALSE(sim::ReadProjectFile(bad, failed, error)) << bad;
		EXPECT_EQ(error.compare(0, 5, "line "), 0) << error;
		// Holds even where an earlier line was good, as with the two marked libraries: a failed
		// read must not leave half a project in the store.
		EXPECT_TRUE(failed.LibraryParts().libraries.empty()) << bad;
	}
}

}  // namespace

}  // namespace library_part_file_test
}  // namespace
