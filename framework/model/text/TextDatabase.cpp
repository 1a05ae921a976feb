#include "framework/model/text/TextDatabase.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "framework/core/files/DataFile.h"
#include "framework/core/memory/MemoryBlock.h"
#include "platform/io/File.h"

namespace morvanix {

namespace {

const char RecordEnd[] = "\r\n";

}  // namespace

// Parses the source's bytes as they come in chunks. Bytes of an unfinished record wait for the
// next chunk; the search for a record separator goes on from where the last one stopped, so a
// long record is scanned once however many chunks it spans.
class TextDatabase::Reader {
public:
	Reader(TextDatabase& table, const String& fieldSeparator, const String& recordSeparators)
		: table(table), separator(fieldSeparator), recordSeparators(recordSeparators.CStr())
	{
		waiting.reserve(ChunkSize);
	}

	// How many bytes the next chunk may hold: the room left in the buffer, or a whole buffer's worth
	// more when a record fills it, never 0 while the source has bytes.
	UInt32 NextChunk(UInt64 rest) const
	{
		const UInt64 room = waiting.size() < ChunkSize ? ChunkSize - waiting.size() : ChunkSize;
		return static_cast<UInt32>(std::min(rest, room));
	}
	// Room for count more bytes at the end of the buffer; Took says how many came.
	char* Extend(UInt32 count)
	{
		filled = waiting.size();
		waiting.resize(filled + count);
		return &waiting[filled];
	}
	void Took(UInt32 count)
	{
		waiting.resize(filled + count);
		Parse();
	}
	// The source has ended: what waits is the last record.
	void Finish()
	{
		const std::size_t start = waiting.find_first_not_of(recordSeparators);
		if (start != std::string::npos)
			AddRecord(start, waiting.size());
		waiting.clear();
	}
	TextRecord* GetFirst() const { return first; }
	// A record held a zero byte; the records before it were taken.
	bool IsFaulty() const { return faulty; }

private:
	void Parse()
	{
		std::size_t start = 0;
		for (;;) {
			start = waiting.find_first_not_of(recordSeparators, start);
			if (start == std::string::npos) {
				start = waiting.size();
				break;
			}
			const std::size_t end = recordSeparators.empty()
										? std::string::npos
										: waiting.find_first_of(recordSeparators, std::max(start, scanned));
			if (end == std::string::npos) {
				scanned = waiting.size();
				break;
			}
			AddRecord(start, end);
			start = end + 1;
		}
		waiting.erase(0, start);
		scanned = scanned > start ? scanned - start : 0;
	}

	void AddRecord(std::size_t start, std::size_t end)
	{
		// A String holds no zero byte: such a record is no text, and the read stops at it.
		if (faulty || std::memchr(waiting.data() + start, 0, end - start) != nullptr) {
			faulty = true;
			return;
		}
		String text;
		text.AppendBytes(waiting.data() + start, static_cast<GSSize>(end - start));
		if (separator.IsEmpty())
			separator = text.FindChar('\t') >= 0 ? "\t" : ",";
		std::unique_ptr<TextRecord> record(new TextRecord);
		record->Parse(text, separator);
		table.Append(record.get());
		if (first == nullptr)
			first = record.get();
		record.release();
	}

