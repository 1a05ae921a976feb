// The attribute state of one GDL script being written: the generated part's parameter list, how
// each attribute kind (pens by slot 0-3) maps to parameters, and the attribute in force per kind,
// so that an unchanged attribute is not written again. Also the gradient fills already defined.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Attribute;
class Parameter;
class ParameterList;

class AttributeState {
public:
	static constexpr Int32 PenSlots = 4;
	// Pen slots 2 and 3 carry a filled polygon's fill and background pens: arguments of its
	// statement, which leave GDL's current pen (the outline's) as it is.
	static constexpr Int32 FillPenSlot = 2, BackgroundPenSlot = 3;
	// The current fill after "set fill" of a gradient: no fill index is below 1.
	static constexpr Int16 LinearGradientFill = -1, RadialGradientFill = -2;
	// Settings: the kind is not written at all; written as a plain value.
	static constexpr Int32 Disabled = -4, PlainValue = -3;

	// The list is not owned; null: no parameters are made.
	explicit AttributeState(ParameterList* parameters);
	virtual ~AttributeState() = default;

	void SetLineStyleNames(const String& name, const String& description, Int32 setting);
	void SetMaterialNames(const String& name, const String& description, Int32 setting);
	void SetFillNames(const String& name, const String& description, Int32 setting);
	void SetPenNames(Int32 slot, const String& name, const String& description, Int32 setting);
	void SetNames(Int32 kind, const String& name, const String& description, Int32 setting, Int32 slot);
	// The slot's pen becomes index; for the slots of statement pens (0, 1) it also becomes the
	// current pen and the slot the last used. Slots above 3 are ignored.
	void SetCurrentPen(Int32 slot, Int16 index);
	void SetCurrent(Int32 kind, Int16 index, Int32 slot);
	Int16 GetCurrent(Int32 kind) const;
	Int32 GetSetting(Int32 kind, Int32 slot) const;
	bool HasCurrent(Int32 kind, Int32 slot) const;
	// False for a disabled kind; for a pen, true whenever another slot was used last (unless the
	// slot is written plain); else true when the index differs from the one in force.
	bool NeedsChange(const Attribute& attribute, Int32 slot) const;
	// The parameter that carries the attribute (its row in position), or null when none is to be
	// used or, with allowCache, the attribute is already in force.
	Parameter* UseAttribute(const Attribute& attribute, UInt32& position, bool allowCache, Int32 slot);
	// The parameter that carries the attribute by the names and setting of its kind (of the slot
	// for pens), found or made (its row in position); null when none is to be used. The values in
	// force are left as they are: only a statement that is written changes them.
	Parameter* ParameterFor(const Attribute& attribute, UInt32& position, Int32 slot);

	ParameterList* GetParameters() const { return parameters; }
	// The names of the gradient fills defined in the script so far (empty: not yet defined).
	const String& GetLinearGradientName() const { return linearGradientName; }
	const String& GetRadialGradientName() const { return radialGradientName; }
	void SetLinearGradientName(const String& name) { linearGradientName = name; }
	void SetRadialGradientName(const String& name) { radialGradientName = name; }

private:
	ParameterList* parameters;
	String lineTypeName, lineTypeDescription;
	String materialName, materialDescription;
	String fillName, fillDescription;
	String linearGradientName, radialGradientName;
	String penNames[PenSlots], penDescriptions[PenSlots];
	Int32 lineTypeSetting = 0, materialSetting = 0, fillSetting = 0;
	Int32 penSettings[PenSlots] = {0, 0, 0, 0};
	Int16 currentLineType = 0, currentMaterial = 0, currentFill = 0;
	Int16 currentPen = 0;
	Int16 currentPens[PenSlots] = {0, 0, 0, 0};
	Int32 lastPenSlot = -1;
};

}  // namespace morvanix
