// The project file's parameters: a part's and an element's keep their index and description; an
// element's parameter bytes that no "param" line makes again (a byte after a text's end, a value
// no text reads back to) keep their raw form.
#include <cstddef>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "sim/host/HostParameters.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"

namespace {
namespace project_parameters_test {

const char* const project =
	"part 1 name=\"Chair\" type=4 a=0.5 b=0.5\n"
	"  param A length 0.5 range=0.1..2 index=3 description=\"Width \\\"A\\\"\\n\xE2\x82\xAC\"\n"
	"  param note text \"x\"\n"
	"plan current window\n"
	"  object @o1 libIndex=1\n"
	"    param A length 0.5 index=2 description=\"Width\"\n"
	"    param note text \"Every\"\n";

const sim::HostElement& Object(const sim::HostStore& store)
{
	return *store.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("o1"));
}

std::u16string Description(const LibPartParameterRecord& record)
{
	std::u16string text;
	for (std::size_t i = 0; i < LibPartParameterTextSize && record.description[i] != 0; ++i)
		text += record.description[i];
	return text;
}

TEST(ProjectParametersTest, IndexAndDescriptionReadAndWriteBack)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(project, store, error)) << error;
	const LibPartParameterRecord& part = store.LibraryParts().parts.at(0).parameters.at(0).record;
	EXPECT_EQ(part.index, 3);
	EXPECT_EQ(Description(part), u"Width \"A\"\n\u20AC");
	const sim::HostParameterRows rows = sim::DecodeParameters(Object(store).memo.at(sim::ParameterMemoField));
	ASSERT_EQ(rows.size(), 2u);
	EXPECT_EQ(rows[0].record.index, 2);
	EXPECT_EQ(Description(rows[0].record), u"Width");
	const std::string saved = sim::WriteProjectFile(store);
	EXPECT_NE(saved.find("  param A length 0.5 range=0.1..2 index=3 description=\"Width \\\"A\\\"\\n\xE2\x82\xAC\"\n"),
			  std::string::npos)
		<< saved;
	EXPECT_NE(saved.find("    param A length 0.5 index=2 description=\"Width\"\n"), std::string::npos) << saved;
	sim::HostStore opened;
	ASSERT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error;
	EXPECT_EQ(sim::WriteProjectFile(opened), saved);
}

TEST(ProjectParametersTest, BytesNoLineMakesKeepTheirRawForm)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(project, store, error)) << error;
	std::string& bytes = store.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("o1"))->memo.at(sim::ParameterMemoField);
	// The second record's text value ends at "Every"; a byte after its end.
	const std::size_t textAt = sizeof(LibPartParameterRecord) + offsetof(LibPartParameterRecord, textValue);
	bytes[textAt + 2 * 8] = 'z';
	// And a signalling NaN as the first one's value.
	const unsigned long long signalling = 0x7FF0000000000001ull;
	std::memcpy(&bytes[offsetof(LibPartParameterRecord, realValue)], &signalling, sizeof signalling);
	const std::string saved = sim::WriteProjectFile(store);
	EXPECT_NE(saved.find("    memo " + std::to_string(sim::ParameterMemoField) + " "), std::string::npos) << saved;
	sim::HostStore opened;
	ASSERT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error;
	EXPECT_EQ(Object(opened).memo, Object(store).memo);
	EXPECT_EQ(sim::WriteProjectFile(opened), saved);
}

TEST(ProjectParametersTest, ADescriptionTooLongFails)
{
	const std::string text = "part 1 name=\"P\"\n  param A length 1 description=\"" + std::string(257, 'd') + "\"\n";
	sim::HostStore store;
	std::string error;
	EXPECT_FALSE(sim::ReadProjectFile(text, store, error));
	EXPECT_EQ(error, "line 2: parameter description too long");
}

}  // namespace project_parameters_test
}  // namespace
