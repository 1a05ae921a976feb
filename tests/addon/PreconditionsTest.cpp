// The annotator and specification checks: the registry, the cached path, the question and the
// selection it starts.
#include <string>

#include "addon/AnnotationMenu.h"
#include "addon/Preconditions.h"
#include "framework/core/events/Subscriber.h"
#include "framework/core/text/String.h"
#include "tests/addon/ExchangeFixture.h"

namespace {
namespace preconditions_test {

namespace {

using morvanix::String;
using zellink::EnsureAnnotator;
using zellink::EnsureReady;
using zellink::EnsureSpecification;

const char AnnotatorMissing[] = "The Zel Annotator could not be found - please check if the software has been installed";
const char NotSelected[] = "A specification has not been selected for this project. Click OK to select one now";
const char Gone[] = "The specification selected for this project cannot be found. Click OK to locate the specification now";

// Plays the select-specification tool ahead of the real one: picks the path it was given.
class Selector : public morvanix::Subscriber {
public:
	Selector() { SetPriority(65535); }
	void GetEventSpecs(morvanix::EventSpecList& specs) const override
	{
		specs.push_back(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, FourCharCode("SELS")));
	}
	bool Dispatch(morvanix::Event&) override
	{
		++calls;
		zellink::FindPrefs()->specificationPath = path.c_str();
		return true;
	}
	std::string path;
	int calls = 0;
};

class PreconditionsTest : public addontest::ExchangeTest {
protected:
	PreconditionsTest() { addon_->Subscribe(&selector_); }
	~PreconditionsTest() override { addon_->Unsubscribe(&selector_); }

	void NameInRegistry(const std::string& windowsPath)
	{
		ASSERT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath",
												  windowsPath.c_str(), false, morvanix::RegistryNativeView));
	}
	std::string LastAlert() const
	{
		return DGTest::ShownAlerts().empty() ? std::string() : DGTest::ShownAlerts().back().largeText;
	}

	Selector selector_;
};

TEST_F(PreconditionsTest, TheAnnotatorFromTheRegistryAndItsCachedPath)
{
	zellink::ZelRovePrefs* prefs = zellink::FindPrefs();
	String path;
	// Only the 64-bit view counts.
	NameInRegistry("");
	ASSERT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath",
											  annotatorWindowsPath_.c_str(), false, morvanix::Registry32BitView));
	EXPECT_FALSE(EnsureAnnotator(path, true));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_FALSE(EnsureAnnotator(path, false));
	EXPECT_EQ(LastAlert(), AnnotatorMissing);

	// A first value is taken untested; the next call finds its file missing and, with the registry
	// naming the same missing file, refuses it.
	NameInRegistry("C:\\Nowhere\\zel.exe");
	EXPECT_TRUE(EnsureAnnotator(path, true));
	EXPECT_STREQ(path.CStr(), "C:\\Nowhere\\zel.exe");
	EXPECT_FALSE(EnsureAnnotator(path, true));
	EXPECT_FALSE(prefs->annotatorValid);

	// A cached path whose file went: the registry again, here naming a file that is there.
	NameInRegistry(annotatorWindowsPath_);
	EXPECT_TRUE(EnsureAnnotator(path, true));
	prefs->annotatorPath = "C:\\Gone\\zel.exe";
	EXPECT_TRUE(EnsureAnnotator(path, false));
	EXPECT_EQ(std::string(path.CStr()), annotatorWindowsPath_);
	EXPECT_EQ(DGTest::ShownAlerts().size(), 1u);
}

TEST_F(PreconditionsTest, TheSpecificationFlagFollowsTheFile)
{
	zellink::ZelRovePrefs* prefs = zellink::FindPrefs();
	String path;
	// Stored by anyone, an existing file sets the flag without a question.
	prefs->isSpecification = false;
	EXPECT_TRUE(EnsureSpecification(path, false));
	EXPECT_TRUE(prefs->isSpecification);
	EXPECT_STREQ(path.CStr(), "C:\\Specs\\House.zsp");
	EXPECT_TRUE(DGTest::ShownAlerts().empty());

	// A path stored without its flag (saved before any check, or cleared by a cancelled one) was
	// chosen all the same: its file is missing, not unchosen.
	struct Case {
		const char* name;
		const char* stored;
		bool wasSet;
		const char* question;
		Int16 answer;
		std::string chosen;
		bool ready;
	};
	const Case cases[] = {
		{"never chosen, cancelled", "", false, NotSelected, 2, "C:\\Specs\\House.zsp", false},
		{"gone, cancelled", "C:\\Specs\\Old.zsp", true, Gone, 2, "C:\\Specs\\House.zsp", false},
		{"gone, a file chosen", "C:\\Specs\\Old.zsp", true, Gone, 1, "C:\\Specs\\House.zsp", true},
		{"never chosen, nothing there chosen", "", false, NotSelected, 1, "C:\\Specs\\Missing.zsp", false},
		{"stored without its flag, cancelled", "C:\\Specs\\Old.zsp", false, Gone, 2, "C:\\Specs\\House.zsp", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		DGTest::ClearAlerts();
		selector_.calls = 0;
		selector_.path = c.chosen;
		prefs->specificationPath = c.stored;
		prefs->isSpecification = c.wasSet;
		DGTest::QueueAlertAnswer(c.answer);
		EXPECT_EQ(EnsureSpecification(path, false), c.ready);
		EXPECT_EQ(LastAlert(), c.question);
		EXPECT_EQ(DGTest::ShownAlerts().back().buttons[0], "OK");
		EXPECT_EQ(DGTest::ShownAlerts().back().buttons[1], "Cancel");
		EXPECT_EQ(selector_.calls, c.answer == 1 ? 1 : 0);
		EXPECT_EQ(prefs->isSpecification, c.ready);
		EXPECT_STREQ(path.CStr(), c.answer == 1 ? c.chosen.c_str() : c.stored);
	}

	// Quiet: no question.
	DGTest::ClearAlerts();
	prefs->specificationPath.Clear();
	EXPECT_FALSE(EnsureSpecification(path, true));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(PreconditionsTest, ReadyAsksAboutTheSpecificationOnlyWithAnAnnotator)
{
	String annotator, specification;
	zellink::FindPrefs()->specificationPath.Clear();
	NameInRegistry("");
	EXPECT_FALSE(EnsureReady(annotator, specification, false));
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(LastAlert(), AnnotatorMissing);

	NameInRegistry(annotatorWindowsPath_);
	zellink::FindPrefs()->specificationPath = "C:\\Specs\\House.zsp";
	EXPECT_TRUE(EnsureReady(annotator, specification, false));
	EXPECT_STREQ(specification.CStr(), "C:\\Specs\\House.zsp");
}

}  // namespace

}  // namespace preconditions_test
}  // namespace
