// The annotation palette: its tree (root, annotation and drawing items with their texts and user
// data, update and find modes), its layout after a resize, the buttons that follow the selection,
// the project reset, and the palette acts played in-process against a golden transcript.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "addon/AnnotationList.h"
#include "addon/AnnotationPalette.h"
#include "framework/core/events/ProjectEvent.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Project.h"
#include "framework/ui/dialogs/Button.h"
#include "platform/api/ProjectRecords.h"
#include "platform/dg/Alert.h"
#include "platform/dg/TreeView.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
#include "tests/addon/ExchangeFixture.h"
#include "tests/support/SourceText.h"

namespace {
namespace annotation_palette_test {

namespace {

using morvanix::TreeViewControl;
using zellink::Annotation;
using zellink::AnnotationList;
using zellink::AnnotationPalette;

constexpr Int32 SectionType = 2;

class AnnotationPaletteTest : public addontest::ExchangeTest {
protected:
	AnnotationPaletteTest()
	{
		DGTest::ClearDialogs();
		palette_ = AnnotationPalette::Create();
		host_.Store().Services().projectNotes[ProjectNotesNameOffset] = "Demo House";
		section_ = &host_.Store().Services().AddDatabase(SectionType, 1, 1000);
		section_->name = u"S-01 Main";
	}
	~AnnotationPaletteTest() override { DGTest::ClearDialogs(); }

	// A record titled title with groups of entries in the states given.
	static Annotation Record(const char* title, const std::vector<std::pair<Annotation::GroupKey, std::vector<UInt32>>>& groups)
	{
		Annotation record;
		record.originalDisplayTitle = title;
		record.number = title;
		record.hiddenNumber = title;
		for (const auto& group : groups) {
			for (const UInt32 state : group.second) {
				Annotation::LinkedElement entry;
				entry.state = state;
				record.GetLinks()[group.first].push_back(entry);
			}
		}
		return record;
	}
	static Annotation::GroupKey Storey(Int16 index) { return Annotation::GroupKey{1, index, 0}; }
	static Annotation::GroupKey Section() { return Annotation::GroupKey{SectionType, 1, 1000}; }

	// The usual list: T changed (storey 2: one changed, one current; the section: current only),
	// U current, V deleted (a drawing the project cannot have, then storey 0 with a name).
	static std::unique_ptr<AnnotationList> Usual(bool changes = true)
	{
		std::unique_ptr<AnnotationList> list(new AnnotationList);
		list->Append(Record("T", {{Storey(2), {zellink::Changed, zellink::Current}}, {Section(), {zellink::Current}}}));
		list->Append(Record("U", {{Storey(2), {zellink::Current}}}));
		list->Append(Record("V", {{Annotation::GroupKey{7, 1, 1}, {zellink::Deleted}}, {Storey(0), {zellink::Deleted}}}));
		list->SetChanges(changes);
		return list;
	}

	Int16 Dialog() const { return static_cast<Int16>(palette_->GetDialogId()); }
	// The tree as the transcript shows it (depth as two blanks a level), and the user data by text.
	std::vector<std::string> Tree() const
	{
		std::vector<std::string> lines;
		for (const DGTest::DialogLine& line : DGTest::Describe(Dialog())) {
			if (line.depth >= 2)
				lines.push_back(std::string(static_cast<std::size_t>(line.depth - 2) * 2, ' ') + line.text);
		}
		return lines;
	}
	Int32 Find(const std::string& path) const
	{
		Int16 item = 0;
		Int32 treeItem = -1;
		EXPECT_TRUE(DGTest::FindTreePath(Dialog(), path, item, treeItem)) << path;
		return treeItem;
	}
	Int32 UserData(const std::string& path) const
	{
		return DGTreeViewGetItemUserData(Dialog(), AnnotationPalette::TreeItem, Find(path));
	}
	bool Enabled(Int16 item) const { return DGIsItemEnabled(Dialog(), item) != 0; }
	// The user's act on the palette's tree.
	void Tree(DGTest::DialogAct::Kind kind, const std::string& path)
	{
		DGTest::DialogAct act;
		act.kind = kind;
		act.item = AnnotationPalette::TreeItem;
		act.treeItem = Find(path);
		EXPECT_TRUE(DGTest::Perform(Dialog(), act));
	}
	void Notify(UInt32 code)
	{
		morvanix::ProjectEvent event(code);
		addon_->Publish(event);
	}

