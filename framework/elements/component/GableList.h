// The gables of an element in the host's order; the list owns them.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/elements/component/Gable.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class GableList : public GS::HostAllocated {
public:
	GableList() = default;
	GableList(const GableList&) = delete;
	GableList& operator=(const GableList&) = delete;
	virtual ~GableList();
	// A deep copy: every gable cloned.
	virtual GableList* Clone() const;

	std::size_t GetCount() const { return items.size(); }
	// The gable at the index (kept by the list); std::out_of_range past the end.
	Gable* GetAt(std::size_t index) const;
	// Takes the gable; appended.
	void Add(Gable* gable);
	// Takes the gable; put before the one at the index.
	void InsertAt(Gable* gable, std::size_t index);
	// Takes the gable; the old one at the index is deleted.
	void ReplaceAt(Gable* gable, std::size_t index);
	void RemoveAt(std::size_t index);
	void Clear();

private:
	std::vector<Gable*> items;
};

}  // namespace morvanix
