// The annotation palette: the one modeless, resizable palette (dialog 32514) that shows what Find
// Annotation and Update Annotation found, as a tree: the project, each listed annotation with its
// state, and below it each drawing that holds its placed elements with their count. Its buttons
// view, update, replace or ignore the annotations of the selected drawing items.
//
// It is also a subscriber of the add-on (listening to nothing) only so that the add-on's tool list
// owns it and runs its start-up phases. There is one palette for the life of the add-on.
#pragma once

#include <memory>
#include <vector>

#include "addon/Annotation.h"
#include "framework/core/events/ProjectSubscriber.h"
#include "framework/core/events/Subscriber.h"
#include "framework/ui/dialogs/Dialog.h"
#include "framework/ui/dialogs/TreeViewControl.h"
#include "framework/ui/events/ActionSubscriber.h"
#include "framework/ui/events/ItemSubscriber.h"
#include "framework/ui/events/ResizeSubscriber.h"

namespace morvanix {
class Button;
class Element;
}  // namespace morvanix

namespace zellink {

class AnnotationList;

class AnnotationPalette : public morvanix::Dialog, public morvanix::Subscriber {
public:
	static constexpr UInt16 ResourceId = 32514;
	// Dialog items.
	static constexpr Int16 ViewItem = 2;
	static constexpr Int16 UpdateItem = 3;
	static constexpr Int16 ReplaceItem = 4;
	static constexpr Int16 IgnoreItem = 5;
	static constexpr Int16 CloseItem = 6;
	static constexpr Int16 TreeItem = 7;
	// The size the user may not shrink it below, and the widest it lays out.
	static constexpr Int16 MinWidth = 470;
	static constexpr Int16 MinHeight = 202;
	static constexpr Int16 MaxWidth = 837;

	// Lays the controls out after the user resized the palette: at most 837 wide, the height in
	// steps of 17, the tree filling the space, the buttons 24 units above the bottom edge.
	class ResizePalette : public morvanix::ResizeSubscriber {
	public:
		// The host applies the moves and size changes of the handler together.
		bool Dispatch(morvanix::Event& event) override;
		bool Handle(morvanix::ResizeEvent& event) override;
	};

	class ZoomAnnotation : public morvanix::ActionSubscriber {
	public:
		bool Handle(morvanix::ActionEvent& event) override;
	};
	class UpdateAnnotation : public morvanix::ActionSubscriber {
	public:
		bool Handle(morvanix::ActionEvent& event) override;
	};
	class ReplaceAnnotation : public morvanix::ActionSubscriber {
	public:
		bool Handle(morvanix::ActionEvent& event) override;
	};
	class IgnoreAnnotation : public morvanix::ActionSubscriber {
	public:
		bool Handle(morvanix::ActionEvent& event) override;
	};

	// Empties the palette when the project changes (notifications -3, -2, 1, 2, 4, 32, 64 and
	// 65536) and hides it when it shows; never takes the event.
	class DataReset : public morvanix::ProjectSubscriber {
	public:
		explicit DataReset(AnnotationPalette* palette) : palette(palette) {}
		bool Handle(morvanix::ProjectEvent& event) override;

	private:
		AnnotationPalette* palette;
	};

	// Keeps View, Replace and Ignore enabled only while the tree's selection gives them something
	// to act on.
	class ChangeSelection : public morvanix::ItemSubscriber {
	public:
		bool Handle(morvanix::ItemEvent& event) override;
	};

	// The one palette, made on the first call.
	static AnnotationPalette* Create();
	// The palette when it has been made; null otherwise.
	static AnnotationPalette* Get();

	// The list, the reset handler's subscription and the global go; the dialog is closed.
	~AnnotationPalette() override;
	AnnotationPalette(const AnnotationPalette&) = delete;
	AnnotationPalette& operator=(const AnnotationPalette&) = delete;

