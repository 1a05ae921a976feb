// A one-request buffer for the measured values the host computes for an element (lengths, areas,
// volumes): a head the host reads, the value record it fills and the mask naming the wanted
// fields. Made on the stack of a measured-value getter; nothing in it changes the project.
#pragma once

#include "platform/api/QuantityRecords.h"

namespace morvanix {

class ElementRove;

class ElementEdit {
public:
	// All zero; the head points at this buffer's value record.
	ElementEdit();
	// The records are copied byte for byte; the head points at this buffer's own value record.
	ElementEdit(const ElementEdit& other);
	ElementEdit& operator=(const ElementEdit& other);

	// Asks for the field whose first mask byte this is (a byte of GetMask()).
	void SetFlag(unsigned char* maskByte) { *maskByte = 255; }
	// Asks the host for the masked fields of the linked element. The value record is cleared first,
	// so a field the host does not fill (or a failed request) reads 0. True when the host succeeded.
	bool Apply(const ElementRove& link);

	ElementQuantityRecord& GetMask() { return mask; }
	const ElementQuantityRecord& GetValues() const { return values; }
	const ElementQuantityHead& GetHead() const { return head; }
	// The double at that byte of the value record.
	double GetDouble(std::size_t offset) const;

private:
	ElementQuantityHead head;
	ElementQuantityRecord values;
	ElementQuantityRecord mask;
};

}  // namespace morvanix
