#include "tests/core/xml/reference/ReferenceReader.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/xml/XMLArrayProxy.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLDeclaration.h"
#include "framework/core/xml/XMLMapProxy.h"
#include "framework/core/xml/XMLShipping.h"
#include "platform/gsroot/CH.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iconv.h>
#include <memory>

namespace xmlref {

using namespace morvanix;

namespace {

// An element that no node claims: a sequence that creates nothing and takes any text, so that the
// element and all its content are read and dropped.
class SkippedElement : public XMLArray {
public:
	SkippedElement(const String& name, const String& prefix) : name(name), prefix(prefix) {}

	const char* GetTag() const override { return name.CStr(); }
	const char* GetPrefix() const override { return prefix.CStr(); }
	UInt32 GetCount() const override { return 0; }
	Shipping* GetChild(UInt32, bool) override { return nullptr; }
	Shipping* CreateElement(const String&, const String&) override { return nullptr; }

private:
	String name;
	String prefix;
};

const char* TextOf(const char* text)
{
	return text != nullptr ? text : "";
}

// The object given to Read, presented as the document's root element.
Shipping* ProxyOf(XMLMap* map, XMLArray* sequence, XMLAssembly* record)
{
	if (map != nullptr)
		return new XMLMapProxy(map);
	if (sequence != nullptr)
		return new XMLArrayProxy(sequence);
	if (record != nullptr)
		return new XMLAssemblyProxy(record);
	return nullptr;
}

bool IsWhite(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDeclarationName(const std::string& name)
{
	return name.size() == 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' && (name[2] | 0x20) == 'l';
}

} // namespace

ReferenceReader::ReferenceReader(DataBufferIn* in) : buffer(nullptr), ownsBuffer(false), tokenizer(nullptr)
{
	SetInput(in);
}

ReferenceReader::~ReferenceReader()
{
	ReleaseInput();
}

void ReferenceReader::ReleaseInput()
{
	if (ownsBuffer)
		delete buffer;
	buffer = nullptr;
	ownsBuffer = false;
}

void ReferenceReader::SetInput(DataBufferIn* in)
{
	DataBufferIn* own = in == nullptr ? new DataBufferIn() : nullptr;
	ReleaseInput();
	buffer = in != nullptr ? in : own;
	ownsBuffer = own != nullptr;
	buffer->SetEncoding(CHUTF8Code);
	tokenizer.SetInput(buffer);
	decodedBuffer.reset();
	atStart = true;
	decoded = false;
	decodedName.clear();
}

ReferenceReader::Faces ReferenceReader::FacesOf(Shipping* node, XMLShipping* xml)
{
	Faces faces;
	faces.node = node;
	faces.xml = xml;
	if (node == nullptr)
		return faces;
	faces.container = dynamic_cast<ShippingContainer*>(node);
	if (faces.container != nullptr) {
		faces.sequence = dynamic_cast<XMLArray*>(node);
		faces.map = faces.sequence != nullptr ? dynamic_cast<XMLMap*>(node) : nullptr;
		faces.record = faces.sequence == nullptr ? dynamic_cast<XMLAssembly*>(node) : nullptr;
	}
	return faces;
}

// The node that a container makes for a child element or attribute of that name; null when none.
Shipping* ReferenceReader::CreateChildOf(const Faces& parent, const String& childName, const String& childPrefix)
{
	if (parent.container == nullptr)
		return nullptr;
	if (parent.container->IsSequence())
		return parent.sequence != nullptr ? parent.sequence->CreateElement(childName, childPrefix) : nullptr;
	if (parent.record == nullptr || parent.container->GetCount() == 0)
		return nullptr;
	return parent.record->CreateChild(childName, childPrefix);
}

namespace {

const char* IconvName(Int32 characterSet)
{
	static const struct {
		Int32 set;
		const char* name;
	} Names[] = {
		{11, "CP1252"}, {12, "CP1250"}, {13, "CP1257"}, {14, "CP1251"}, {15, "CP1253"}, {16, "CP1254"},
		{21, "CP1255"}, {22, "CP1256"}, {31, "CP874"}, {32, "CP932"}, {33, "CP950"}, {34, "CP936"},
		{35, "CP949"}, {201, "ISO-8859-1"}, {202, "ISO-8859-2"}, {203, "ISO-8859-3"}, {204, "ISO-8859-4"},
		{205, "ISO-8859-5"}, {206, "ISO-8859-6"}, {207, "ISO-8859-7"}, {208, "ISO-8859-8"}, {209, "ISO-8859-9"},
		{210, "ISO-8859-10"}, {211, "ISO-8859-11"}, {213, "ISO-8859-13"}, {214, "ISO-8859-14"},
		{215, "ISO-8859-15"}, {216, "ISO-8859-16"}, {230, "TIS-620"}, {231, "ISO-2022-JP"}, {232, "EUC-JP"},
		{233, "SHIFT_JIS"}, {234, "BIG5"}, {235, "BIG5-HKSCS"}, {236, "EUC-CN"}, {237, "ISO-2022-KR"},
	};
	for (const auto& row : Names) {
		if (row.set == characterSet)
			return row.name;
	}
	return nullptr;
}

// bytes in the encoding, as UTF-8 up to the first byte that is none of its characters or the first
// C0 control but tab and line ends it decodes to; there a byte that is no UTF-8 either stands for
// the failure.
std::string DecodeToUTF8(const std::string& bytes, const char* encoding, bool failed)
{
	iconv_t cd = iconv_open("UTF-8", encoding);
	if (cd == reinterpret_cast<iconv_t>(-1))
		return "\xFF";
	std::string out(bytes.size() * 4 + 16, '\0');
	char* in = const_cast<char*>(bytes.data());
	size_t inLeft = bytes.size();
	char* to = &out[0];
	size_t toLeft = out.size();
	if (iconv(cd, &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1))
		failed = true;
	iconv(cd, nullptr, nullptr, &to, &toLeft);
	iconv_close(cd);
	out.resize(out.size() - toLeft);
	for (size_t i = 0; i < out.size(); ++i) {
		const unsigned char c = static_cast<unsigned char>(out[i]);
		if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
			out.resize(i);
			failed = true;
			break;
		}
	}
	if (failed)
		out += '\xFF';
	return out;
}

// The bytes as they are up to the first one of 8 bits.
std::string SevenBit(const std::string& bytes, bool failed)
{
	std::string out = bytes;
	for (size_t i = 0; i < out.size(); ++i) {
		if (static_cast<unsigned char>(out[i]) >= 0x80) {
			out.resize(i);
			failed = true;
			break;
		}
	}
	if (failed)
		out += '\xFF';
	return out;
}

bool IsEncodingName(const char* name)
{
	if (name == nullptr || !std::isalpha(static_cast<unsigned char>(name[0])))
		return false;
	for (const char* c = name; *c != 0; ++c) {
		if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '.' && *c != '_' && *c != '-')
			return false;
	}
	return true;
}

// 0: the C library has no converter of that name; 1: one that reads the characters of markup,
// letters and digits as themselves; 2: one that does not.
int ConverterOf(const char* name)
{
	if (!IsEncodingName(name))
		return 0;
	iconv_t cd = iconv_open("UTF-8", name);
	if (cd == reinterpret_cast<iconv_t>(-1))
		return 0;
	iconv_close(cd);
	const std::string ascii = "\t\n\r !\"#&'-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ[]_abcdefghijklmnopqrstuvwxyz";
	return DecodeToUTF8(ascii, name, false) == ascii ? 1 : 2;
}

std::string Lowered(const char* name)
{
	std::string lowered = name != nullptr ? name : "";
	for (char& c : lowered)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return lowered;
}

} // namespace

