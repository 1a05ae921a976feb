/*
 * Checks that a pair of XML nodes acts as one element: it presents the children of both nodes in
 * order, is written and read under one tag, and passes clears and ends on to both. Values are
 * never held by the nodes; they point at strings in the test, so a read through the pair shows up
 * in those strings. The pair owns the nodes given to it until they are released, and the tests
 * then check what is left of it.
 */
#include "tests/core/xml/XMLReaderTestSupport.h"

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/xml/XMLPair.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "framework/core/xml/XMLWriter.h"
#include "sim/host/session/SimHostFixture.h"

#include <memory>
#include <string>

namespace {
namespace xml_pair_test {

using morvanix::Shipping;
using morvanix::String;
using morvanix::XMLPair;
using morvanix::XMLShipping;
using morvanix::XMLTypeProxy;
using xmlreadtest::ReadDocument;
using xmlreadtest::RecordingUnit;
using xmltest::Record;

namespace {

class XMLPairTest : public sim::MemoryCheckedTest {};

std::string Write(XMLShipping* root)
{
	String text;
	{
		// The writer works on the buffer and the buffer on text, so both end with this block
		// before text is read.
		morvanix::DataBufferOut out(text);
		morvanix::XMLWriter writer(&out);
		EXPECT_TRUE(writer.Write(root, false, false, false, false));
	}
	return text.CStr();
}

std::string TagOf(Shipping* node)
{
	// Children come from GetChild and CreateChild as the caller's to delete. The returned
	// std::string copies the tag before owned deletes the node. A null node fails the cast and
	// gives "(none)".
	std::unique_ptr<Shipping> owned(node);
	XMLShipping* named = dynamic_cast<XMLShipping*>(node);
	return named != nullptr ? named->GetTag() : "(none)";
}

// A record with the members a and b, and a unit c.
struct Parts {
	String a = "1";
	String b = "2";
	String c = "3";
	// Record and unit are raw pointers because a pair takes them over. Nothing here deletes them,
	// so each Parts must be handed to a pair.
	Record* record = new Record("rec");
	XMLTypeProxy<String>* unit = new XMLTypeProxy<String>(&c, "c");

