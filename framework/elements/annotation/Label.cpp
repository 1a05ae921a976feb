#include "framework/elements/annotation/Label.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/model/attributes/ArrowStyle.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/TextRecords.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

constexpr double TwoPi = 6.283185307179586476925286766559;

bool TakesRole(Int32 role)
{
	return role == 0 || role == 1;
}

const LabelElementRecord& AsLabel(const ElementRecord& record)
{
	return reinterpret_cast<const LabelElementRecord&>(record);
}

// The symbol's part of a record: its index for a symbol label, else none.
ComponentRove SymbolOf(const ElementRecord& record)
{
	const LabelElementRecord& label = AsLabel(record);
	const Int32 index = label.kind == Label::SymbolKind ? label.symbolIndex : 0;
	return ComponentRove(index, Label::SymbolTypeCode, nullptr);
}

}  // namespace

Label::Label(const ElementRecord& source, const ElementRove& rove) : ComponentElem(rove, SymbolOf(source))
{
	TakeRecord(source);
}

Label::Label(const String& content)
	: ComponentElem(ElementRove(0, element_id(TypeID), nullptr), ComponentRove()), TextMemo(content)
{
	std::memset(&record, 0, sizeof record);
	RefreshRecord();
}

Label::Label(const Label& other) = default;

Label::~Label() = default;

Element* Label::Create(const ElementRecord& source, const ElementRove& rove)
{
	return source.head.typeID == TypeID ? new Label(source, rove) : nullptr;
}

void Label::TakeRecord(const ElementRecord& source)
{
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &source, LabelElementRecord::Size);
}

void Label::RefreshRecord()
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	// A failed read leaves the record as it was rather than zeroed.
	if (GetHostElement(*filled, nullptr))
		TakeRecord(*filled);
	record.head.memoFlag = 1;
}

Pen Label::GetPen(Int32 role) const
{
	if (!TakesRole(role))
		return Element::GetPen(role);
	return Pen(AttributeRove(LabelRecord().linePen, AttributeType::Pen, nullptr));
}

LineStyle Label::GetLineStyle(Int32 role) const
{
	if (!TakesRole(role))
		return Element::GetLineStyle(role);
	return LineStyle(AttributeRove(LabelRecord().lineStyle, AttributeType::LineType, nullptr));
}

ArrowStyle* Label::GetArrowStyle(Int32 role) const
{
	if (!TakesRole(role))
		return nullptr;
	return new ArrowStyle(LabelRecord().arrow);
}

void Label::SetPen(const Pen& pen, Int32 role)
{
	if (TakesRole(role))
		LabelRecord().linePen = static_cast<Int16>(pen.GetIndex());
}

void Label::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (TakesRole(role))
		LabelRecord().lineStyle = static_cast<Int16>(style.GetIndex());
}

void Label::SetArrowStyle(const ArrowStyle& style, Int32 role)
{
	if (TakesRole(role))
		style.GetArrowData(LabelRecord().arrow);
}

CadPoint Label::GetReferencePoint() const
{
	return CadPoint(LabelRecord().begin.x, LabelRecord().begin.y, 0.0);
}

void Label::SetFrom(const CadPoint& point)
{
	LabelRecord().begin.x = point.GetX();
	LabelRecord().begin.y = point.GetY();
}

CadPoint Label::GetMiddlePoint() const
{
	return CadPoint(LabelRecord().middle.x, LabelRecord().middle.y, 0.0);
}

CadPoint Label::GetEndPoint() const
{
	return CadPoint(LabelRecord().end.x, LabelRecord().end.y, 0.0);
}

void Label::SetMiddlePoint(const CadPoint& point)
{
	LabelRecord().middle.x = point.GetX();
	LabelRecord().middle.y = point.GetY();
}

void Label::SetEndPoint(const CadPoint& point)
{
	LabelRecord().end.x = point.GetX();
	LabelRecord().end.y = point.GetY();
}

