// A host zone category: a code, the name of its zone stamp (a library part), a colour, and the
// stamp's parameters as a memo part kept in the attribute's host definitions. Without definitions
// in the host the parameters are the stamp's defaults.
#pragma once

#include "framework/library/parameters/ParameterMemo.h"
#include "framework/model/elements/ComponentRove.h"
#include "framework/model/attributes/RecordAttribute.h"

namespace morvanix {

class ZoneCategory : public RecordAttribute<HostZoneCategoryRecord>, public ParameterMemo {
public:
	// The library-part kind of zone stamps.
	static constexpr UInt32 StampKind = 6;

	explicit ZoneCategory(const AttributeRove& link);
	explicit ZoneCategory(Int16 index);
	explicit ZoneCategory(const String& name);
	ZoneCategory();
	ZoneCategory(const HostAttributeRecord& record, const AttributeRove& link);
	// The stamp parameters are copied too.
	ZoneCategory(const ZoneCategory& other);
	ZoneCategory& operator=(const ZoneCategory& other);

	Attribute* Clone() const override;
	attribute_id GetType() const override { return AttributeType::ZoneCategory; }
	// The stamp parameters written into new definitions; null when there are none.
	AttributeMemoRecord* MakeHostDefinitions() override;
	// As a composite's memo load, with the stamp's default parameters as a last source.
	void LoadFrom(UInt32 flags, MemoStore*& temporary) override;

	String GetCode() const;
	// At most 15 bytes of whole characters and a terminator.
	void SetCode(const String& code);
	String GetStampName() const;
	// Writes the name (at most 31 bytes), links the stamp of that name and takes its default
	// parameters.
	void SetStampName(const String& name);
	UInt32 GetColourRGB() const;
	void SetColourRGB(UInt32 value);
	const ComponentRove& GetStampRove() const;

	static Attribute* Create(const HostAttributeRecord& record, const AttributeRove& link);

protected:
	void Loaded() override;
	void TakeRecordFrom(RecordAttribute& source) override;

private:
	// A new store over definitions holding the stamp's default parameters; null without them.
	MemoStore* StampDefaults() const;

	ComponentRove stampRove;
};

}  // namespace morvanix
