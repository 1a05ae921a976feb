/*
 * Brings the host's element notifications to the subscribers. Initialize installs the static
 * ElementHandler, which turns a notification into an event and sends it through the callback
 * entry. Dispatch then calls Handle, which the classes at the end narrow to one kind before
 * HandleElement, and puts the current database back afterwards.
 */
#include "framework/core/events/DatabaseSubscriber.h"

#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/DatabaseEvent.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

// The current database by its identity: a handler may reset the host state, which deletes the
// project's drawing objects, so the drawing is found again afterwards rather than kept.
class CurrentDatabaseKeeper {
public:
	CurrentDatabaseKeeper()
	{
		const Drawing* current = theHost.GetCurrentDatabase();
		if (current != nullptr) {
			kept = true;
			type = current->GetDatabaseType();
			id = current->GetDatabaseId();
		}
	}
	CurrentDatabaseKeeper(const CurrentDatabaseKeeper&) = delete;
	CurrentDatabaseKeeper& operator=(const CurrentDatabaseKeeper&) = delete;
	~CurrentDatabaseKeeper()
	{
		// Without a current database at the start there is nothing to restore, and the handler's
		// choice stays.
		if (!kept)
			return;
		try {
			// When the lookup gives null, the current database stays as the handler left it.
			Drawing* drawing = theHost.GetProject()->GetDatabase(type, id.index, id.id);
			if (drawing != nullptr)
				theHost.SetCurrentDatabase(drawing);
		} catch (...) {
			// Restoring is best effort; a destructor must not throw.
		}
	}

private:
	bool kept = false;
	Int32 type = 0;
	DatabaseId id;
};

}  // namespace

DatabaseSubscriber::DatabaseSubscriber(const ElementRove& element) : element(new ElementRove(element))
{
}

DatabaseSubscriber::DatabaseSubscriber(const DatabaseSubscriber& other)
	: Subscriber(other), element(new ElementRove(*other.element))
{
}

DatabaseSubscriber& DatabaseSubscriber::operator=(const DatabaseSubscriber& other)
{
	if (this != &other) {
		Subscriber::operator=(other);
		*element = *other.element;
	}
	return *this;
}

DatabaseSubscriber::~DatabaseSubscriber() = default;

void DatabaseSubscriber::GetEventSpecs(EventSpecList& specs) const
{
	specs.push_back(EventSpec(HostEvent::Class, DatabaseEvent::Code));
}

bool DatabaseSubscriber::Dispatch(Event& event)
{
	// Lives until Dispatch returns, so the database is restored whether Handle returned or threw.
	CurrentDatabaseKeeper keeper;
	auto* database = dynamic_cast<DatabaseEvent*>(&event);
	if (database == nullptr)
		return false;
	try {
		return Handle(*database);
	} catch (...) {
		// An exception ends here and counts as the event being taken; it does not reach the catch
		// in EnterCallback.
		return true;
	}
}

bool DatabaseSubscriber::Initialize()
{
	// The held element serves as a pattern: its type and variation tell the host which new
	// elements to catch, and the other fields stay zero.
	ToolBoxItemRecord item{};
	item.typeID = element->GetTypeID().typeID;
	item.variation = static_cast<Int32>(element->GetVariation());
	const GSErrCode caught = HostApi::CatchNewElements(&item, &DatabaseSubscriber::ElementHandler);
	HostApi::InstallElementObserver(&DatabaseSubscriber::ElementHandler);
	return caught == NoError;
}

GSErrCode DatabaseSubscriber::ElementHandler(const ElementNotifyRecord* notification)
{
	Addon* addon = Addon::GetGlobal();
	if (addon == nullptr || notification == nullptr)
		return NoError;
	try {
		// Comes before the link is made, so that the link gets the database that is current after
		// the reset, not one left from an earlier callback.
		addon->ResetHostState();
		const ElementRove link(notification->head, theHost.GetCurrentDatabase());
		const UInt32 kind = static_cast<UInt32>(notification->kind);
		// Kind 4 needs the derived class: EditElementSubscriber tests the class as well as the
		// kind and would refuse a plain DatabaseEvent.
		if (kind == ElementEditEvent::EditKind) {
			ElementEditEvent event(kind, link, 0);
			addon->EnterCallback(event);
		} else {
			DatabaseEvent event(kind, link, 0);
			addon->EnterCallback(event);
		}
	} catch (...) {
		addon->ReportError();
	}
	return NoError;
}

// The kind is compared first, so HandleElement runs only for a matching event; another kind
// answers false.
bool DataBeginSubscriber::Handle(DatabaseEvent& event)
{
	return event.GetKind() == Kind && HandleElement(event);
}

bool DataEndSubscriber::Handle(DatabaseEvent& event)
{
	return event.GetKind() == Kind && HandleElement(event);
}

bool EditElementSubscriber::Handle(DatabaseEvent& event)
{
	return event.GetKind() == Kind && dynamic_cast<ElementEditEvent*>(&event) != nullptr && HandleElement(event);
}

bool DeleteElementSubscriber::Handle(DatabaseEvent& event)
{
	return event.GetKind() == Kind && HandleElement(event);
}

}  // namespace morvanix
