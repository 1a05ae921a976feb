/*
 * Keeps an ordered list of parameters, finds them by name or position, and carries the whole list
 * to and from two host forms: one handle of packed records, and a command parameter list filled
 * record by record. Outgoing, a parameter writes itself into a record that is then copied or
 * appended; incoming, ParameterFactory makes a parameter from a record and the list appends it.
 * Both readers empty the list before they start, and empty it again when no parameter can be made
 * from a record. Both writers give up the whole result when one parameter fails. Values can also
 * pass directly from one list to another, matched by name.
 */
#include "framework/library/parameters/ParameterList.h"

#include <cstring>
#include <memory>
#include <vector>

#include "framework/core/memory/Memory.h"
#include "framework/library/parameters/Parameter.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterRove.h"
#include "framework/library/parameters/ParameterVector.h"
#include "platform/api/CommandParameterRecord.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

// The records lie back to back with no header, so this is both the step between them and the
// divisor that turns a handle's size into a count.
constexpr std::size_t RecordSize = sizeof(LibPartParameterRecord);

// Folds ASCII letters only, whatever the locale; bytes above 127 pass unchanged. Names that
// SameName treats as equal must hash alike, or NameIndex would miss them.
unsigned char Fold(unsigned char c)
{
	return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// FNV-1a over the folded bytes up to the terminating zero; an empty name hashes to the starting
// value.
std::size_t HashName(const char* name)
{
	std::size_t hash = 14695981039346656037ull;
	for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p != 0; ++p)
		hash = (hash ^ Fold(*p)) * 1099511628211ull;
	return hash;
}

// The source's parameters by name, made once per transfer: an open-addressing table of the first
// parameter of each name.
class NameIndex {
public:
	// The table borrows the source's pointers, so the source must outlive it and keep its
	// parameters meanwhile.
	explicit NameIndex(const ParameterList& source)
	{
		const UInt32 count = source.GetCount();
		std::size_t size = 8;
		// A power of two lets the mask replace a division, and at least half the slots stay empty,
		// so every probe ends. For example, 4 parameters fit size 8, while 5 need 16 and give mask
		// 15.
		while (size < static_cast<std::size_t>(count) * 2)
			size *= 2;
		slots_.assign(size, nullptr);
		mask_ = size - 1;
		for (UInt32 i = 0; i < count; ++i) {
			const Parameter* parameter = source.GetAt(i);
			if (parameter == nullptr)
				continue;
			std::size_t at = HashName(parameter->GetName().CStr()) & mask_;
			for (;; at = (at + 1) & mask_) {
				if (slots_[at] == nullptr) {
					slots_[at] = parameter;
					break;
				}
				// The first of a name wins.
				if (Parameter::SameName(slots_[at]->GetName(), parameter->GetName()))
					break;
			}
		}
	}

	// Probes in the same order as the insertion did; the first empty slot proves the name absent.
	const Parameter* Find(const String& name) const
	{
		for (std::size_t at = HashName(name.CStr()) & mask_; slots_[at] != nullptr; at = (at + 1) & mask_) {
			if (Parameter::SameName(slots_[at]->GetName(), name))
				return slots_[at];
		}
		return nullptr;
	}

private:
	std::vector<const Parameter*> slots_;
	std::size_t mask_ = 0;
};

bool IsSizeName(const String& name)
{
	return Parameter::SameName(name, "A") || Parameter::SameName(name, "B") || Parameter::SameName(name, "ZZYZX");
}

// Frees the array handles of the first count records of a handle.
void DisposeArrays(GSHandle handle, std::size_t count)
{
	// The records are copied out, so killing an array handle leaves the stale pointer in the block
	// itself. The caller must therefore kill the block next and not read it again.
	for (std::size_t i = 0; i < count; ++i) {
		LibPartParameterRecord record;
		std::memcpy(static_cast<void*>(&record), *handle + i * RecordSize, RecordSize);
		if (record.typeMod == LibPartParameterArray && record.arrayHandle != nullptr)
			BMKillHandle(&record.arrayHandle);
	}
}

// Keeps a handle locked while the records are read or written.
class HandleLock {
public:
	// The records are reached through *handle, an address that holds only while the block cannot
	// move.
	explicit HandleLock(GSConstHandle handle) : handle_(const_cast<GSHandle>(handle)) { MemLockHandle(handle_); }
	~HandleLock() { MemUnlockHandle(handle_); }
	HandleLock(const HandleLock&) = delete;
	HandleLock& operator=(const HandleLock&) = delete;

private:
	GSHandle handle_;
};

// Appends one parameter's command record to a host list; the record's texts go in every case.
bool AppendCommandRecord(GSHandle list, const Parameter& parameter)
{
	CommandParameterRecord record;
	bool written = false;
	try {
		written = parameter.ToCommandRecord(record);
	} catch (...) {
		// The record is local to this function, so its texts must be released before the exception
		// leaves.
		Parameter::ReleaseCommandRecord(record);
		throw;
	}
	if (written)
		written = HostApi::Goodies(FourCharCode("ACLP"), list, &record) == NoError;
	Parameter::ReleaseCommandRecord(record);
	return written;
}

}  // namespace

