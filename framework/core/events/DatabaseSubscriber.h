// Subscribers to element notifications ('HOST', 'DBSE') of one element type, and the host's
// element handler. The base restores the host's current database after its handler, even when
// the handler throws; each kind below passes the notifications of one kind to HandleElement.
#pragma once

#include "framework/core/events/Subscriber.h"

#include <memory>

struct ElementNotifyRecord;

namespace morvanix {

class DatabaseEvent;
class ElementRove;

class DatabaseSubscriber : public Subscriber {
public:
	// The link names the element type watched: the type the host is asked to report new elements
	// of. Delivery does not filter by it: every subscriber hears the element notifications of every
	// observed element, of any type; a handler that wants one type tests the event's link.
	explicit DatabaseSubscriber(const ElementRove& element);
	DatabaseSubscriber(const DatabaseSubscriber& other);
	DatabaseSubscriber& operator=(const DatabaseSubscriber& other);
	~DatabaseSubscriber() override;

	void GetEventSpecs(EventSpecList& specs) const override;
	// A DatabaseEvent goes to Handle; an exception of Handle is swallowed and counts as taken.
	bool Dispatch(Event& event) override;
	// Asks the host for new elements of the type (toolbox record: type id, then the link's
	// variation) and installs the element observer; the answer is the first call's.
	bool Initialize() override;
	virtual bool Handle(DatabaseEvent& event) = 0;
	virtual bool HandleElement(DatabaseEvent& event) = 0;

	const ElementRove& GetElement() const { return *element; }

	// The handler installed with the host: resets the host state, links the element of the
	// record's head in the current database and hands a DatabaseEvent (an ElementEditEvent for
	// kind 4) to the callback entry. Answers 0; does nothing without an add-on or record.
	static GSErrCode ElementHandler(const ElementNotifyRecord* notification);

private:
	// Held apart so that the subscribers' header needs no model header.
	std::unique_ptr<ElementRove> element;
};

// Notification kind -1: the data begins.
class DataBeginSubscriber : public DatabaseSubscriber {
public:
	static constexpr UInt32 Kind = 0xFFFFFFFFu;
	using DatabaseSubscriber::DatabaseSubscriber;
	bool Handle(DatabaseEvent& event) override;
};

// Notification kind -2: the data ends.
class DataEndSubscriber : public DatabaseSubscriber {
public:
	static constexpr UInt32 Kind = 0xFFFFFFFEu;
	using DatabaseSubscriber::DatabaseSubscriber;
	bool Handle(DatabaseEvent& event) override;
};

// Notification kind 4 as an ElementEditEvent: an element was edited.
class EditElementSubscriber : public DatabaseSubscriber {
public:
	static constexpr UInt32 Kind = 4;
	using DatabaseSubscriber::DatabaseSubscriber;
	bool Handle(DatabaseEvent& event) override;
};

// Notification kind 5: an element was deleted.
class DeleteElementSubscriber : public DatabaseSubscriber {
public:
	static constexpr UInt32 Kind = 5;
	using DatabaseSubscriber::DatabaseSubscriber;
	bool Handle(DatabaseEvent& event) override;
};

}  // namespace morvanix
