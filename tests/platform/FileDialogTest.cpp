/*
 * Runs file dialogs from queued answers instead of a user. A test queues answers with
 * FileDialogScript::Expect, sets up a dialog, calls Invoke, and then checks the dialog's selection
 * as well as the record the script kept of what was shown. The script is static state shared by
 * the dialogs, so answers have to be queued before Invoke and the fixture clears it around each
 * test. The last test covers file type registration and how a dialog refuses ids it does not know.
 */
#include "MachineFixture.h"

#include "platform/dg/FileDialog.h"

namespace {
namespace file_dialog_test {

namespace {

// Puts a real C:\docs\spec.xml in place, because an open dialog accepts only an answer that names
// an existing file.
class FileDialogTest : public MachineFixture {
protected:
	void SetUp() override
	{
		// Counts such as Shown().size() and FailedCount() are compared as absolute numbers, so
		// they have to start from zero.
		DG::FileDialogScript::Reset();
		ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(C("docs")));
		WriteLinuxFile(C("docs/spec.xml"), "<x/>");
	}
	void TearDown() override { DG::FileDialogScript::Reset(); }

	// A dialog set up as the framework does: types by extension, one filter each.
	static std::vector<UInt32> AddFilters(DG::FileDialog& dialog, const std::vector<std::string>& extensions)
	{
		FTM::FileTypeManager manager("testManager");
		std::vector<UInt32> ids;
		for (const std::string& extension : extensions) {
			FTM::FileType type(nullptr, extension.c_str(), FourCharCode("????"), FourCharCode("TEXT"), 0, 0, true);
			// The manager's name is the same on every call and types outlive the manager object,
			// so an extension registered by an earlier test is found here again.
			FTM::TypeID id = manager.SearchForType(type, FTM::RootGroup);
			if (id == FTM::UnknownType)
				id = manager.AddType(type, FTM::RootGroup);
			UInt32 filter = dialog.AddFilter(id, 0);
			dialog.SetFilterText(filter, GS::UniString(("Files (*." + extension + ")").c_str(), CHUTF8Code));
			// Ids are kept in the order of the extensions: ids[i] belongs to extensions[i].
			ids.push_back(filter);
		}
		return ids;
	}
};

TEST_F(FileDialogTest, OpenTakesTheScriptedFileAndFilter)
{
	// The 1 is a position counted from zero, so it picks "xml" and must win over the preselected
	// ids[0]. The record uses positions as well: preselected 0, chosen 1.
	DG::FileDialogScript::Expect(DG::FileDialogAnswer::Choose("spec.xml", 1));
	DG::FileDialog dialog(DG::FileDialog::OpenFile);
	dialog.SetTitle(GS::UniString("Choose a specification"));
	dialog.SetFolder(IO::Location("C:\\docs"));
	std::vector<UInt32> ids = AddFilters(dialog, {"txt", "xml"});
	ASSERT_TRUE(dialog.SelectFilter(ids[0]));
	ASSERT_TRUE(dialog.Invoke());
	// The bare name in the answer is joined to the folder set on the dialog.
	EXPECT_EQ("C:\\docs\\spec.xml", dialog.GetSelectedFile().GetPathText());
	EXPECT_EQ(ids[1], dialog.GetSelectedFilter());

	ASSERT_EQ(1u, DG::FileDialogScript::Shown().size());
	const DG::FileDialogRecord& shown = DG::FileDialogScript::Shown()[0];
	EXPECT_EQ(0, shown.type);
	EXPECT_EQ("Choose a specification", shown.title);
	EXPECT_EQ("C:\\docs", shown.folder);
	EXPECT_EQ((std::vector<std::string>{"Files (*.txt)", "Files (*.xml)"}), shown.filterTexts);
	EXPECT_EQ((std::vector<std::string>{"txt", "xml"}), shown.filterExtensions);
	EXPECT_EQ(0, shown.preselectedFilter);
	EXPECT_TRUE(shown.scripted && shown.chosen);
	EXPECT_EQ(1, shown.chosenFilter);
	EXPECT_EQ(0u, DG::FileDialogScript::FailedCount());
	EXPECT_EQ(0u, DG::FileDialogScript::PendingAnswers());
}

TEST_F(FileDialogTest, SaveAddsTheFiltersExtensionAndKeepsThePreselectedFilter)
{
	// Answers are used up in order, one for each Invoke, so the same dialog gets "report" first
	// and the full path second.
	DG::FileDialogScript::Expect(DG::FileDialogAnswer::Choose("report"));
	DG::FileDialogScript::Expect(DG::FileDialogAnswer::Choose("C:\\elsewhere\\r.txt.bak"));
	DG::FileDialog dialog(DG::FileDialog::Save);
	dialog.SetFolder(IO::Location("C:\\docs"));
	std::vector<UInt32> ids = AddFilters(dialog, {"txt", "html"});
	dialog.SelectFilter(ids[1]);
	ASSERT_TRUE(dialog.Invoke());
	// The answer names no filter, so the preselected html one stays and its extension is added:
	// "report" becomes "report.html".
	EXPECT_EQ("C:\\docs\\report.html", dialog.GetSelectedFile().GetPathText());
	EXPECT_EQ(ids[1], dialog.GetSelectedFilter());
	// A full path with an extension is taken as it is; a save dialog needs no existing file.
	ASSERT_TRUE(dialog.Invoke());
	EXPECT_EQ("C:\\elsewhere\\r.txt.bak", dialog.GetSelectedFile().GetPathText());
	EXPECT_EQ(0u, DG::FileDialogScript::FailedCount());
}

TEST_F(FileDialogTest, CancelAndUnusableAnswersChooseNothing)
{
	const struct {
		DG::FileDialog::Type type;
		DG::FileDialogAnswer answer;
		bool failed; // counted as a fault of the script
	} cases[] = {
		{DG::FileDialog::OpenFile, DG::FileDialogAnswer::Cancel(), false},
		{DG::FileDialog::OpenFile, DG::FileDialogAnswer::Choose("missing.xml"), true},
		{DG::FileDialog::OpenFile, DG::FileDialogAnswer::Choose("C:\\docs"), true},
		{DG::FileDialog::OpenFile, DG::FileDialogAnswer::Choose("spec.xml", 5), true},
		{DG::FileDialog::Save, DG::FileDialogAnswer::Choose("relative\\x.txt"), true},
		{DG::FileDialog::Save, DG::FileDialogAnswer::Choose("a*b"), true},
		{DG::FileDialog::OpenFolder, DG::FileDialogAnswer::Choose("C:\\docs"), true},
	};
	// Running total, because FailedCount is not reset between rows. Cancel adds nothing and the
	// other six rows add one each.
	size_t failed = 0;
	for (const auto& c : cases) {
		SCOPED_TRACE(c.answer.file);
		DG::FileDialogScript::Expect(c.answer);
		DG::FileDialog dialog(c.type);
		dialog.SetFolder(IO::Location("C:\\docs"));
		AddFilters(dialog, {"xml"});
		EXPECT_FALSE(dialog.Invoke());
		EXPECT_TRUE(dialog.GetSelectedFile().IsEmpty());
		failed += c.failed ? 1 : 0;
		EXPECT_EQ(failed, DG::FileDialogScript::FailedCount());
		// A problem text is recorded exactly when the answer counts as a fault, so a plain Cancel
		// leaves it empty.
		EXPECT_EQ(c.failed, !DG::FileDialogScript::Shown().back().problem.empty());
	}
	// With nothing scripted the dialog is cancelled and the fault recorded.
	DG::FileDialog dialog(DG::FileDialog::OpenFile);
	EXPECT_FALSE(dialog.Invoke());
	EXPECT_EQ(failed + 1, DG::FileDialogScript::FailedCount());
	EXPECT_FALSE(DG::FileDialogScript::Shown().back().scripted);
	EXPECT_EQ(0u, dialog.GetSelectedFilter());
	// Seven rows and the unscripted dialog make eight records; a cancelled or refused dialog still
	// counts as shown.
	EXPECT_EQ(sizeof cases / sizeof cases[0] + 1, DG::FileDialogScript::Shown().size());
}

TEST_F(FileDialogTest, FileTypesAreKnownByExtensionAndCodes)
{
	// Types live for the process: a name of its own for every run of the test.
	static int run = 0;
	const std::string name = "typesTest" + std::to_string(++run);
	FTM::FileTypeManager manager(name.c_str());
	FTM::FileType xml(nullptr, "xml", FourCharCode("????"), FourCharCode("TEXT"));
	EXPECT_EQ(FTM::UnknownType, manager.SearchForType(xml));
	FTM::TypeID id = manager.AddType(xml);
	EXPECT_NE(FTM::UnknownType, id);
	// Adding a type that is already known gives back its id instead of a second entry.
	EXPECT_EQ(id, manager.AddType(xml));
	// The match ignores letter case, a leading "*." and the descriptive name. The codes do count:
	// the next search differs only in passing 0 for the first code and finds nothing.
	EXPECT_EQ(id, manager.SearchForType(FTM::FileType("X", "*.XML", FourCharCode("????"), FourCharCode("TEXT"))));
	EXPECT_EQ(FTM::UnknownType, manager.SearchForType(FTM::FileType(nullptr, "xml", 0, FourCharCode("TEXT"))));
	// Another manager does not know it; one made again under the same name does.
	EXPECT_EQ(FTM::UnknownType, FTM::FileTypeManager("otherManager").SearchForType(xml));
	EXPECT_EQ(id, FTM::FileTypeManager(name.c_str()).SearchForType(xml));
	FTM::FileType back;
	ASSERT_TRUE(FTM::FileTypeManager::GetType(id, &back));
	EXPECT_EQ("xml", back.GetExtension());
	EXPECT_FALSE(FTM::FileTypeManager::GetType(FTM::UnknownType, &back));
	EXPECT_FALSE(FTM::FileTypeManager::GetType(id + 1000, &back));

	DG::FileDialog dialog(DG::FileDialog::OpenFile);
	// AddFilter answers 0 for a type it cannot find, so 0 is no usable filter id and
	// SelectFilter(0) fails below.
	EXPECT_EQ(0u, dialog.AddFilter(id + 1000));
	EXPECT_FALSE(dialog.SetFilterText(3, GS::UniString("x")));
	EXPECT_FALSE(dialog.SelectFilter(0));
}

} // namespace

}  // namespace file_dialog_test
}  // namespace