ParameterVector* ParameterVector::Clone() const
{
	// The unique_ptr frees the half-made copy if CopyFrom throws.
	std::unique_ptr<ParameterVector> copy(new ParameterVector(GetCapacity()));
	copy->CopyFrom(*this);
	return copy.release();
}

// A negative reserve counts as 0.
ParameterList::ParameterList(Int32 reserve) : vector_(new ParameterVector(reserve > 0 ? static_cast<UInt32>(reserve) : 0))
{
}

ParameterList::ParameterList(const ParameterList& other) : vector_(other.vector_->Clone())
{
}

ParameterList& ParameterList::operator=(const ParameterList& other)
{
	if (this != &other) {
		// Cloned before the old vector goes, so a throwing copy leaves this list as it was.
		ParameterVector* copy = other.vector_->Clone();
		delete vector_;
		vector_ = copy;
	}
	return *this;
}

ParameterList::~ParameterList()
{
	delete vector_;
}

// A linear search that skips null entries; the first match wins, and -1 means none.
Int32 ParameterList::IndexOf(const String& name) const
{
	const UInt32 count = vector_->GetCount();
	for (UInt32 i = 0; i < count; ++i) {
		const Parameter* parameter = (*vector_)[i];
		if (parameter != nullptr && Parameter::SameName(parameter->GetName(), name))
			return static_cast<Int32>(i);
	}
	return -1;
}

Parameter* ParameterList::GetAt(UInt32 index)
{
	return index < vector_->GetCount() ? (*vector_)[index] : nullptr;
}

const Parameter* ParameterList::GetAt(UInt32 index) const
{
	return index < vector_->GetCount() ? (*vector_)[index] : nullptr;
}

const Parameter* ParameterList::FindParameter(const String& name) const
{
	const Int32 index = ParameterList::IndexOf(name);
	return index < 0 ? nullptr : (*vector_)[static_cast<UInt32>(index)];
}

Parameter* ParameterList::FindParameter(const String& name)
{
	const Int32 index = ParameterList::IndexOf(name);
	return index < 0 ? nullptr : (*vector_)[static_cast<UInt32>(index)];
}

// Both sides pass through RecordName before the comparison, so names that differ in full still
// match when their record forms are equal.
Parameter* ParameterList::FindStored(const String& name)
{
	const String stored = Parameter::RecordName(name);
	const UInt32 count = vector_->GetCount();
	for (UInt32 i = 0; i < count; ++i) {
		Parameter* parameter = (*vector_)[i];
		if (parameter != nullptr && Parameter::SameName(Parameter::RecordName(parameter->GetName()), stored))
			return parameter;
	}
	return nullptr;
}

UInt32 ParameterList::GetCount() const
{
	return vector_->GetCount();
}

void ParameterList::RemoveAt(UInt32 index)
{
	if (index < vector_->GetCount())
		vector_->Erase(index);
}

void ParameterList::Clear()
{
	vector_->Clear();
}

// An index past the end appends: with 3 entries, index 7 stores at position 3. Otherwise the old
// parameter is deleted, and storing the same pointer again must return early or it would delete
// what it stores.
void ParameterList::SetAt(Parameter* parameter, UInt32 index)
{
	if (index >= vector_->GetCount()) {
		vector_->Append(parameter);
		return;
	}
	Parameter*& slot = (*vector_)[index];
	if (slot == parameter)
		return;
	delete slot;
	slot = parameter;
}

void ParameterList::InsertAt(Parameter* parameter, UInt32 index)
{
	// An index past the end is clamped to the count, which makes the insertion an append.
	vector_->Insert(index < vector_->GetCount() ? index : vector_->GetCount(), parameter);
}

void ParameterList::Add(Parameter* parameter)
{
	vector_->Append(parameter);
}

// Own parameters without a namesake in the source keep their values. A refused assignment is not
// reported and does not stop the rest.
void ParameterList::AssignValuesFrom(const ParameterList& source, bool keepSizeParameters, bool allowRowChange,
									 bool allowColumnChange)
{
	const UInt32 count = vector_->GetCount();
	if (count == 0)
		return;
	const NameIndex index(source);
	for (UInt32 i = count; i-- > 0;) {
		Parameter* own = (*vector_)[i];
		if (own == nullptr || (keepSizeParameters && IsSizeName(own->GetName())))
			continue;
		if (const Parameter* found = index.Find(own->GetName()))
			own->AssignFrom(*found, allowRowChange, allowColumnChange);
	}
}

void ParameterList::ResetAllValues()
{
	for (Parameter* parameter : *vector_) {
		if (parameter != nullptr)
			parameter->ResetValues();
	}
}

// Const here covers the list's pointer, not the parameters behind it, so their values do change.
void ParameterList::ResetAllValues() const
{
	for (Parameter* parameter : *vector_) {
		if (parameter != nullptr)
			parameter->ResetValues();
	}
}

