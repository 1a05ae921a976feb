// Records of the host's menu calls: the item reference of the interface calls 'GMIF', 'SMIF' and
// 'SMIT', and the parameters a menu handler receives.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>

// Bit 0 of an item's flag word: the item is disabled (greyed).
constexpr UInt32 MenuItemDisabledFlag = 1u;

// Interface 'GMIF' (record, UInt32* flags out), 'SMIF' (record, const UInt32* flags) and 'SMIT'
// (record, const char* text). Items are numbered from 1.
struct MenuItemRecord {
	Int32 menuId;  // the menu's string-list id
	Int32 itemIndex;
	Int32 hostFields[2];
};
static_assert(offsetof(MenuItemRecord, menuId) == 0, "");
static_assert(offsetof(MenuItemRecord, itemIndex) == 4, "");
static_assert(sizeof(MenuItemRecord) == 16, "");

// What a menu handler is given.
struct MenuParamsRecord {
	Int16 menuId;  // signed: string-list ids above 32767 arrive negative
	Int16 filler;
	Int32 itemIndex;
};
static_assert(offsetof(MenuParamsRecord, menuId) == 0, "");
static_assert(offsetof(MenuParamsRecord, itemIndex) == 4, "");
