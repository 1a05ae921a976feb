#include "framework/elements/drafting/ImageElement.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"
#include "framework/geometry/shapes/Cube.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace drafting;

ImageElement::ImageElement() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	LoadDefaults();
}

ImageElement::ImageElement(const ElementRecord& source, const ElementRove& rove) : Element(rove), record(source) {}

ImageElement::ImageElement(const ImageElement& other) : Element(other), ImageMemo(other), record(other.record) {}

ImageElement::~ImageElement() = default;

Element* ImageElement::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<ImageElement>(source, rove, TypeID);
}

Cube* ImageElement::GetBounds3D()
{
	const HostBox2D& box = PictureRecord().box;
	return new Cube(box.xMin, box.yMin, 0.0, box.xMax, box.yMax, 0.0);
}

CadPoint ImageElement::GetReferencePoint() const
{
	std::unique_ptr<Cube> bounds(const_cast<ImageElement*>(this)->GetBounds3D());
	return bounds != nullptr ? bounds->Min() : CadPoint();
}

void ImageElement::SetFrom(const CadPoint& point)
{
	const CadPoint from = GetReferencePoint();
	const double dx = point.GetX() - from.GetX();
	const double dy = point.GetY() - from.GetY();
	HostBox2D& box = PictureRecord().box;
	box.xMin += dx;
	box.xMax += dx;
	box.yMin += dy;
	box.yMax += dy;
}

void ImageElement::SetBox(const Cube& box)
{
	double corners[4];
	Cube normalised(box);
	normalised.GetBox2D(corners);
	HostBox2D& target = PictureRecord().box;
	target.xMin = corners[0];
	target.yMin = corners[1];
	target.xMax = corners[2];
	target.yMax = corners[3];
}

void ImageElement::LoadDefaults()
{
	LoadHostRecord(*this, record, PictureElementRecord::Size);
	PictureRecord().setting = 4;
	record.head.memoFlag = 0;
}

ElementRecord* ImageElement::NewHostRecord() const
{
	// The flag tells whether memo data belongs to the record: the picture is read before it is
	// looked at, so a picture never read keeps the one the host holds.
	auto* self = const_cast<ImageElement*>(this);
	self->ImageMemo::EnsureLoaded(ImageMemo::MemoMask);
	ElementRecord* made = ElementPattern::NewHostRecord(*this, record);
	// A picture the host could not hand out keeps the flag: the memo is the host's still.
	made->head.memoFlag = (IsUnread() || HoldsImage()) ? 1 : 0;
	return made;
}

void ImageElement::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	ElementPattern::LoadMemo(*this, mask, store, {{static_cast<ImageMemo*>(this), ImageMemo::MemoMask}});
}

ElementMemoRecord* ImageElement::StoreMemo(UInt32& mask)
{
	ElementMemoRecord* block = ElementPattern::StoreMemo(mask, {{static_cast<ImageMemo*>(this), ImageMemo::MemoMask}});
	// The part always answers; the mask names it only when a picture was written.
	if (block != nullptr && block->fields[MemoField(PictureMemoByte)] == nullptr)
		mask = 0;
	return block;
}

void ImageElement::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	LoadThrough(*this, mask, temporary);
}

}  // namespace morvanix
