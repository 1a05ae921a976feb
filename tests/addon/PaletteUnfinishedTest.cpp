// A palette item turns grey only when what it stands for is done: an element set to ignore updates
// is left by Update (and by Replace in update mode) and the user is told; one whose record could
// not be read is a failure; an element already as the action would leave it is done.
#include <memory>
#include <string>
#include <vector>

#include "addon/ActionQueryDialog.h"
#include "addon/AnnotationList.h"
#include "addon/AnnotationPalette.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/ProjectRecords.h"
#include "platform/dg/Alert.h"
#include "platform/dg/TreeView.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "tests/addon/ExchangeFixture.h"
#include "tests/addon/PaletteFixture.h"

namespace {
namespace palette_unfinished_test {

using sim::HostDatabase;
using zellink::Annotation;
using zellink::AnnotationList;
using zellink::AnnotationPalette;

const HostDatabase Sheet{2, 1, 1000};

const char IgnoredLeft[] =
	"One or more annotations are set to ignore updates and have been left as they are. Use Restore Ignored Clauses "
	"to let them be updated again.";
const char Failed[] =
	"One or more annotations failed to update. Please ensure that the annotations are in your workspace and "
	"editable.";

class PaletteUnfinishedTest : public palettetest::PaletteTest {
protected:
	PaletteUnfinishedTest()
	{
		host_.Store().Services().AddDatabase(Sheet.type, Sheet.index, Sheet.id).name = u"A";
		zellink::ZelRovePrefs* prefs = zellink::FindPrefs();
		prefs->isUpdateAllWarned = prefs->isReplaceAllWarned = prefs->isAcceptAllWarned = false;
	}

	// Clause 1 twice on the sheet, placed anew.
	void Place()
	{
		for (Int32& index : texts_) {
			if (index != 0)
				host_.Store().Elements().Remove(Sheet, TextType, index);
			index = PlaceClause(Sheet, 1);
		}
	}
	std::string Content(Int32 index) { return PaletteTest::Content(Sheet, index); }
	// Gathers the project and shows it in the mode, clause 1's two elements in the states given and
	// its latest text "New text".
	void Show(bool updateMode, UInt32 first, UInt32 second)
	{
		morvanix::theHost.GetProject()->ReleaseCachedParts();
		std::unique_ptr<AnnotationList> list(new AnnotationList);
		list->Gather(nullptr);
		Annotation& record = list->At(0);
		record.originalDisplayTitle = "New text";
		std::vector<Annotation::LinkedElement>& entries = record.GetLinks().begin()->second;
		entries.at(0).state = first;
		entries.at(1).state = second;
		ShowList(std::move(list), updateMode);
	}
	// The one drawing item.
	Int32 Item() const
	{
		Int32 item = DG_TVI_ROOT;
		for (int level = 0; level < 3; ++level)
			item = DGTreeViewGetItem(Dialog(), AnnotationPalette::TreeItem, item, DG_TVG_CHILD);
		return item;
	}
	bool Grey() const { return GreyItem(Item()); }

	Int32 texts_[2] = {0, 0};
};

TEST_F(PaletteUnfinishedTest, AnItemTurnsGreyOnlyWhenItsElementsAreDone)
{
	using zellink::Changed;
	using zellink::Current;
	using zellink::Ignored;
	using zellink::Unknown;
	struct Case {
		const char* name;
		bool updateMode;
		Int16 button;
		UInt32 first, second;
		// The first element's text afterwards ("" the clause's old text), whether the item is grey,
		// and the alerts.
		const char* firstText;
		bool grey;
		std::vector<std::string> alerts;
	};
	const Case cases[] = {
		// Find lists an ignored annotation; Update leaves it and says so.
		{"find: Update of an ignored pair", false, AnnotationPalette::UpdateItem, Ignored, Ignored, "", false,
		 {IgnoredLeft}},
		// Update lists a group of a changed and an ignored element: the changed one is updated.
		{"update: Update beside an ignored element", true, AnnotationPalette::UpdateItem, Changed, Ignored,
		 "New text", false, {IgnoredLeft}},
		{"update: Replace beside an ignored element", true, AnnotationPalette::ReplaceItem, Changed, Ignored,
		 "Mortar 1:1:6", false, {IgnoredLeft}},
		// Ignored already is what Ignore would make of it.
		{"update: Ignore beside an ignored element", true, AnnotationPalette::IgnoreItem, Changed, Ignored, "", true,
		 {}},
		// Up to date is done; in find mode Replace takes the ignored element too.
		{"find: Update of current elements", false, AnnotationPalette::UpdateItem, Current, Current, "", true, {}},
		{"find: Replace of an ignored pair", false, AnnotationPalette::ReplaceItem, Ignored, Ignored,
		 "Mortar 1:1:6", true, {}},
		// A record that no longer read when compared was not updated.
		{"update: Update of an unread element", true, AnnotationPalette::UpdateItem, Changed, Unknown, "New text",
		 false, {Failed}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Place();
		Show(c.updateMode, c.first, c.second);
		if (c.button == AnnotationPalette::ReplaceItem)
			Script({"clause H120"});
		Click(c.button);
		EXPECT_EQ(Content(texts_[0]), *c.firstText ? c.firstText : "Clause 1 text");
		// The ignored (or unread) element is never touched by Update.
		if (c.button == AnnotationPalette::UpdateItem && c.second != Current) {
			EXPECT_EQ(Content(texts_[1]), "Clause 1 text");
		}
		EXPECT_EQ(Grey(), c.grey);
		EXPECT_EQ(AlertTexts(), c.alerts);
		EXPECT_FALSE(host_.Store().Services().undo.open);
	}
}

// In update mode a drawing item counts the elements set to ignore updates, and may hold only
// those: View shows what the item counts.
TEST_F(PaletteUnfinishedTest, ViewShowsTheIgnoredElementsItsItemCounts)
{
	const HostDatabase other{2, 1, 1001};
	host_.Store().Services().AddDatabase(other.type, other.index, other.id).name = u"B";
	Place();
	PlaceClause(other, 1);
	for (const Int32 index : texts_)
		Stored(Sheet, index)->boundsBox = HostBox3D{1.0, 2.0, 3.0, 4.0, 0.0, 0.0};
	// The sheet's two elements ignored; the other drawing's, gathered, waits for the answer.
	Show(true, zellink::Ignored, zellink::Ignored);
	Int16 item = 0;
	Int32 drawing = -1;
	ASSERT_TRUE(DGTest::FindTreePath(Dialog(), "P/New text (Deleted)/Section : A [2]", item, drawing));
	DGTest::DialogAct act;
	act.kind = DGTest::DialogAct::Select;
	act.item = AnnotationPalette::TreeItem;
	act.treeItem = drawing;
	ASSERT_TRUE(DGTest::Perform(Dialog(), act));
	Click(AnnotationPalette::ViewItem);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_EQ(host_.Store().Services().currentWindow, Sheet);
	EXPECT_EQ(host_.Store().Elements().byDatabase[Sheet].selection.size(), 2u);
}

}  // namespace palette_unfinished_test
}  // namespace