	Parts() { record->Add(&a, "a").Add(&b, "b", true); }
};

TEST_F(XMLPairTest, RecordAndUnitPresentThreeChildren)
{
	Parts parts;
	XMLPair pair(parts.record, parts.unit, "pair");
	// The record counts by its members and the unit as itself: 2 + 1 = 3. Index 3 is therefore the
	// first one past the end and gives null.
	ASSERT_EQ(3u, pair.GetCount());
	EXPECT_EQ("a", TagOf(pair.GetChild(0, false)));
	EXPECT_EQ("b", TagOf(pair.GetChild(1, false)));
	EXPECT_EQ("c", TagOf(pair.GetChild(2, false)));
	EXPECT_EQ("(none)", TagOf(pair.GetChild(3, false)));
	// Member b was added with true, which makes it an attribute, so it is written in the start tag
	// although it is child 1, between a and c.
	EXPECT_EQ("<pair b=\"2\"><a>1</a><c>3</c></pair>", Write(&pair));

	EXPECT_TRUE(ReadDocument("<pair b=\"20\"><a>10</a><c>30</c></pair>", &pair));
	EXPECT_STREQ("10", parts.a.CStr());
	EXPECT_STREQ("20", parts.b.CStr());
	EXPECT_STREQ("30", parts.c.CStr());

	// Without a tag of its own the pair takes the first node's.
	Parts other;
	XMLPair untagged(other.record, other.unit);
	EXPECT_STREQ("rec", untagged.GetTag());
	EXPECT_STREQ("", untagged.GetPrefix());
	untagged.SetPrefix("p");
	EXPECT_STREQ("p", untagged.GetPrefix());
}

TEST_F(XMLPairTest, FirstAnswerWins)
{
	String first = "f";
	String second = "s";
	auto* one = new Record("one");
	one->Add(&first, "a");
	auto* two = new Record("two");
	two->Add(&second, "a").Add(&second, "only");
	XMLPair pair(one, two, "pair");
	// Both records claim "a", but only the first is given the text. The name "only" is unknown to
	// the first record, so the pair goes on to ask the second.
	EXPECT_TRUE(ReadDocument("<pair><a>new</a></pair>", &pair));
	EXPECT_STREQ("new", first.CStr());
	EXPECT_STREQ("s", second.CStr());
	EXPECT_TRUE(ReadDocument("<pair><only>second</only></pair>", &pair));
	EXPECT_STREQ("second", second.CStr());

	// A unit answers for its tag, and for its prefix when it has one.
	String value = "v";
	XMLPair units(new XMLTypeProxy<String>(&value, "u", false, "p"), nullptr, "pair");
	const String u("u");
	// The first call fails on the tag; the next two have the right tag but a wrong or empty
	// prefix. The null second node must be tolerated in each.
	EXPECT_EQ(nullptr, units.CreateChild(String("x"), String("p")));
	EXPECT_EQ(nullptr, units.CreateChild(u, String("q")));
	EXPECT_EQ(nullptr, units.CreateChild(u, String("")));
	EXPECT_EQ("u", TagOf(units.CreateChild(u, String("p"))));

	// A sequence answers through its element factory.
	auto* list = new xmltest::List("list", "item");
	// Each item points at its own string. Holding the strings by unique_ptr keeps their addresses
	// fixed when the vector grows, and names is declared before withList so that it outlives the
	// pair.
	std::vector<std::unique_ptr<String>> names;
	list->makeItem = [&names]() {
		auto* item = new Record("item");
		names.emplace_back(new String());
		item->Add(names.back().get(), "name", true);
		return item;
	};
	String unused;
	auto* withMember = new Record("rec");
	withMember->Add(&unused, "u");
	XMLPair withList(withMember, list, "pair");
	// The list's children are counted when the pair is made (none yet): only a pair that counts
	// some child at all is asked for children by the reader.
	EXPECT_EQ(1u, withList.GetCount());
	EXPECT_TRUE(ReadDocument("<pair><item name=\"x\"/><item name=\"y\"/></pair>", &withList));
	ASSERT_EQ(2u, names.size());
	EXPECT_STREQ("y", names[1]->CStr());
}

TEST_F(XMLPairTest, ClearAndEndReadReachBothNodes)
{
	auto* first = new RecordingUnit("a");
	auto* refusing = new Record("second");
	refusing->acceptEnd = false;
	XMLPair pair(first, refusing, "pair");
	pair.Clear();
	EXPECT_EQ(1, first->clears);
	// One refusal makes the whole result false although the first node accepted, and both nodes
	// have still been told of the end.
	EXPECT_FALSE(pair.EndRead());
	EXPECT_EQ(1, first->endReads);
	EXPECT_EQ(1, refusing->endReads);
	refusing->acceptEnd = true;
	EXPECT_TRUE(pair.EndRead());
	EXPECT_EQ(2, first->endReads);
}

TEST_F(XMLPairTest, WorksOnAfterANodeIsReleased)
{
	Parts parts;
	XMLPair pair(parts.record, parts.unit, "pair");
	// Ownership passes to the caller here, so the record must be deleted by first and no longer by
	// the pair.
	std::unique_ptr<XMLShipping> first(pair.ReleaseFirst());
	EXPECT_EQ(parts.record, first.get());
	EXPECT_EQ(nullptr, pair.GetFirst());
	ASSERT_EQ(1u, pair.GetCount());
	EXPECT_EQ("c", TagOf(pair.GetChild(0, false)));
	EXPECT_EQ("<pair><c>3</c></pair>", Write(&pair));
	// With the record gone nobody claims a. The element is skipped without failing the read, and
	// parts.a keeps "1".
	EXPECT_TRUE(ReadDocument("<pair><a>x</a><c>y</c></pair>", &pair));
	EXPECT_STREQ("1", parts.a.CStr());
	EXPECT_STREQ("y", parts.c.CStr());
	pair.Clear();
	EXPECT_STREQ("", parts.c.CStr());
	EXPECT_STREQ("1", parts.a.CStr());
	EXPECT_TRUE(pair.EndRead());

	std::unique_ptr<XMLShipping> second(pair.ReleaseSecond());
	EXPECT_EQ(parts.unit, second.get());
	EXPECT_EQ(0u, pair.GetCount());
	EXPECT_EQ(nullptr, pair.GetChild(0, false));
	EXPECT_EQ("<pair/>", Write(&pair));
	EXPECT_TRUE(ReadDocument("<pair><c>z</c></pair>", &pair));
	// The empty text is left from the Clear above: the read succeeded, but no node was there to
	// take "z".
	EXPECT_STREQ("", parts.c.CStr());
	EXPECT_EQ(nullptr, pair.ReleaseFirst());

	// Released first, untagged: the pair has no name to write.
	Parts other;
	XMLPair untagged(other.record, other.unit);
	delete untagged.ReleaseFirst();
	// The tag does not fall back to the remaining unit's "c"; it is an empty string, not null.
	EXPECT_STREQ("", untagged.GetTag());
}

} // namespace

}  // namespace xml_pair_test
}  // namespace
