/*
 * Converts a parameter list to and from a host handle of fixed-size library-part records laid end
 * to end. Store builds a handle from the list and puts it into the memo store's slot, while Load
 * refills the list from the store's handle. Each entry passes through WriteRecord or ReadRecord,
 * and both keep an integer in the record's real-number field. Both directions are all or nothing:
 * one entry that cannot be converted fails the whole call.
 */
#include "framework/library/ParameterMemo.h"

#include <cstring>
#include <memory>
#include <string>

#include "framework/core/memory/BadAllocation.h"
#include "framework/library/Parameter.h"
#include "framework/library/ParameterForm.h"
#include "framework/model/memos/MemoStore.h"
#include "platform/api/CommandParameterRecord.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/UniString.h"

namespace morvanix {

namespace {

constexpr Int32 LongType = 1;
constexpr Int32 RealType = 4;
constexpr Int32 TextType = 12;

// The value kind of a record's type code; 0 for a type without a class.
Int32 KindOfType(Int32 typeID)
{
	// The 0 for an unlisted code makes ReadRecord return null, and FromHostHandle then gives up
	// the whole list.
	switch (typeID) {
		case LongType:
			return Parameter::KindInteger;
		case RealType:
			return Parameter::KindReal;
		case TextType:
			return Parameter::KindText;
		default:
			return 0;
	}
}

// A number for a 32-bit value: clamped first, then truncated toward zero.
Int32 ClampToInt32(double value)
{
	// NaN is the one value unequal to itself. It must go first, since it would fail both range
	// tests below and reach the cast, which is undefined for it.
	if (!(value == value))
		return 0;
	// The limits are tested on the double because casting an out-of-range value is undefined: 3e9
	// gives 2147483647, while -2.7 passes both tests and gives -2.
	if (value >= 2147483647.0)
		return 2147483647;
	if (value <= -2147483648.0)
		return -2147483647 - 1;
	return static_cast<Int32>(value);
}

std::size_t UnitsWithin(const char16_t* text, std::size_t units)
{
	std::size_t length = 0;
	// The bound is tested before the unit is read, so a full field without a terminator gives
	// units and nothing past it is touched.
	while (length < units && text[length] != 0)
		++length;
	return length;
}

bool WriteRecord(const Parameter& parameter, LibPartParameterRecord& record)
{
	// The caller's record is uninitialised, so this also defines the fields a kind does not set: a
	// text parameter leaves realValue 0.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.typeID = parameter.GetTypeCode();
	record.index = parameter.GetIndex();
	record.flags = parameter.GetFlags();
	parameter.GetName().CopyTo(record.name, static_cast<Int32>(sizeof record.name));
	// The class of the parameter, not its type code, picks the field. Only the first value is
	// written: 3, 5, 7 stores 3.
	if (const auto* real = dynamic_cast<const RealParameter*>(&parameter)) {
		record.realValue = real->Values().empty() ? 0.0 : real->Values().front();
		return true;
	}
	if (const auto* integer = dynamic_cast<const LongParameter*>(&parameter)) {
		record.realValue = integer->Values().empty() ? 0.0 : integer->Values().front();
		return true;
	}
	if (const auto* text = dynamic_cast<const StringParameter*>(&parameter)) {
		if (!text->Values().empty())
			text->Values().front().CopyToUnicode(reinterpret_cast<UniChar*>(record.textValue),
												 static_cast<Int32>(sizeof record.textValue));
		return true;
	}
	return false;
}

Parameter* ReadRecord(const LibPartParameterRecord& record)
{
	CommandParameterRecord command{};
	command.index = record.index;
	command.valueKind = KindOfType(record.typeID);
	if (command.valueKind == 0)
		return nullptr;
	// Text fields are read only within them, terminated or not.
	std::string name(record.name, strnlen(record.name, sizeof record.name));
	// The command record borrows pointers into name and text, so both strings must live until
	// CreateValue returns.
	command.name = &name[0];
	command.flags = static_cast<UInt8>(record.flags);
	command.realValue = record.realValue;
	command.intValue = ClampToInt32(record.realValue);
	std::string text;
	if (command.valueKind == Parameter::KindText) {
		const auto* units = reinterpret_cast<const UniChar*>(record.textValue);
		text = GS::UniString(units, static_cast<USize>(UnitsWithin(record.textValue, LibPartParameterTextSize)))
				   .ToCStr(CHUTF8Code);
		command.realValue = 0.0;
		command.intValue = 0;
	}
	command.textValue = &text[0];
	return ParameterFactory::CreateValue(command);
}

}  // namespace

bool ParameterMemo::HasData() const
{
	return true;
}

bool ParameterMemo::Store(MemoStore& store)
{
	if (ParameterList::GetCount() == 0)
		return false;
	GSHandle handle = nullptr;
	if (!ToHostHandle(*this, handle) || handle == nullptr)
		return false;
	GSHandle& field = *store.Address(ParameterAddressSlot);
	// The old handle is released only once the new one is complete, so a failed conversion leaves
	// the store as it was.
	BMKillHandle(&field);
	field = handle;
	return true;
}

void ParameterMemo::Load(MemoStore& store)
{
	// Cleared first, so a failed conversion leaves the part marked as not loaded.
	SetLoaded(false);
	if (FromHostHandle(*this, store.Get(ParameterGetSlot)))
		SetLoaded(true);
}

UInt32 ParameterMemo::GetParameterCount()
{
	EnsureLoaded(MemoMask);
	return ParameterList::GetCount();
}

ParameterList& ParameterMemo::GetParameters()
{
	EnsureLoaded(MemoMask);
	return *this;
}

const ParameterList& ParameterMemo::GetParameters() const
{
	// Loading on demand fills the list even through a const reference, hence the cast.
	return const_cast<ParameterMemo*>(this)->GetParameters();
}

bool ParameterMemo::ToHostHandle(const ParameterList& list, GSHandle& out)
{
	out = nullptr;
	const UInt32 count = list.GetCount();
	if (count == 0)
		return true;
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(count) * static_cast<GSSize>(sizeof(LibPartParameterRecord)),
									   BMFlagClear, 0);
	if (handle == nullptr)
		throw BadAllocation();
	for (UInt32 i = 0; i < count; ++i) {
		const Parameter* parameter = list.GetAt(i);
		LibPartParameterRecord record;
		if (parameter == nullptr || !WriteRecord(*parameter, record)) {
			// The handle still belongs to this function here, and out stays null, so the caller
			// has nothing to release.
			BMKillHandle(&handle);
			return false;
		}
		std::memcpy(*handle + static_cast<std::size_t>(i) * sizeof record, &record, sizeof record);
	}
	out = handle;
	return true;
}

bool ParameterMemo::FromHostHandle(ParameterList& list, GSConstHandle handle)
{
	list.Clear();
	if (handle == nullptr)
		return true;
	// Whole records only: a handle of two and a half records gives 2.
	const std::size_t count = static_cast<std::size_t>(BMGetHandleSize(handle)) / sizeof(LibPartParameterRecord);
	for (std::size_t i = 0; i < count; ++i) {
		LibPartParameterRecord record;
		std::memcpy(static_cast<void*>(&record), *handle + i * sizeof record, sizeof record);
		Parameter* parameter = ReadRecord(record);
		if (parameter == nullptr) {
			// Drops the parameters already added, so a caller does not see a partial list.
			list.Clear();
			return false;
		}
		list.Add(parameter);
	}
	return true;
}

}  // namespace morvanix