void ReferenceReader::TakeDecoded(const std::string& bytes)
{
	decodedBytes = bytes;
	decodedBuffer.reset(new DataBufferIn(decodedBytes.data(), static_cast<Int32>(decodedBytes.size()), CHUTF8Code));
	tokenizer.SetInput(decodedBuffer.get());
	decoded = true;
}

std::string ReferenceReader::RawRest(bool& failed)
{
	std::string rest;
	failed = false;
	for (;;) {
		Int32 available = 0;
		const char* bytes = buffer->Peek(available);
		if (available <= 0)
			break;
		const void* zero = std::memchr(bytes, 0, static_cast<size_t>(available));
		const size_t count = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - bytes)
											 : static_cast<size_t>(available);
		rest.append(bytes, count);
		buffer->Skip(static_cast<Int32>(count));
		if (zero != nullptr) {
			failed = true;
			return rest;
		}
	}
	failed = !buffer->IsGood();
	return rest;
}

bool ReferenceReader::Switch(Int32 characterSet, const char* name)
{
	if (decoded) {
		if (decodedName.empty() || characterSet != 0 || buffer->GetEncoding() != 0)
			return characterSet == buffer->GetEncoding();
		return Lowered(name) == decodedName;
	}
	const bool outsideTable = characterSet == 0 && name != nullptr && *name != 0;
	if ((characterSet == CHDefaultCode && !outsideTable) || characterSet == CHSystemCode || characterSet == CHUTF8Code) {
		buffer->SetEncoding(characterSet);
		return true;
	}
	if (characterSet == CHUTF16Code)
		return false;
	const int converter = characterSet == 0 ? ConverterOf(name) : 1;
	if (converter == 2)
		return false;
	buffer->SetEncoding(characterSet);
	bool failed = false;
	const std::string rest = RawRest(failed);
	if (converter == 0)
		TakeDecoded(SevenBit(rest, failed));
	else
		TakeDecoded(DecodeToUTF8(rest, characterSet != 0 ? IconvName(characterSet) : name, failed));
	decodedName = Lowered(name);
	return true;
}

