// Arbitrary bytes read as a delimited text table from host memory. The first byte chooses the field
// separator (",", tab, ";;" or chosen from the first record), the record separators ("\r\n", "\n"
// or "|"), the header flag and whether the text is led by a record long enough to span chunks; the
// second byte cuts the memory length short (0: the whole block, high values: beyond it); the rest
// is the text.
//
// A model splits the same text at once: the table must hold exactly its records and fields, the
// header apart.
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/text/String.h"
#include "framework/model/text/TextDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "fuzz/FuzzCheck.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
	std::vector<std::string> fields;
	std::size_t from = 0;
	for (;;) {
		const std::size_t at = separator.empty() ? std::string::npos : text.find(separator, from);
		fields.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
		if (at == std::string::npos)
			return fields;
		from = at + separator.size();
	}
}

Rows Model(const std::string& text, std::string separator, const std::string& recordSeparators, bool* faulty)
{
	Rows rows;
	std::size_t at = 0;
	while (at < text.size()) {
		const std::size_t start = text.find_first_not_of(recordSeparators, at);
		if (start == std::string::npos)
			break;
		std::size_t end = text.find_first_of(recordSeparators, start);
		if (end == std::string::npos)
			end = text.size();
		// A record with a zero byte ends the read.
		const std::string record = text.substr(start, end - start);
		if (record.find('\0') != std::string::npos) {
			*faulty = true;
			break;
		}
		if (separator.empty())
			separator = record.find('\t') != std::string::npos ? "\t" : ",";
		rows.push_back(Split(record, separator));
		at = end;
	}
	return rows;
}

Rows RowsOf(const morvanix::TextDatabase& table)
{
	Rows rows;
	for (const morvanix::TextRecord* record : table) {
		rows.emplace_back();
		for (UInt32 i = 0; i < record->GetCount(); ++i)
			rows.back().push_back((*record)[i]->GetText().CStr());
	}
	return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 2 || size > 65536)
		return 0;
	const char* const fieldSeparators[] = {",", "\t", ";;", ""};
	const char* const recordSeparators[] = {"\r\n", "\n", "|", "\r\n"};
	const std::string fieldSeparator = fieldSeparators[data[0] & 3];
	const std::string records = recordSeparators[(data[0] >> 2) & 3];
	const bool hasHeader = (data[0] & 16) != 0;
	std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
	if ((data[0] & 32) != 0)
		text.insert(0, std::string(morvanix::TextDatabase::ChunkSize + 7, 'x') + records.substr(0, 1));
	UInt32 length = 0;
	if (data[1] >= 0xF0)
		length = static_cast<UInt32>(text.size()) + data[1];
	else if (data[1] != 0)
		length = (static_cast<UInt32>(data[1]) * 37) % (static_cast<UInt32>(text.size()) + 1);
	const std::string read = length == 0 || length >= text.size() ? text : text.substr(0, length);

	const morvanix::MemoryBlock block(text.data(), static_cast<GSSize>(text.size()));
	morvanix::TextDatabase table;
	bool faulty = false;
	Rows expected = Model(read, fieldSeparator, records, &faulty);
	zelfuzz::Check(table.ReadFromMemory(block, hasHeader, length, fieldSeparator.c_str(), records.c_str()) == !faulty);
	std::vector<std::string> header;
	if (hasHeader && !faulty && !expected.empty()) {
		header = expected.front();
		expected.erase(expected.begin());
	}
	zelfuzz::Check(RowsOf(table) == expected);
	zelfuzz::Check(table.GetColumnCount() == header.size());

	return 0;
}
