/*
 * Keeps a free form's bodies and finish list behind shared pointers, so a copy sees the same
 * lists: SetFinish on one shows in the others, while Load drops just its own hold on the bodies.
 */
#include "framework/elements/shapes/BodyMemo.h"

#include "framework/model/memos/MemoStore.h"

namespace morvanix {

BodyMemo::BodyMemo() : finishes(new FinishList) {}

// The lookup is not copied: its initializer binds it to the new object, where a copied one would
// still ask the source.
BodyMemo::BodyMemo(const BodyMemo& other) : Memo(other), bodies(other.bodies), finishes(other.finishes) {}

BodyMemo& BodyMemo::operator=(const BodyMemo& other)
{
	Memo::operator=(other);
	bodies = other.bodies;
	finishes = other.finishes;
	return *this;
}

bool BodyMemo::Store(MemoStore& store)
{
	EnsureLoaded(MemoMask);
	return GetBodyCount() == 0 || store.Get(BodyHandleGet) != nullptr;
}

void BodyMemo::Load(MemoStore&)
{
	// The finish list stays, so LookUpFinish keeps answering after a load.
	SetLoaded(false);
	bodies.reset();
}

Int32 BodyMemo::GetBodyCount() const
{
	return bodies != nullptr ? static_cast<Int32>(bodies->size()) : 0;
}

boost::shared_ptr<Body> BodyMemo::GetBody(Int32 index) const
{
	if (index < 0 || index >= GetBodyCount())
		return boost::shared_ptr<Body>();
	return (*bodies)[static_cast<std::size_t>(index)];
}

Int32 BodyMemo::GetFinishCount() const
{
	return finishes != nullptr ? static_cast<Int32>(finishes->size()) : 0;
}

void BodyMemo::SetFinish(const Finish& finish, Int32 index)
{
	if (index >= 0 && index < GetFinishCount())
		(*finishes)[static_cast<std::size_t>(index)] = finish.GetIndex();
}

Finish BodyMemo::LookUpFinish(Int32 index) const
{
	if (index >= 0 && index < GetFinishCount())
		return Finish(static_cast<Int16>((*finishes)[static_cast<std::size_t>(index)]));
	return Finish(static_cast<Int16>(0));
}

}  // namespace morvanix
