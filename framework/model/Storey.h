// One storey of the floor plan, made from the host's storey entry; an attribute so that elements
// can be asked whether they lie on it and placed on it.
#pragma once

#include "framework/core/text/String.h"
#include "framework/model/Attribute.h"
#include "platform/gsroot/GSTypes.h"

struct StoreyEntryRecord;

namespace morvanix {

class Plan;

class Storey : public Attribute {
public:
	Storey(Plan* plan, const String& name, Int16 index, double level, double height);
	// From the host's 64-byte entry: index, number, the host's mark, level, name.
	Storey(Plan* plan, const StoreyEntryRecord& entry, double height);
	Storey(const Storey& other);
	Storey& operator=(const Storey&) = delete;
	~Storey() override = default;
	virtual Storey* Clone() const { return new Storey(*this); }

	String GetName() const override { return name; }
	const HostAttributeHeader* GetHeader() const override { return &header; }
	virtual void SetName(const String& text) { name = text; }
	virtual Int16 GetIndex() const { return index; }
	virtual void SetIndex(Int16 value) { index = value; }

	Plan* GetPlan() const { return plan; }
	Int16 GetNumber() const { return number; }
	double GetLevel() const { return level; }
	double GetHeight() const { return height; }
	// True unless the host marks the storey.
	bool GetFlag() const { return flag; }
	bool operator==(const Storey& other) const { return plan == other.plan && index == other.index; }

private:
	HostAttributeHeader header{};
	Plan* plan;
	String name;
	Int16 index;
	Int16 number = 0;
	double level;
	double height;
	bool flag = true;
};

}  // namespace morvanix
