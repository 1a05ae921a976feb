/*
 * Remembers, for line types, materials, fills and pens, how their parameters are named and which
 * index was last put in force. UseAttribute is the main path: it returns null when the cached
 * index already applies, otherwise has ParameterFor find or make the parameter through
 * AttributeParameter::Build, then records the index. Pens are kept per slot beside one current
 * pen, because fill and background pens do not alter the outline's. Names and settings have to be
 * set before the attributes that use them.
 */
#include "framework/library/parameters/AttributeState.h"

#include "framework/library/parameters/AttributeParameter.h"
#include "framework/model/attributes/Attribute.h"

namespace morvanix {

namespace {

bool IsSlot(Int32 slot)
{
	// Slots index the pen arrays directly, so methods taking one check it here before touching
	// them.
	return slot >= 0 && slot < AttributeState::PenSlots;
}

// A slot whose pen is a statement's argument, not a "pen" statement.
bool IsArgumentSlot(Int32 slot)
{
	return slot == AttributeState::FillPenSlot || slot == AttributeState::BackgroundPenSlot;
}

}  // namespace

AttributeState::AttributeState(ParameterList* parameters) : parameters(parameters)
{
}

void AttributeState::SetLineStyleNames(const String& name, const String& description, Int32 setting)
{
	lineTypeName = name;
	lineTypeDescription = description;
	lineTypeSetting = setting;
}

void AttributeState::SetMaterialNames(const String& name, const String& description, Int32 setting)
{
	materialName = name;
	materialDescription = description;
	materialSetting = setting;
}

void AttributeState::SetFillNames(const String& name, const String& description, Int32 setting)
{
	fillName = name;
	fillDescription = description;
	fillSetting = setting;
}

void AttributeState::SetPenNames(Int32 slot, const String& name, const String& description, Int32 setting)
{
	if (!IsSlot(slot))
		return;
	penNames[slot] = name;
	penDescriptions[slot] = description;
	penSettings[slot] = setting;
}

void AttributeState::SetNames(Int32 kind, const String& name, const String& description, Int32 setting, Int32 slot)
{
	// The slot matters for pens only; the other kinds have one set of names each, and an unknown
	// kind changes nothing.
	switch (kind) {
		case AttributeParameter::PenKind:
			SetPenNames(slot, name, description, setting);
			break;
		case AttributeParameter::LineTypeKind:
			SetLineStyleNames(name, description, setting);
			break;
		case AttributeParameter::FillKind:
			SetFillNames(name, description, setting);
			break;
		case AttributeParameter::MaterialKind:
			SetMaterialNames(name, description, setting);
			break;
		default:
			break;
	}
}

void AttributeState::SetCurrentPen(Int32 slot, Int16 index)
{
	if (!IsSlot(slot))
		return;
	currentPens[slot] = index;
	// A fill or background pen goes with its polygon only: GDL's current pen stays the outline's.
	if (IsArgumentSlot(slot))
		return;
	// NeedsChange reads both: the index tells whether the pen differs, the slot whether it was set
	// under another slot's name.
	currentPen = index;
	lastPenSlot = slot;
}

void AttributeState::SetCurrent(Int32 kind, Int16 index, Int32 slot)
{
	switch (kind) {
		case AttributeParameter::PenKind:
			SetCurrentPen(slot, index);
			break;
		case AttributeParameter::LineTypeKind:
			currentLineType = index;
			break;
		case AttributeParameter::FillKind:
			currentFill = index;
			break;
		case AttributeParameter::MaterialKind:
			currentMaterial = index;
			break;
		default:
			break;
	}
}

Int16 AttributeState::GetCurrent(Int32 kind) const
{
	switch (kind) {
		case AttributeParameter::PenKind:
			// This is the outline's pen; a pen held in a fill or background slot is not reported
			// here, but HasCurrent finds it by slot.
			return currentPen;
		case AttributeParameter::LineTypeKind:
			return currentLineType;
		case AttributeParameter::FillKind:
			return currentFill;
		case AttributeParameter::MaterialKind:
			return currentMaterial;
		default:
			return 0;
	}
}

Int32 AttributeState::GetSetting(Int32 kind, Int32 slot) const
{
	switch (kind) {
		case AttributeParameter::PenKind:
			// A slot out of range yields 0, which is also the setting for an array parameter, so
			// the result alone does not show that the slot was valid.
			return IsSlot(slot) ? penSettings[slot] : 0;
		case AttributeParameter::LineTypeKind:
			return lineTypeSetting;
		case AttributeParameter::FillKind:
			return fillSetting;
		case AttributeParameter::MaterialKind:
			return materialSetting;
		default:
			return 0;
	}
}

bool AttributeState::HasCurrent(Int32 kind, Int32 slot) const
{
	if (kind == AttributeParameter::PenKind)
		return IsSlot(slot) && currentPens[slot] != 0;
	return GetCurrent(kind) != 0;
}

bool AttributeState::NeedsChange(const Attribute& attribute, Int32 slot) const
{
	const Int32 kind = attribute.GetType();
	const bool known = kind == AttributeParameter::PenKind || kind == AttributeParameter::LineTypeKind ||
					   kind == AttributeParameter::FillKind || kind == AttributeParameter::MaterialKind;
	// A disabled kind never asks for a change, even when its index differs from the current one.
	if (known && GetSetting(kind, slot) == Disabled)
		return false;
	// Pen 5 set through one outline slot and then wanted through another still counts as a change,
	// since each slot has its own parameter name. Under PlainValue no name is involved, so only
	// the index comparison below decides.
	if (kind == AttributeParameter::PenKind && GetSetting(kind, slot) != PlainValue && slot != lastPenSlot)
		return true;
	return static_cast<Int16>(attribute.GetIndex()) != GetCurrent(kind);
}

Parameter* AttributeState::ParameterFor(const Attribute& attribute, UInt32& position, Int32 slot)
{
	position = 0;
	switch (attribute.GetType()) {
		case AttributeParameter::LineTypeKind:
			// Build also stores the index in the parameter it returns and may add one to the list,
			// so this call is more than a lookup.
			return AttributeParameter::Build(attribute, parameters, lineTypeName, lineTypeDescription, lineTypeSetting,
											 position);
		case AttributeParameter::MaterialKind:
			return AttributeParameter::Build(attribute, parameters, materialName, materialDescription, materialSetting,
											 position);
		case AttributeParameter::FillKind:
			return AttributeParameter::Build(attribute, parameters, fillName, fillDescription, fillSetting, position);
		case AttributeParameter::PenKind:
			if (!IsSlot(slot))
				return nullptr;
			return AttributeParameter::Build(attribute, parameters, penNames[slot], penDescriptions[slot],
											 penSettings[slot], position);
		default:
			return nullptr;
	}
}

Parameter* AttributeState::UseAttribute(const Attribute& attribute, UInt32& position, bool allowCache, Int32 slot)
{
	const Int32 kind = attribute.GetType();
	const Int16 index = static_cast<Int16>(attribute.GetIndex());
	switch (kind) {
		case AttributeParameter::LineTypeKind:
		case AttributeParameter::MaterialKind:
		case AttributeParameter::FillKind:
			// With fill 7 in force, asking for 7 again returns null and leaves position as the
			// caller had it; asking for 8 goes on to Build. Index 0 never matches the cache, and
			// allowCache false always goes on.
			if (allowCache && GetCurrent(kind) != 0 && GetCurrent(kind) == index)
				return nullptr;
			break;
		case AttributeParameter::PenKind: {
			if (!IsSlot(slot))
				return nullptr;
			// Has to be worked out before the pens below are overwritten, as it compares with the
			// previous state. A slot that has not carried a pen yet is never taken as in force.
			const bool inForce = allowCache && currentPens[slot] != 0 && !NeedsChange(attribute, slot);
			Parameter* made = inForce ? nullptr : ParameterFor(attribute, position, slot);
			// The slot's pen; a fill or background pen leaves the current pen the outline's.
			currentPens[slot] = index;
			if (!IsArgumentSlot(slot))
				currentPen = index;
			return made;
		}
		default:
			return nullptr;
	}
	Parameter* made = ParameterFor(attribute, position, slot);
	// Recorded even when no parameter came back: the caller then writes the index as a number,
	// which puts it in force just the same.
	SetCurrent(kind, index, slot);
	return made;
}

}  // namespace morvanix