void ReferenceReader::DetectUTF16()
{
	atStart = false;
	Int32 available = 0;
	const char* peeked = buffer->Peek(available);
	const std::string head(peeked != nullptr ? peeked : "", available > 0 ? static_cast<size_t>(std::min(available, 4)) : 0);
	const char* encoding = nullptr;
	size_t skip = 0;
	if (head.compare(0, 2, "\xFF\xFE") == 0) {
		encoding = "UTF-16LE";
		skip = 2;
	} else if (head.compare(0, 2, "\xFE\xFF") == 0) {
		encoding = "UTF-16BE";
		skip = 2;
	} else if (head == std::string("<\0?\0", 4)) {
		encoding = "UTF-16LE";
	} else if (head == std::string("\0<\0?", 4)) {
		encoding = "UTF-16BE";
	}
	if (encoding == nullptr)
		return;
	std::string all;
	for (;;) {
		const char* bytes = buffer->Peek(available);
		if (available <= 0)
			break;
		all.append(bytes, static_cast<size_t>(available));
		buffer->Skip(available);
	}
	buffer->SetEncoding(CHUTF16Code);
	std::string text = DecodeToUTF8(all.substr(skip), encoding, !buffer->IsGood());
	// A zero character ends the document, failed.
	const size_t zero = text.find('\0');
	if (zero != std::string::npos)
		text = text.substr(0, zero) + "\xFF";
	TakeDecoded(text);
}

bool ReferenceReader::Read(XMLShipping* root)
{
	if (atStart)
		DetectUTF16();
	const Faces faces = FacesOf(dynamic_cast<Shipping*>(root), root);
	return faces.node != nullptr && ParseNode(faces, 0);
}

