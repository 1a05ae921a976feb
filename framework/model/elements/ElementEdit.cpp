/*
 * Carries one measuring request: the caller marks fields in the mask, Apply has the host fill the
 * values, and GetDouble reads them out. Apply leaves clearing the mask to nobody, so the same
 * fields are asked for at the next link. The head points into the object itself, so copying must
 * aim it at the new object's values.
 */
#include "framework/model/elements/ElementEdit.h"

#include <cstring>

#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/ElementRove.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

// The precision the host is asked to compute to.
constexpr double QueryPrecision = 0.00001;

}  // namespace

ElementEdit::ElementEdit()
{
	std::memset(&head, 0, sizeof head);
	std::memset(&values, 0, sizeof values);
	std::memset(&mask, 0, sizeof mask);
	head.values = &values;
}

ElementEdit::ElementEdit(const ElementEdit& other) : values(other.values), mask(other.mask)
{
	std::memset(&head, 0, sizeof head);
	head.values = &values;
}

ElementEdit& ElementEdit::operator=(const ElementEdit& other)
{
	if (this != &other) {
		values = other.values;
		mask = other.mask;
		head.values = &values;
	}
	return *this;
}

bool ElementEdit::Apply(const ElementRove& link)
{
	std::memset(&values, 0, sizeof values);
	QuantityParameterRecord parameters;
	std::memset(&parameters, 0, sizeof parameters);
	parameters.precision = QueryPrecision;
	// Taken before the switch below, since resolving a link may itself change the current
	// database.
	const GS::Guid guid = link.GetGuid();
	// The host measures the element its current database holds under the GUID.
	if (Drawing* drawing = link.GetDrawing()) {
		if (!drawing->MakeCurrent())
			return false;
	}
	return HostApi::GetElementQuantities(guid, &parameters, &head, &mask) == NoError;
}

double ElementEdit::GetDouble(std::size_t offset) const
{
	double value = 0.0;
	// A double running past the end reads as 0.0: in a 100-byte record, 92 would be the last
	// accepted offset.
	if (offset + sizeof value <= sizeof values.bytes)
		std::memcpy(&value, values.bytes + offset, sizeof value);
	return value;
}

}  // namespace morvanix
