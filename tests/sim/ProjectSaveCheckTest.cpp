// The host program's save is verified before it takes the old project's place: a store whose file
// would not open as it was saved (the reader refuses it, or reads another project from it) is not
// saved, the first line that differs is named, and the old file stays as it was with nothing left
// beside it. The states here are ones the writer writes and the reader cannot take back: an
// element written twice (a part its deleted owner left, say) and an element whose record names
// another type than its place in the store.
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/MachineFolder.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/project/ProjectReadBack.h"
#include "sim/hostprog/ProjectShelf.h"
#include "tests/support/FolderFiles.h"

namespace {
namespace project_save_check_test {

const char* const OldProject = "# Zel Rove project\n"
							   "plan current window\n"
							   "  text @t1 layer=1\n"
							   "  text @t2 layer=1\n"
							   "model\n";

using zeltest::NamesIn;

sim::HostDatabaseElements& Plan(sim::HostStore& store)
{
	return store.Elements().byDatabase.at(sim::HostDatabase{1, 0, 0});
}

class ProjectSaveCheckTest : public ::testing::Test {
protected:
	ProjectSaveCheckTest()
	{
		projects_ = machine_.DriveC("Projects");
		IO::MachineFolder::MakeLinuxFolders(projects_);
		std::ofstream(projects_ + "/p.zrp", std::ios::binary) << OldProject;
	}

	std::string projects_;
	IO::TemporaryMachineFolder machine_;
};

TEST_F(ProjectSaveCheckTest, ASaveWhoseFileWouldNotOpenAsSavedIsRefusedAndTheOldFileStays)
{
	struct Case {
		const char* what;
		std::function<void(sim::HostStore&)> breakStore;
		std::vector<const char*> named;  // in the error, in order
	} cases[] = {
		{"an element written twice",
		 [](sim::HostStore& store) {
			 auto& row = Plan(store).byType[15];
			 row.emplace_back(new sim::HostElement(*row[0]));
			 row.back()->record.head.index = static_cast<Int32>(row.size());
		 },
		 {"line 5: element @t1 twice"}},
		{"an element whose record names another type than its place",
		 [](sim::HostStore& store) { Plan(store).byType[15][0]->record.head.typeID = 16; },
		 {"line 3: written ", "\"  label @t1 layer=1\"", ", read back as ", "\"  text @t2 index=2 layer=1\""}},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		sim::HostStore store;
		hostprog::ProjectShelf shelf;
		std::string from, error;
		ASSERT_TRUE(shelf.Open("p", store, from, error)) << error;
		// The store as it was opened saves; the broken one does not.
		ASSERT_TRUE(shelf.Save(store, error)) << error;
		const std::string saved = zeltest::FileBytes(projects_ + "/p.zrp");
		test.breakStore(store);
		EXPECT_FALSE(shelf.Save(store, error));
		EXPECT_EQ(error.compare(0, 30, "cannot write C:\\Projects\\p.zrp"), 0) << error;
		std::size_t at = 0;
		for (const char* part : test.named) {
			at = error.find(part, at);
			EXPECT_NE(at, std::string::npos) << "\"" << part << "\" in order in: " << error;
		}
		EXPECT_NE(error.find("the old file is kept"), std::string::npos) << error;
		EXPECT_EQ(zeltest::FileBytes(projects_ + "/p.zrp"), saved);
		EXPECT_EQ(NamesIn(projects_), std::vector<std::string>{"p.zrp"});
	}
}

// The difference is named by the line where the texts part, each side cut to the neighbourhood of
// the first byte that differs.
TEST(ProjectReadBackTest, TheFirstDifferenceNamesItsLineAndBothSidesNearIt)
{
	const std::string tail(100, 'b');
	const struct {
		std::string written;
		std::string readBack;
		std::string expected;
	} cases[] = {
		{"a\nb\n", "a\nb\n", ""},
		{"a\nb x=1\nc\n", "a\nb x=2\nc\n", "line 2: written \"b x=1\", read back as \"b x=2\""},
		{"a\nb\n", "a\nb\nc\n", "line 3: written the end of the text, read back as \"c\""},
		{"a\nb\nc\n", "a\n", "line 2: written \"b\", read back as the end of the text"},
		{"a\n" + std::string(40, 'x') + "1" + tail + "\n", "a\n" + std::string(40, 'x') + "2" + tail + "\n",
		 "line 2: written \"..." + std::string(24, 'x') + "1" + std::string(55, 'b') + "...\", read back as \"..." +
			 std::string(24, 'x') + "2" + std::string(55, 'b') + "...\""},
	};
	for (const auto& test : cases)
		EXPECT_EQ(sim::FirstDifference(test.written, test.readBack), test.expected) << test.written;
}

// The second write is compared with the text as it comes, to the last byte: a difference far past
// the start, a text that reads back longer and one that reads back shorter are each named where
// they part, and the text as written passes.
TEST(ProjectReadBackTest, TheSecondWriteIsComparedToItsLastByte)
{
	std::string source = "plan current window\n";
	// Long names make a text past the comparison's 64 KiB chunk with few elements.
	const std::string name = "@a_text_whose_name_makes_its_line_long_";
	for (int i = 0; i < 1500; ++i)
		source += "  text " + name + std::to_string(i) + " layer=1\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(source + "model\n", store, error)) << error;
	const std::string text = sim::WriteProjectFile(store);
	ASSERT_GT(text.size(), std::size_t(1) << 16);
	const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
	const std::size_t last = text.rfind("layer=1");
	const struct {
		const char* what;
		std::string written;
		std::string why;
	} cases[] = {
		{"the text as written", text, ""},
		{"a number in another form on its last element", text.substr(0, last) + "layer=01" + text.substr(last + 7),
		 "line " + std::to_string(lines - 1) + ": written \"...ts_line_long_1499 layer=01\", read back as \"...ts_line_long_1499 layer=1\""},
		{"a comment after the end", text + "# kept by hand\n",
		 "line " + std::to_string(lines + 1) + ": written \"# kept by hand\", read back as the end of the text"},
		{"its model left out", text.substr(0, text.size() - 6),
		 "line " + std::to_string(lines) + ": written the end of the text, read back as \"model\""},
	};
	for (const auto& test : cases) {
		std::string why;
		EXPECT_EQ(sim::ReadsBackAsWritten(test.written, why), test.why.empty()) << test.what;
		EXPECT_EQ(why, test.why) << test.what;
	}
}

}  // namespace project_save_check_test
}  // namespace
