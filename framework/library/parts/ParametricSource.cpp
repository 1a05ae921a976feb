#include "framework/library/parts/ParametricSource.h"

#include <cstring>
#include <memory>
#include <string>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/text/String.h"
#include "framework/library/parts/Image.h"
#include "framework/library/parts/Library.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/text/TextDatabase.h"
#include "platform/api/HostApi.h"
#include "platform/api/ImageConvertRecord.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/io/FileTypeManager.h"

namespace morvanix {

namespace {

const char PreviewMimeType[] = "image/jpeg";

String TextOf(const std::string& bytes)
{
	return String(bytes.c_str());
}

// The script scanner: byte positions over the text (the keyword, the quotes and the comment mark
// are ASCII, so positions never split a character), one pass forward. It reads a copy of the
// script whose comments (from a "!" outside a quoted text to the line's end) are blanks, so that
// no comment is read as a statement or a value, and finds the keyword only as a word of its own
// outside comments and quoted texts.
class ValueScanner {
public:
	static constexpr std::size_t npos = static_cast<std::size_t>(-1);

	ValueScanner(const char* text, std::size_t size) : code_(text, size), words_(text, size)
	{
		std::size_t at = 0;
		while (at < size) {
			const char c = code_[at];
			if (c == '!') {
				for (; at < size && code_[at] != '\r' && code_[at] != '\n'; ++at)
					code_[at] = words_[at] = ' ';
				continue;
			}
			if (c == '"' || c == '\'') {
				// A quote without its closing twin is no quoted text.
				const std::size_t close = code_.find(c, at + 1);
				if (close != std::string::npos) {
					for (; at <= close; ++at)
						words_[at] = ' ';
					continue;
				}
			}
			++at;
		}
	}

	// The next "VALUES" in any letter case at or after pos, a word of its own outside comments
	// and quoted texts; npos when none.
	std::size_t FindKeyword(std::size_t pos) const
	{
		static const char Keyword[] = "VALUES";
		for (; pos + 6 <= Size(); ++pos) {
			std::size_t i = 0;
			while (i < 6 && Upper(words_[pos + i]) == Keyword[i])
				++i;
			if (i == 6 && (pos == 0 || !IsWordCharacter(words_[pos - 1])) &&
				(pos + 6 == Size() || !IsWordCharacter(words_[pos + 6])))
				return pos;
		}
		return npos;
	}

	// The next quoted text starting at or after from and closing before limit: its opening and
	// closing quote positions; false when there is none.
	bool FindQuoted(std::size_t from, std::size_t limit, std::size_t& open, std::size_t& close) const
	{
		open = from;
		while (open < limit && code_[open] != '"' && code_[open] != '\'')
			++open;
		if (open >= limit)
			return false;
		close = code_.find(code_[open], open + 1);
		return close != std::string::npos && close < limit;
	}

	std::size_t LineEnd(std::size_t from) const
	{
		while (from < Size() && code_[from] != '\r' && code_[from] != '\n')
			++from;
		return from;
	}

	// The text between the quotes, as a String of exactly those bytes.
	String Cut(std::size_t open, std::size_t close) const
	{
		return String::FromBytes(code_.data() + open + 1, static_cast<Int32>(close - open - 1));
	}
	char At(std::size_t pos) const { return code_[pos]; }
	// The last character of [from, limit) that is no blank; '\0' when there is none. A comment is
	// blanks here, so a comma before one still continues the statement.
	char LastNonBlank(std::size_t from, std::size_t limit) const
	{
		while (limit > from && (code_[limit - 1] == ' ' || code_[limit - 1] == '\t'))
			--limit;
		return limit > from ? code_[limit - 1] : '\0';
	}
	std::size_t Size() const { return code_.size(); }

private:
	static char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
	static bool IsWordCharacter(char c)
	{
		return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '~';
	}

	std::string code_;   // the script, comments blanked
	std::string words_;  // the same, quoted texts blanked too
};

}  // namespace

ParametricSource::ParametricSource(const ComponentRove& link) : ComponentSource(link)
{
}

ParametricSource::ParametricSource(const HostLibPartRecord& record, const ComponentRove& link)
	: ComponentSource(record, link)
{
}

ParametricSource::ParametricSource(const ParametricSource& other)
	: ComponentSource(other), ComponentParameterMemo(other), ComponentResourceMemo(other),
	  parametersSettled_(other.parametersSettled_), parameterReadError_(other.parameterReadError_)
{
	if (other.details_ != nullptr) {
		details_ = reinterpret_cast<UInt8*>(BMAllocatePtr(static_cast<GSSize>(DetailsSize), 0, 0));
		if (details_ == nullptr)
			throw GS::OutOfMemoryException();
		std::memcpy(details_, other.details_, DetailsSize);
	}
}

ParametricSource::~ParametricSource()
{
	GSPtr details = reinterpret_cast<GSPtr>(details_);
	BMKillPtr(&details);
	delete valueTable_;
}

Int32 ParametricSource::GetIndex() const
{
	return ComponentSource::GetIndex();
}

const HostLibPartRecord& ParametricSource::GetRecord() const
{
	return ComponentSource::GetRecord();
}

String ParametricSource::GetScript(UInt32 code)
{
	GSHandle handle = FindSection(code);
	if (handle == nullptr)
		return String();
	// Within the handle: the text ends at its first 0 or at the handle's end.
	const std::size_t size = static_cast<std::size_t>(BMGetHandleSize(handle));
	const char* bytes = *handle;
	std::size_t length = 0;
	while (length < size && bytes[length] != 0)
		++length;
	return TextOf(std::string(bytes, length));
}

void ParametricSource::SetScript(UInt32 code, const String& text)
{
	const std::size_t length = std::strlen(text.CStr());
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(length + 1), BMFlagClear, 0);
	if (handle == nullptr)
		throw GS::OutOfMemoryException();
	std::memcpy(*handle, text.CStr(), length);
	SetSection(code, handle);
}

