// Fills a tree of serialisation nodes from XML text in a DataBufferIn: a small recursive-descent
// reader driven by the node tree itself. The object given decides, element by element, which node
// receives the content; elements that no node claims are read and dropped.
#pragma once

#include "framework/core/text/String.h"
#include "framework/core/xml/XMLAttributeDocument.h"
#include "framework/core/xml/XMLFaces.h"
#include "framework/core/xml/XMLTokenizer.h"

#include <string>

namespace morvanix {

class DataBufferIn;
class Shipping;
class ShippingContainer;
class XMLArray;
class XMLAssembly;
class XMLMap;
class XMLShipping;

class XMLReader {
public:
	// Elements nest at most this deep (the system's own documents nest 5 deep); a deeper document
	// fails the read rather than the stack.
	static constexpr UInt32 MaxDepth = 256;

	// The caller's buffer is not owned; its character set becomes 99 (UTF-8). With a null buffer the
	// reader makes (and owns) an empty one.
	explicit XMLReader(DataBufferIn* in = nullptr);
	virtual ~XMLReader();
	XMLReader(const XMLReader&) = delete;
	XMLReader& operator=(const XMLReader&) = delete;

	// Reads from the buffer's position to the end of its data into root: the root element is
	// matched to root by its tag, or to a child that root creates for it. The document is read in
	// the encoding it declares (UTF-16 told by its mark): a name outside the encoding table by the
	// C library's converter of that name, and as 7-bit bytes taken as they are when there is none.
	// False for malformed XML (see the tokenizer), a byte that is no character of the document's
	// encoding (an 8-bit byte under a name no converter knows), a C0 control but tab and line ends
	// that decoding gives (an escape or a shift the encoding lacks), a declaration that cannot be
	// honoured (UTF-16 in an 8-bit document, an encoding that does not read the declaration as
	// itself, another encoding after the rest was decoded), a mismatched end tag, the end of the data inside an element, nesting beyond
	// MaxDepth, or a node that refuses its text, its end or an element. Nodes keep what was
	// stored before a failure.
	virtual bool Read(XMLShipping* root);

	// Reads the next documents from another buffer (not owned), whose character set becomes 99.
	void SetInput(DataBufferIn* in);

private:
	using Faces = XMLFaces;
	Faces FacesOf(Shipping* node) { return faceCache.Of(node); }
	static Shipping* CreateChildOf(const Faces& parent, const String& name, const String& prefix);

	bool ParseNode(const Faces& node, UInt32 depth);
	bool ReadElement(const Faces& node, bool hasContent, UInt32 depth);
	bool ReadProcessingInstruction();
	bool ReadAttributes(const Faces& target);
	bool AttributesResolve();
	void AppendCData(String& out);
	bool IsEndOf(XMLShipping* node);
	void ReleaseInput();

	DataBufferIn* buffer;
	bool ownsBuffer;
	XMLFaceCache faceCache;
	XMLTokenizer tokenizer;

	// Scratch shared by every level of the walk: each is done with before the walk goes deeper.
	XMLAttributeDocument attributes;
	String text;
	String joined;  // the pieces of a text split by comments, sections or instructions
	std::string body;
	std::string prefix;
	String name;
	String namePrefix;
	std::string attributeName;
	std::string attributePrefix;
};

} // namespace morvanix