	// When the host opens the palette: the controls, the minimum size, the handlers, the tree.
	void Init() override;
	// The host closed the palette: its controls go with it.
	void OnClose() override;

	// The palette owns the list from now on (the one it had goes) and shows it in the mode given
	// (true: Update Annotation, false: Find Annotation). An open palette, shown or hidden, is
	// filled again at once; a closed one fills itself when it next opens.
	void SetAnnotations(std::unique_ptr<AnnotationList> list, bool updateMode);
	// Forgets what the palette lists (the list stays, empty) and hides a palette that shows: what
	// it listed was compared in a project, or against a specification, that is no longer in use.
	void Reset();
	// Rebuilds the tree from the list; nothing while the palette has no tree.
	void FillTree();
	// Records were written again outside the palette (Restore Ignored Clauses): the entries of
	// those elements take the state their records show now and are read again before any act, and
	// the tree says so: annotation items show their states again, and a drawing item greyed as done
	// loses its grey when an element of it needs an update again.
	void Rewritten(const std::vector<Annotation::Rewrite>& rewrites);

	// Whether the node is the tree's root item (the project).
	static bool IsRoot(morvanix::TreeViewControl& tree, const morvanix::TreeViewControl::Node& node);
	// The record (and, for a drawing item, the group) that a tree item stands for. False for the
	// root item, an item of a record or group outside the list, and for an annotation item or a
	// drawing item without a valid group when a drawing is required.
	static bool ResolveItem(morvanix::TreeViewControl& tree, bool drawingRequired,
							const morvanix::TreeViewControl::iterator& item, AnnotationList& list, Annotation*& record,
							Annotation::LinkMap::value_type*& group);

	// ResolveItem of the first selected item that stands for a drawing; false when none does.
	static bool ResolveSelectedDrawing(morvanix::TreeViewControl& tree, AnnotationList& list, Annotation*& record,
									   Annotation::LinkMap::value_type*& group);
	// The drawing items an action works on: every one when nothing or the root is selected (all
	// is then true), else those selected and those below a selected annotation item, in tree
	// order. True when there is at least one.
	static bool CollectTargets(morvanix::TreeViewControl& tree, std::vector<morvanix::TreeViewControl::iterator>& targets,
							   bool& all);
	// Makes the element's layer visible and, with unlock, unlocked (a locked layer outside the
	// workspace refuses) and the element itself unlocked (stored later with the element). False
	// when the layer may not or cannot be changed.
	static bool PrepareElement(morvanix::Element& element, bool unlock);

	// The subscriber part: the spec ('VARU', 0), and no event is ever taken.
	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;

	AnnotationList* GetList() const { return list.get(); }
	bool IsUpdateMode() const { return updateMode; }
	morvanix::TreeViewControl* GetTree() const { return tree; }
	// The button of a dialog item (2 to 6); null while the palette is closed.
	morvanix::Button* GetButton(Int16 item) const;

private:
	AnnotationPalette();

	// The tree text of an annotation item and of a drawing item (null: the group is left out).
	morvanix::String AnnotationText(const Annotation& record) const;
	bool DrawingText(const Annotation::LinkMap::value_type& group, morvanix::String& text) const;

	ResizePalette resizeHandler;
	ZoomAnnotation viewHandler;
	UpdateAnnotation updateHandler;
	ReplaceAnnotation replaceHandler;
	IgnoreAnnotation ignoreHandler;
	DataReset resetHandler;
	ChangeSelection selectionHandler;
	std::unique_ptr<AnnotationList> list;
	// Owned by the palette's control list; null while the palette is closed.
	morvanix::Button* viewButton = nullptr;
	morvanix::Button* updateButton = nullptr;
	morvanix::Button* replaceButton = nullptr;
	morvanix::Button* ignoreButton = nullptr;
	morvanix::Button* closeButton = nullptr;
	morvanix::TreeViewControl* tree = nullptr;
	bool updateMode = true;
};

}  // namespace zellink
