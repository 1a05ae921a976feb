// A layout or master layout (database type 5; the project also finds a master under type 9). It
// reads the host's layout record when made and writes it back when its texts change.
#pragma once

#include "framework/model/drawings/Drawing.h"
#include "platform/api/DrawingRecords.h"

namespace morvanix {

// A reference to a database: type and id.
struct DatabaseReference {
	Int32 type = 0;
	Int16 index = 0;
	Int32 id = 0;
};

class Layout : public Drawing {
public:
	static constexpr Int32 DatabaseType = 5;
	static constexpr Int32 MasterDatabaseType = 9;

	// Reads the layout record ('GLAY'); a failure leaves it zero.
	Layout(Project* project, Int16 index, Int32 id, bool isMaster);

	// "Layout" or "Master Layout".
	String GetTypeName() const override;
	Int32 GetDatabaseType() const override { return DatabaseType; }
	Int32 GetKindCode() const override { return 14; }
	// Slot 32: the name of the layout record.
	String GetName() override;
	// Slot 56
	virtual const LayoutRecord& GetLayoutRecord() const { return layoutRecord; }

	bool IsMaster() const { return isMaster; }
	// Writes the name (at most 256 bytes, whole characters) and the record back ('CLAY').
	bool SetName(const String& name);
	String GetSecondText() const;
	// Writes the second text, marks it in use and writes the record back.
	bool SetSecondText(const String& text);
	// The master layout of a layout (type 9 and its id, 'GDBI'); all zero for a master or on failure.
	DatabaseReference GetMasterLayoutRef();

private:
	bool WriteBack();

	bool isMaster;
	LayoutRecord layoutRecord;
};

}  // namespace morvanix