ElementRecord* Label::NewHostRecord() const
{
	ElementRecord* made = new ElementRecord;
	std::memset(made, 0, sizeof *made);
	std::memcpy(made, &record, LabelElementRecord::Size);
	rove.GetElemHeadPart(made->head);
	// The host keeps memo data only for a record whose memo flag says it has some: the text or
	// parameters the wrapper holds raise the flag of a label read without any. Text never read is
	// the host's, and goes as its flag says.
	const bool holdsText = TextMemo::IsLoaded() && !TextMemo::IsUnread() && !const_cast<Label*>(this)->GetText().IsEmpty();
	const bool holdsParameters =
		IsSymbol() && ComponentParameterMemo::IsLoaded() && !ComponentParameterMemo::IsUnread() && ComponentParameterMemo::HasData();
	if (holdsText || holdsParameters)
		made->head.memoFlag = 1;
	return made;
}

bool Label::HasSymbolFlag() const
{
	return IsSymbol() && RecordByte(LabelSymbolFlagByte) != 0;
}

void Label::SetSymbolFlag(bool on)
{
	if (IsSymbol())
		RecordByte(LabelSymbolFlagByte) = on ? 1 : 0;
}

bool Label::SizeIsAbsolute() const
{
	return RecordByte(LabelSizeFlagByte) != 0;
}

double Label::GetSpacing() const
{
	return IsSymbol() ? 0.0 : LabelRecord().spacing;
}

void Label::SetTextWidth(double width)
{
	if (IsText())
		LabelRecord().width = width;
}

void Label::SetTextHeight(double height)
{
	if (IsText())
		LabelRecord().height = height;
}

void Label::SetAngle(double angle)
{
	if (!IsSymbol())
		return;
	double reduced = std::fmod(angle, TwoPi);
	if (reduced < 0.0)
		reduced += TwoPi;
	LabelRecord().spacing = reduced;
}

bool Label::SetComponent(const ComponentRove& part, bool full, bool reload)
{
	if (part.GetTypeID() != SymbolTypeCode && part.GetTypeID() != 0)
		return ReportResult(WrongPartError);
	SetKind(SymbolKind);
	LabelRecord().symbolIndex = part.GetIndex();
	return ComponentElem::SetComponent(ComponentRove(part.GetIndex(), SymbolTypeCode, part.GetLibrary()), full,
									   reload);
}

double Label::GetA()
{
	if (!IsSymbol())
		return 0.0;
	return SizeIsAbsolute() ? LabelRecord().symbolA : GetLibraryA() * LabelRecord().symbolA;
}

double Label::GetB()
{
	if (!IsSymbol())
		return 0.0;
	return SizeIsAbsolute() ? LabelRecord().symbolB : GetLibraryB() * LabelRecord().symbolB;
}

void Label::SetA(double value)
{
	if (!IsSymbol())
		return;
	if (SizeIsAbsolute()) {
		LabelRecord().symbolA = value;
		ComponentParameterMemo::SetA(value);
		return;
	}
	// A part without a nominal size gives no scale factor; an infinite one would spoil the record.
	const double nominal = GetLibraryA();
	if (nominal != 0.0)
		LabelRecord().symbolA = value / nominal;
}

void Label::SetB(double value)
{
	if (!IsSymbol())
		return;
	if (SizeIsAbsolute()) {
		LabelRecord().symbolB = value;
		ComponentParameterMemo::SetB(value);
		return;
	}
	const double nominal = GetLibraryB();
	if (nominal != 0.0)
		LabelRecord().symbolB = value / nominal;
}

