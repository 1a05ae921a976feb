// The stand-in host's project file: the demo project read into the store (layers, storeys,
// databases in file order, elements with their record fields, links, add-on data, selection),
// written back to the same bytes; every kind of bad input fails with its line and leaves an empty
// project.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/DrawingRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/TextRecords.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/support/SourceText.h"

namespace {
namespace project_file_test {

namespace {

// Checks the project file's reader and writer against one another through sim::HostStore, the
// state they share. A test takes a text or fills a store by hand, runs ReadProjectFile and
// WriteProjectFile over it, compares the texts and then looks into the store by database, GUID,
// type or index. NameGuid ties the two sides together: what the text calls @w1 is found in the
// store under NameGuid("w1"). Reads that should succeed are asserted and print the reader's error,
// since the checks after them depend on a filled store. The bad inputs check the error's text and
// the emptied store instead.
std::string DemoText()
{
	return zeltest::SourceText("sim/host/projects/demo.zrp");
}

// Finds an element by the GUID made from its name, given without the @ that the file puts before
// it. The search stays within one database, so an element of a section has to be asked for with
// that section's type and id, as "p2" is below.
const sim::HostElement* Named(const sim::HostStore& store, sim::HostDatabase database, const char* name)
{
	return store.Elements().Find(database, sim::NameGuid(name));
}

// The numbers and names expected here are the demo project's own, so a change to demo.zrp has to
// be followed here.
TEST(ProjectFileTest, DemoReadsIntoTheStoreAndWritesBackByteForByte)
{
	const std::string text = DemoText();
	// Stops at once when no text was loaded, so that the failures further down speak of the reader
	// and not of the file.
	ASSERT_FALSE(text.empty());
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	// The comparison is exact, so demo.zrp has to be kept in the very form the writer gives. A
	// hand edit that reads well but spaces, orders or quotes its keys differently fails here.
	EXPECT_EQ(sim::WriteProjectFile(store), text);

	// Layers plain, hidden, locked.
	ASSERT_NE(store.Attributes().Find(2, 3), nullptr);
	// Attributes are found by type and index: 2 is the type of layers, and the second number is
	// the one the file writes after the word layer.
	EXPECT_EQ(store.Attributes().Find(2, 1)->record.header.flags, 0);
	EXPECT_EQ(store.Attributes().Find(2, 3)->record.header.flags, 1);
	EXPECT_EQ(store.Attributes().Find(2, 4)->record.header.flags, 2);
	EXPECT_STREQ(store.Attributes().Find(2, 3)->record.header.name, "Hidden notes");

	// Storeys 0, 3, 6 up to 9.
	const sim::HostElements& elements = store.Elements();
	ASSERT_EQ(elements.storeys.size(), 3u);
	EXPECT_EQ(elements.storeys[2].level, 6.0);
	EXPECT_EQ(elements.storeys[0].name, "Ground");
	// The top of the last storey is held apart from the list: levels 0, 3 and 6 make three
	// storeys, and 9 is no fourth one.
	EXPECT_EQ(elements.topLevel, 9.0);

	// Databases in file order: the elevation 1,202 before 1,201; the master layout is type 9.
	const sim::HostServices& services = store.Services();
	// A lower bound, so the demo may gain databases without breaking the test; it is asserted
	// because the first entry is read next.
	ASSERT_GE(services.databases.size(), 14u);
	EXPECT_EQ(services.databases[0].type, DatabaseTypePlan);
	const sim::HostDatabaseEntry* south = services.FindDatabase(DatabaseTypeElevation, 1, 202);
	const sim::HostDatabaseEntry* north = services.FindDatabase(DatabaseTypeElevation, 1, 201);
	ASSERT_TRUE(south != nullptr && north != nullptr);
	// Compares addresses. Both pointers lead into services.databases, so the lower address is the
	// earlier entry as long as that container keeps its entries side by side in memory.
	EXPECT_LT(south, north);
	const sim::HostDatabaseEntry* layout = services.FindDatabase(DatabaseTypeLayout, 1, 20);
	ASSERT_NE(layout, nullptr);
	EXPECT_TRUE(layout->hasMaster);
	EXPECT_EQ(layout->masterId, 7);
	EXPECT_STREQ(layout->layout.secondText, "Issue A");
	EXPECT_EQ(layout->layout.secondTextInUse, 1);
	// The database is asked for as a layout and comes back as a master layout, so the lookup has
	// to accept either type for a layout id. Its 7 is the masterId that layout 1,20 was just seen
	// to hold.
	EXPECT_EQ(services.FindDatabase(DatabaseTypeLayout, 1, 7)->type, DatabaseTypeMasterLayout);
	EXPECT_EQ(services.currentDatabase, (sim::HostDatabase{DatabaseTypePlan, 0, 0}));

	// Elements: head fields, record views, links, add-on data, the selection in order.
	const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};
	const sim::HostElement* wall = Named(store, plan, "w2");
	ASSERT_NE(wall, nullptr);
	EXPECT_EQ(wall->record.head.typeID, 1);
	EXPECT_EQ(wall->record.head.layer, 1);
	EXPECT_EQ(wall->record.head.storey, 1);
	EXPECT_TRUE(wall->observed);
	ASSERT_EQ(wall->linked.size(), 1u);
	// A link is held as the GUID of the other element, not as a pointer or an index, so it can be
	// checked without looking up w1.
	EXPECT_EQ(wall->linked[0], sim::NameGuid("w1"));
	const sim::HostElement* text1 = Named(store, plan, "t1");
	ASSERT_TRUE(text1 != nullptr && text1->userData.has_value());
	EXPECT_EQ(text1->userData->platformSign, 0x5757);
	// Finding the text at position 0 means the data starts with it. The newline and the tab inside
	// have to come through as they are, although a tab is refused as the indent of a statement.
	EXPECT_EQ(text1->userData->bytes.find("<annotation>\n\t<section>04</section>"), 0u);
	const sim::HostElement* marker = Named(store, plan, "sm2");
	ASSERT_NE(marker, nullptr);
	CutPlaneMarkerRecord markerRecord;
	// The store keeps one general record for an element, and the fields of a particular type are a
	// view of its leading bytes. Copying them into a local record gives that view without a
	// pointer cast and its alignment and aliasing rules.
	std::memcpy(&markerRecord, &marker->record, sizeof markerRecord);
	EXPECT_EQ(markerRecord.cutPlane.index, 1);
	// Index and id are the two halves of a database id, which a file writes as 1,102; a lone 1 is
	// refused as malformed in the bad cases.
	EXPECT_EQ(markerRecord.cutPlane.id, 102);
	const sim::HostElement* proxy = Named(store, sim::HostDatabase{DatabaseTypeSection, 1, 101}, "p2");
	ASSERT_NE(proxy, nullptr);
	ProxyElementRecord proxyRecord;
	std::memcpy(&proxyRecord, &proxy->record, sizeof proxyRecord);
	EXPECT_EQ(proxyRecord.head.typeID, 29);
	EXPECT_EQ(proxyRecord.targetType, 15);
	// The proxy stands in section 1,101 while its target is the text t1 of the plan, so the GUID
	// has to reach across databases. The target is held as 16 plain bytes and is therefore
	// compared with memcmp.
	EXPECT_EQ(std::memcmp(proxyRecord.targetGuid, &text1->record.head.guid, 16), 0);
	ASSERT_EQ(elements.byDatabase.at(plan).selection.size(), 2u);
	EXPECT_EQ(elements.byDatabase.at(plan).selection[1], sim::NameGuid("t1"));
}

// Builds the project in code, because the point is state that has no keyword or name to write it
// with. Writing, reading and writing again has to lose none of it.
TEST(ProjectFileTest, WritesWhatTheFileCannotNameAndReadsItBack)
{
	// An element without a name, a hole in its type's indexes, bytes beyond its head, a memo field,
	// texts with quotes and newlines, add-on data holding a line "END", module data without a handle.
	sim::HostStore store;
	// Has to come before the rest: it lays down the empty project, and databases.front() below
	// needs an entry to be there.
	sim::ClearProject(store);
	const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};
	sim::HostElements& elements = store.Elements();
	const GS::Guid anonymous("11111111-2222-4333-8444-555555555555");
	elements.Add(plan, 1, anonymous);
	// Moves the wall from index 1 to 4 among the elements of type 1 and so leaves 1 to 3 unused.
	// The reference below is taken afterwards, since it is looked up by the new index.
	elements.Renumber(plan, 1, 1, 4);
	sim::HostElement& wall = *elements.Find(plan, 1, 4);
	wall.record.body[20] = 7;
	// Two lone bytes far apart in the record. The whole record is compared after rereading, so
	// losing either one, or shifting it, fails the test.
	wall.record.body[2000] = 9;
	// The length is given because the bytes hold a zero: without it the string would end after the
	// first byte.
	wall.memo[3] = std::string("\x01\x00\x02", 3);
	wall.record.head.memoFlag = 1;
	// Room for eight doubles, at offsets 0, 8 and so on up to 56. Offsets 48 and 0 are filled out
	// of order and the rest stay zero, to see which lines the writer makes of them.
	wall.quantities.assign(64, '\0');
	const double length = 12.75, area = -0.1;
	std::memcpy(&wall.quantities[48], &length, sizeof length);
	std::memcpy(&wall.quantities[0], &area, sizeof area);
	// The data has a line that reads END, so a heredoc closed by that same word would break off
	// after "line" and leave "last" to be read as a statement.
	wall.userData = sim::HostUserData{2, 3, 4, "line\nEND\nlast\n"};
	store.Attributes().Put(2, 5, "Say \"hi\"\nthere").record.header.flags = 0x0016;
	store.Services().moduleData["Zel \"Rove\""] = sim::HostModuleData{1, 2, false, ""};
	store.Services().moduleData[""] = sim::HostModuleData{1, 0x5757, true, "<x/>"};
	// The title is UTF-16 in the store and UTF-8 in the file. The sharp s takes one unit, the
	// house beyond U+FFFF takes two, so the conversion has to handle surrogate pairs both ways.
	store.Services().databases.front().title = u"Grundri\u00DF \U0001F3E0";

