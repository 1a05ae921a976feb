// Iterators over the items of a database (the elements of a drawing, the attributes of the
// attribute database). An iterator holds one wrapper at a time, owned, and the filter every
// visited item passed; each step asks the database that holds the current item for the next one.
// A default-made iterator is the end.
//
// A database supplies IterationTraits<Database, Item, Link, Filter>:
//   static Link LinkOf(const Item&);
//   static Database* OwnerOf(const Link&);            // null: the link has no database
//   static void Store(Database&, Item&);              // writes the item back to the host
//   static Item* Step(Database&, const Link&, bool forward, Filter*);  // the next item or null
#pragma once

#include <stdexcept>

#include "framework/core/memory/BadAllocation.h"

namespace morvanix {

template <typename Database, typename Item, typename Link, typename Filter>
struct IterationTraits;

// Told after every step of an iterator that has one.
class IterationObserver {
public:
	virtual ~IterationObserver() = default;
	virtual void Stepped() = 0;
};

template <typename Database, typename Item, typename Link, typename Filter>
class IteratorBase {
public:
	typedef IterationTraits<Database, Item, Link, Filter> Traits;

	IteratorBase() = default;
	// Takes the item and the filter.
	IteratorBase(Item* item, Filter* filter, IterationObserver* observer = nullptr)
		: current(item), filter(filter), observer(observer)
	{
	}
	IteratorBase(const IteratorBase&) = delete;
	IteratorBase& operator=(const IteratorBase&) = delete;
	IteratorBase(IteratorBase&& other) noexcept
		: current(other.current), filter(other.filter), observer(other.observer)
	{
		other.current = nullptr;
		other.filter = nullptr;
	}
	virtual ~IteratorBase()
	{
		delete current;
		delete filter;
	}

	// Leaves the current item: it is deleted.
	virtual void Release()
	{
		delete current;
		current = nullptr;
	}

	// Both at the end, or both at items with equal links.
	bool operator==(const IteratorBase& other) const
	{
		if (current == nullptr || other.current == nullptr)
			return current == nullptr && other.current == nullptr;
		return Traits::LinkOf(*current) == Traits::LinkOf(*other.current);
	}
	bool operator!=(const IteratorBase& other) const { return !(*this == other); }

	bool AtEnd() const { return current == nullptr; }
	const Filter* GetFilter() const { return filter; }

protected:
	Item& Current() const
	{
		if (current == nullptr)
			throw std::out_of_range("");
		return *current;
	}
	// One step: std::out_of_range at the end, BadAllocation for an item whose link has no
	// database, or without a filter.
	void Step(bool forward)
	{
		if (current == nullptr)
			throw std::out_of_range("");
		const Link link = Traits::LinkOf(*current);
		Release();
		Database* owner = Traits::OwnerOf(link);
		if (owner == nullptr || filter == nullptr)
			throw BadAllocation();
		current = Traits::Step(*owner, link, forward, filter);
		if (observer != nullptr)
			observer->Stepped();
	}

	Item* current = nullptr;  // owned; null at the end
	Filter* filter = nullptr;  // owned
	IterationObserver* observer = nullptr;
};

// Reads only: leaving an item deletes it.
template <typename Database, typename Item, typename Link, typename Filter>
class ConstIteratorBase : public IteratorBase<Database, Item, Link, Filter> {
	typedef IteratorBase<Database, Item, Link, Filter> Base;

public:
	using Base::Base;
	ConstIteratorBase(ConstIteratorBase&&) noexcept = default;

	const Item& operator*() const { return this->Current(); }
	const Item* operator->() const { return &this->Current(); }
};

// Leaving an item stores it back to the host first while storeOnRelease is set.
template <typename Database, typename Item, typename Link, typename Filter>
class NonConstIteratorBase : public IteratorBase<Database, Item, Link, Filter> {
	typedef IteratorBase<Database, Item, Link, Filter> Base;

public:
	NonConstIteratorBase() = default;
	NonConstIteratorBase(Item* item, Filter* filter, bool storeOnRelease, IterationObserver* observer = nullptr)
		: Base(item, filter, observer), storeOnRelease(storeOnRelease)
	{
	}
	NonConstIteratorBase(NonConstIteratorBase&&) noexcept = default;
	~NonConstIteratorBase() override = default;

	void Release() override
	{
		if (this->current != nullptr && storeOnRelease) {
			if (Database* owner = Base::Traits::OwnerOf(Base::Traits::LinkOf(*this->current)))
				Base::Traits::Store(*owner, *this->current);
		}
		Base::Release();
	}
	virtual bool IsStoreOnRelease() const { return storeOnRelease; }
	virtual bool SetStoreOnRelease(bool value)
	{
		storeOnRelease = value;
		return storeOnRelease;
	}

	Item& operator*() const { return this->Current(); }
	Item* operator->() const { return &this->Current(); }

private:
	bool storeOnRelease = true;
};

template <typename Database, typename Item, typename Link, typename Filter>
class iterator : public NonConstIteratorBase<Database, Item, Link, Filter> {
	typedef NonConstIteratorBase<Database, Item, Link, Filter> Base;

public:
	using Base::Base;
	iterator(iterator&&) noexcept = default;
	iterator& operator++()
	{
		this->Step(true);
		return *this;
	}
};

template <typename Database, typename Item, typename Link, typename Filter>
class const_iterator : public ConstIteratorBase<Database, Item, Link, Filter> {
	typedef ConstIteratorBase<Database, Item, Link, Filter> Base;

public:
	using Base::Base;
	const_iterator(const_iterator&&) noexcept = default;
	const_iterator& operator++()
	{
		this->Step(true);
		return *this;
	}
};

// Steps backward.
template <typename Database, typename Item, typename Link, typename Filter>
class reverse_iterator : public NonConstIteratorBase<Database, Item, Link, Filter> {
	typedef NonConstIteratorBase<Database, Item, Link, Filter> Base;

public:
	using Base::Base;
	reverse_iterator(reverse_iterator&&) noexcept = default;
	reverse_iterator& operator++()
	{
		this->Step(false);
		return *this;
	}
};

}  // namespace morvanix
