// The exchange messages as XML: the command file's shape, the result file read into a result list,
// the status names, and the receiver.
#include <string>

#include "addon/Status.h"
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/ui/events/Message.h"
#include "tests/addon/ExchangeFixture.h"

namespace {
namespace messages_test {

namespace {

using morvanix::String;
using zellink::ResultList;
using zellink::SelectSpecificationResult;
using zellink::Status;

// No test here publishes a request, yet the exchange fixture is needed: commands take their paths
// from the add-on's preferences and the host project, which it sets up.
class MessagesTest : public addontest::ExchangeTest {
protected:
	// Gives true only if the reader accepts the text and the list then reports itself complete. On
	// false the list may still hold results read before the failure, so callers can count them.
	static bool Read(ResultList& list, const std::string& text)
	{
		String source(text.c_str());
		// The reader is given the address of this buffer, so the buffer is declared first and
		// outlives it.
		morvanix::DataBufferIn in(source);
		morvanix::XMLReader reader(&in);
		return reader.Read(&list) && list.IsComplete();
	}
};

TEST_F(MessagesTest, TheCommandFileNamesItsParentThenEachCommandWithItsPaths)
{
	// Set before the command is made, because a command takes its paths on construction; the
	// specification path comes from the fixture's preferences.
	host_.Store().Preferences().projectPath = "C:\\Projects\\House.pln";
	zellink::CommandList request;
	request.Append(new zellink::SelectAnnotationCommand(1));
	String text;
	{
		// The inner block ends the writer and its buffer before the text is compared.
		morvanix::DataBufferOut out(text);
		morvanix::XMLWriter writer(&out);
		EXPECT_TRUE(writer.Write(&request, true, true, true, true));
	}
	// The comparison is exact, down to the tabs, the line feeds and the final line end.
	EXPECT_STREQ(text.CStr(), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
							  "<zozAraraze parent=\"ArchiCAD\" version=\"16\">\n"
							  "\t<selectAnnotation commandID=\"1\">\n"
							  "\t\t<zelPath>C:\\Specs\\House.zsp</zelPath>\n"
							  "\t\t<modelPath>C:\\Projects\\House.pln</modelPath>\n"
							  "\t</selectAnnotation>\n"
							  "</zozAraraze>\n");
	EXPECT_EQ(request.GetSpec(), morvanix::EventSpec(FourCharCode("VARU"), FourCharCode("RIRI")));
	EXPECT_EQ(request.GetReceiver(), nullptr);

	// A project never saved has no model path; Clear takes the paths again.
	host_.Store().Preferences().projectPath.clear();
	zellink::SelectAnnotationCommand unsaved(2);
	EXPECT_TRUE(unsaved.modelPath.IsEmpty());
	// A value that differs from the preference shows that Clear refills the path instead of
	// emptying it or leaving it alone.
	unsaved.zelPath = "x";
	unsaved.Clear();
	EXPECT_STREQ(unsaved.zelPath.CStr(), "C:\\Specs\\House.zsp");
}

TEST_F(MessagesTest, ResultFilesReadIntoAResultList)
{
	// The result count is checked after failed reads too: "cut" does not read, yet its one
	// finished selectSpecification is in the list, giving false and 1.
	struct Case {
		const char* name;
		std::string document;
		bool reads;
		std::size_t results;
	};
	// The second entry is used again by its index below, so a case added before it would change
	// what those checks read.
	const Case cases[] = {
		{"empty root", "<vurAradov/>", true, 0},
		{"unknown and known", "<vurAradov parent=\"Z\" version=\"2\"><other commandID=\"1\"/>"
							  "<selectSpecification commandID=\"3\"><zelPath>p</zelPath></selectSpecification>"
							  "</vurAradov>", true, 1},
		{"no error attribute is noError", "<vurAradov><selectSpecification commandID=\"1\"><zelPath>p</zelPath>"
										  "</selectSpecification></vurAradov>", true, 1},
		{"cancelled without a path", "<vurAradov><selectSpecification error=\"userCancelled\"/></vurAradov>", true, 1},
		{"a path is needed otherwise", "<vurAradov><selectSpecification commandID=\"1\"/></vurAradov>", false, 1},
		{"any other status without a path", "<vurAradov><selectSpecification commandID=\"1\" error=\"generalError\"/>"
											"</vurAradov>", true, 1},
		// The stand-in annotator's answer for a clause it does not know: a status and no record.
		{"clause not found", "<vurAradov><selectAnnotation commandID=\"1\" error=\"clauseNotFound\">\r\n"
							 "\t</selectAnnotation></vurAradov>", true, 1},
		{"success without a record", "<vurAradov><selectAnnotation commandID=\"1\"/></vurAradov>", true, 1},
		{"a record must be whole", "<vurAradov><selectAnnotation commandID=\"1\" error=\"clauseNotFound\">"
								   "<annotation><code>F10</code></annotation></selectAnnotation></vurAradov>", false, 1},
		{"unknown status name", "<vurAradov><selectSpecification error=\"fine\"><zelPath>p</zelPath>"
								"</selectSpecification></vurAradov>", false, 1},
		{"unparsable id is 0", "<vurAradov><selectSpecification commandID=\"x\"><zelPath>p</zelPath>"
							   "</selectSpecification></vurAradov>", true, 1},
		{"empty document", "", false, 0},
		{"another root", "<zozAraraze/>", false, 0},
		{"cut", "<vurAradov><selectSpecification commandID=\"1\"><zelPath>p</zelPath></selectSpecification>", false, 1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// A fresh list for each case keeps the counts from adding up across documents.
		ResultList list;
		EXPECT_EQ(Read(list, c.document), c.reads);
		EXPECT_EQ(list.GetResultCount(), c.results);
	}

	ResultList list;
	ASSERT_TRUE(Read(list, cases[1].document));
	EXPECT_STREQ(list.parent.CStr(), "Z");
	EXPECT_STREQ(list.version.CStr(), "2");
	// Index 0 is the selectSpecification with commandID 3, because the unknown element before it
	// leaves no entry; the cast checks that the tag chose the right result type.
	const auto* result = dynamic_cast<const SelectSpecificationResult*>(list.GetResult(0));
	ASSERT_NE(result, nullptr);
	EXPECT_EQ(result->GetCommandID(), 3u);
	EXPECT_EQ(result->GetStatus(), Status::noError);
	EXPECT_STREQ(result->zelPath.CStr(), "p");

	// A copy is deep; zero members are not written.
	std::unique_ptr<ResultList> copy(list.Clone());
	ASSERT_EQ(copy->GetResultCount(), 1u);
	EXPECT_NE(copy->GetResult(0), list.GetResult(0));
	// Its id 0 and status noError are left out when written, which agrees with the reading side,
	// where a missing error attribute means noError.
	SelectSpecificationResult zero;
	zero.zelPath = "q";
	String text;
	{
		morvanix::DataBufferOut out(text);
		morvanix::XMLWriter writer(&out);
		// With all four flags false there is no XML declaration, indentation or line end, unlike
		// the command file written with all of them true.
		EXPECT_TRUE(writer.Write(&zero, false, false, false, false));
	}
	EXPECT_STREQ(text.CStr(), "<selectSpecification><zelPath>q</zelPath></selectSpecification>");
}

TEST_F(MessagesTest, StatusNamesAndTheReceiver)
{
	UInt32 value = 0;
	// Status works on the caller's variable through this pointer: SetText stores the number there
	// and GetText looks up the name for whatever it holds now.
	Status status(&value);
	EXPECT_TRUE(status.IsAttribute());
	EXPECT_STREQ(status.GetTag(), "error");
	// Each name's position is its numeric value, so "userCancelled" is 9; the order must match the
	// status numbers.
	const char* names[] = {"noError",		 "badXML",		 "badParameters",		  "noCommand",
						   "noResponse",	 "noZelExecutable", "generalError",
						   "specificationNotFound", "clauseNotFound", "userCancelled"};
	for (UInt32 i = 0; i < 10; ++i) {
		EXPECT_TRUE(status.SetText(String(names[i])));
		EXPECT_EQ(value, i);
		String text;
		EXPECT_TRUE(status.GetText(text));
		EXPECT_STREQ(text.CStr(), names[i]);
	}
	// Names match by exact letter case, and a refused name leaves the value at 9 from the loop's
	// last round.
	EXPECT_FALSE(status.SetText(String("NoError")));
	EXPECT_EQ(value, 9u);
	// One past the last name, so GetText has nothing to give and fails.
	value = 10;
	String none;
	EXPECT_FALSE(status.GetText(none));

	zellink::ResultReceiver receiver;
	// A message of another type is ignored, and the receiver still gives an empty pointer.
	receiver.Receive(0, boost::shared_ptr<morvanix::Message>(new morvanix::ItemMessage(3)));
	EXPECT_FALSE(receiver.GetResultList());
	boost::shared_ptr<morvanix::Message> first(new ResultList);
	receiver.Receive(0, first);
	// The receiver hands back the very list it was given, not a clone.
	EXPECT_EQ(receiver.GetResultList().get(), first.get());
	// An empty message does not wipe the list already held; only another result list replaces it.
	receiver.Receive(0, boost::shared_ptr<morvanix::Message>());
	EXPECT_EQ(receiver.GetResultList().get(), first.get());
	boost::shared_ptr<morvanix::Message> second(new ResultList);
	receiver.Receive(0, second);
	EXPECT_EQ(receiver.GetResultList().get(), second.get());
}

}  // namespace

}  // namespace messages_test
}  // namespace