// All or nothing: out stays null unless every parameter was written. On success the caller owns
// the handle and its array handles, which DisposeHostHandle frees together.
bool ParameterList::ToHostHandle(GSHandle& out) const
{
	out = nullptr;
	const UInt32 count = vector_->GetCount();
	GSHandle handle = MemAllocHandle(static_cast<GSSize>(count) * static_cast<GSSize>(RecordSize));
	// Counts only finished records and lives outside the try so that cleanup can use it. If the
	// fifth parameter fails, it is 4, and the arrays of those four records are freed.
	std::size_t written = 0;
	try {
		HandleLock lock(handle);
		for (; written < count; ++written) {
			const Parameter* parameter = (*vector_)[static_cast<UInt32>(written)];
			LibPartParameterRecord record;
			if (parameter == nullptr || !parameter->ToHostRecord(record)) {
				// A record may hold an array handle even when its writing failed.
				if (parameter != nullptr && record.typeMod == LibPartParameterArray && record.arrayHandle != nullptr)
					BMKillHandle(&record.arrayHandle);
				break;
			}
			std::memcpy(*handle + written * RecordSize, &record, RecordSize);
		}
	} catch (...) {
		DisposeArrays(handle, written);
		BMKillHandle(&handle);
		throw;
	}
	if (written < count) {
		DisposeArrays(handle, written);
		BMKillHandle(&handle);
		return false;
	}
	out = handle;
	return true;
}

bool ParameterList::FromHostHandle(GSConstHandle handle)
{
	ParameterList::Clear();
	if (handle == nullptr)
		return true;
	// A remainder shorter than one record is ignored.
	const std::size_t count = static_cast<std::size_t>(BMGetHandleSize(handle)) / RecordSize;
	if (count == 0)
		return true;
	HandleLock lock(handle);
	vector_->Reserve(static_cast<UInt32>(count));
	for (std::size_t i = 0; i < count; ++i) {
		LibPartParameterRecord record;
		std::memcpy(static_cast<void*>(&record), *handle + i * RecordSize, RecordSize);
		Parameter* parameter = ParameterFactory::Create(record);
		if (parameter == nullptr) {
			ParameterList::Clear();
			return false;
		}
		vector_->Append(parameter);
	}
	return true;
}

// With initialise false the records join the list passed in, but a failure while appending gives
// up that list too and sets it to null.
bool ParameterList::ToCommandParameters(GSHandle& list, bool initialise, Int32 commandId, Int32 commandVersion) const
{
	if (initialise && HostApi::Goodies(FourCharCode("ICLP"), &list, nullptr) != NoError)
		return false;
	bool done = true;
	try {
		for (const Parameter* parameter : *vector_) {
			if (parameter == nullptr || !AppendCommandRecord(list, *parameter)) {
				done = false;
				break;
			}
		}
		// The id and version follow the parameters as two more records; a commandId of 0 leaves
		// both out.
		if (done && commandId != 0) {
			done = AppendCommandRecord(list, LongParameter(String("command_id"), commandId)) &&
				   AppendCommandRecord(list, LongParameter(String("command_version"), commandVersion));
		}
	} catch (...) {
		HostApi::Goodies(FourCharCode("FCLP"), &list, nullptr);
		list = nullptr;
		throw;
	}
	if (!done) {
		HostApi::Goodies(FourCharCode("FCLP"), &list, nullptr);
		list = nullptr;
	}
	return done;
}

bool ParameterList::FromCommandParameters(GSHandle list)
{
	ParameterList::Clear();
	if (list == nullptr)
		return true;
	Int32 count = 0;
	if (HostApi::Goodies(FourCharCode("NCLP"), list, &count) != NoError)
		return false;
	// Host records count from 1 and are read last to first: of 3 records, number 3 becomes entry
	// 0. For duplicate names, a lookup thus finds the one with the higher host index.
	for (Int32 index = count; index >= 1; --index) {
		CommandParameterRecord record{};
		record.index = index;
		if (HostApi::Goodies(FourCharCode("GCLP"), list, &record) != NoError)
			continue;
		Parameter* parameter = ParameterFactory::CreateValue(record);
		if (parameter == nullptr) {
			ParameterList::Clear();
			return false;
		}
		vector_->Append(parameter);
	}
	return true;
}

Parameter* ParameterList::Resolve(const ParameterRove& link)
{
	// A name takes precedence: if it is not found the result is null, without falling back to the
	// index.
	if (!link.GetName().IsEmpty())
		return FindParameter(link.GetName());
	if (link.GetIndex() > 0)
		return GetAt(static_cast<UInt32>(link.GetIndex()));
	return nullptr;
}

const Parameter* ParameterList::Resolve(const ParameterRove& link) const
{
	if (!link.GetName().IsEmpty())
		return FindParameter(link.GetName());
	if (link.GetIndex() > 0)
		return GetAt(static_cast<UInt32>(link.GetIndex()));
	return nullptr;
}

void ParameterList::DisposeHostHandle(GSHandle& handle)
{
	if (handle == nullptr)
		return;
	// The arrays go first, since their handles are stored only in the records of this block.
	DisposeArrays(handle, static_cast<std::size_t>(BMGetHandleSize(handle)) / RecordSize);
	BMKillHandle(&handle);
}

}  // namespace morvanix
