// The reader as first written, token by token through DataBufferIn::ReadUntil: the plain form
// of the same rules that the equivalence test holds the reader to.
// Fills a tree of serialisation nodes from XML text in a DataBufferIn: a small recursive-descent
// reader driven by the node tree itself. The object given decides, element by element, which node
// receives the content; elements that no node claims are read and dropped.
#pragma once

#include "framework/core/text/String.h"
#include "tests/core/xml/reference/ReferenceAttributes.h"
#include "tests/core/xml/reference/ReferenceTokenizer.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/xml/XMLShipping.h"

#include <memory>
#include <string>

namespace xmlref {

using namespace morvanix;


class ReferenceReader {
public:
	// Elements nest at most this deep (the system's own documents nest 5 deep); a deeper document
	// fails the read rather than the stack.
	static constexpr UInt32 MaxDepth = 256;

	// The caller's buffer is not owned; its character set becomes 99 (UTF-8). With a null buffer the
	// reader makes (and owns) an empty one.
	explicit ReferenceReader(DataBufferIn* in = nullptr);
	virtual ~ReferenceReader();
	ReferenceReader(const ReferenceReader&) = delete;
	ReferenceReader& operator=(const ReferenceReader&) = delete;

	// Reads from the buffer's position to the end of its data into root: the root element is
	// matched to root by its tag, or to a child that root creates for it. The document is read in
	// the encoding it declares (UTF-16 told by its mark). False for malformed XML (see the
	// tokenizer), a byte that is no character of the document's encoding, a declaration that
	// cannot be honoured (UTF-16 in an 8-bit document, another encoding after the rest was
	// decoded), a mismatched end tag, the end of the data inside an element, nesting beyond
	// MaxDepth, or a node that refuses its text, its end or an element. Nodes keep what was
	// stored before a failure.
	virtual bool Read(XMLShipping* root);

	// Reads the next documents from another buffer (not owned), whose character set becomes 99.
	void SetInput(DataBufferIn* in);

private:
	// The faces of one node, found once (cross casts through virtual bases are not cheap).
	struct Faces {
		Shipping* node = nullptr;
		XMLShipping* xml = nullptr;
		ShippingContainer* container = nullptr;
		XMLArray* sequence = nullptr;
		XMLAssembly* record = nullptr;
		XMLMap* map = nullptr;
	};
	static Faces FacesOf(Shipping* node, XMLShipping* xml);
	static Shipping* CreateChildOf(const Faces& parent, const String& name, const String& prefix);

	bool ParseNode(const Faces& node, UInt32 depth);
	bool ReadElement(const Faces& node, bool hasContent, UInt32 depth);
	bool ReadProcessingInstruction();
	// The document's set becomes the one declared (its number and its name as written): the rest
	// of the input is decoded into UTF-8 as a whole for a set other than the Unicode ones, a name
	// outside the table by iconv's converter of that name, or as 7-bit bytes when iconv has none.
	// False for a change that cannot be made.
	bool Switch(Int32 characterSet, const char* name);
	// At the start: a UTF-16 document, by its mark or its "<?", is decoded as a whole.
	void DetectUTF16();
	std::string RawRest(bool& failed);
	// Reads on from the decoded text.
	void TakeDecoded(const std::string& bytes);
	bool ReadAttributes(const Faces& target);
	bool AttributesResolve();
	String CDataText();
	bool IsEndOf(XMLShipping* node);
	void ReleaseInput();

	DataBufferIn* buffer;
	bool ownsBuffer;
	ReferenceTokenizer tokenizer;
	std::string decodedBytes;
	std::unique_ptr<DataBufferIn> decodedBuffer;
	bool atStart = true;
	bool decoded = false;
	std::string decodedName;  // the declared name, lower-cased

	// Scratch shared by every level of the walk: each is done with before the walk goes deeper.
	ReferenceAttributes attributes;
	String text;
	std::string body;
	std::string prefix;
	String name;
	String namePrefix;
	std::string attributeName;
	std::string attributePrefix;
};

} // namespace xmlref
