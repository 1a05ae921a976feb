/*
 * Gives walls, columns and beams one way to ask the host for quantities and to move their gable
 * data in and out of a memo. A quantity query flags the wanted bytes in a mask, applies it to the
 * element's link and reads the values back at the same offsets. The gable functions pair a
 * GableMemo with its mask bit and leave the transfer to ElementPattern.
 */
#include "framework/elements/structure/StructureParts.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/component/GableMemo.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "framework/model/elements/ElementEdit.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {
namespace structure {

namespace {

constexpr UInt32 GableMemoByte = 20;

}  // namespace

// For the offsets 16 and 24, both flags are set before the single Apply, then the two doubles are
// added. An offset given twice would be added twice.
double HostQuantity(const ElementRove& link, std::initializer_list<std::size_t> offsets)
{
	ElementEdit edit;
	for (std::size_t offset : offsets)
		edit.SetFlag(&edit.GetMask().bytes[offset]);
	edit.Apply(link);
	double sum = 0.0;
	for (std::size_t offset : offsets)
		sum += edit.GetDouble(offset);
	return sum;
}

Int32 HostQuantityInt32(const ElementRove& link, std::size_t offset)
{
	ElementEdit edit;
	edit.SetFlag(&edit.GetMask().bytes[offset]);
	edit.Apply(link);
	Int32 value = 0;
	// The value is copied out bytewise because it lies at an arbitrary offset in a byte array.
	std::memcpy(&value, edit.GetValues().bytes + offset, sizeof value);
	return value;
}

bool LoadGables(Element& element, GableMemo& gables, UInt32 mask, ElementMemoStore*& store)
{
	// Gables not yet loaded are added to the request even if the caller did not ask for them,
	// except while an element is being created from a memo. The mask is a local copy, so the
	// caller's stays as it was.
	if (!Element::creatingFromMemo && !gables.IsLoaded())
		mask |= GableMemo::MemoMask;
	if (store == nullptr)
		store = ElementPattern::FetchMemo(element, mask);
	const ElementPattern::Parts parts = {{&gables, GableMemo::MemoMask}};
	if (store == nullptr) {
		// Whatever was asked for, the gables are what there is.
		ElementPattern::NoMemo(element, GableMemo::MemoMask, parts);
		return false;
	}
	ElementPattern::ReadParts(mask, *store, parts);
	return true;
}

ElementMemoRecord* StoreGables(GableMemo& gables, UInt32& mask)
{
	return ElementPattern::StoreMemo(mask, {{&gables, GableMemo::MemoMask}}, [](ElementMemoStore& store) {
		// The bit is reported only if the gable handle is really present in the memo.
		return store.GetMemo()->fields[MemoField(GableMemoByte)] != nullptr ? GableMemo::MemoMask : 0u;
	});
}

}  // namespace structure
}  // namespace morvanix
