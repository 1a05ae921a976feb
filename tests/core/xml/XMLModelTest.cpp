/*
 * Checks the proxies that link C++ values and objects to XML nodes. XMLTypeProxy reads and writes
 * a bool, number or String through a pointer, so the tests compare the variable with the text. The
 * other proxies wrap a node or container: XMLUnitProxy hands its calls on to the target, while the
 * proxies for records and sequences pass on the work with children but answer some questions
 * themselves. The tests therefore look at both the proxy's answer and the state of the object
 * behind it.
 */
#include "tests/core/xml/XMLTestRecords.h"

#include "framework/core/xml/XMLMapProxy.h"
#include "framework/core/xml/XMLUnitProxy.h"
#include "sim/host/session/SimHostFixture.h"

#include <limits>
#include <memory>

namespace {
namespace xml_model_test {

using morvanix::Shipping;
using morvanix::String;
using morvanix::XMLTypeProxy;
using xmltest::Record;

namespace {

class XMLModelTest : public sim::MemoryCheckedTest {};

// The proxy points at the local copy of the value, which is enough because the text is copied out
// before both go away.
template <typename T>
std::string TextOf(T value)
{
	XMLTypeProxy<T> proxy(&value, "v");
	String text;
	EXPECT_TRUE(proxy.GetText(text));
	return text.CStr();
}

// Giving a value for before that differs from the expected result shows that the read really
// stored something: ValueOf<bool>("false", true) could not pass if the variable were left
// untouched.
template <typename T>
T ValueOf(const char* text, T before = T())
{
	T value = before;
	XMLTypeProxy<T> proxy(&value, "v");
	EXPECT_TRUE(proxy.SetText(String(text))) << text;
	return value;
}

TEST_F(XMLModelTest, BoolTexts)
{
	EXPECT_EQ("1", TextOf(true));
	EXPECT_EQ("0", TextOf(false));
	EXPECT_TRUE(ValueOf<bool>("true"));
	EXPECT_TRUE(ValueOf<bool>("1"));
	EXPECT_FALSE(ValueOf<bool>("false", true));
	EXPECT_FALSE(ValueOf<bool>("0", true));

	// A bool must match as a whole, with no blanks before it and nothing after it, unlike the
	// numbers below. A refused text leaves the old value, here true.
	for (const char* refused : {"yes", "", " 1", "10", "truex"}) {
		bool value = true;
		XMLTypeProxy<bool> proxy(&value, "v");
		EXPECT_FALSE(proxy.SetText(String(refused))) << refused;
		EXPECT_TRUE(value) << refused;
	}
}

// The word form changes only what is written. Both spellings are read in either form, and case
// matters, so "True" is refused.
TEST_F(XMLModelTest, BoolWordFormWritesWordsAndStillReadsDigits)
{
	for (const bool on : {false, true}) {
		bool value = true;
		XMLTypeProxy<bool> proxy(&value, "v");
		proxy.SetWordForm(on);
		EXPECT_EQ(on, proxy.IsWordForm());
		String text;
		EXPECT_TRUE(proxy.GetText(text));
		EXPECT_STREQ(on ? "true" : "1", text.CStr());
		// The proxy looks at its target at each GetText, so a change made behind its back shows in
		// the next text.
		value = false;
		EXPECT_TRUE(proxy.GetText(text));
		EXPECT_STREQ(on ? "false" : "0", text.CStr());
		for (const char* read : {"1", "true"}) {
			value = false;
			EXPECT_TRUE(proxy.SetText(String(read)));
			EXPECT_TRUE(value) << read;
		}
		for (const char* read : {"0", "false"}) {
			value = true;
			EXPECT_TRUE(proxy.SetText(String(read)));
			EXPECT_FALSE(value) << read;
		}
		EXPECT_FALSE(proxy.SetText(String("True")));
	}
}

TEST_F(XMLModelTest, NumberTexts)
{
	// This value lies above the largest signed 32-bit number, so it would come out negative if it
	// were written as signed.
	EXPECT_EQ("4000000000", TextOf<UInt32>(4000000000u));
	EXPECT_EQ("0", TextOf<UInt32>(0));
	EXPECT_EQ("-32768", TextOf<Int16>(-32768));
	EXPECT_EQ("123456789", TextOf(123456789.0));
	// A double is written with no more digits than it needs, not as 0.10000000000000001.
	EXPECT_EQ("0.1", TextOf(0.1));
	EXPECT_EQ("-2.5", TextOf(-2.5));

	// Every double comes back as itself.
	for (double value : {1.0 / 3.0, 1e300, -4.9e-324, 2.718281828459045, 1e21, 123456.789e-10}) {
		// The comparison is exact on purpose: the text must hold enough digits to give back the
		// same double, even for 1.0 / 3.0 or the tiny -4.9e-324.
		const std::string text = TextOf(value);
		EXPECT_EQ(value, ValueOf<double>(text.c_str())) << text;
	}

	// Leading white space is skipped and reading stops at the first character that does not fit;
	// an unreadable text gives 0 and is no error.
	EXPECT_EQ(42u, ValueOf<UInt32>("  42abc", 7));
	EXPECT_EQ(0u, ValueOf<UInt32>("x", 7));
	EXPECT_EQ(0u, ValueOf<UInt32>("", 7));
	// One more than the largest UInt32, which the next line reads in full. A number out of range
	// counts as unreadable: it replaces the 7 with 0 and the read still succeeds.
	EXPECT_EQ(0u, ValueOf<UInt32>("4294967296", 7));
	EXPECT_EQ(4294967295u, ValueOf<UInt32>("4294967295"));
	EXPECT_EQ(-12, ValueOf<Int16>("-12"));
	// 40000 is past the Int16 limit of 32767 and gives 0; it is neither cut to the limit nor
	// wrapped to -25536.
	EXPECT_EQ(0, ValueOf<Int16>("40000", 5));
	EXPECT_EQ(2500.0, ValueOf<double>("2.5e3"));
	EXPECT_EQ(0.0, ValueOf<double>("abc", 1.0));
}

TEST_F(XMLModelTest, TypeProxiesClearAndSet)
{
	String text = "abc";
	XMLTypeProxy<String> textProxy(&text, "t", true, "p");
	EXPECT_STREQ("t", textProxy.GetTag());
	EXPECT_STREQ("p", textProxy.GetPrefix());
	EXPECT_TRUE(textProxy.IsAttribute());
	EXPECT_EQ(&text, textProxy.GetTarget());
	textProxy.Reset();
	EXPECT_TRUE(text.IsEmpty());
	textProxy.SetValue(String("new"));
	EXPECT_EQ(String("new"), text);
	// A String takes its text as it stands, blanks included, whereas a number skips the blanks in
	// front.
	EXPECT_TRUE(textProxy.SetText(String(" keeps  blanks ")));
	EXPECT_EQ(String(" keeps  blanks "), text);
	// A null prefix means none and reads back as an empty string, so callers can use GetPrefix
	// without a null check.
	textProxy.SetPrefix(nullptr);
	EXPECT_STREQ("", textProxy.GetPrefix());

	double number = 5.5;
	XMLTypeProxy<double> numberProxy(&number, "n");
	EXPECT_FALSE(numberProxy.IsAttribute());
	numberProxy.Clear();
	EXPECT_EQ(0.0, number);

	bool flag = true;
	XMLTypeProxy<bool> flagProxy(&flag, "f");
	EXPECT_TRUE(flagProxy.IsEnabled());
	// SetEnabled returns the state it has just set, not the earlier one, which was true here.
	EXPECT_FALSE(flagProxy.SetEnabled(false));
	EXPECT_FALSE(flagProxy.IsEnabled());
	flagProxy.Clear();
	EXPECT_FALSE(flag);
}

// Each setter is called on the proxy and then checked on the target, since the proxy could
// otherwise pass by keeping a copy of its own.
TEST_F(XMLModelTest, UnitProxyForwardsEverything)
{
	String text = "a";
	XMLTypeProxy<String> target(&text, "t", false, "p");
	morvanix::XMLUnitProxy proxy(&target);
	EXPECT_STREQ("t", proxy.GetTag());
	EXPECT_STREQ("p", proxy.GetPrefix());
	EXPECT_TRUE(proxy.SetAttribute(true));
	EXPECT_TRUE(target.IsAttribute());
	EXPECT_FALSE(proxy.SetEnabled(false));
	EXPECT_FALSE(target.IsEnabled());
	EXPECT_TRUE(proxy.SetText(String("b")));
	String out;
	EXPECT_TRUE(proxy.GetText(out));
	EXPECT_EQ(String("b"), out);
	// This passes through two layers: the unit proxy clears the type proxy, which empties the
	// String.
	proxy.Clear();
	EXPECT_TRUE(text.IsEmpty());
	proxy.SetPrefix("q");
	EXPECT_STREQ("q", target.GetPrefix());
}

TEST_F(XMLModelTest, AssemblyProxyAnswersItsOwnShape)
{
	String name = "n";
	// The false makes the record itself disallow attributes, so that the proxy's differing answer
	// can be seen.
	Record store("store", false);
	store.Add(&name, "name");
	morvanix::XMLAssemblyProxy proxy(&store);

	// The proxy allows attributes whatever its target says, and is a record.
	EXPECT_FALSE(store.AllowsAttributes());
	EXPECT_TRUE(proxy.AllowsAttributes());
	EXPECT_FALSE(proxy.IsSequence());
	EXPECT_FALSE(proxy.AtEnd());
	EXPECT_STREQ("store", proxy.GetTag());
	EXPECT_STREQ("", proxy.GetPrefix());

	EXPECT_EQ(1u, proxy.GetCount());
	// The caller owns the nodes that GetChild and CreateChild return, hence the unique_ptr around
	// each. A tag the record does not know gives null.
	std::unique_ptr<Shipping> child(proxy.GetChild(0, false));
	ASSERT_NE(nullptr, dynamic_cast<morvanix::XMLUnit*>(child.get()));
	std::unique_ptr<Shipping> named(proxy.CreateChild(String("name"), String()));
	EXPECT_NE(nullptr, named);
	std::unique_ptr<Shipping> unknown(proxy.CreateChild(String("other"), String()));
	EXPECT_EQ(nullptr, unknown);

	EXPECT_TRUE(proxy.EndRead());
	// From here the record refuses the end of the read. The proxy must pass that refusal on, and
	// the count of 2 shows that both calls reached the record.
	store.acceptEnd = false;
	EXPECT_FALSE(proxy.EndRead());
	EXPECT_EQ(2, store.endReads);
	EXPECT_TRUE(proxy.SetText(String("stray text")));

	// Overrides, and its own enabled flag.
	morvanix::XMLAssemblyProxy renamed(&store, "other", "p");
	EXPECT_STREQ("other", renamed.GetTag());
	EXPECT_STREQ("p", renamed.GetPrefix());
	renamed.SetPrefix("q");
	EXPECT_STREQ("q", renamed.GetPrefix());
	// The flag belongs to this proxy alone, unlike that of XMLUnitProxy, which switches its target
	// off too.
	renamed.SetEnabled(false);
	EXPECT_TRUE(store.IsEnabled());
}

TEST_F(XMLModelTest, SequenceAndMapProxies)
{
	xmltest::List list("list", "item");
	// The list calls this to make an element when the tag is the one it was built with, "item".
	list.makeItem = [] { return new Record("item"); };
	morvanix::XMLArrayProxy arrayProxy(&list, "renamed");
	EXPECT_TRUE(arrayProxy.IsSequence());
	EXPECT_TRUE(arrayProxy.AllowsAttributes());
	// The proxy never ends the writing early, whatever the sequence answers.
	list.stopAfter = 0;
	// With stopAfter at 0 the list itself reports its end at once, which gives the proxy an answer
	// to differ from.
	EXPECT_TRUE(list.AtEnd());
	EXPECT_FALSE(arrayProxy.AtEnd());
	list.stopAfter = -1;
	EXPECT_STREQ("renamed", arrayProxy.GetTag());
	std::unique_ptr<Shipping> element(arrayProxy.CreateElement(String("item"), String()));
	EXPECT_NE(nullptr, element);
	// The element just created is counted by the list and seen through the proxy. A foreign tag
	// yields null instead of an element.
	EXPECT_EQ(1u, arrayProxy.GetCount());
	std::unique_ptr<Shipping> skipped(arrayProxy.CreateElement(String("other"), String()));
	EXPECT_EQ(nullptr, skipped);
	EXPECT_EQ(nullptr, list.NewItem());

	// A minimal map that holds no children and only remembers the pointer last given to Insert.
	class Map : public morvanix::XMLMap {
	public:
		const char* GetTag() const override { return "map"; }
		UInt32 GetCount() const override { return 0; }
		Shipping* GetChild(UInt32, bool) override { return nullptr; }
		Shipping* CreateElement(const String&, const String&) override { return nullptr; }
		bool Insert(Shipping* element) override
		{
			inserted = element;
			return element != nullptr;
		}
		Shipping* inserted = nullptr;
	} map;
	morvanix::XMLMapProxy mapProxy(&map);
	EXPECT_TRUE(mapProxy.IsSequence());
	EXPECT_STREQ("map", mapProxy.GetTag());
	// Any node would do as the element, since the map just stores the pointer; the proxy passes
	// itself to save making another.
	EXPECT_TRUE(mapProxy.Insert(&mapProxy));
	EXPECT_EQ(&mapProxy, map.inserted);
	// The refusal of null comes from the map's own Insert, so this shows that its result is handed
	// back.
	EXPECT_FALSE(mapProxy.Insert(nullptr));
	EXPECT_TRUE(map.IsEnabled());
}

} // namespace

}  // namespace xml_model_test
}  // namespace