TextStyle* Label::GetTextStyle(Int32 role) const
{
	if (!TakesRole(role))
		return nullptr;
	const LabelElementRecord& label = LabelRecord();
	if (IsSymbol()) {
		TextStyle* style = new TextStyle(Font(AttributeRove(label.symbolFont, AttributeType::Font, nullptr)),
										 Pen(AttributeRove(label.linePen, AttributeType::Pen, nullptr)));
		style->styleBits = label.symbolStyleBits;
		style->size = label.symbolSize;
		style->anchor = label.anchorRow * 3;
		return style;
	}
	TextStyle* style = new TextStyle(Font(AttributeRove(label.font, AttributeType::Font, nullptr)),
									 Pen(AttributeRove(label.pen, AttributeType::Pen, nullptr)));
	style->styleBits = label.styleBits;
	style->anchor = label.anchor;
	style->justification = label.justification;
	style->size = label.size;
	style->spacing = label.spacing;
	return style;
}

void Label::SetTextStyle(const TextStyle& style, Int32 role)
{
	if (!TakesRole(role))
		return;
	LabelElementRecord& label = LabelRecord();
	if (IsSymbol()) {
		label.linePen = static_cast<Int16>(style.GetPen().GetIndex());
		label.symbolFont = static_cast<Int16>(style.GetFont().GetIndex());
		label.symbolStyleBits = style.styleBits;
		label.symbolSize = style.size;
		label.anchorRow = static_cast<UInt8>(style.anchor / 3);
		return;
	}
	label.pen = static_cast<Int16>(style.GetPen().GetIndex());
	label.font = static_cast<Int16>(style.GetFont().GetIndex());
	label.styleBits = style.styleBits;
	label.anchor = style.anchor;
	label.justification = style.justification;
	label.size = style.size;
	label.spacing = style.spacing;
}

void Label::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// A label has no gables, and a text label no parameters.
	GableMemo::SetLoaded(true);
	if (!IsSymbol())
		ComponentParameterMemo::SetLoaded(true);
	const bool given = store != nullptr;
	ComponentElem::LoadMemo(mask, store);
	const ElementPattern::Parts textPart = {{static_cast<TextMemo*>(this), TextMask}};
	// A store made of the part's defaults, for a label not in the host database, holds no text of
	// the label's: its own stays.
	if (store == nullptr || (!given && !ElementPattern::IsPlaced(*this))) {
		ElementPattern::NoMemo(*this, TextMask, textPart);
		return;
	}
	ElementPattern::ReadParts(mask, *store, textPart);
}

void Label::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ComponentElem::LoadFrom(mask, temporary);
}

ElementMemoRecord* Label::StoreMemo(UInt32& mask)
{
	std::unique_ptr<ElementMemoRecord> block;
	if (IsSymbol()) {
		block.reset(ComponentElem::StoreMemo(mask));
		if (block == nullptr)
			return nullptr;
		// Labels carry no gables.
		GSHandle& gables = block->fields[MemoField(GableMemoByte)];
		if (gables != nullptr)
			BMKillHandle(&gables);
	} else {
		block.reset(new ElementMemoRecord);
		std::memset(block.get(), 0, sizeof *block);
	}
	ElementMemoStore store(block.get());
	mask = 0;
	if (TextMemo::Store(store)) {
		store.SetShared(true);
		if (block->fields[MemoField(ParameterMemoByte)] != nullptr)
			mask |= ParameterMask;
		if (block->fields[MemoField(TextContentMemoByte)] != nullptr)
			mask |= ContentMask;
		return block.release();
	}
	// No text written. The parameters held still go (their bit stays in the mask, else the host
	// would take none of them). The emptied text of a label the host holds (read, not unread)
	// names its part without data, so the host drops the old text: stored empty, as a text
	// block's is. A new label without text stays one that sends nothing.
	static const UInt8 noGuid[sizeof record.head.guid] = {};
	const bool held = record.head.index != 0 || std::memcmp(record.head.guid, noGuid, sizeof noGuid) != 0;
	const bool emptied = held && TextMemo::IsLoaded() && !TextMemo::IsUnread();
	if (block->fields[MemoField(ParameterMemoByte)] != nullptr)
		mask |= ParameterMask;
	if (emptied)
		mask |= TextMask;
	if (IsSymbol() || emptied) {
		store.SetShared(true);
		return block.release();
	}
	return nullptr;
}

}  // namespace morvanix
