#include "framework/model/text/TextMemo.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/memory/Memory.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/TextRecords.h"

namespace morvanix {

namespace {

constexpr Int32 ContentGet = 25, ContentAddress = 26;
constexpr Int32 ParagraphsGet = 37, ParagraphsAddress = 38;

// Converts character positions to byte offsets and back while walking the content forward: keys
// and offsets asked in ascending order cost one walk of the text altogether. A smaller one starts
// the walk again.
class PositionWalker {
public:
	explicit PositionWalker(const String& text) : text(text.CStr()), total(text.ByteLength()) {}

	// The bytes of the first position characters (the whole content beyond its end).
	Int32 ToBytes(UInt32 position)
	{
		if (position < chars)
			Restart();
		while (chars < position && Step())
			;
		return bytes;
	}
	// The characters that begin within the first offset bytes.
	UInt32 ToChars(Int32 offset)
	{
		if (offset < bytes)
			Restart();
		while (bytes < offset && Step())
			;
		return chars;
	}

private:
	void Restart()
	{
		chars = 0;
		bytes = 0;
	}
	bool Step()
	{
		if (bytes >= total)
			return false;
		const Int32 step = String::CharsToBytes(text + bytes, 1);
		bytes = step > 0 && bytes + step <= total ? bytes + step : total;
		++chars;
		return true;
	}

