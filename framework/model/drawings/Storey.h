// One storey of the floor plan, made from the host's storey entry; shaped as an attribute (type 0,
// no host attribute behind it) so that elements can be asked whether they lie on it and placed on it.
#pragma once

#include "framework/core/text/String.h"
#include "framework/model/attributes/Attribute.h"
#include "platform/gsroot/GSTypes.h"

struct StoreyEntryRecord;

namespace morvanix {

class Plan;

class Storey : public Attribute {
public:
	// Where a level lies against the storey (ClassifyLevel).
	enum LevelCode : Int32 { Above = 1, OnLevel = 2, Inside = 4, OnNextLevel = 8, Below = 16 };

	Storey(Plan* plan, const String& name, Int16 index, double level, double height);
	// From the host's 64-byte entry: index, number, the host's mark, level, name.
	Storey(Plan* plan, const StoreyEntryRecord& entry, double height);
	// The storey of the link's index on the project's plan; no name, level or height.
	explicit Storey(const AttributeRove& link);
	Storey(const Storey& other);
	Storey& operator=(const Storey&) = delete;
	~Storey() override = default;

	Storey* Clone() const override { return new Storey(*this); }
	attribute_id GetType() const override { return AttributeType::None; }
	Int32 GetIndex() const override { return index; }
	String GetName() const override { return name; }
	void SetName(const String& text) override { name = text; }
	// Nothing stands behind a storey in the attribute database.
	HostAttributeRecord* MakeHostRecord() const override { return nullptr; }
	AttributeMemoRecord* MakeHostDefinitions() override { return nullptr; }
	const HostAttributeHeader* GetHeader() const override { return &header; }
	HostAttributeHeader* GetHeader() override { return &header; }
	virtual void SetIndex(Int16 value) { index = value; }

	// On the level, on the next level, below, above or inside, tested in that order.
	Int32 ClassifyLevel(double z, double tolerance) const;

	Plan* GetPlan() const { return plan; }
	Int16 GetNumber() const { return number; }
	double GetLevel() const { return level; }
	double GetHeight() const { return height; }
	// True unless the host marks the storey.
	bool GetFlag() const { return flag; }
	bool operator==(const Storey& other) const { return plan == other.plan && index == other.index; }
	bool operator!=(const Storey& other) const { return !(*this == other); }

private:
	HostAttributeHeader header{};
	Plan* plan;
	String name;
	Int16 index;
	Int16 number = 0;
	double level = 0.0;
	double height = 0.0;
	bool flag = true;
};

}  // namespace morvanix