bool ReferenceReader::ParseNode(const Faces& faces, UInt32 depth)
{
	Shipping* node = faces.node;
	// The pieces of a text split by comments, sections and instructions, handed over as one; in a
	// unit, which claims no element, the pieces around elements too.
	const bool claimsNothing = faces.container == nullptr;
	String pieces;
	for (;;) {
		if (!tokenizer.ReadText(text))
			return false;
		pieces += ReferenceTokenizer::Writable(text);
		const ReferenceTokenizer::Token token = tokenizer.NextToken(body, prefix);
		const bool unclaimed =
			claimsNothing && (token == ReferenceTokenizer::StartTag || token == ReferenceTokenizer::EmptyElement);
		if (token != ReferenceTokenizer::ProcessingInstruction && token != ReferenceTokenizer::Comment &&
			token != ReferenceTokenizer::CData && !unclaimed) {
			const bool accepted = pieces.IsEmpty() || node->SetText(pieces);
			pieces.Clear();
			if (!accepted)
				return false;
		}
		switch (token) {
		case ReferenceTokenizer::ProcessingInstruction:
			if (!ReadProcessingInstruction())
				return false;
			break;
		case ReferenceTokenizer::Comment:
			break;
		case ReferenceTokenizer::CData:
			pieces += CDataText();
			break;
		case ReferenceTokenizer::StartTag:
		case ReferenceTokenizer::EmptyElement:
			if (!ReadElement(faces, token == ReferenceTokenizer::StartTag, depth))
				return false;
			break;
		case ReferenceTokenizer::EndTag:
			// At the top no element is open: an end tag there closes nothing.
			return depth > 0 && IsEndOf(faces.xml) && node->EndRead();
		case ReferenceTokenizer::EndOfInput:
			return depth == 0;
		case ReferenceTokenizer::Error:
		default:
			return false;
		}
	}
}

bool ReferenceReader::ReadElement(const Faces& parent, bool hasContent, UInt32 depth)
{
	if (!attributes.Split(body) || !ReferenceTokenizer::ResolveEntities(body) || !ReferenceTokenizer::ResolveEntities(prefix))
		return false;
	name.Assign(body.c_str());
	namePrefix.Assign(prefix.c_str());

	Shipping* child = CreateChildOf(parent, name, namePrefix);
	bool isSelf = false;
	if (child == nullptr && depth == 0 && parent.container != nullptr) {
		// The document's root element, matched to the object given to Read.
		const char* ownPrefix = TextOf(parent.xml->GetPrefix());
		if ((*ownPrefix == 0 || prefix == ownPrefix) && body == TextOf(parent.xml->GetTag())) {
			child = ProxyOf(parent.map, parent.sequence, parent.record);
			isSelf = child != nullptr;
		}
	}
	if (child == nullptr) {
		if (!hasContent)
			return AttributesResolve();
		child = new SkippedElement(name, namePrefix);
	}
	std::unique_ptr<Shipping> owned(child);
	const Faces faces = FacesOf(child, dynamic_cast<XMLShipping*>(child));
	if (faces.xml == nullptr)
		return false;
	// Only containers are cleared: a unit keeps its value unless the element gives it a text.
	if (faces.container != nullptr)
		faces.container->Clear();
	if (!attributes.IsEmpty() && !ReadAttributes(faces))
		return false;
	if (hasContent) {
		if (depth + 1 > MaxDepth || !ParseNode(faces, depth + 1))
			return false;
	} else if (!child->EndRead()) {
		return false;
	}
	// A map stores what it made; the root object is not an element of itself.
	return parent.map == nullptr || isSelf || parent.map->Insert(child);
}