	const char* text;
	Int32 total;
	UInt32 chars = 0;
	Int32 bytes = 0;
};

void FreeParagraphs(GSHandle& handle)
{
	if (handle == nullptr)
		return;
	const GSSize count = MemHandleSize(handle) / static_cast<GSSize>(sizeof(TextParagraphRecord));
	auto* records = reinterpret_cast<TextParagraphRecord*>(*handle);
	for (GSSize i = 0; i < count; ++i) {
		GSPtr tabs = reinterpret_cast<GSPtr>(records[i].tabs);
		GSPtr runs = reinterpret_cast<GSPtr>(records[i].runs);
		MemFreePtr(tabs);
		MemFreePtr(runs);
	}
	MemFreeHandle(handle);
}

}  // namespace

TextMemo::TextMemo(const String& content) : text(content) {}

TextMemo::TextMemo(const TextMemo& other) : Memo(other), text(other.text)
{
	std::unique_ptr<StyleList> styleCopy(other.styles != nullptr ? new StyleList(*other.styles) : nullptr);
	std::unique_ptr<RulerList> rulerCopy(other.rulers != nullptr ? new RulerList(*other.rulers) : nullptr);
	styles = styleCopy.release();
	rulers = rulerCopy.release();
}

TextMemo& TextMemo::operator=(const TextMemo& other)
{
	if (this != &other) {
		std::unique_ptr<StyleList> styleCopy(other.styles != nullptr ? new StyleList(*other.styles) : nullptr);
		std::unique_ptr<RulerList> rulerCopy(other.rulers != nullptr ? new RulerList(*other.rulers) : nullptr);
		text = other.text;
		Memo::operator=(other);
		SetStyles(styleCopy.release());
		SetRulers(rulerCopy.release());
	}
	return *this;
}

TextMemo::~TextMemo()
{
	delete styles;
	delete rulers;
}

void TextMemo::SetStyles(StyleList* list)
{
	if (list != styles) {
		delete styles;
		styles = list;
	}
}

void TextMemo::SetRulers(RulerList* list)
{
	if (list != rulers) {
		delete rulers;
		rulers = list;
	}
}

TextStyle* TextMemo::GetStyleAt(UInt32, Int32 role) const
{
	return GetTextStyle(role);
}

void TextMemo::SetStyleOver(const TextStyle& style, UInt32, UInt32, Int32 role)
{
	SetTextStyle(style, role);
}

String TextMemo::GetText()
{
	EnsureLoaded(TextMask);
	return text;
}

void TextMemo::SetText(const String& content)
{
	// The paragraphs stay with the new content: a part never read (or whose read failed) is read
	// first.
	if (!IsLoaded() || IsUnread()) {
		SetLoaded(false);
		EnsureLoaded(GetMemoMask());
	}
	const bool unread = IsUnread();
	text = content;
	FitToText();
	SetLoaded(true);
	// Paragraphs the host could not hand out are not written over by the content alone.
	SetUnread(unread);
}

void TextMemo::FitToText()
{
	if (text.IsEmpty())
		return;
	const UInt32 length = static_cast<UInt32>(text.CharCount());
	const auto fit = [length](auto* list) {
		if (list == nullptr)
			return;
		std::vector<UInt32> beyond;
		for (const auto& entry : *list) {
			if (entry.first >= length)
				beyond.push_back(entry.first);
		}
		for (UInt32 key : beyond)
			list->Erase(key);
	};
	fit(styles);
	fit(rulers);
}

bool TextMemo::Store(MemoStore& store)
{
	// A text never read loads itself first: storing it back must write what the host holds.
	EnsureLoaded(TextMask);
	if (text.IsEmpty())
		return false;
	const Int32 length = text.ByteLength();
	GSHandle* content = store.Address(ContentAddress);
	GSHandle made = MemAllocHandle(static_cast<GSSize>(length) + 1);
	std::memcpy(*made, text.CStr(), static_cast<std::size_t>(length) + 1);
	MemFreeHandle(*content);
	*content = made;
	if (styles == nullptr || rulers == nullptr)
		return true;

	// Rulers in key order start at ascending byte offsets; those inside the content are written.
	PositionWalker walker(text);
	std::vector<Int32> starts;
	starts.reserve(rulers->GetCount());
	for (const auto& entry : *rulers)
		starts.push_back(walker.ToBytes(entry.first));
	std::size_t n = 0;
	while (n < starts.size() && starts[n] < length)
		++n;

	GSHandle* paragraphs = store.Address(ParagraphsAddress);
	FreeParagraphs(*paragraphs);
	*paragraphs = MemAllocHandle(static_cast<GSSize>(n * sizeof(TextParagraphRecord)));

	// The styles' byte offsets, in the same ascending walk.
	std::vector<std::pair<Int32, const TextStyle*>> runs;
	runs.reserve(styles->GetCount());
	for (const auto& entry : *styles)
		runs.emplace_back(walker.ToBytes(entry.first), entry.second);

	auto ruler = rulers->begin();
	std::size_t firstRun = 0;
	for (std::size_t i = 0; i < n; ++i, ++ruler) {
		// Each record is reached through the handle again: an allocation may have moved it.
		const Int32 from = starts[i];
		const Int32 range = (i + 1 < starts.size() ? starts[i + 1] : length) - from;
		TextParagraphRecord record;
		std::memset(&record, 0, sizeof record);
		if (ruler->second != nullptr)
			ruler->second->ToHostParagraph(record);
		record.from = from;
		record.range = range;
		reinterpret_cast<TextParagraphRecord*>(**paragraphs)[i] = record;

		while (firstRun < runs.size() && runs[firstRun].first < from)
			++firstRun;
		std::size_t end = firstRun;
		while (end < runs.size() && runs[end].first < from + range)
			++end;
		if (end == firstRun)
			continue;
		auto* block = reinterpret_cast<TextRunRecord*>(
			MemAllocPtr(static_cast<GSSize>((end - firstRun) * sizeof(TextRunRecord))));
		reinterpret_cast<TextParagraphRecord*>(**paragraphs)[i].runs = block;
		for (std::size_t r = firstRun; r < end; ++r) {
			TextRunRecord& run = block[r - firstRun];
			run.from = runs[r].first;
			if (runs[r].second != nullptr)
				runs[r].second->GetRunRecord(run);
		}
		firstRun = end;
	}
	return true;
}

void TextMemo::Load(MemoStore& store)
{
	text.Clear();
	SetLoaded(true);
	GSHandle content = store.Get(ContentGet);
	if (content == nullptr)
		return;
	const GSSize size = MemHandleSize(content);
	const void* end = size > 0 ? std::memchr(*content, 0, static_cast<std::size_t>(size)) : nullptr;
	const GSSize bytes = end != nullptr ? static_cast<const char*>(end) - *content : size;
	if (bytes > 0) {
		// A handle without a terminator ends the content where it ends.
		const std::string copy(*content, static_cast<std::size_t>(bytes));
		text = String(copy.c_str());
	}
	SetStyles(nullptr);
	SetRulers(nullptr);

	GSHandle paragraphs = store.Get(ParagraphsGet);
	if (paragraphs == nullptr)
		return;
	std::unique_ptr<StyleList> styleList(new StyleList);
	std::unique_ptr<RulerList> rulerList(new RulerList);
	const GSSize count = MemHandleSize(paragraphs) / static_cast<GSSize>(sizeof(TextParagraphRecord));
	PositionWalker rulerWalker(text);
	PositionWalker styleWalker(text);
	for (GSSize i = 0; i < count; ++i) {
		const TextParagraphRecord& record = reinterpret_cast<const TextParagraphRecord*>(*paragraphs)[i];
		rulerList->Set(rulerWalker.ToChars(record.from), new TextRuler(record));
		if (record.runs == nullptr)
			continue;
		const GSSize runCount = MemPtrSize(reinterpret_cast<GSConstPtr>(record.runs)) /
								static_cast<GSSize>(sizeof(TextRunRecord));
		for (GSSize r = 0; r < runCount; ++r) {
			const TextRunRecord& run = reinterpret_cast<const TextParagraphRecord*>(*paragraphs)[i].runs[r];
			styleList->Set(styleWalker.ToChars(run.from), new TextStyle(run));
		}
	}
	SetStyles(styleList.release());
	SetRulers(rulerList.release());
}

}  // namespace morvanix
