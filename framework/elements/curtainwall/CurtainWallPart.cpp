/*
 * Keeps a part's leading record bytes in a buffer sized for the largest kind, with size telling
 * how many of them count. Construction and host changes fill it through Take, the ID and owner
 * accessors reach it through the common head, and NewHostRecord expands it into a full host
 * record. A refresh overwrites the same bytes, but only after the host has answered.
 */
#include "framework/elements/curtainwall/CurtainWallPart.h"
#include "framework/core/text/FieldText.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "platform/gsroot/Guid.h"

namespace morvanix {

namespace {

const ElementHeadRecord& HeadOf(const void* partRecord)
{
	return *static_cast<const ElementHeadRecord*>(partRecord);
}

}  // namespace

CurtainWallPart::CurtainWallPart(const void* partRecord, std::size_t bytes, const ElementRove& link)
	: Element(link), size(bytes)
{
	Take(partRecord);
}

// The base is initialized before the record is copied, so the link has to be made from the
// caller's bytes and not from the still unfilled member.
CurtainWallPart::CurtainWallPart(const void* partRecord, std::size_t bytes, const Drawing* drawing)
	: Element(ElementRove(HeadOf(partRecord), drawing)), size(bytes)
{
	Take(partRecord);
}

void CurtainWallPart::Take(const void* partRecord)
{
	// Clearing first keeps the bytes past size at zero, also when a wrapper is filled again.
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, partRecord, size);
}

ElementRove CurtainWallPart::GetOwnerRove() const
{
	GS::Guid owner;
	std::memcpy(static_cast<void*>(&owner), PartHead().ownerGuid, sizeof PartHead().ownerGuid);
	return ElementRove(owner, rove.GetDrawing());
}

String CurtainWallPart::GetID() const
{
	return FieldText(PartHead().id, sizeof PartHead().id);
}

void CurtainWallPart::SetID(const String& id)
{
	id.CopyTo(PartHead().id, static_cast<Int32>(sizeof PartHead().id));
}

ElementRecord* CurtainWallPart::NewHostRecord() const
{
	std::unique_ptr<ElementRecord> made(new ElementRecord);
	std::memset(static_cast<void*>(made.get()), 0, sizeof *made);
	std::memcpy(static_cast<void*>(made.get()), &record, size);
	// Must follow the copy, which would otherwise overwrite the head fields the link supplies.
	rove.GetElemHeadPart(made->head);
	return made.release();
}

ElementMemoRecord* CurtainWallPart::StoreMemo(UInt32& mask)
{
	// Refresh flags the record as carrying memo data, which a store then wants.
	return ElementPattern::StoreMemo(mask, {});
}

bool CurtainWallPart::RefreshRecord()
{
	std::unique_ptr<ElementRecord> scratch(new ElementRecord);
	// A failed read leaves the record as it was, memo flag included.
	if (!GetHostElement(*scratch, nullptr))
		return false;
	std::memcpy(&record, scratch.get(), size);
	// Set after the copy, since the copied head brings the host's own flag with it.
	PartHead().head.memoFlag = 1;
	return true;
}

void CurtainWallPart::TakeHostChange(const ElementRecord& source, ElementMemoStore& store)
{
	Take(&source);
	ReleaseElement3D();
	// A segment's contour is a memo part of its own.
	ElementMemoStore* given = &store;
	LoadMemo(allMemoParts, given);
}

}  // namespace morvanix
