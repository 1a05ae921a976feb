// One gable of an element: the host's 88-byte gable record, kept whole.
#pragma once

#include "platform/api/GableRecords.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Gable : public GS::HostAllocated {
public:
	// An all-zero record.
	Gable();
	explicit Gable(const GableRecord& record);
	Gable(const Gable& other) = default;
	Gable& operator=(const Gable& other) = default;
	virtual ~Gable() = default;
	virtual Gable* Clone() const { return new Gable(*this); }

	// A new heap copy of the record; the caller deletes it.
	GableRecord* GetHostRecord() const { return new GableRecord(record); }
	const GableRecord& GetRecord() const { return record; }
	void Clear();

private:
	GableRecord record;
};

}  // namespace morvanix
