// The project file's texts: every place that holds a text or bytes, given seeded random ones of
// every character (control bytes, quotes, the file's own signs, bytes that are no UTF-8 where the
// place takes them, lines that look like a heredoc's end), saves and opens to the same.
#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/IFCRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/TextRecords.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"

namespace {
namespace project_texts_test {

// One engine feeds all draws, so a text depends on the seed and on the calls made before it; the
// same seed repeats the same run, and a failure can be replayed from the seed in the trace.
class Texts {
public:
	explicit Texts(unsigned seed) : engine_(seed) {}

	// Text of at most most bytes; utf8: whole UTF-8 characters only.
	std::string Make(std::size_t most, bool utf8)
	{
		// Whole characters only: the last three take two, three and four bytes. Look-alikes stand
		// beside the real thing, such as a backslash with an n beside a true newline, so that a
		// wrong escape shows.
		static const char* const pieces[] = {"\n", "\r", "\t", "\x01", "\x1B", "\x7F", "\"", "\\", "\\n", "#",
											 "=", "*", "<<", "<<END", " ", "~", ",", "..", "@", "{", "}", "a", "Z",
											 "0", "END", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
		// No UTF-8 in any of these: a byte that never occurs in it, a lead byte alone, a
		// continuation byte alone, and an encoded surrogate.
		static const char* const raw[] = {"\xFF", "\xC3", "\x80", "\xED\xA0\x80"};
		std::string text;
		// This counts pieces, not bytes, and may be 0, which gives the empty text. As a piece can
		// take five bytes, the byte limit needs its own check below.
		const std::size_t count = engine_() % (most + 1);
		for (std::size_t i = 0; i < count; ++i) {
			const bool odd = !utf8 && engine_() % 5 == 0;
			const std::string piece = odd ? raw[engine_() % 4] : pieces[engine_() % (sizeof pieces / sizeof pieces[0])];
			// Stopping before the piece keeps a character from being cut: with most 30 and 28
			// bytes held, a four-byte character ends the text at 28.
			if (text.size() + piece.size() > most)
				break;
			text += piece;
		}
		return text;
	}

	// Bytes of every value, and lines that end a heredoc.
	std::string Bytes(std::size_t most)
	{
		std::string bytes;
		// The limit is on draws here. A draw adds up to five bytes, so most 400 can give 2000
		// bytes.
		const std::size_t count = engine_() % (most + 1);
		for (std::size_t i = 0; i < count; ++i) {
			const unsigned choice = engine_() % 20;
			// One draw in twenty is a full end line and one in twenty a line that only begins like
			// one; the rest are single bytes of any value, zero included.
			bytes += choice == 0 ? std::string("\nEND\n") : choice == 1 ? std::string("\nEND1") : std::string(1, static_cast<char>(engine_()));
		}
		return bytes;
	}

private:
	std::mt19937 engine_;
};

// Turns each byte into one UTF-16 unit, moving those from 0x80 up by 0x100: 0xC3 becomes 0x1C3.
// The surrogate pair at the end puts a character beyond 16 bits in every result, which is
// therefore never empty.
std::u16string Units(const std::string& utf8)
{
	std::u16string out;
	for (unsigned char c : utf8)
		out += static_cast<char16_t>(c < 0x80 ? c : 0x100 + c);
	out += u"\xD83D\xDE00";
	return out;
}

// Clears the whole field first, so no byte of the former text stays behind a shorter one, and
// copies at most size - 1 bytes, so the last one stays the terminating zero.
void Put(char* field, std::size_t size, const std::string& text)
{
	std::memset(field, 0, size);
	std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

TEST(ProjectTextsTest, EveryTextSavesAndOpensTheSame)
{
	for (unsigned seed = 1; seed <= 40; ++seed) {
		SCOPED_TRACE(seed);
		Texts texts(seed);
		sim::HostStore store;
		std::string error;
		// The small project only creates the holders; the steps below overwrite their texts in the
		// store, so the random texts first meet the file format in the writer.
		ASSERT_TRUE(sim::ReadProjectFile("layer 1\nzonecategory 2\nstorey 0 level=0\npart 1 name=\"P\"\n"
										 "  param T text \"x\"\n"
										 "plan current window\n  text @t1 content=\"x\"\n  wall @w1\n"
										 "section 1,101\n",
										 store, error))
			<< error;
		sim::HostAttribute& layer = store.Attributes().byType.at(2).at(1);
		Put(layer.record.header.name, sizeof layer.record.header.name, texts.Make(100, false));
		sim::HostAttribute& category = store.Attributes().byType.at(9).at(2);
		Put(category.record.header.name, sizeof category.record.header.name, texts.Make(100, false));
		Put(category.record.zoneCategory.stampName, sizeof category.record.zoneCategory.stampName,
			texts.Make(30, false));
		store.Elements().storeys.at(0).name = texts.Make(47, false);
		sim::HostLibPart& part = store.LibraryParts().parts.at(0);
		part.name = texts.Make(60, false);
		part.fileName = texts.Make(60, false);
		part.ownId = texts.Make(60, false);
		// No check below looks at this newline by itself; it is covered by comparing the two saved
		// texts.
		part.parameters.at(0).record.textValue[0] = u'\n';
		sim::HostDatabaseEntry& section = *std::find_if(
			store.Services().databases.begin(), store.Services().databases.end(),
			[](const sim::HostDatabaseEntry& entry) { return entry.type == DatabaseTypeSection; });
		section.title = Units(texts.Make(40, true));
		section.name = Units(texts.Make(40, true));
		sim::HostModuleData module;
		module.hasHandle = true;
		module.bytes = texts.Bytes(400);
		store.Services().moduleData[texts.Make(30, false)] = module;
		sim::HostElement& text = *store.Elements().Find(sim::HostDatabase{DatabaseTypePlan, 0, 0}, sim::NameGuid("t1"));
		// Odd seeds mix in bytes that are no UTF-8, even seeds do not. The closing zero is part of
		// the memo's bytes and has to come back too.
		text.memo[MemoField(TextContentMemoByte)] = texts.Make(200, seed % 2 == 0) + '\0';
		sim::HostUserData data;
		data.bytes = texts.Bytes(3000);
		text.userData = data;
		sim::HostIFCData& ifc = store.IFC().Of(sim::NameGuid("w1"));
		ifc.attributes.push_back(sim::HostIFC::Attribute(texts.Make(60, true), texts.Make(20, true), texts.Make(60, true)));
		// Zeroed at the start because the whole record is compared with memcmp below, including
		// the bytes behind each text's end.
		IFCClassificationReferenceRecord reference{};
		CopyIFCText(reference.name, IFCNameSize, texts.Make(60, true).c_str());
		CopyIFCText(reference.classification.edition, IFCNameSize, texts.Make(60, true).c_str());
		reference.nameSet = true;
		ifc.references.push_back(reference);

		const std::string saved = sim::WriteProjectFile(store);
		sim::HostStore opened;
		ASSERT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error << "\n" << saved;
		// Equal saves alone would not notice a text that the writer drops both times, so the
		// fields are also compared one by one with the first store.
		EXPECT_EQ(sim::WriteProjectFile(opened), saved);
		EXPECT_STREQ(opened.Attributes().byType.at(2).at(1).record.header.name, layer.record.header.name);
		EXPECT_STREQ(opened.Attributes().byType.at(9).at(2).record.header.name, category.record.header.name);
		EXPECT_STREQ(opened.Attributes().byType.at(9).at(2).record.zoneCategory.stampName,
					 category.record.zoneCategory.stampName);
		EXPECT_EQ(opened.Elements().storeys.at(0).name, store.Elements().storeys.at(0).name);
		EXPECT_EQ(opened.LibraryParts().parts.at(0).name, part.name);
		EXPECT_EQ(opened.LibraryParts().parts.at(0).fileName, part.fileName);
		EXPECT_EQ(opened.LibraryParts().parts.at(0).ownId, part.ownId);
		const sim::HostDatabaseEntry* openedSection = nullptr;
		for (const sim::HostDatabaseEntry& entry : opened.Services().databases)
			openedSection = entry.type == DatabaseTypeSection ? &entry : openedSection;
		ASSERT_NE(openedSection, nullptr);
		EXPECT_EQ(openedSection->title, section.title);
		EXPECT_EQ(openedSection->name, section.name);
		ASSERT_EQ(opened.Services().moduleData.size(), 1u);
		EXPECT_EQ(opened.Services().moduleData.begin()->first, store.Services().moduleData.begin()->first);
		EXPECT_EQ(opened.Services().moduleData.begin()->second.bytes, module.bytes);
		const sim::HostElement& openedText =
			*opened.Elements().Find(sim::HostDatabase{DatabaseTypePlan, 0, 0}, sim::NameGuid("t1"));
		EXPECT_EQ(openedText.memo, text.memo);
		ASSERT_TRUE(openedText.userData.has_value());
		EXPECT_EQ(openedText.userData->bytes, data.bytes);
		const sim::HostIFCData& openedIFC = opened.IFC().Of(sim::NameGuid("w1"));
		ASSERT_EQ(openedIFC.attributes.size(), 1u);
		EXPECT_EQ(std::memcmp(&openedIFC.attributes[0], &ifc.attributes[0], sizeof ifc.attributes[0]), 0);
		ASSERT_EQ(openedIFC.references.size(), 1u);
		EXPECT_EQ(std::memcmp(&openedIFC.references[0], &ifc.references[0], sizeof reference), 0);
	}
}

}  // namespace project_texts_test
}  // namespace
