/*
 * Reads a layout's record from the host at construction, answers the name and second text from
 * that copy and sends the record back after a change. The setters alter the copy first and return
 * what WriteBack reports. The master reference is not kept: each call for it asks the host anew.
 */
#include "framework/model/drawings/Layout.h"

#include <cstring>
#include <memory>

#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

// The text of a field, at most its size, terminated or not.
String FieldText(const char (&field)[LayoutTextSize])
{
	return String::FromBytes(field, static_cast<Int32>(sizeof field));
}

}  // namespace

Layout::Layout(Project* project, Int16 index, Int32 id, bool isMaster) : Drawing(project, index, id), isMaster(isMaster)
{
	std::memset(&layoutRecord, 0, sizeof layoutRecord);
	DatabaseUnitId unit{0, index, id};
	// Cleared again, so that nothing the host wrote before failing is taken for a name.
	if (HostApi::Environment(FourCharCode("GLAY"), &layoutRecord, &unit) != NoError)
		std::memset(&layoutRecord, 0, sizeof layoutRecord);
}

String Layout::GetTypeName() const
{
	return String(isMaster ? "Master Layout" : "Layout");
}

String Layout::GetName()
{
	return FieldText(layoutRecord.name);
}

bool Layout::WriteBack()
{
	DatabaseUnitId unit{0, GetDatabaseId().index, GetDatabaseId().id};
	return HostApi::Environment(FourCharCode("CLAY"), &layoutRecord, &unit) == NoError;
}

bool Layout::SetName(const String& name)
{
	name.CopyTo(layoutRecord.name, LayoutTextSize);
	return WriteBack();
}

String Layout::GetSecondText() const
{
	return FieldText(layoutRecord.secondText);
}

bool Layout::SetSecondText(const String& text)
{
	text.CopyTo(layoutRecord.secondText, LayoutTextSize);
	layoutRecord.secondTextInUse = 1;
	return WriteBack();
}

DatabaseReference Layout::GetMasterLayoutRef()
{
	DatabaseReference reference;
	if (isMaster)
		return reference;
	std::unique_ptr<DatabaseInfoRecord> record(new DatabaseInfoRecord);
	std::memset(record.get(), 0, sizeof *record);
	record->typeID = GetDatabaseType();
	record->databaseUnId.index = GetDatabaseId().index;
	record->databaseUnId.id = GetDatabaseId().id;
	if (HostApi::Database(FourCharCode("GDBI"), record.get(), nullptr) != NoError)
		return reference;
	// Set only after the host has answered, so a type of 0 tells the caller that this is a master
	// or that the question failed.
	reference.type = MasterDatabaseType;
	reference.index = record->linkedUnId.index;
	reference.id = record->linkedUnId.id;
	return reference;
}

}  // namespace morvanix