	const std::string text = sim::WriteProjectFile(store);
	sim::HostStore reread;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, reread, error)) << error << "\n" << text;
	// Equal texts do not prove enough, as a field the writer leaves out would be missing from
	// both. That is why the reread store is also compared with the values set above.
	EXPECT_EQ(sim::WriteProjectFile(reread), text);
	const sim::HostElement* back = reread.Elements().Find(plan, anonymous);
	ASSERT_NE(back, nullptr);
	// The unused indexes 1 to 3 survive: counting elements anew while reading would give 1 here.
	EXPECT_EQ(back->record.head.index, 4);
	EXPECT_EQ(std::memcmp(&back->record, &wall.record, sizeof wall.record), 0);
	EXPECT_EQ(back->memo, wall.memo);
	// Quantities come out by offset, 0 before 48, although 48 was set first. The two lines stand
	// together, so the zero doubles at 8 to 40 get no line of their own.
	EXPECT_NE(text.find("    quantity 0 -0.1\n    quantity 48 12.75\n"), std::string::npos) << text;
	double readLength = 0.0;
	// The double at 48 ends at byte 56, so that is the least that has to be there. The last eight
	// bytes were zero and need not come back.
	ASSERT_GE(back->quantities.size(), 56u);
	std::memcpy(&readLength, back->quantities.data() + 48, sizeof readLength);
	EXPECT_EQ(readLength, 12.75);
	EXPECT_EQ(back->userData->bytes, wall.userData->bytes);
	EXPECT_EQ(back->userData->flags, 4u);
	EXPECT_STREQ(reread.Attributes().Find(2, 5)->record.header.name, "Say \"hi\"\nthere");
	EXPECT_EQ(reread.Attributes().Find(2, 5)->record.header.flags, 0x0016);
	EXPECT_FALSE(reread.Services().moduleData.at("Zel \"Rove\"").hasHandle);
	EXPECT_EQ(reread.Services().moduleData.at("").bytes, "<x/>");
	EXPECT_EQ(reread.Services().databases.front().title, u"Grundri\u00DF \U0001F3E0");
}

