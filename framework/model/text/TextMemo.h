// The memo part of a text block or label: the content, the character styles keyed by the
// character position where each begins, and the paragraph rulers keyed by the character position
// where each paragraph begins. The host keeps the content as one byte string (memo byte 48) and
// the paragraphs as records (byte 72) that count bytes; the keys count characters.
#pragma once

#include "framework/core/text/String.h"
#include "framework/geometry/basics/Map.h"
#include "framework/model/memos/Memo.h"
#include "framework/model/text/TextRuler.h"
#include "framework/model/text/TextStyle.h"

namespace morvanix {

class TextMemo : public Memo {
public:
	// The memo parts of text content and paragraphs.
	static constexpr UInt32 ContentMask = 0x80;
	static constexpr UInt32 ParagraphMask = 0x100;
	static constexpr UInt32 TextMask = ContentMask | ParagraphMask;

	using StyleList = Map<UInt32, TextStyle>;
	using RulerList = Map<UInt32, TextRuler>;

	TextMemo() = default;
	// The content; no paragraph data.
	explicit TextMemo(const String& content);
	// Content, loaded flag and clones of both lists.
	TextMemo(const TextMemo& other);
	TextMemo& operator=(const TextMemo& other);
	~TextMemo() override;

	bool HasData() const override { return true; }
	// The content and, when it has both lists, one paragraph record per ruler that starts inside
	// the content, each with a run record per style that starts inside the paragraph. False
	// (nothing written) for an empty content.
	bool Store(MemoStore& store) override;
	// The content (up to its first zero byte, never past its handle) and, with it, the paragraph
	// records' rulers and runs; a later entry of the same position replaces an earlier one. Without
	// a content handle the lists stay as they were. The part counts as loaded.
	void Load(MemoStore& store) override;

	// The element's style whatever the position.
	virtual TextStyle* GetStyleAt(UInt32 position, Int32 role) const;
	// The element's style of the role (owned by the caller); none for a role it does not have.
	virtual TextStyle* GetTextStyle(Int32 role) const = 0;
	// Gives the whole text the style, whatever the range.
	virtual void SetStyleOver(const TextStyle& style, UInt32 first, UInt32 last, Int32 role);
	virtual void SetTextStyle(const TextStyle& style, Int32 role) = 0;
	virtual UInt32 GetMemoMask() const { return TextMask; }

	// The content, loaded first when it is not.
	String GetText();
	// Replaces the content, the paragraphs and styles (read first when they never were) kept where
	// they start inside it; the part counts as loaded, so the host's content is not read over it.
	void SetText(const String& content);

	// The lists (null when the memo has no paragraph data).
	StyleList* GetStyles() const { return styles; }
	RulerList* GetRulers() const { return rulers; }
	// Takes the lists (deleting the held ones).
	void SetStyles(StyleList* list);
	void SetRulers(RulerList* list);

private:
	// Drops the paragraphs and styles that start at or beyond the content's end.
	void FitToText();

	String text;
	StyleList* styles = nullptr;
	RulerList* rulers = nullptr;
};

}  // namespace morvanix
