// The host's globally unique identifier: 128 bits, text form "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX".
#pragma once

#include <cstddef>
#include <functional>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/UniString.h"

namespace GS {

class Guid {
public:
	// Characters of the text form (without the terminator).
	static constexpr USize TextLength = 36;

	Guid() = default;  // the null guid
	Guid(UInt32 data1, UInt16 data2, UInt16 data3, const UInt8 (&data4)[8]);
	// From the text form (see ConvertFromString); a text that does not parse gives the null guid.
	explicit Guid(const char* text);

	// A new random guid (version 4).
	void Generate();
	static Guid Create();

	// Writes the upper-case text form and a terminator into buffer (at least TextLength + 1 bytes);
	// answers buffer.
	char* ConvertToString(char* buffer) const;
	GS::UniString ToUniString() const;
	// Reads the text form: 32 hex digits (either case) grouped 8-4-4-4-12 by hyphens, optionally in
	// braces. Answers an error and leaves the guid unchanged for any other text.
	GSErrCode ConvertFromString(const char* text);

	bool IsNull() const;
	void SetNull() { *this = Guid(); }

	UInt32 GetHashValue() const;

	bool operator==(const Guid& other) const;
	bool operator!=(const Guid& other) const { return !(*this == other); }
	bool operator<(const Guid& other) const;

	UInt32 data1 = 0;
	UInt16 data2 = 0;
	UInt16 data3 = 0;
	UInt8 data4[8] = {};
};

extern const Guid NULLGuid;

// Error answered by ConvertFromString for a text that is not a guid.
constexpr GSErrCode GuidErrBadText = -50;

namespace GuidTest {
// Makes Generate deterministic from a seed (a test or a transcript that shows new guids);
// ReseedRandomly returns to random generation.
void SeedGenerator(UInt64 seed);
void ReseedRandomly();
}  // namespace GuidTest

}  // namespace GS

namespace std {
template <>
struct hash<GS::Guid> {
	std::size_t operator()(const GS::Guid& guid) const noexcept { return guid.GetHashValue(); }
};
}  // namespace std