// The input is spelled the way the writer spells it, down to the heading, the order of keys and
// the closing model line; otherwise the comparison of texts below could not hold.
TEST(ProjectFileTest, TextsTakeTheirRecordKeysAndContent)
{
	// Keys of the text record; contents with quotes, a backslash, newlines, a tab, a CR and non-ASCII.
	const std::string text =
		"# Zel Rove project\n"
		"plan current window\n"
		"  text @t1 layer=1 memoFlag=1 pen=3 font=2 anchor=4 size=2.5 x=1.5 y=-2 value=7 content=\"Hello\"\n"
		"  text @t2 memoFlag=1 content=\"Say \\\"hi\\\" \\\\ there\\nnext\\x09line\\x0D\\n\u00E9\u20AC \xF0\x9F\x8F\xA0\"\n"
		"  text @t3 memoFlag=1 content=\"\"\n"
		"model\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	EXPECT_EQ(sim::WriteProjectFile(store), text);

	const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};
	const sim::HostElement* t1 = Named(store, plan, "t1");
	ASSERT_NE(t1, nullptr);
	TextElementRecord record;
	// Takes the text view of the general record, to show that pen=, size= and the other keys land
	// in the fields TextElementRecord reads.
	std::memcpy(&record, &t1->record, sizeof record);
	EXPECT_EQ(record.head.typeID, 15);
	EXPECT_EQ(record.head.layer, 1);
	EXPECT_EQ(record.pen, 3);
	EXPECT_EQ(record.font, 2);
	EXPECT_EQ(record.anchor, 4);
	EXPECT_EQ(record.size, 2.5);
	EXPECT_EQ(record.x, 1.5);
	EXPECT_EQ(record.y, -2.0);
	EXPECT_EQ(record.value, 7);
	// The memo field that content= fills. A memo line can fill it too, so giving both is an error,
	// as the bad case with memo 12 shows.
	const UInt32 content = MemoField(TextContentMemoByte);
	// Five letters and the terminator make 6 bytes: the reader adds the zero that the file does
	// not show.
	EXPECT_EQ(t1->memo.at(content), std::string("Hello", 6));
	// The escapes are undone here: \x09 has become a tab and \x0D\n a carriage return with a
	// newline, while the non-ASCII letters stand in the file as plain UTF-8.
	EXPECT_EQ(Named(store, plan, "t2")->memo.at(content),
			  std::string("Say \"hi\" \\ there\nnext\tline\r\n\u00E9\u20AC \xF0\x9F\x8F\xA0") + '\0');
	EXPECT_EQ(Named(store, plan, "t3")->memo.at(content), std::string(1, '\0'));

	// Content bytes content= cannot show (no terminator, a zero inside, not UTF-8) stay memo lines.
	sim::HostStore odd;
	sim::ClearProject(odd);
	// Explicit lengths keep the zeros: the second shape is a, 0, b, 0 and the third is FF, 0. The
	// first is three letters with no zero after them.
	const std::string shapes[] = {std::string("abc"), std::string("a\0b", 4), std::string("\xFF\0", 2)};
	for (std::size_t i = 0; i < 3; ++i) {
		const GS::Guid guid = sim::NameGuid("odd" + std::to_string(i));
		// Type 15 is the text element, as t1 showed above, so these elements could take content=
		// if their bytes allowed it.
		odd.Elements().Add(plan, 15, guid);
		odd.Elements().Find(plan, guid)->memo[content] = shapes[i];
		odd.Elements().Find(plan, guid)->record.head.memoFlag = 1;
	}
	const std::string written = sim::WriteProjectFile(odd);
	// None of the three would survive content=. Since reading adds a terminator, "abc" would come
	// back as 4 bytes instead of 3, and the reader refuses a zero byte or bytes that are not
	// UTF-8.
	EXPECT_EQ(written.find("content="), std::string::npos) << written;
	sim::HostStore reread;
	ASSERT_TRUE(sim::ReadProjectFile(written, reread, error)) << error;
	for (std::size_t i = 0; i < 3; ++i)
		EXPECT_EQ(Named(reread, plan, ("odd" + std::to_string(i)).c_str())->memo.at(content), shapes[i]);
	EXPECT_EQ(sim::WriteProjectFile(reread), written);
}

