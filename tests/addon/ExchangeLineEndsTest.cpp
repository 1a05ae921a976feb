// Line ends and tabs in the command file reach the annotator, which reads it with expat, as the
// add-on held them: a conforming reader turns a raw carriage return into a line feed.
#include <string>

#include "addon/Command.h"
#include "addon/CommandList.h"
#include "addon/ResultReceiver.h"
#include "tests/addon/ExchangeFixture.h"

namespace {
namespace exchange_line_ends_test {

class ExchangeLineEndsTest : public addontest::ExchangeTest {};

TEST_F(ExchangeLineEndsTest, CarriageReturnsAndTabsReachTheAnnotator)
{
	// The annotator logs the specification path of a select-annotation command as expat read it.
	zellink::FindPrefs()->specificationPath = "C:\\Specs\\one\r\ntwo\rthree\tfour.zsp";
	Script({"cancel"});
	zellink::ResultReceiver receiver;
	zellink::CommandList request(&receiver);
	request.Append(new zellink::SelectAnnotationCommand(1));
	EXPECT_TRUE(addon_->Publish(request));
	EXPECT_NE(Log().find("zelPath \"C:\\Specs\\one\r\ntwo\rthree\tfour.zsp\""), std::string::npos) << Log();
	EXPECT_EQ(Log().find("expat refused"), std::string::npos) << Log();
}

}  // namespace exchange_line_ends_test
}  // namespace
