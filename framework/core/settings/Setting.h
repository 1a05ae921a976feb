// One typed value that can be read and written as a 64-bit integer, a 32-bit integer, a double, a
// text, a Time or another setting. Setting holds no data; every concrete setting derives from it
// virtually, so any setting can be handled through it whatever its type.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class String;
class Time;

class Setting : public GS::HostAllocated {
public:
	// Type codes of the concrete settings.
	enum TypeCode : Int32 {
		BooleanType = 1,
		Int32Type = 2,
		Int64Type = 3,
		RealType = 4,
		LengthType = 5,
		TimeType = 6,
		StringType = 7,
		IDType = 8
	};

	virtual ~Setting() = default;

	// A new setting of the same class and value; GS::OutOfMemoryException when it cannot be made.
	virtual Setting* Clone() const = 0;

	// Copies the value of any setting: through text (other's GetText into SetFromText) unless a
	// concrete class can take other's value directly. Assigning a setting to itself changes nothing.
	virtual Setting& operator=(const Setting& other);

	// Each getter writes the value into the caller's variable and answers that variable.
	virtual Int64& GetInt64(Int64& value) const = 0;
	virtual Time& GetTime(Time& value) const = 0;
	virtual Int32& GetInt32(Int32& value) const = 0;
	virtual double& GetReal(double& value) const = 0;
	virtual String& GetText(String& text) const = 0;

	// Only a setting of the same class (or a subclass of it) compares; any other gives false.
	virtual bool IsEqual(const Setting& other) const = 0;
	virtual bool IsLess(const Setting& other) const = 0;
	virtual bool IsEmpty() const = 0;
	virtual Int32 GetTypeCode() const = 0;
	virtual void Clear() = 0;

	virtual void SetInt64(Int64 value) = 0;
	virtual void SetTime(const Time& value) = 0;
	virtual void SetInt32(Int32 value) = 0;
	virtual void SetReal(double value) = 0;
	virtual void SetFromText(const String& text) = 0;

protected:
	Setting() = default;
	Setting(const Setting&) = default;
};

}  // namespace morvanix
