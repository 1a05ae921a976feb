// A library part with parameters and script sections: the source's record and link, its
// parameters (a component parameter memo) and its sections (a resource memo). On top: the scripts
// as text, the picture, the 3,200-byte details record and the values the value-list script lists
// for each parameter. The classes after it are the part kinds; each adds nothing but its kind.
#pragma once

#include "framework/library/parameters/ComponentParameterMemo.h"
#include "framework/library/parts/ComponentResourceMemo.h"
#include "framework/library/parts/ComponentSource.h"

namespace morvanix {

class Image;
class TextDatabase;
class TextRecord;

class ParametricSource : public ComponentSource, public ComponentParameterMemo, public ComponentResourceMemo {
public:
	static constexpr UInt32 Script1D = 0x31445343u;        // '1DSC'
	static constexpr UInt32 Script2D = 0x32445343u;        // '2DSC'
	static constexpr UInt32 Script3D = 0x33445343u;        // '3DSC'
	static constexpr UInt32 TextSection = 0x43545854u;     // 'CTXT'
	static constexpr UInt32 ValueListScript = 0x564C5343u; // 'VLSC'
	static constexpr UInt32 UIScript = 0x55495343u;        // 'UISC'
	static constexpr UInt32 PreviewSection = 0x47494646u;  // 'GIFF'
	static constexpr UInt32 PictureSection = 0x50494354u;  // 'PICT'
	static constexpr std::size_t DetailsSize = 3200;

	explicit ParametricSource(const ComponentRove& link);
	ParametricSource(const HostLibPartRecord& record, const ComponentRove& link);
	// All three parts, the sections with fresh handles and the details; not the value table.
	ParametricSource(const ParametricSource& other);
	~ParametricSource() override;

	Int32 GetIndex() const override;
	const HostLibPartRecord& GetRecord() const override;

	// A missing section reads as the empty text; a text ends at its first 0 or the handle's end.
	virtual String Get1DScript();
	virtual String Get2DScript();
	virtual String Get3DScript();
	virtual String GetTextSection();
	virtual String GetValueListScript();
	virtual String GetUIScript();
	// The values the value-list script lists for the parameter (the table is built once); null
	// when it lists none. Comments ("!" to the line's end) are no part of a statement. The table
	// keeps the record.
	virtual const TextRecord* GetValueList(const String& name);
	// The 'GIFF' section converted to PNG by the host, the caller's; null without one or when the
	// host cannot convert it.
	virtual Image* GetPreviewImage();
	// The 'PICT' section as an image, the caller's; null without one.
	virtual Image* GetPicture();
	// Each stores the text with its terminating 0.
	virtual void Set1DScript(const String& text);
	virtual void Set2DScript(const String& text);
	virtual void Set3DScript(const String& text);
	virtual void SetTextSection(const String& text);
	virtual void SetValueListScript(const String& text);
	virtual void SetUIScript(const String& text);
	// The image's bytes as 'GIFF': "image/jpeg", a 0, then its encoded data (JPEG when it has none).
	virtual void SetPreviewImage(Image& image);
	// The details record, made zero-filled on first use; the source keeps it.
	virtual UInt8* GetDetails();
	// Why the part's parameters could not be read when the memo loaded (the host's code, or
	// Library::PartNotReadError for records no parameter takes); NoError after a whole read and
	// for a part with nothing to read.
	GSErrCode GetParameterReadError() const { return parameterReadError_; }
	bool IsDetailsFlagSet();
	void SetDetailsFlag(UInt8 value);

	// The parameter memo's part.
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	// After a relink, only the sizes read before it (0.0 when none were).
	double GetLibraryA() override;
	double GetLibraryB() override;
	double GetA() override;
	double GetB() override;
	const ComponentRove& GetComponentRove() const override;
	void SetA(double value) override;
	void SetB(double value) override;
	void FillOpenRecord(ParameterOpenRecord& record, bool& forDefaults) override;

	// The value-list table of a script (for callers that hold only the text).
	static TextDatabase* BuildValueTable(const String& script);

protected:
	// Sections, parameters and details are read from the part the link names now; from then on
	// they are the source's own and none is read from the part the new link names.
	void Relinking() override;
	bool KeepsParameters() const override { return true; }
	void LoadParameters() override;
	GSHandle NewParameterHandle(bool asSection) override;

private:
	String GetScript(UInt32 code);
	void SetScript(UInt32 code, const String& text);

	UInt8* details_ = nullptr;
	TextDatabase* valueTable_ = nullptr;
	// Set by a relink: the parameters are no longer asked of the library.
	bool parametersSettled_ = false;
	GSErrCode parameterReadError_ = NoError;
};

class PropertySource : public ParametricSource {
public:
	using ParametricSource::ParametricSource;
	PropertySource(const PropertySource& other) = default;
	~PropertySource() override = default;
	ComponentSource* Clone() const override { return new PropertySource(*this); }
};

// The common base of doors, windows and skylights.
class OpeningSource : public ParametricSource {
public:
	using ParametricSource::ParametricSource;
	OpeningSource(const OpeningSource& other) = default;
	~OpeningSource() override = default;
};

class DoorSource : public OpeningSource {
public:
	using OpeningSource::OpeningSource;
	DoorSource(const DoorSource& other) = default;
	~DoorSource() override = default;
	ComponentSource* Clone() const override { return new DoorSource(*this); }
};

class WindowSource : public OpeningSource {
public:
	using OpeningSource::OpeningSource;
	WindowSource(const WindowSource& other) = default;
	~WindowSource() override = default;
	ComponentSource* Clone() const override { return new WindowSource(*this); }
};

class SkylightSource : public OpeningSource {
public:
	using OpeningSource::OpeningSource;
	SkylightSource(const SkylightSource& other) = default;
	~SkylightSource() override = default;
	ComponentSource* Clone() const override { return new SkylightSource(*this); }
};

class ObjectSource : public ParametricSource {
public:
	using ParametricSource::ParametricSource;
	// A new part, not yet stored: type 4, index 0, no library.
	ObjectSource();
	ObjectSource(const ObjectSource& other) = default;
	~ObjectSource() override = default;
	ComponentSource* Clone() const override { return new ObjectSource(*this); }
};

class LabelSource : public ObjectSource {
public:
	using ObjectSource::ObjectSource;
	LabelSource(const LabelSource& other) = default;
	~LabelSource() override = default;
	ComponentSource* Clone() const override { return new LabelSource(*this); }
};

class LampSource : public ObjectSource {
public:
	using ObjectSource::ObjectSource;
	LampSource(const LampSource& other) = default;
	~LampSource() override = default;
	ComponentSource* Clone() const override { return new LampSource(*this); }
};

class ZoneSource : public ObjectSource {
public:
	using ObjectSource::ObjectSource;
	ZoneSource(const ZoneSource& other) = default;
	~ZoneSource() override = default;
	ComponentSource* Clone() const override { return new ZoneSource(*this); }
};

}  // namespace morvanix
