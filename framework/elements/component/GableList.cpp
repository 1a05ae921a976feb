/*
 * Keeps raw gable pointers in a vector and owns them, so removing, replacing or clearing deletes
 * the gable along with its place.
 */
#include "framework/elements/component/GableList.h"

#include <memory>
#include <stdexcept>

namespace morvanix {

GableList::~GableList()
{
	Clear();
}

GableList* GableList::Clone() const
{
	std::unique_ptr<GableList> copy(new GableList);
	copy->items.reserve(items.size());
	for (const Gable* gable : items)
		copy->Add(gable->Clone());
	return copy.release();
}

Gable* GableList::GetAt(std::size_t index) const
{
	if (index >= items.size())
		throw std::out_of_range("invalid vector<T> subscript");
	return items[index];
}

void GableList::Add(Gable* gable)
{
	// Guards the gable until the vector holds it: if push_back throws, the gable is deleted
	// instead of leaked.
	std::unique_ptr<Gable> owned(gable);
	items.push_back(gable);
	owned.release();
}

void GableList::InsertAt(Gable* gable, std::size_t index)
{
	std::unique_ptr<Gable> owned(gable);
	// Past the end means append: index 9 in a list of 2 becomes 2.
	if (index > items.size())
		index = items.size();
	items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), gable);
	owned.release();
}

void GableList::ReplaceAt(Gable* gable, std::size_t index)
{
	std::unique_ptr<Gable> owned(gable);
	// An index out of range throws here, before the delete; the guard then frees the new gable.
	Gable*& place = items.at(index);
	delete place;
	place = owned.release();
}

void GableList::RemoveAt(std::size_t index)
{
	if (index >= items.size())
		return;
	delete items[index];
	items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

void GableList::Clear()
{
	for (Gable* gable : items)
		delete gable;
	items.clear();
}

}  // namespace morvanix