String ParametricSource::Get1DScript() { return GetScript(Script1D); }
String ParametricSource::Get2DScript() { return GetScript(Script2D); }
String ParametricSource::Get3DScript() { return GetScript(Script3D); }
String ParametricSource::GetTextSection() { return GetScript(TextSection); }
String ParametricSource::GetValueListScript() { return GetScript(ValueListScript); }
String ParametricSource::GetUIScript() { return GetScript(UIScript); }
void ParametricSource::Set1DScript(const String& text) { SetScript(Script1D, text); }
void ParametricSource::Set2DScript(const String& text) { SetScript(Script2D, text); }
void ParametricSource::Set3DScript(const String& text) { SetScript(Script3D, text); }
void ParametricSource::SetTextSection(const String& text) { SetScript(TextSection, text); }
void ParametricSource::SetValueListScript(const String& text) { SetScript(ValueListScript, text); }
void ParametricSource::SetUIScript(const String& text) { SetScript(UIScript, text); }

TextDatabase* ParametricSource::BuildValueTable(const String& script)
{
	const char* text = script.CStr();
	const ValueScanner scan(text, std::strlen(text));
	std::unique_ptr<TextDatabase> table(new TextDatabase);
	TextRecord* key = new TextRecord;
	table->SetHeader(key);
	std::size_t at = scan.FindKeyword(0);
	while (at != ValueScanner::npos) {
		std::size_t open = 0, close = 0;
		if (!scan.FindQuoted(at + 6, scan.Size(), open, close))
			break;
		if (close == open + 1) {
			// An empty name: the statement is skipped.
			at = scan.FindKeyword(close + 1);
			continue;
		}
		key->Append(new TextField(scan.Cut(open, close)));
		std::unique_ptr<TextRecord> values(new TextRecord);
		std::size_t lineStart = close + 1;
		bool ended = false;
		while (true) {
			const std::size_t lineEnd = scan.LineEnd(lineStart);
			std::size_t from = lineStart;
			while (!ended && scan.FindQuoted(from, lineEnd, open, close)) {
				values->Append(new TextField(scan.Cut(open, close)));
				// Only blanks may stand between a value and its comma.
				std::size_t next = close + 1;
				while (next < lineEnd && (scan.At(next) == ' ' || scan.At(next) == '\t'))
					++next;
				if (next < lineEnd && scan.At(next) == ',')
					from = next + 1;
				else
					ended = true;
			}
			// A statement ends with its line (numbers, RANGE and CUSTOM forms alike) unless the
			// line ends with a comma; a line holding nothing yet lets the values start below.
			const char last = scan.LastNonBlank(lineStart, lineEnd);
			lineStart = lineEnd + 1;
			if (ended || lineEnd >= scan.Size() || (last != '\0' && last != ','))
				break;
		}
		// The list takes the record even when it cannot link it in.
		table->Append(values.release());
		at = scan.FindKeyword(lineStart > scan.Size() ? scan.Size() : lineStart);
	}
	return table.release();
}

const TextRecord* ParametricSource::GetValueList(const String& name)
{
	if (valueTable_ == nullptr)
		valueTable_ = BuildValueTable(GetValueListScript());
	const Int32 position = valueTable_->FindColumn(name, false);
	if (position < 0 || static_cast<UInt32>(position) >= valueTable_->GetCount())
		return nullptr;
	auto record = valueTable_->begin();
	for (Int32 i = 0; i < position; ++i)
		++record;
	return *record;
}

Image* ParametricSource::GetPreviewImage()
{
	GSHandle preview = FindSection(PreviewSection);
	if (preview == nullptr)
		return nullptr;
	HostImageConvertRecord record;
	std::memset(&record, 0, sizeof record);
	record.input = preview;
	record.outputMimeType = "image/png";
	record.flag = 1;
	record.value = 7;
	if (HostApi::Goodies(FourCharCode("CMPI"), &record, nullptr) != NoError) {
		BMKillHandle(&record.output);
		return nullptr;
	}
	if (record.output == nullptr)
		return nullptr;
	MemoryBlock block;
	block.Attach(record.output);
	return new Image(block, true);
}