	TextDatabase& table;
	String separator;
	std::string recordSeparators;
	std::string waiting;
	std::size_t filled = 0;
	std::size_t scanned = 0;  // bytes of waiting searched for a record separator already
	TextRecord* first = nullptr;
	bool faulty = false;
};

TextDatabase::TextDatabase(const TextDatabase& other)
	: List<TextRecord>(other), header(nullptr), tag(other.tag)
{
	if (other.header != nullptr)
		header = other.header->Clone();
}

TextDatabase& TextDatabase::operator=(const TextDatabase& other)
{
	if (this != &other) {
		TextDatabase copy(other);
		Swap(copy);
		std::swap(header, copy.header);
		std::swap(tag, copy.tag);
	}
	return *this;
}

TextDatabase::~TextDatabase()
{
	delete header;
}

bool TextDatabase::ReadFromMemory(const MemoryBlock& block, bool hasHeader, UInt32 length,
								  const String& fieldSeparator, const String& recordSeparators)
{
	UInt64 total = static_cast<UInt64>(std::max<GSSize>(block.Size(), 0));
	if (length != 0 && length < total)
		total = length;
	Reader reader(*this, fieldSeparator, recordSeparators);
	for (UInt64 at = 0; at < total;) {
		const UInt32 count = reader.NextChunk(total - at);
		char* into = reader.Extend(count);
		std::memcpy(into, *block.GetHandle() + at, count);
		reader.Took(count);
		at += count;
	}
	reader.Finish();
	if (reader.IsFaulty())
		return false;
	if (hasHeader)
		TakeHeader(reader.GetFirst());
	return true;
}

bool TextDatabase::ReadFromFile(DataFile& file, bool hasHeader, const String& fieldSeparator,
								const String& recordSeparators)
{
	if (!file.Open(IO::File::ReadMode))
		return false;
	struct Closer {
		DataFile& file;
		~Closer() { file.Close(); }
	} closer{file};
	const UInt64 total = file.GetLength();
	Reader reader(*this, fieldSeparator, recordSeparators);
	for (UInt64 at = 0; at < total;) {
		UInt32 count = reader.NextChunk(total - at);
		char* into = reader.Extend(count);
		const bool read = file.Read(into, count);
		reader.Took(read ? count : 0);
		// A file that ends before its length is as failed a read as one the host refuses.
		if (!read || count == 0)
			return false;
		at += count;
	}
	reader.Finish();
	if (reader.IsFaulty())
		return false;
	if (hasHeader)
		TakeHeader(reader.GetFirst());
	return true;
}

void TextDatabase::TakeHeader(TextRecord* record)
{
	for (Iterator at = begin(); record != nullptr && at != end(); ++at) {
		if (*at == record) {
			SetHeader(Detach(at));
			return;
		}
	}
}

String TextDatabase::ToText(const String& fieldSeparator) const
{
	String text;
	if (header != nullptr) {
		text += header->ToText(fieldSeparator);
		text += RecordEnd;
	}
	for (const TextRecord* record : *this) {
		if (record != nullptr)
			text += record->ToText(fieldSeparator);
		text += RecordEnd;
	}
	return text;
}

void TextDatabase::WriteToMemory(MemoryBlock& block, const String& fieldSeparator, const String&) const
{
	const String text = ToText(fieldSeparator);
	MemoryBlock written(text.CStr(), text.ByteLength());
	block.Attach(written.Release());
}

void TextDatabase::WriteToString(String& text, const String& fieldSeparator, const String&) const
{
	text = ToText(fieldSeparator);
}

bool TextDatabase::WriteToFile(DataFile& file, const String& fieldSeparator, const String&) const
{
	const String text = ToText(fieldSeparator);
	if (text.IsEmpty())
		return true;
	return file.Write(text.CStr(), static_cast<UInt32>(text.ByteLength()));
}

TextDatabase::SearchKey::SearchKey(const String& text, Int32* counter, UInt8 caseFlag)
	: text(caseFlag == 0 ? text.ToLower() : text), counter(counter), caseFlag(caseFlag)
{
	if (counter != nullptr)
		*counter = 0;
}

bool TextDatabase::SearchKey::Matches(const TextField& field)
{
	if (counter != nullptr)
		++*counter;
	return (caseFlag == 0 ? field.GetText().ToLower() : field.GetText()) == text;
}

Int32 TextDatabase::FindColumn(const String& name, bool caseSensitive) const
{
	if (header == nullptr)
		return -1;
	SearchKey search(name, nullptr, caseSensitive ? 1 : 0);
	for (UInt32 i = 0; i < header->GetCount(); ++i) {
		const TextField* field = (*header)[i];
		if (field != nullptr && search.Matches(*field))
			return static_cast<Int32>(i);
	}
	return -1;
}

UInt32 TextDatabase::GetColumnCount() const
{
	return header != nullptr ? header->GetCount() : 0;
}

TextRecord* TextDatabase::NewRecord() const
{
	return new TextRecord(GetColumnCount());
}

void TextDatabase::SetHeader(TextRecord* record)
{
	if (record == header)
		return;
	delete header;
	header = record;
}

}  // namespace morvanix