bool ReferenceReader::ReadAttributes(const Faces& target)
{
	// Each attribute is read as the element <name>value</name> would be, with the target as its
	// parent: a member that claims the name receives the value (converted and resolved like element
	// text) and its end; a unit has no members, so its attributes are dropped.
	const Int32 characterSet = tokenizer.GetCharacterSet();
	for (size_t i = 0; i < attributes.Count(); ++i) {
		const ReferenceAttributes::Attribute& attribute = attributes.At(i);
		ReferenceTokenizer::ConvertToHost(attribute.value.data(), attribute.value.size(), characterSet, text);
		attributeName = attribute.name;
		attributePrefix = attribute.prefix;
		if (!ReferenceTokenizer::ResolveEntities(text) || !ReferenceTokenizer::ResolveEntities(attributeName) ||
			!ReferenceTokenizer::ResolveEntities(attributePrefix))
			return false;
		if (target.container == nullptr)
			continue;
		name.Assign(attributeName.c_str());
		namePrefix.Assign(attributePrefix.c_str());
		std::unique_ptr<Shipping> child(CreateChildOf(target, name, namePrefix));
		if (child == nullptr)
			continue;
		XMLShipping* xmlChild = dynamic_cast<XMLShipping*>(child.get());
		if (xmlChild == nullptr)
			return false;
		if (ShippingContainer* childContainer = dynamic_cast<ShippingContainer*>(child.get()))
			childContainer->Clear();
		if (!text.IsEmpty() && !child->SetText(ReferenceTokenizer::Writable(text)))
			return false;
		// The checks of its end tag.
		const char* childPrefix = TextOf(xmlChild->GetPrefix());
		if ((*childPrefix != 0 && attributePrefix != childPrefix) || attributeName != TextOf(xmlChild->GetTag()))
			return false;
		if (!child->EndRead())
			return false;
		if (target.map != nullptr && !target.map->Insert(child.get()))
			return false;
	}
	return true;
}

bool ReferenceReader::AttributesResolve()
{
	// An element nobody reads must still be well formed.
	for (size_t i = 0; i < attributes.Count(); ++i) {
		const ReferenceAttributes::Attribute& attribute = attributes.At(i);
		for (const std::string* part : {&attribute.prefix, &attribute.name, &attribute.value}) {
			attributeName = *part;
			if (!ReferenceTokenizer::ResolveEntities(attributeName))
				return false;
		}
	}
	return true;
}

bool ReferenceReader::ReadProcessingInstruction()
{
	while (!body.empty() && body.back() == '?')
		body.pop_back();
	size_t nameStart = 0;
	while (nameStart < body.size() && IsWhite(body[nameStart]))
		++nameStart;
	size_t nameEnd = nameStart;
	while (nameEnd < body.size() && !IsWhite(body[nameEnd]))
		++nameEnd;
	// Other instructions are not ours, whatever their data: skipped.
	if (!IsDeclarationName(body.substr(nameStart, nameEnd - nameStart)))
		return true;
	if (!attributes.Split(body) || !ReferenceTokenizer::ResolveEntities(body))
		return false;
	if (attributes.IsEmpty())
		return true;
	XMLDeclaration declaration;
	declaration.Clear();
	if (!ReadAttributes(FacesOf(&declaration, &declaration)))
		return false;
	declaration.EndRead();
	if (declaration.GetEncoding().IsEmpty())
		return decoded || Switch(CHUTF8Code, nullptr);
	return Switch(declaration.GetCharacterSet(), declaration.GetEncoding().CStr());
}

String ReferenceReader::CDataText()
{
	// The content, without the "]]" that ends the body, as it is: converted, with no reference
	// resolved.
	body.resize(body.size() - 2);
	ReferenceTokenizer::ConvertToHost(body.data(), body.size(), tokenizer.GetCharacterSet(), text);
	return ReferenceTokenizer::Writable(text);
}

bool ReferenceReader::IsEndOf(XMLShipping* node)
{
	if (!ReferenceTokenizer::ResolveEntities(body))
		return false;
	const char* ownPrefix = TextOf(node->GetPrefix());
	if (*ownPrefix != 0 && prefix != ownPrefix)
		return false;
	return body == TextOf(node->GetTag());
}

} // namespace xmlref