Image* ParametricSource::GetPicture()
{
	GSHandle handle = FindSection(PictureSection);
	if (handle == nullptr)
		return nullptr;
	MemoryBlock block(*handle, BMGetHandleSize(handle));
	return new Image(block, true);
}

void ParametricSource::SetPreviewImage(Image& image)
{
	MemoryBlock block(PreviewMimeType, static_cast<GSSize>(sizeof PreviewMimeType));
	const MemoryBlock& encoded = image.GetEncodedData(static_cast<Int32>(FTM::FileTypeManager::SearchForMime(PreviewMimeType)));
	if (encoded.GetHandle() != nullptr)
		block.Append(*encoded.GetHandle(), encoded.Size());
	SetSection(PreviewSection, block.Release());
}

UInt8* ParametricSource::GetDetails()
{
	if (details_ == nullptr) {
		details_ = reinterpret_cast<UInt8*>(BMAllocatePtr(static_cast<GSSize>(DetailsSize), BMFlagClear, 0));
		if (details_ == nullptr)
			throw GS::OutOfMemoryException();
		// A host that fails may have written part of it: zeros then.
		if (IsStored() && HostApi::GetLibPartDetails(GetIndex(), details_) != NoError)
			std::memset(details_, 0, DetailsSize);
	}
	return details_;
}

bool ParametricSource::IsDetailsFlagSet()
{
	return GetDetails()[0] != 0;
}

void ParametricSource::SetDetailsFlag(UInt8 value)
{
	GetDetails()[0] = value;
}

void ParametricSource::LoadFrom(UInt32, MemoStore*& temporary)
{
	const bool load = !IsLoaded() || !HasData();
	if (temporary == nullptr) {
		temporary = new ElementMemoStore();
		// A part the library does not know (a new one) leaves the store without parameters; so does
		// a relinked source, whose parameters are its own.
		if (!parametersSettled_) {
			LoadLibraryDefaults(*temporary, false);
			parameterReadError_ = NoError;
			// No parameters came: the host tells a part without any from one it could not read.
			if (temporary->Get(ParameterGetSlot) == nullptr && GetIndex() != 0 && GetRove().GetLibrary() != nullptr) {
				Int32 count = 0;
				double a = 0.0;
				double b = 0.0;
				GSHandle parameters = nullptr;
				const GSErrCode error = HostApi::GetLibPartParams(GetIndex(), &a, &b, &count, &parameters);
				if (error != NoError) {
					ParameterList::DisposeHostHandle(parameters);
					parameterReadError_ = error;
				} else {
					PutHandle(*temporary, parameters);
				}
			}
		}
	}
	if (load) {
		ParameterMemo::Load(*temporary);
		if (!IsLoaded() && parameterReadError_ == NoError)
			parameterReadError_ = Library::PartNotReadError;
	}
}

void ParametricSource::Relinking()
{
	SettleSections();
	EnsurePartLoaded();
	GetLibraryA();
	parametersSettled_ = true;
	if (IsStored())
		GetDetails();
}

double ParametricSource::GetLibraryA()
{
	if (parametersSettled_ && !IsLibraryLoaded())
		return 0.0;
	return ComponentParameterMemo::GetLibraryA();
}

double ParametricSource::GetLibraryB()
{
	if (parametersSettled_ && !IsLibraryLoaded())
		return 0.0;
	return ComponentParameterMemo::GetLibraryB();
}

double ParametricSource::GetA()
{
	return ComponentParameterMemo::GetA();
}

double ParametricSource::GetB()
{
	return ComponentParameterMemo::GetB();
}

const ComponentRove& ParametricSource::GetComponentRove() const
{
	return GetRove();
}

void ParametricSource::SetA(double value)
{
	SetLibraryA(value);
	ComponentParameterMemo::SetA(value);
}

void ParametricSource::SetB(double value)
{
	SetLibraryB(value);
	ComponentParameterMemo::SetB(value);
}

void ParametricSource::FillOpenRecord(ParameterOpenRecord& record, bool& forDefaults)
{
	record.libIndex = GetIndex();
	forDefaults = true;
}

void ParametricSource::LoadParameters()
{
	EnsurePartLoaded();
}

GSHandle ParametricSource::NewParameterHandle(bool asSection)
{
	// No parameters are a section too: one with no records, so that a part keeps none of those
	// it had.
	if (asSection && GetParameterCount() == 0)
		return BMAllocateHandle(0, 0, 0);
	ElementMemoStore store;
	if (!ParameterMemo::Store(store))
		return nullptr;
	// Taken out of the store, which would free it otherwise.
	GSHandle& field = *store.Address(ParameterAddressSlot);
	GSHandle handle = field;
	field = nullptr;
	return handle;
}

ObjectSource::ObjectSource() : ParametricSource(ComponentRove(0, 4, nullptr))
{
}

}  // namespace morvanix
