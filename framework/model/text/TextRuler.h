// The ruler of a text's paragraph: justification, six values the host keeps with a paragraph and
// the tab stops. Shaped like an attribute, never stored as one.
#pragma once

#include "framework/geometry/basics/Vector.h"
#include "framework/model/attributes/Attribute.h"

struct TextParagraphRecord;

namespace morvanix {

class TextRuler : public Attribute {
public:
	static constexpr attribute_id TypeCode = 19;

	class Tab : public GS::HostAllocated {
	public:
		Tab() = default;
		Tab(Int32 kind, double position) : kind(kind), position(position) {}
		virtual ~Tab() = default;
		virtual Tab* Clone() const { return new Tab(*this); }

		Int32 kind = 0;
		double position = 0.0;
	};
	using TabList = Vector<Tab>;

	TextRuler();
	// Justification, values and tabs of the paragraph (the tab count is its block's size / 40).
	explicit TextRuler(const TextParagraphRecord& paragraph);
	TextRuler(const TextRuler& other);
	TextRuler& operator=(const TextRuler& other);
	~TextRuler() override;

	TextRuler* Clone() const override;
	attribute_id GetType() const override { return TypeCode; }
	HostAttributeRecord* MakeHostRecord() const override { return nullptr; }
	AttributeMemoRecord* MakeHostDefinitions() override { return nullptr; }
	const HostAttributeHeader* GetHeader() const override { return &header; }
	HostAttributeHeader* GetHeader() override { return &header; }

	// Justification and the six values into the paragraph, and a new block of its tabs (null
	// without tabs), which the paragraph's owner frees.
	void ToHostParagraph(TextParagraphRecord& paragraph) const;

	TabList& GetTabs() { return *tabs; }
	const TabList& GetTabs() const { return *tabs; }

	Int32 justification = 0;
	double value1 = 0.0;
	double value2 = 0.0;
	double value3 = 0.0;
	double value4 = 0.003;
	double value5 = 0.0;
	double value6 = 0.0;

private:
	HostAttributeHeader header;
	TabList* tabs;
};

}  // namespace morvanix
