/*
 * Checks the XML form of a platform signature, a host kind with a version, and the comparison of
 * such values. Written and Read wrap the XML writer and reader around memory buffers, so tests can
 * compare whole documents as strings or send a signature out and back. HostType is also tested
 * alone, since it turns kinds into names and keeps a mark that a text was given to it.
 */
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/host/HostType.h"
#include "framework/core/host/PlatformSignature.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "sim/host/session/SimHostFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace platform_signature_test {

using morvanix::HostType;
using morvanix::PlatformSignature;
using morvanix::String;

namespace {

class PlatformSignatureTest : public sim::MemoryCheckedTest {};

// The document on one line, without declaration; "!" when the writer fails.
std::string Written(PlatformSignature& signature)
{
	// The buffer writes into this string, so it must be declared first and outlive both buffer and
	// writer.
	String text;
	morvanix::DataBufferOut out(text);
	morvanix::XMLWriter writer(&out);
	if (!writer.Write(&signature, false, false, false, false))
		return "!";
	return text.CStr();
}

bool Read(const std::string& bytes, PlatformSignature& signature)
{
	morvanix::DataBufferIn in(bytes.data(), static_cast<Int32>(bytes.size()), 0);
	morvanix::XMLReader reader(&in);
	return reader.Read(&signature);
}

// Makes the HostType with its attribute flag off, so every test that uses this helper also relies
// on the signature turning its host into an attribute.
PlatformSignature Signature(UInt32 kind, Int16 version, const char* tag = nullptr)
{
	return PlatformSignature(HostType(kind, nullptr, false), version, tag);
}

TEST_F(PlatformSignatureTest, WrittenAsAttributesOfOneEmptyElement)
{
	// Kind All and version 0 are left out of the text, so a signature with both is an empty
	// element. A negative version is written like any other, and a null tag gives "signature".
	struct Case {
		UInt32 kind;
		Int16 version;
		const char* tag;
		const char* text;
	} const cases[] = {
		{HostType::ArchiCAD, 16, nullptr, "<signature host=\"ArchiCAD\" version=\"16\"/>"},
		{HostType::All, 0, nullptr, "<signature/>"},
		{HostType::All, 16, nullptr, "<signature version=\"16\"/>"},
		{HostType::Revit, 0, nullptr, "<signature host=\"Revit\"/>"},
		{HostType::Vectorworks, -3, "platform", "<platform host=\"Vectorworks\" version=\"-3\"/>"},
		// A kind without a name fails the write: host="" would be refused when read back.
		{7, 16, nullptr, "!"},
	};
	for (const Case& c : cases) {
		PlatformSignature signature = Signature(c.kind, c.version, c.tag);
		EXPECT_EQ(c.text, Written(signature)) << c.kind << " " << c.version;
	}
}

TEST_F(PlatformSignatureTest, HostIsAnAttributeWhateverItWasMadeAs)
{
	// The false asks for a host that is no attribute. The signature overrides it, and therefore
	// has no child elements to offer.
	PlatformSignature signature(HostType(HostType::ArchiCAD, nullptr, false), 16, nullptr);
	EXPECT_TRUE(signature.GetHost().IsAttribute());
	EXPECT_EQ(nullptr, signature.GetChild(0, false));
	EXPECT_EQ(nullptr, signature.GetChild(1, false));
	EXPECT_EQ(nullptr, signature.GetChild(2, true));
}

TEST_F(PlatformSignatureTest, ReadsHostAndVersion)
{
	PlatformSignature signature = Signature(HostType::ArchiCAD, 16);
	ASSERT_TRUE(Read("<signature host=\"Revit\" version=\"2019\"/>", signature));
	EXPECT_EQ(3u, signature.GetHost().GetKind());
	EXPECT_TRUE(signature.GetHost().WasRead());
	EXPECT_EQ(2019, signature.GetVersion());

	PlatformSignature unread = Signature(HostType::ArchiCAD, 16);
	// The host on the inner element does not belong to the signature. Its own host keeps kind 1
	// and stays unread, while the version is still taken.
	ASSERT_TRUE(Read("<signature version=\"12\"><other host=\"Revit\"/></signature>", unread));
	EXPECT_FALSE(unread.GetHost().WasRead());
	EXPECT_EQ(1u, unread.GetHost().GetKind());
	EXPECT_EQ(12, unread.GetVersion());
}

TEST_F(PlatformSignatureTest, UnknownHostNameFailsTheRead)
{
	// Names must match exactly: a trailing space is enough to fail. The last document gives the
	// host as a child element, and its text is refused in the same way.
	for (const char* document : {"<signature host=\"AutoCAD\" version=\"16\"/>", "<signature host=\"Revit \"/>",
								 "<signature><host>Autodesk Revit</host></signature>"}) {
		PlatformSignature signature = Signature(HostType::Vectorworks, 5);
		EXPECT_FALSE(Read(document, signature)) << document;
		EXPECT_EQ(2u, signature.GetHost().GetKind()) << document;
		// WasRead tells that a text arrived, not that it was accepted, so it is true even though
		// the kind is still the 2 from before.
		EXPECT_TRUE(signature.GetHost().WasRead()) << document;
	}
}

TEST_F(PlatformSignatureTest, RoundTripKeepsEverySignature)
{
	// Kinds 0 to 3 are the ones with a name; a higher one could not be written.
	for (UInt32 kind = 0; kind < 4; ++kind) {
		for (Int16 version : {Int16(0), Int16(16), Int16(-1), Int16(32767)}) {
			PlatformSignature original = Signature(kind, version);
			const std::string text = Written(original);
			// Values left out of the text keep what the object had before, so the target has to
			// start from All and 0. Started from ArchiCAD and 16, it would differ from an original
			// of kind 0.
			PlatformSignature back = Signature(HostType::All, 0);
			ASSERT_TRUE(Read(text, back)) << text;
			EXPECT_TRUE(back == original) << text;
		}
	}
}

TEST_F(PlatformSignatureTest, HostTypeTexts)
{
	// The position in the list is the number of the kind.
	const std::vector<std::string> names = {"All", "ArchiCAD", "Vectorworks", "Revit"};
	for (UInt32 kind = 0; kind < names.size(); ++kind) {
		HostType host(HostType::ArchiCAD, nullptr, true);
		EXPECT_FALSE(host.WasRead());
		ASSERT_TRUE(host.SetText(String(names[kind].c_str())));
		EXPECT_TRUE(host.WasRead());
		EXPECT_EQ(kind, host.GetKind());
		String text;
		ASSERT_TRUE(host.GetText(text));
		EXPECT_EQ(names[kind], text.CStr());
	}
	// Kind 4 has no name, so GetText fails. The unknown name then leaves the kind at 4 but still
	// marks the host as read.
	HostType unnamed(4, nullptr, false);
	String text("kept");
	EXPECT_FALSE(unnamed.GetText(text));
	EXPECT_FALSE(unnamed.SetText(String("Archicad2")));
	EXPECT_EQ(4u, unnamed.GetKind());
	EXPECT_TRUE(unnamed.WasRead());
}

TEST_F(PlatformSignatureTest, HostTypeClearAndTag)
{
	HostType host(HostType::Revit, "product", false);
	EXPECT_STREQ("product", host.GetTag());
	// Clear goes back to kind 1, ArchiCAD, and not to 0, All. It also replaces the given tag with
	// "host", the one a null tag stands for.
	host.Clear();
	EXPECT_EQ(1u, host.GetKind());
	EXPECT_STREQ("host", host.GetTag());
	EXPECT_STREQ("host", HostType(0, nullptr, false).GetTag());
}

TEST_F(PlatformSignatureTest, EqualityAndOrdering)
{
	// Tags do not count in a comparison, nor does the attribute flag of a HostType.
	EXPECT_TRUE(Signature(1, 16, "a") == Signature(1, 16, "b"));
	EXPECT_TRUE(HostType(2, "x", false) == HostType(2, "y", true));
	EXPECT_TRUE(Signature(1, 16) != Signature(1, 17));
	EXPECT_TRUE(Signature(1, 16) != Signature(2, 16));

	// The host kind decides first and the version second, as a signed number: version 40 of kind 0
	// comes before version -2 of kind 1.
	std::vector<PlatformSignature> sorted = {Signature(3, 1), Signature(1, 17), Signature(0, 40), Signature(1, -2),
											 Signature(1, 16)};
	std::sort(sorted.begin(), sorted.end());
	const std::vector<std::pair<UInt32, Int16>> expected = {{0, 40}, {1, -2}, {1, 16}, {1, 17}, {3, 1}};
	ASSERT_EQ(expected.size(), sorted.size());
	for (size_t i = 0; i < expected.size(); ++i) {
		EXPECT_EQ(expected[i].first, sorted[i].GetHost().GetKind()) << i;
		EXPECT_EQ(expected[i].second, sorted[i].GetVersion()) << i;
	}
	// std::sort needs a strict order, in which no value is less than itself.
	EXPECT_FALSE(Signature(1, 16) < Signature(1, 16));
}

TEST_F(PlatformSignatureTest, CopyKeepsTagHostAndVersion)
{
	PlatformSignature original = Signature(HostType::Revit, 7, "sig");
	PlatformSignature copy(original);
	EXPECT_STREQ("sig", copy.GetTag());
	// The copy is written out to show that its tag, host and version all take part in the XML, not
	// just in the getters.
	EXPECT_EQ("<sig host=\"Revit\" version=\"7\"/>", Written(copy));
}

} // namespace

}  // namespace platform_signature_test
}  // namespace
