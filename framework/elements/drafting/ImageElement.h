// The wrapper of a host picture (element type 31): its box and a setting; the pixels are its image
// memo part.
#pragma once

#include "framework/elements/drafting/ImageMemo.h"
#include "framework/model/elements/Element.h"
#include "platform/api/DraftingRecords.h"

namespace morvanix {

class ImageElement : public Element, public ImageMemo {
public:
	static constexpr UInt8 TypeID = 31;

	// A new picture of the host's defaults.
	ImageElement();
	ImageElement(const ElementRecord& record, const ElementRove& rove);
	ImageElement(const ImageElement& other);
	~ImageElement() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new ImageElement(*this); }
	// The box's minimum corner.
	CadPoint GetReferencePoint() const override;
	// A new box of the record's (the caller's).
	Cube* GetBounds3D() override;
	// Moves the box by the way from the reference point to the point.
	void SetFrom(const CadPoint& point) override;
	// Memo flag: the memo holds an image.
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;

	virtual void SetBox(const Cube& box);
	// The host's defaults: setting 4, memo flag cleared.
	virtual void LoadDefaults();

	const PictureElementRecord& PictureRecord() const
	{
		return reinterpret_cast<const PictureElementRecord&>(record);
	}
	PictureElementRecord& PictureRecord() { return reinterpret_cast<PictureElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