// One whole project text and the error it has to give, line number included. Lines count from 1.
struct BadCase {
	const char* text;
	const char* message;  // the start of the error
};

TEST(ProjectFileTest, BadInputFailsWithItsLineAndLeavesAnEmptyProject)
{
	// A case should break one rule, or an earlier check answers first. Quantity offset 12 fails as
	// no multiple of 8, while 1160 is 145 times 8 and so reaches the range check. Likewise
	// slopes=30,95,30 has one slope for each of the three vertices, which leaves the 95 to be
	// refused. An unclosed heredoc is reported at the line that opens it.
	const BadCase cases[] = {
		{"layer 1\nlayer 2 colour=3\n", "line 2: unknown key \"colour\""},
		{"plan\n  wall @w1 layer=1 colour=2\n", "line 2: unknown key \"colour\" of wall"},
		{"frobnicate 1\n", "line 1: unknown statement \"frobnicate\""},
		{"plan\n  sectionmarker @m cutPlane=1\n", "line 2: malformed database id \"1\""},
		{"plan\n  proxy @p targetGuid=w1\n", "line 2: bad GUID \"w1\""},
		{"plan\n  wall @w1\n    userdata version=1 <<END\n<a/>\n", "line 3: heredoc <<END has no end line"},
		{"moduledata X <<\n", "line 1: heredoc without its end word"},
		{"plan\n  wall @w1 layer=70000\n", "line 2: number out of range: 70000"},
		{"plan\n  wall @w1 layer=1x\n", "line 2: bad number \"1x\""},
		{"storey 0 level=abc\n", "line 1: bad number \"abc\""},
		{"section 1\n", "line 1: malformed database id \"1\""},
		{"section\n", "line 1: \"section\" needs its id"},
		{"layout 1,2 layout.name=\"open\n", "line 1: unterminated quoted text"},
		{"plan\n  wall @w1\n  wall @w1\n", "line 3: element @w1 twice"},
		{"plan\n  wall @w1\n    window @x\n", "line 3: unknown statement \"window\" of an element"},
		{"plan\n  wall @w1\n    memo 99 00\n", "line 3: number out of range: 99"},
		{"plan\n  wall @w1\n    memo 1 0G\n", "line 3: bad hex digit"},
		{"plan\n  wall @w1\n    bytes 2830 000000\n", "line 3: bytes past the end of the record"},
		{"plan\n  wall @w1\n    quantity 12 1.5\n", "line 3: quantity offset 12 is not a multiple of 8"},
		{"plan\n  wall @w1\n    quantity 1160 1.5\n", "line 3: number out of range: 1160"},
		{"plan\n  wall @w1\n    quantity 8 x\n", "line 3: bad number \"x\""},
		{"plan\n  wall @w1\n    quantity 8\n", "line 3: \"quantity\" needs 2 argument(s)"},
		{"plan\n  group @g name=\"a name far longer than thirty-two bytes\"\n", "line 2: text too long for name"},
		{"wall @w1\n", "line 1: unknown statement \"wall\""},
		{"plan\n  element 46 @x\n", "line 2: number out of range: 46"},
		{"section 1,1\nsection 1,1\n", "line 2: section 1,1 twice"},
		{"plan current extent=1,2,3\n", "line 1: malformed point or list \"1,2,3\""},
		{"plan\n\tselect @a\n", "line 2: indent with spaces, not tabs"},
		{"tool wall guid=@x\n", "line 1: unknown key \"guid\" of a tool"},
		{"layer 1 name=\"\\q\"\n", "line 1: bad escape \\q"},
		{"layer 1 =2\n", "line 1: a value without its key"},
		{"plan\n  text @t <<END\nEND\n", "line 2: \"text\" takes no heredoc"},
		{"plan\n  text @t layer=1\n  text @u content=\"caf\xE9\"\n", "line 3: text is not UTF-8"},
		{"plan\n  text @t content=\"a\\x00b\"\n", "line 2: content holds a zero byte"},
		{"plan\n  text @t content=\"open\n", "line 2: unterminated quoted text"},
		{"plan\n  text @t content=\"a\" content=\"b\"\n", "line 2: content twice"},
		{"plan\n  text @t content=\"a\"\n    memo 12 6200\n", "line 3: memo field 12 given twice"},
		{"plan\n  wall @w content=\"a\"\n", "line 2: unknown key \"content\" of wall"},
		{"plan\n  text @t content=\"a\"\n    tabs 0 00\n", "line 3: \"tabs\" needs the paragraph records (memo 18) before it"},
		{"plan\n  text @t content=\"a\"\n    memo 18 000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000\n    runs 1 00\n", "line 4: number out of range: 1"},
		{"plan\n  text @t content=\"a\"\n    memo 18 000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000\n    tabs 0 00\n    tabs 0 00\n",
		 "line 5: \"tabs\" of paragraph 0 given twice"},
		{"ifc @w property set=S name=N single\n", "line 1: an ifc property needs its kind and type"},
		{"ifc @w property set=S name=N bounded IfcReal 1\n", "line 1: ifc bounded takes two values"},
		{"ifc @w property set=S name=N tree IfcReal 1\n", "line 1: unknown ifc property kind \"tree\""},
		{"ifc @w attribute name=N colour=1\n", "line 1: unknown key \"colour\" of ifc attribute"},
		{"ifc @w\n", "line 1: \"ifc\" needs 2 argument(s)"},
		{"ifc @w guess\n", "line 1: unknown ifc data \"guess\""},
		{"plan\n  wall @w1\n    body box 0,0,0\n", "line 3: \"body\" needs 3 argument(s)"},
		{"plan\n  wall @w1\n    body colour=1\n", "line 3: unknown key \"colour\" of a body"},
		{"plan\n  wall @w1\n    body\n      edge 1,2\n", "line 4: an edge between vertices the body does not have"},
		{"plan\n  wall @w1\n    body\n      vert 0,0,0\n      pgon edges=1\n",
		 "line 5: a face on an edge the body does not have"},
		{"plan\n  wall @w1\n    body\n      pgon vect=1 edges=0\n", "line 4: number out of range: 1"},
		{"plan\n  wall @w1\n    body\n      face 1\n", "line 4: unknown statement \"face\" of a body"},
		// Openings.
		{"plan current window\n  skylight @s1 anchor=1,2,3,4\n", "line 2: malformed point or list \"1,2,3,4\""},
		{"plan current window\n  skylight @s1 value1=x\n", "line 2: bad number \"x\""},
		{"plan current window\n  skylight @s1 depths=1,2,3,4,5\n", "line 2: unknown key \"depths\" of skylight"},
		{"plan current window\n  skylight @s1 position=2\n", "line 2: unknown key \"position\" of skylight"},
		// Roofs and meshes.
		{"plan current window\n  slab @s1\n    pivot 0,0 1,0 1,1\n", "line 3: only a roof has a pivot polygon"},
		{"plan current window\n  roof @r1 kind=1\n    pivot 0,0 1,0 1,1 slopes=30,30\n",
		 "line 3: \"slopes=\" takes one slope for each vertex"},
		{"plan current window\n  roof @r1 kind=1\n    pivot 0,0 1,0 1,1 slopes=30,95,30\n",
		 "line 3: a slope is g or degrees from 0 to below 90, not \"95\""},
		{"plan current window\n  roof @r1 kind=1\n    pivot open 0,0 1,0 1,1\n", "line 3: a pivot polygon is closed"},
		{"plan current window\n  mesh @m1\n    ridge 1,1,1\n", "line 3: a ridge takes two or more x,y,z points"},
		{"plan current window\n  mesh @m1\n    point 1,1\n", "line 3: a level point reads x,y,z, not \"1,1\""},
		{"plan current window\n  roof @r1\n    ridge 1,1,1 2,2,2\n", "line 3: only a mesh has level lines and points"},
		// Curtain walls and zones.
		{"plan\n  curtainwall @c pens=1,2,3,4\n", "line 2: \"pens\" takes one to three pens"},
		{"plan\n  zone @z first=1\n", "line 2: \"first\" takes x,y"},
		{"plan\n  zone @z stamp=x\n", "line 2: \"stamp\" takes a library part's index"},
		{"plan\n  zone @z\n    segment @s\n", "line 3: unknown statement \"segment\" of an element"},
		{"plan\n  curtainwall @c\n    segment @s\n      panel @p\n",
		 "line 4: unknown statement \"panel\" of an element"},
		{"zonecategory 0 name=\"x\"\n", "line 1: a zone category needs an index from 1 to 32767"},
		// The 3D model and its projection.
		{"model3d box=0,0,4,4,0\n", "line 1: \"box\" takes six numbers"},
		{"model3d box=0,0,4,4,0,3,9\n", "line 1: \"box\" takes six numbers"},
		{"model3d box=0,,4,4,0,3\n", "line 1: \"box\" takes six numbers"},
		{"model3d version=x\n", "line 1: \"version\" takes a whole number"},
		{"model3d sight\n", "line 1: unknown model3d word \"sight\""},
		{"model3d notable=1\n", "line 1: unknown model3d word \"notable\""},
		{"projection\n", "line 1: \"projection\" starts with parallel or perspective"},
		{"projection side\n", "line 1: \"projection\" starts with parallel or perspective"},
		{"projection parallel camera=1,2,3\n", "line 1: \"projection parallel\" takes nothing more"},
		{"projection perspective camera=1,2\n",
		 "line 1: \"projection perspective\" takes camera=x,y,z and target=x,y,z"},
		{"projection perspective eye=1,2,3\n",
		 "line 1: \"projection perspective\" takes camera=x,y,z and target=x,y,z"},
	};
	for (const BadCase& bad : cases) {
		SCOPED_TRACE(bad.text);
		// A new store for each case, so that nothing left by one input can hide or cause a failure
		// in the next.
		sim::HostStore store;
		std::string error;
		EXPECT_FALSE(sim::ReadProjectFile(bad.text, store, error));
		// Compares just the beginning, as long as the expected message, so the reader may add
		// detail after it. An input that reads without error leaves nothing to match and fails
		// here as well.
		EXPECT_EQ(error.compare(0, std::strlen(bad.message), bad.message), 0) << error;
		// An empty project is not without databases: two entries remain, while the maps of
		// elements and attributes hold nothing.
		EXPECT_EQ(store.Services().databases.size(), 2u);
		EXPECT_TRUE(store.Elements().byDatabase.empty());
		EXPECT_TRUE(store.Attributes().byType.empty());
	}
}

