// A host layer and its state flags. A layer the host does not hold reads as an unbound default.
#pragma once

#include "framework/model/attributes/RecordAttribute.h"

namespace morvanix {

class Layer : public RecordAttribute<HostLayerRecord> {
public:
	static constexpr UInt16 HiddenFlag = 0x0001;
	static constexpr UInt16 LockedFlag = 0x0002;
	static constexpr UInt16 OutsideWorkspaceFlag = 0x0004;
	static constexpr UInt16 Flag4 = 0x0010;

	explicit Layer(const AttributeRove& link);
	// The built-in layer's name links to layer 1 whatever the host calls it.
	explicit Layer(const String& name);
	Layer();
	// Layer 1 takes the built-in layer's name.
	Layer(const HostAttributeRecord& record, const AttributeRove& link);
	Layer(const Layer& other);
	Layer& operator=(const Layer& other);

	Attribute* Clone() const override;
	attribute_id GetType() const override { return AttributeType::Layer; }

	bool IsHidden() const;
	bool IsLocked() const;
	bool IsInWorkspace() const;
	bool IsFlag4Set() const;
	void SetHidden(bool hidden);
	void SetLocked(bool locked);

	// The name of the host's built-in first layer (framework string list 32760, item 19), asked
	// once and kept.
	static String BuiltInName();

	static Attribute* Create(const HostAttributeRecord& record, const AttributeRove& link);

protected:
	void SetDefaults(HostLayerRecord& record) override;

private:
	void SetFlag(UInt16 flag, bool on);
};

}  // namespace morvanix