	AnnotationPalette* palette_ = nullptr;
	sim::HostDatabaseEntry* section_ = nullptr;
};

TEST_F(AnnotationPaletteTest, UpdateModeListsChangedRecordsAndTheirUncurrentEntries)
{
	host_.Store().Elements().storeys.push_back(sim::HostStorey{0, 0, false, 0.0, "Ground"});
	palette_->SetAnnotations(Usual(), true);
	EXPECT_FALSE(palette_->IsOpen());
	palette_->Show(true);
	ASSERT_TRUE(palette_->IsVisible());
	// The untitled project is named by its notes; storey 2 has no storey, so no name; the group of
	// a drawing the project cannot have is left out, and so is a group with only current entries.
	EXPECT_EQ(Tree(), (std::vector<std::string>{"-  \"Demo House\"",
											   "  +  \"T (Changed)\"",
											   "       \"Floor Plan : Storey 2 [1]\"",
											   "  +  \"V (Deleted)\"",
											   "       \"Floor Plan : Ground [1]\""}));
	// Positions count every record and every group in key order (the plan's first), shown or not.
	EXPECT_EQ(UserData("Demo House/T (Changed)"), 1);
	EXPECT_EQ(UserData("Demo House/V (Deleted)"), 3);
	EXPECT_EQ(UserData("Demo House/T (Changed)/Floor Plan : Storey 2 [1]"), 1);
	EXPECT_EQ(UserData("Demo House/V (Deleted)/Floor Plan : Ground [1]"), 1);
	// Only Update and Close start enabled.
	EXPECT_FALSE(Enabled(AnnotationPalette::ViewItem));
	EXPECT_TRUE(Enabled(AnnotationPalette::UpdateItem));
	EXPECT_FALSE(Enabled(AnnotationPalette::ReplaceItem));
	EXPECT_FALSE(Enabled(AnnotationPalette::IgnoreItem));
	EXPECT_TRUE(Enabled(AnnotationPalette::CloseItem));
}

TEST_F(AnnotationPaletteTest, FindModeListsEveryRecordAndCountsEveryEntry)
{
	host_.Store().Preferences().projectPath = "C:\\Projects\\House.pln";
	palette_->Show(true);
	palette_->SetAnnotations(Usual(false), false);
	EXPECT_EQ(Tree(), (std::vector<std::string>{"-  \"House.pln\"",
											   "  +  \"T (Changed)\"",
											   "       \"Floor Plan : Storey 2 [2]\"",
											   "       \"Section : S-01 Main [1]\"",
											   "  +  \"U\"",
											   "       \"Floor Plan : Storey 2 [1]\"",
											   "  +  \"V (Deleted)\"",
											   "       \"Floor Plan : Storey 0 [1]\""}));
	EXPECT_EQ(UserData("House.pln/T (Changed)/Section : S-01 Main [1]"), 2);
}

TEST_F(AnnotationPaletteTest, UpdateModeWithoutChangesShowsTheRootOnly)
{
	palette_->Show(true);
	palette_->SetAnnotations(Usual(false), true);
	EXPECT_EQ(Tree(), (std::vector<std::string>{"   \"Demo House\""}));
	// No list at all: the root too.
	palette_->SetAnnotations(nullptr, false);
	EXPECT_EQ(Tree(), (std::vector<std::string>{"   \"Demo House\""}));
}

TEST_F(AnnotationPaletteTest, ResizeKeepsTheWidthTheRowsAndTheButtonsInLine)
{
	palette_->Show(true);
	DGTest::DialogAct act;
	act.kind = DGTest::DialogAct::Resize;
	act.dh = 900 - 470;
	act.dv = 300 - 443;
	EXPECT_TRUE(DGTest::Perform(Dialog(), act));
	Int16 width = 0, height = 0;
	DGGetDialogSize(Dialog(), 2, &width, &height);
	EXPECT_EQ(width, 837);
	EXPECT_EQ(height, 289);
	Int16 left = 0, top = 0, right = 0, bottom = 0;
	DGGetItemRect(Dialog(), AnnotationPalette::TreeItem, &left, &top, &right, &bottom);
	EXPECT_EQ(right - left, 830);
	EXPECT_EQ(bottom - top, 238);
	for (Int16 button = AnnotationPalette::ViewItem; button <= AnnotationPalette::CloseItem; ++button) {
		DGGetItemRect(Dialog(), button, &left, &top, &right, &bottom);
		EXPECT_EQ(top, 265) << button;
		EXPECT_EQ(bottom - top, 21) << button;
	}
	// Not below the minimum size; a height on a row stays.
	act.dh = -1000;
	act.dv = 17 * 12 + 51 - 289;
	EXPECT_TRUE(DGTest::Perform(Dialog(), act));
	DGGetDialogSize(Dialog(), 2, &width, &height);
	EXPECT_EQ(width, 470);
	EXPECT_EQ(height, 255);
	DGGetItemRect(Dialog(), AnnotationPalette::CloseItem, &left, &top, &right, &bottom);
	EXPECT_EQ(top, 231);
}

TEST_F(AnnotationPaletteTest, ButtonsFollowTheSelection)
{
	palette_->SetAnnotations(Usual(), true);
	palette_->Show(true);
	const Int16 view = AnnotationPalette::ViewItem, replace = AnnotationPalette::ReplaceItem,
				ignore = AnnotationPalette::IgnoreItem;
	Tree(DGTest::DialogAct::Select, "Demo House");
	EXPECT_FALSE(Enabled(view));
	EXPECT_FALSE(Enabled(replace));
	EXPECT_FALSE(Enabled(ignore));
	Tree(DGTest::DialogAct::Select, "Demo House/T (Changed)");
	EXPECT_FALSE(Enabled(view));
	EXPECT_TRUE(Enabled(replace));
	EXPECT_TRUE(Enabled(ignore));
	Tree(DGTest::DialogAct::Add, "Demo House/V (Deleted)/Floor Plan : Storey 0 [1]");
	EXPECT_TRUE(Enabled(view));
	EXPECT_TRUE(Enabled(replace));
	Tree(DGTest::DialogAct::Deselect, "Demo House/V (Deleted)/Floor Plan : Storey 0 [1]");
	Tree(DGTest::DialogAct::Deselect, "Demo House/T (Changed)");
	EXPECT_FALSE(Enabled(view));
	EXPECT_FALSE(Enabled(replace));
	EXPECT_FALSE(Enabled(ignore));
	EXPECT_TRUE(Enabled(AnnotationPalette::UpdateItem));
	EXPECT_TRUE(DGTest::DialogFailures().empty());
}

TEST_F(AnnotationPaletteTest, ResolveItemMapsItemsToRecordsAndGroups)
{
	palette_->SetAnnotations(Usual(), false);
	palette_->Show(true);
	TreeViewControl& tree = *palette_->GetTree();
	AnnotationList& list = *palette_->GetList();
	Annotation* record = nullptr;
	Annotation::LinkMap::value_type* group = nullptr;
	const auto resolve = [&](const std::string& path, bool drawing) {
		return AnnotationPalette::ResolveItem(tree, drawing, tree.MakeIterator(Find(path), 0), list, record, group);
	};
	EXPECT_FALSE(resolve("Demo House", false));
	EXPECT_TRUE(resolve("Demo House/U", false));
	EXPECT_EQ(record, &list[1]);
	EXPECT_EQ(group, nullptr);
	EXPECT_FALSE(resolve("Demo House/U", true));
	EXPECT_TRUE(resolve("Demo House/T (Changed)/Section : S-01 Main [1]", true));
	EXPECT_EQ(record, &list[0]);
	ASSERT_NE(group, nullptr);
	EXPECT_EQ(group->first.kind, SectionType);

	// User data out of range, also below the first: a group needs a drawing, a record never resolves.
	const Int32 drawingItem = Find("Demo House/T (Changed)/Section : S-01 Main [1]");
	const Int32 annotationItem = Find("Demo House/T (Changed)");
	for (const Int32 bad : {0, 3, -5}) {
		DGTreeViewSetItemUserData(Dialog(), AnnotationPalette::TreeItem, drawingItem, bad);
		EXPECT_FALSE(resolve("Demo House/T (Changed)/Section : S-01 Main [1]", true)) << bad;
		EXPECT_TRUE(resolve("Demo House/T (Changed)/Section : S-01 Main [1]", false)) << bad;
		EXPECT_EQ(group, nullptr);
	}
	DGTreeViewSetItemUserData(Dialog(), AnnotationPalette::TreeItem, drawingItem, 2);
	for (const Int32 bad : {0, 4, -1}) {
		DGTreeViewSetItemUserData(Dialog(), AnnotationPalette::TreeItem, annotationItem, bad);
		EXPECT_FALSE(resolve("Demo House/T (Changed)", false)) << bad;
		EXPECT_FALSE(resolve("Demo House/T (Changed)/Section : S-01 Main [1]", false)) << bad;
	}
}

TEST_F(AnnotationPaletteTest, ProjectNotificationsEmptyAndHideIt)
{
	// Without a list a reset empties nothing.
	Notify(4);
	palette_->SetAnnotations(Usual(), true);
	palette_->Show(true);
	Notify(8);
	EXPECT_TRUE(palette_->IsVisible());
	EXPECT_EQ(palette_->GetList()->Size(), 3u);
	EXPECT_EQ(Tree().size(), 5u);
	Notify(4);
	EXPECT_FALSE(palette_->IsVisible());
	EXPECT_TRUE(palette_->IsOpen());
	ASSERT_NE(palette_->GetList(), nullptr);
	EXPECT_EQ(palette_->GetList()->Size(), 0u);
	EXPECT_EQ(Tree(), (std::vector<std::string>{"   \"Demo House\""}));
	// Every listed code empties; a code outside the list does not.
	for (const Int32 code : {-3, -2, 1, 2, 32, 64, 65536, 16}) {
		palette_->SetAnnotations(Usual(), true);
		Notify(static_cast<UInt32>(code));
		EXPECT_EQ(palette_->GetList()->Size(), code == 16 ? 3u : 0u) << code;
	}
}

TEST_F(AnnotationPaletteTest, AHiddenPaletteIsFilledAgainAndAClosedOneOnOpening)
{
	palette_->SetAnnotations(Usual(), true);
	palette_->Show(true);
	palette_->Hide();
	// Showing an open palette does not set it up again: the new list is filled in at once.
	palette_->SetAnnotations(Usual(false), false);
	palette_->Show(true);
	EXPECT_EQ(Tree().size(), 8u);
	// Closing drops the controls; the list stays and fills the tree when the palette opens again.
	DGTest::DialogAct close;
	close.kind = DGTest::DialogAct::Click;
	close.item = AnnotationPalette::CloseItem;
	EXPECT_TRUE(DGTest::Perform(Dialog(), close));
	EXPECT_FALSE(palette_->IsOpen());
	EXPECT_EQ(palette_->GetTree(), nullptr);
	EXPECT_EQ(palette_->GetButton(AnnotationPalette::ViewItem), nullptr);
	palette_->SetAnnotations(Usual(), true);
	palette_->FillTree();
	palette_->Show(true);
	EXPECT_EQ(Tree().size(), 5u);
}

TEST_F(AnnotationPaletteTest, ActionButtonsKeepThePaletteOpen)
{
	palette_->SetAnnotations(Usual(false), false);
	palette_->Show(true);
	for (Int16 button = AnnotationPalette::ViewItem; button <= AnnotationPalette::IgnoreItem; ++button) {
		DGTest::DialogAct click;
		click.kind = DGTest::DialogAct::Click;
		click.item = button;
		DGTest::ShownAlerts();
		EXPECT_TRUE(DGTest::Perform(Dialog(), click));
		EXPECT_TRUE(palette_->IsOpen()) << button;
		DGTest::ClearAlerts();
	}
}

// The palette acts in-process, with the same words as a session script, against a golden file.
TEST_F(AnnotationPaletteTest, PaletteActsGiveTheGoldenTranscript)
{
	palette_->SetAnnotations(Usual(), true);
	palette_->Show(true);
	sim::SessionPlayer player(host_);
	std::ostringstream transcript;
	for (const sim::PlayedLine& line : player.NewDialogLines())
		transcript << std::string(static_cast<std::size_t>(line.depth) * 2, ' ') << line.text << "\n";
	sim::SessionScript script;
	ASSERT_TRUE(script.Parse("palette select \"Demo House/T (Changed)\"\n"
							 "palette add \"Demo House/V (Deleted)\"\n"
							 "palette expand \"Demo House\" all\n"
							 "palette select \"Demo House/V (Deleted)/Floor Plan : Storey 0 [1]\"\n"
							 "palette collapse \"Demo House/T (Changed)\"\n"
							 "palette deselect \"Demo House/V (Deleted)/Floor Plan : Storey 0 [1]\"\n"
							 "palette resize 430,-143\n"
							 "palette click 2\n"
							 "palette close\n",
							 "palette.zss"))
		<< script.Error();
	for (const sim::SessionStep& step : script.Steps()) {
		transcript << "> " << step.word;
		for (const std::string& argument : step.arguments)
			transcript << " " << argument;
		transcript << "\n";
		std::vector<sim::PlayedLine> lines;
		std::string failure;
		ASSERT_TRUE(player.Play(step, lines, failure));
		EXPECT_EQ(failure, "") << step.line;
		for (const sim::PlayedLine& line : player.NewDialogLines())
			transcript << std::string(static_cast<std::size_t>(line.depth) * 2, ' ') << line.text << "\n";
		for (const DGTest::ShownAlert& alert : DGTest::ShownAlerts())
			transcript << "  alert " << alert.largeText << "\n";
		DGTest::ClearAlerts();
	}
	EXPECT_TRUE(player.NewDialogFailures().empty());
	const std::string golden = zeltest::SourcePath("tests/addon/palette.transcript");
	if (std::getenv("ZEL_UPDATE_GOLDEN") != nullptr && std::string(std::getenv("ZEL_UPDATE_GOLDEN")) == "1")
		WriteText(golden, transcript.str());
	EXPECT_EQ(transcript.str(), ReadText(golden)) << "ZEL_UPDATE_GOLDEN=1 rewrites " << golden;
}

}  // namespace

}  // namespace annotation_palette_test
}  // namespace