// The text places no element at all. IFC data is kept by GUID apart from the elements, so the
// lines for @w1 can be read and found without a wall of that name.
TEST(ProjectFileTest, IFCStatementsSeedTheElementsIFCData)
{
	const char* text =
		"ifc @w1 property set=Pset name=Fire description=\"d\" single IfcLabel REI60\n"
		"ifc @w1 property set=Pset name=Grade enum IfcLabel C A *B\n"
		"ifc @w1 property set=Pset name=Load table IfcReal IfcLabel T1=1 T2=2.5\n"
		"ifc @w1 property set=Pset name=Sizes list IfcInteger 3 4\n"
		"ifc @w1 property set=Pset name=Range bounded IfcLengthMeasure 0.5 2\n"
		"ifc @w1 attribute name=GlobalId type=IfcLabel value=G1\n"
		"ifc @w1 classref name=Walls location=\"http://x\" source=Uniclass\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	const sim::HostIFCData* data = store.IFC().Find(sim::NameGuid("w1"));
	ASSERT_NE(data, nullptr);
	// Seven lines make five properties, one attribute and one classification reference, each list
	// in the order of the file.
	ASSERT_EQ(data->properties.size(), 5u);
	EXPECT_STREQ(data->properties[0].record.singleValue.textValue, "REI60");
	EXPECT_STREQ(data->properties[0].record.description, "d");
	ASSERT_EQ(data->properties[1].enumerationValues.size(), 3u);
	// The star in "C A *B" marks a selected value and is not part of it: B is held without the
	// star, counted among the three values and again as the one selected.
	ASSERT_EQ(data->properties[1].selectedValues.size(), 1u);
	EXPECT_STREQ(data->properties[1].selectedValues[0].textValue, "B");
	ASSERT_EQ(data->properties[2].definedValues.size(), 2u);
	// In T1=1 T2=2.5 the word before the sign is the defining value and the one after it the
	// defined value. The types come the other way round: IfcReal belongs to 1 and 2.5, IfcLabel to
	// T1 and T2.
	EXPECT_STREQ(data->properties[2].definingValues[1].textValue, "T2");
	EXPECT_STREQ(data->properties[2].definingValues[1].typeName, "IfcLabel");
	EXPECT_DOUBLE_EQ(data->properties[2].definedValues[1].realValue, 2.5);
	EXPECT_EQ(data->properties[3].listValues[1].intValue, 4);
	// The two values of a bounded property are lower and upper in that order, so 0.5 2 has the
	// upper value 2.
	EXPECT_DOUBLE_EQ(data->properties[4].record.upperValue.realValue, 2.0);
	ASSERT_EQ(data->attributes.size(), 1u);
	EXPECT_STREQ(data->attributes[0].value, "G1");
	ASSERT_EQ(data->references.size(), 1u);
	// These flags tell whether the line gave the key: location= is there, item= is not.
	EXPECT_TRUE(data->references[0].locationSet);
	EXPECT_FALSE(data->references[0].itemReferenceSet);
	EXPECT_STREQ(data->references[0].classification.source, "Uniclass");
}

