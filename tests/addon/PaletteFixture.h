// The annotation palette on a project named "P" with placed clause texts: the palette made, its
// dialog, the texts' contents, a button clicked, an item's grey, the list shown. Dialogs and alerts
// are cleared around each test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "addon/AnnotationList.h"
#include "addon/AnnotationPalette.h"
#include "platform/api/ProjectRecords.h"
#include "platform/dg/Alert.h"
#include "platform/dg/TreeView.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "tests/addon/ExchangeFixture.h"

namespace palettetest {

class PaletteTest : public addontest::ExchangeTest {
protected:
	static constexpr UInt8 TextType = 15;

	PaletteTest()
	{
		DGTest::ClearDialogs();
		DGTest::ClearAlerts();
		palette_ = zellink::AnnotationPalette::Create();
		host_.Store().Services().projectNotes[ProjectNotesNameOffset] = "P";
	}
	~PaletteTest() override
	{
		DGTest::ClearDialogs();
		DGTest::ClearAlerts();
	}

	sim::HostElement* Stored(const sim::HostDatabase& database, Int32 index)
	{
		return host_.Store().Elements().Find(database, TextType, index);
	}
	// The text the Text shows.
	std::string Content(const sim::HostDatabase& database, Int32 index)
	{
		const std::string& bytes = Stored(database, index)->memo.begin()->second;
		return bytes.substr(0, bytes.find('\0'));
	}
	// The list in the palette in the mode, its changes marked; the alerts so far are let go.
	void ShowList(std::unique_ptr<zellink::AnnotationList> list, bool updateMode)
	{
		list->SetChanges(true);
		palette_->SetAnnotations(std::move(list), updateMode);
		palette_->Show(true);
		DGTest::ClearAlerts();
	}
	Int16 Dialog() const { return static_cast<Int16>(palette_->GetDialogId()); }
	// The user clicks the palette's button; the queued acts answer what it asks.
	void Click(Int16 button)
	{
		DGTest::DialogAct act;
		act.kind = DGTest::DialogAct::Click;
		act.item = button;
		EXPECT_TRUE(DGTest::Perform(Dialog(), act));
	}
	// Whether the tree item is drawn grey, as a done one.
	bool GreyItem(Int32 treeItem) const
	{
		UInt16 red = 0, green = 0, blue = 0;
		DGTreeViewGetItemColor(Dialog(), zellink::AnnotationPalette::TreeItem, treeItem, &red, &green, &blue);
		return red == 45874 && green == 45874 && blue == 45874;
	}

	zellink::AnnotationPalette* palette_ = nullptr;
};

}  // namespace palettetest
