// Turns a tree of serialisation nodes into XML text in a DataBufferOut, in one pass and one
// recursive walk, with no document tree.
#pragma once

#include "framework/core/text/String.h"
#include "framework/core/xml/XMLFaces.h"
#include "platform/gsroot/GSTypes.h"

#include <string>

namespace morvanix {

class DataBufferOut;
class ShippingContainer;
class XMLShipping;

class XMLWriter {
public:
	// The caller's buffer is not owned; with a null buffer the writer makes (and owns) an empty one
	// that drops what it is given.
	explicit XMLWriter(DataBufferOut* out = nullptr);
	virtual ~XMLWriter();
	XMLWriter(const XMLWriter&) = delete;
	XMLWriter& operator=(const XMLWriter&) = delete;

	// Writes one document and flushes the buffer. Indentation needs new lines. False when a node
	// cannot be written or the buffer holds a failure after the flush (the document did not reach
	// its target).
	virtual bool Write(XMLShipping* root, bool declaration, bool indent, bool newLines, bool prefixes);

	// Writes the next documents into another buffer (not owned), from depth 0.
	void SetOutput(DataBufferOut* out);

private:
	enum TagKind { OpeningTag = 0, EmptyElementTag = 1, ClosingTag = 2 };

	bool WriteNode(XMLShipping* node, bool prefixes);
	// Appends the enabled attribute units to tagText; true when every member went as one. failed is
	// set (and false answered) when a unit has no text for its value.
	bool WriteAttributes(ShippingContainer* container, std::string& tagText, bool prefixes, bool& failed);
	bool WriteTag(const std::string& name, const char* prefix, TagKind kind);
	void WriteElementText(const char* text, size_t bytes);
	// Appends text, in the host's character set, as UTF-8 escaped for element text or for an
	// attribute value.
	void AppendText(const char* text, size_t bytes, std::string& out, bool attribute);
	// Hands the collected text to the buffer once it is large (or always, when asked); false when
	// the buffer holds a failure.
	bool Pass(bool always);
	void ReleaseOutput();

	// The output state.
	DataBufferOut* buffer;
	UInt32 depth;
	bool openTagPending;  // an opening tag was written and no text or tag has followed it yet
	bool indent;
	bool newLine;
	bool ownsBuffer;

	XMLFaceCache faces;
	// The text written so far and not yet handed to the buffer: one buffer call per block, not
	// per tag.
	std::string pending;
	std::string nameText;   // scratch: a tag's name with its attributes
	std::string converted;  // scratch of the text conversion
	String unitText;        // scratch: a unit's value
};

} // namespace morvanix