TEST(ProjectFileTest, BodiesReadAsBoxesOrLineByLineAndWriteBackLong)
{
	// The first body is given by two opposite corners, the second by its parts. Vertices, edges
	// and vectors are counted from 1 in these lines, as edge 3,1 among three vertices shows.
	const std::string text = "plan\n"
							 "  wall @w1\n"
							 "    body box 0,-0.15,0 6,0.15,3 pen=1 material=2\n"
							 "    body pen=1 material=3 status=0 matrix=1,0,0,5,0,1,0,0,0,0,1,0\n"
							 "      vert 0,0,0\n"
							 "      vert 1,0,0\n"
							 "      vert 0,1,0\n"
							 "      edge 1,2 pen=2 status=2\n"
							 "      edge 2,3\n"
							 "      edge 3,1\n"
							 "      vect 0,0,1\n"
							 "      pgon vect=1 material=3 edges=1,2,3,0,-3,-2,-1\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	const sim::HostElement& wall = *store.Elements().Find(sim::HostDatabase{DatabaseTypePlan, 0, 0}, 1, 1);
	ASSERT_EQ(wall.bodies.size(), 2u);
	const sim::HostBody3D& box = wall.bodies[0];
	// The short form is expanded on reading: two corners become the 8 vertices, 12 edges and 6
	// faces of a box.
	EXPECT_EQ(box.vertices.size(), 8u);
	EXPECT_EQ(box.edges.size(), 12u);
	EXPECT_EQ(box.faces.size(), 6u);
	EXPECT_EQ(box.material, 2);
	EXPECT_DOUBLE_EQ(box.box.yMin, -0.15);
	const sim::HostBody3D& moved = wall.bodies[1];
	// The matrix is three rows of four numbers, the last of each row being the shift. Its first
	// row 1,0,0,5 moves x by 5, so the vertex at 0 gives a least x of 5.
	EXPECT_DOUBLE_EQ(moved.box.xMin, 5.0) << "the box is the model's";
	EXPECT_EQ(moved.edges[0].pen, 2);
	// The 0 between the outline 1,2,3 and the reversed edges -3,-2,-1 is kept as an entry of its
	// own, which makes 7.
	EXPECT_EQ(moved.faces[0].edges.size(), 7u);

	const std::string saved = sim::WriteProjectFile(store);
	// The vertices are saved as given, beside their matrix. Saved already moved, they would shift
	// by another 5 whenever the project was opened.
	EXPECT_NE(saved.find("    body pen=1 material=3 status=0 matrix=1,0,0,5,0,1,0,0,0,0,1,0\n      vert 0,0,0\n"),
			  std::string::npos)
		<< saved;
	EXPECT_NE(saved.find("      edge 1,2 pen=2 status=2\n"), std::string::npos);
	// The input gave this face no status, and the writer adds status=0. The saved text therefore
	// differs from the input, and the stable form is checked by saving a second time.
	EXPECT_NE(saved.find("      pgon vect=1 material=3 status=0 edges=1,2,3,0,-3,-2,-1\n"), std::string::npos);
	sim::HostStore reread;
	ASSERT_TRUE(sim::ReadProjectFile(saved, reread, error)) << error << "\n" << saved;
	EXPECT_EQ(sim::WriteProjectFile(reread), saved);
}

// Other tests rely on this: they work out an element's GUID from its name, apart from the reader,
// and expect to find it there.
TEST(ProjectFileTest, NamesGiveFixedDistinctGuids)
{
	EXPECT_EQ(sim::NameGuid("w1"), sim::NameGuid("w1"));
	EXPECT_NE(sim::NameGuid("w1"), sim::NameGuid("w2"));
	EXPECT_NE(sim::NameGuid(""), GS::Guid());
}

}  // namespace

}  // namespace project_file_test
}  // namespace
