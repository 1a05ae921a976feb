// Label Element: the user selects elements of the current drawing, chooses a clause in the Zel
// Annotator, and each selected element gets a text label linked to it that shows the clause and
// carries its annotation record; with nothing selected one click places a free label. The menu
// publishes ('VARU', 'LABE').
//
// The tool's four database subscribers keep linked labels with their elements afterwards: within
// one batch of host notifications edits and deletions are logged, and at its end the labels
// linked to edited elements take the same edit, those linked to deleted elements are deleted.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "framework/core/events/DatabaseSubscriber.h"
#include "framework/core/events/Subscriber.h"
#include "framework/model/elements/ElementRove.h"

namespace morvanix {
class Drawing;
class Transformation;
}

namespace zellink {

class PlaceLabel : public morvanix::Subscriber {
public:
	static constexpr UInt32 EventCode = FourCharCode("LABE");

	// The elements one edit operation of a batch changed.
	struct EditGroup {
		boost::shared_ptr<morvanix::Transformation> transformation;
		boost::shared_ptr<std::vector<morvanix::ElementRove>> elements;
	};
	using EditLog = std::vector<EditGroup>;
	using DeleteLog = std::vector<morvanix::ElementRove>;

	class BeginEdit : public morvanix::DataBeginSubscriber {
	public:
		explicit BeginEdit(PlaceLabel* tool);
		bool HandleElement(morvanix::DatabaseEvent& event) override;
		PlaceLabel* tool;  // not owned
	};
	class EditLogger : public morvanix::EditElementSubscriber {
	public:
		explicit EditLogger(PlaceLabel* tool);
		bool HandleElement(morvanix::DatabaseEvent& event) override;
		PlaceLabel* tool;
	};
	class DeleteLogger : public morvanix::DeleteElementSubscriber {
	public:
		explicit DeleteLogger(PlaceLabel* tool);
		bool HandleElement(morvanix::DatabaseEvent& event) override;
		PlaceLabel* tool;
	};
	class EndEdit : public morvanix::DataEndSubscriber {
	public:
		explicit EndEdit(PlaceLabel* tool);
		bool HandleElement(morvanix::DatabaseEvent& event) override;
		PlaceLabel* tool;
	};

	// Subscribes the four to the add-on.
	PlaceLabel();
	PlaceLabel(const PlaceLabel&) = delete;
	PlaceLabel& operator=(const PlaceLabel&) = delete;
	~PlaceLabel() override;

	// ('VARU', 'LABE').
	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;
	// The command; always true.
	virtual bool Execute(morvanix::Event& event);

	// The batch's handlers.
	void ClearLogs();
	void LogEdit(const morvanix::ElementRove& element);
	void LogDelete(const morvanix::ElementRove& element);
	void ApplyLogs();

	const EditLog* GetEditLog() const { return editLog.get(); }

	// Deletes the element from its drawing and, once it is gone, the labels linked to it, each in
	// the drawing where it lives, as the followers do after the user deletes an element; the GUIDs
	// of the labels deleted join labels. False when the element was not deleted.
	static bool DeleteWithLabels(morvanix::Drawing& drawing, const morvanix::ElementRove& element,
								 std::set<GS::Guid>& labels);
	const DeleteLog* GetDeleteLog() const { return deleteLog.get(); }

private:
	std::unique_ptr<BeginEdit> beginEdit;
	std::unique_ptr<EditLogger> editLogger;
	std::unique_ptr<DeleteLogger> deleteLogger;
	std::unique_ptr<EndEdit> endEdit;
	std::unique_ptr<EditLog> editLog;
	std::unique_ptr<DeleteLog> deleteLog;
};

}  // namespace zellink
