// An arrow's settings: type, pen and size. Shaped like an attribute (its own header gives name and
// flags) but no host attribute stands behind it: it is never stored.
#pragma once

#include "framework/model/attributes/Attribute.h"
#include "framework/model/attributes/Pen.h"

namespace morvanix {

class ArrowStyle : public Attribute {
public:
	// Pen 1 of the current project, size 0.1, then the type.
	explicit ArrowStyle(Int32 arrowType);
	// Type, pen (by index, in the current project) and size of the host's arrow record.
	explicit ArrowStyle(const HostArrowRecord& record);
	// A dimension's marker: type, pen, size and its three options.
	ArrowStyle(Int32 arrowType, const Pen& pen, double size, const UInt8 (&options)[3]);
	ArrowStyle(const ArrowStyle& other);
	ArrowStyle& operator=(const ArrowStyle& other);

	Attribute* Clone() const override;
	attribute_id GetType() const override { return AttributeType::None; }
	// Null: there is nothing to store.
	HostAttributeRecord* MakeHostRecord() const override { return nullptr; }
	AttributeMemoRecord* MakeHostDefinitions() override { return nullptr; }
	const HostAttributeHeader* GetHeader() const override { return &header; }
	HostAttributeHeader* GetHeader() override { return &header; }

	// Type, the pen's index and size.
	void GetArrowData(HostArrowRecord& record) const;
	Int32 GetArrowType() const { return arrowType; }
	const Pen& GetPen() const { return pen; }
	double GetSize() const { return size; }
	// The three marker options (30, 0, 0 unless a marker gave them).
	const UInt8 (&GetMarkerOptions() const)[3] { return extra; }
	void SetArrowType(Int32 value) { arrowType = value; }
	void SetPen(const Pen& value) { pen = value; }
	void SetSize(double value) { size = value; }

	bool operator==(const ArrowStyle& other) const { return GetIndex() == other.GetIndex(); }
	bool operator!=(const ArrowStyle& other) const { return !(*this == other); }

private:
	HostAttributeHeader header;
	Int32 arrowType = 0;
	Pen pen;
	double size = 0.1;
	// Kept with the object, never sent to the host.
	UInt8 extra[3] = {30, 0, 0};
};

}  // namespace morvanix
