/*
 * Moves a text element's paragraph records between a memory handle and the host's element,
 * together with the tab and run blocks the records point to. KeepParagraphs takes its own copies
 * and GiveParagraphs makes fresh blocks from them, so element and handle do not share memory.
 * FreeParagraphBlocks releases the blocks hanging from a handle but leaves the handle itself to
 * its holder.
 */
#include "sim/host/HostTextMemo.h"

#include <cstring>

#include "platform/api/MemoRecords.h"
#include "platform/api/TextRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostElements.h"

namespace sim {

namespace {

constexpr std::size_t RecordBytes = sizeof(TextParagraphRecord);

std::optional<std::string> CopyBlock(const void* pointer)
{
	// No value means there was no live block, while an empty string means a block of zero bytes;
	// GiveParagraphs recreates just the latter.
	GSConstPtr block = static_cast<GSConstPtr>(pointer);
	if (block == nullptr || !BMTest::IsLivePointer(block))
		return std::nullopt;
	return std::string(block, static_cast<std::size_t>(BMGetPtrSize(block)));
}

// A new pointer block of the bytes; null when the memory manager fails.
char* NewBlock(const std::string& bytes)
{
	GSPtr block = BMAllocatePtr(static_cast<GSSize>(bytes.size()), BMFlagClear, 0);
	if (block != nullptr && !bytes.empty())
		std::memcpy(block, bytes.data(), bytes.size());
	return block;
}

void FreeBlock(void* pointer)
{
	GSPtr block = static_cast<GSPtr>(pointer);
	if (block != nullptr && BMTest::IsLivePointer(block))
		BMKillPtr(&block);
}

}  // namespace

bool IsParagraphField(UInt32 field)
{
	return field == MemoField(TextParagraphsMemoByte);
}

bool TextMaskSelects(UInt32 mask, UInt32 field)
{
	// The content mask brings the paragraphs along with the text, while the paragraph mask below
	// selects the paragraphs alone.
	if ((mask & HostTextContentMask) != 0 &&
		(field == MemoField(TextContentMemoByte) || field == MemoField(TextParagraphsMemoByte)))
		return true;
	return (mask & HostParagraphMask) != 0 && field == MemoField(TextParagraphsMemoByte);
}

void KeepParagraphs(HostElement& element, GSHandle handle)
{
	const std::size_t size = static_cast<std::size_t>(BMGetHandleSize(handle));
	std::string records(*handle, size);
	std::vector<HostParagraphBlocks> blocks(size / RecordBytes);
	for (std::size_t i = 0; i < blocks.size(); ++i) {
		TextParagraphRecord record;
		std::memcpy(&record, records.data() + i * RecordBytes, RecordBytes);
		blocks[i].tabs = CopyBlock(record.tabs);
		blocks[i].runs = CopyBlock(record.runs);
		// The stored bytes must not keep the caller's addresses, which may be freed later; the
		// contents live in paragraphBlocks under the same index.
		record.tabs = nullptr;
		record.runs = nullptr;
		std::memcpy(&records[i * RecordBytes], &record, RecordBytes);
	}
	element.memo[MemoField(TextParagraphsMemoByte)] = records;
	element.paragraphBlocks = std::move(blocks);
}

void DropParagraphs(HostElement& element)
{
	element.paragraphBlocks.clear();
}

bool GiveParagraphs(const HostElement& element, GSHandle handle)
{
	const std::size_t count = static_cast<std::size_t>(BMGetHandleSize(handle)) / RecordBytes;
	bool made = true;
	// Expects the handle to hold the stored records already, their pointers null. Stops at the
	// shorter of the two counts or at the first failed allocation.
	for (std::size_t i = 0; made && i < count && i < element.paragraphBlocks.size(); ++i) {
		const HostParagraphBlocks& kept = element.paragraphBlocks[i];
		auto* record = reinterpret_cast<TextParagraphRecord*>(*handle) + i;
		if (kept.tabs) {
			record->tabs = reinterpret_cast<TextTabRecord*>(NewBlock(*kept.tabs));
			made = record->tabs != nullptr;
		}
		if (made && kept.runs) {
			record->runs = reinterpret_cast<TextRunRecord*>(NewBlock(*kept.runs));
			made = record->runs != nullptr;
		}
	}
	// A failure partway takes back the blocks already made, so the caller gets all of them or
	// none.
	if (!made)
		FreeParagraphBlocks(handle);
	return made;
}

void FreeParagraphBlocks(GSHandle handle)
{
	if (handle == nullptr || !BMTest::IsLiveHandle(handle))
		return;
	const std::size_t count = static_cast<std::size_t>(BMGetHandleSize(handle)) / RecordBytes;
	for (std::size_t i = 0; i < count; ++i) {
		auto* record = reinterpret_cast<TextParagraphRecord*>(*handle) + i;
		FreeBlock(record->tabs);
		FreeBlock(record->runs);
		// Nulled pointers let a second call on the same handle pass over these records.
		record->tabs = nullptr;
		record->runs = nullptr;
	}
}

}  // namespace sim
