// The host's element decomposer interface: the host turns one element into part elements (a
// multi-plane roof into single-plane roofs) and hands each to the caller's object, with its record
// and memo, which stay the host's and are freed after the call. A non-zero answer stops it.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"

struct ElementRecord;
struct ElementMemoRecord;

class API_ElementDecomposerInterface {
public:
	virtual ~API_ElementDecomposerInterface() = default;
	// The two identifiers name the element and the part for the host's own use.
	virtual GSErrCode GeneratePartElement(const GS::Guid& elementId, const GS::Guid& partId,
										  const ElementRecord& record, ElementMemoRecord* memo) = 0;
};
