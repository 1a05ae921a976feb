/*
 * Converts between a host kind and its name for reading and writing as text. One name table serves
 * both directions: SetText searches it and GetText indexes it. A number outside the table can be
 * stored but has no text.
 */
#include "framework/core/host/HostType.h"

#include "framework/core/text/String.h"

namespace morvanix {

namespace {

// The position of a name is its kind, so the order must match the Kind enum; "Revit" at index 3 is
// read as kind 3.
const char* const KindNames[] = {"All", "ArchiCAD", "Vectorworks", "Revit"};
constexpr UInt32 KindCount = sizeof(KindNames) / sizeof(KindNames[0]);
const char* const DefaultTag = "host";

} // namespace

// The tag pointer is stored, not the text, so the string must outlive this object.
HostType::HostType(UInt32 kind, const char* tag, bool isAttribute) : kind(kind), tag(tag), read(false)
{
	SetAttribute(isAttribute);
}

const char* HostType::KindName(UInt32 kind)
{
	return kind < KindCount ? KindNames[kind] : nullptr;
}

void HostType::Clear()
{
	// The read mark is left as it was, so WasRead still tells of a text received before the
	// clearing.
	kind = ArchiCAD;
	tag = nullptr;
}

bool HostType::SetText(const String& text)
{
	read = true;
	for (UInt32 k = 0; k < KindCount; ++k) {
		if (text == KindNames[k]) {
			kind = k;
			return true;
		}
	}
	return false;
}

bool HostType::GetText(String& out) const
{
	const char* name = KindName(kind);
	if (name == nullptr)
		return false;
	out = name;
	return true;
}

const char* HostType::GetTag() const
{
	return tag != nullptr ? tag : DefaultTag;
}

UInt32 HostType::GetKind() const
{
	return kind;
}

bool HostType::WasRead() const
{
	return read;
}

void HostType::SetKind(UInt32 newKind)
{
	kind = newKind;
}

bool HostType::operator==(const HostType& other) const
{
	return kind == other.kind;
}

bool HostType::operator!=(const HostType& other) const
{
	return !(*this == other);
}

} // namespace morvanix
