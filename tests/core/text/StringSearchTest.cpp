// Searches, replace-all and split checked against a plain reference over generated texts: long
// ASCII runs (searched a word at a time) mixed with 2-, 3- and 4-byte characters.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/text/String.h"
#include "platform/gsroot/CH.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/core/text/StringTestSupport.h"

namespace {
namespace string_search_test {

using morvanix::String;

namespace {

using Chars = std::vector<std::string>;  // one entry a character

std::string Join(const Chars& chars, std::size_t from = 0, std::size_t to = std::string::npos)
{
	std::string text;
	for (std::size_t i = from; i < chars.size() && i < to; ++i)
		text += chars[i];
	return text;
}

bool MatchAt(const Chars& text, std::size_t at, const Chars& needle)
{
	if (at + needle.size() > text.size())
		return false;
	for (std::size_t k = 0; k < needle.size(); ++k)
		if (text[at + k] != needle[k])
			return false;
	return true;
}

Int32 ReferenceFind(const Chars& text, const Chars& needle, std::size_t pos)
{
	if (needle.empty())
		return -1;
	for (std::size_t i = pos; i + needle.size() <= text.size(); ++i)
		if (MatchAt(text, i, needle))
			return static_cast<Int32>(i);
	return -1;
}

std::string ReferenceReplaceAll(const Chars& text, const Chars& needle, const std::string& with, Int32& count)
{
	std::string result;
	count = 0;
	for (std::size_t i = 0; i < text.size();) {
		if (MatchAt(text, i, needle)) {
			result += with;
			i += needle.size();
			++count;
		} else {
			result += text[i++];
		}
	}
	return result;
}

std::vector<std::string> ReferenceSplit(const Chars& text, const Chars& separator)
{
	std::vector<std::string> pieces;
	std::size_t start = 0;
	for (std::size_t i = 0; i < text.size();) {
		if (MatchAt(text, i, separator)) {
			pieces.push_back(Join(text, start, i));
			i += separator.size();
			start = i;
		} else {
			++i;
		}
	}
	pieces.push_back(Join(text, start));
	return pieces;
}

class StringSearchTest : public sim::MemoryCheckedTest {};

TEST_F(StringSearchTest, AgreesWithAReferenceOnGeneratedTexts)
{
	const Chars alphabet = {"a", "b", ",", "x", "é", "€", "😀", "ä"};
	std::mt19937 engine(5);
	std::uniform_int_distribution<int> pickChar(0, static_cast<int>(alphabet.size()) - 1);
	std::uniform_int_distribution<int> coin(0, 9);
	for (int round = 0; round < 300; ++round) {
		Chars text;
		const int length = std::uniform_int_distribution<int>(0, 120)(engine);
		for (int i = 0; i < length; ++i) {
			// Mostly plain letters, in runs long enough to be skipped a word at a time.
			text.push_back(coin(engine) < 7 ? alphabet[coin(engine) % 2] : alphabet[pickChar(engine)]);
		}
		Chars needle;
		if (!text.empty() && coin(engine) < 7) {
			const std::size_t from = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(engine);
			const std::size_t count = std::uniform_int_distribution<std::size_t>(1, 4)(engine);
			needle.assign(text.begin() + static_cast<long>(from),
						  text.begin() + static_cast<long>(std::min(text.size(), from + count)));
		} else {
			for (int k = 0; k < 1 + coin(engine) % 3; ++k)
				needle.push_back(alphabet[pickChar(engine)]);
		}
		const String subject(Join(text).c_str());
		const std::string find = Join(needle);
		const std::string context = "text '" + Join(text) + "' needle '" + find + "'";

		for (std::size_t pos : {std::size_t(0), std::size_t(1), text.size() / 2, text.size()})
			ASSERT_EQ(subject.Find(find.c_str(), static_cast<Int32>(pos)), ReferenceFind(text, needle, pos))
				<< context << " from " << pos;

		Int32 count = 0;
		const std::string replaced = ReferenceReplaceAll(text, needle, "<€>", count);
		String edited(subject);
		ASSERT_EQ(edited.ReplaceAll(String(find.c_str()), String("<€>")), count) << context;
		ASSERT_EQ(edited, replaced.c_str()) << context;

		const std::vector<std::string> expected = ReferenceSplit(text, needle);
		std::vector<String> pieces;
		subject.Split(String(find.c_str()), pieces);
		ASSERT_EQ(pieces.size(), expected.size()) << context;
		for (std::size_t i = 0; i < pieces.size(); ++i)
			ASSERT_EQ(pieces[i], expected[i].c_str()) << context << " piece " << i;
	}
}

// The characters of a byte text as the host's character walk finds them: a byte that starts no
// valid character is one on its own.
Chars Walk(const std::string& bytes)
{
	Chars chars;
	for (std::size_t i = 0; i < bytes.size();) {
		const Int32 n = CHCharBytes(bytes.c_str() + i, CHDefaultCode);
		const std::size_t step = n > 0 ? static_cast<std::size_t>(n) : 1;
		chars.push_back(bytes.substr(i, step));
		i += step;
	}
	return chars;
}

TEST_F(StringSearchTest, AgreesWithAReferenceOnRandomBytes)
{
	// Valid characters beside bytes that start none: stray continuations, cut sequences,
	// overlong and surrogate forms, bytes no sequence may hold, and the pieces that make them.
	const std::vector<std::string> pieces = {"a",        "b",        ",",    ";;",   "\xC3",   "\xA9",
											 "\xC3\xA9", "\xE2\x82", "\xAC", "\xE0\x80", "\xED\xA0\x80",
											 "\xF0\x9F\x98\x80", "\xF4\x90", "\x80", "\xC0",  "\xC1\xBF",
											 "\xF5",     "\xFF",     "€",    "é",    "x",      "abcdefgh"};
	std::mt19937 engine(1414);
	std::uniform_int_distribution<std::size_t> pickPiece(0, pieces.size() - 1);
	std::uniform_int_distribution<int> coin(0, 9);
	std::vector<String> reused;  // split into again and again: blocks of earlier pieces are taken over
	for (int round = 0; round < 4000; ++round) {
		std::string bytes;
		const int length = std::uniform_int_distribution<int>(0, 60)(engine);
		for (int i = 0; i < length; ++i)
			bytes += coin(engine) < 4 ? std::string(1, "ab"[coin(engine) % 2]) : pieces[pickPiece(engine)];
		std::string find;
		if (!bytes.empty() && coin(engine) < 6) {
			const std::size_t from = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(engine);
			find = bytes.substr(from, std::uniform_int_distribution<std::size_t>(1, 5)(engine));
		} else {
			for (int k = 0; k < 1 + coin(engine) % 2; ++k)
				find += pieces[pickPiece(engine)];
		}
		const Chars text = Walk(bytes);
		const Chars needle = Walk(find);
		const String subject(bytes.c_str());
		const std::string context = "round " + std::to_string(round);
		ASSERT_EQ(subject.Length(), static_cast<Int32>(text.size())) << context;

		for (std::size_t pos : {std::size_t(0), std::size_t(1), text.size() / 3, text.size()})
			ASSERT_EQ(subject.Find(find.c_str(), static_cast<Int32>(pos)), ReferenceFind(text, needle, pos))
				<< context << " from " << pos;

		Int32 count = 0;
		const std::string replaced = ReferenceReplaceAll(text, needle, ";", count);
		String edited(subject);
		ASSERT_EQ(edited.ReplaceAll(String(find.c_str()), String(";")), count) << context;
		ASSERT_EQ(std::string(edited.CStr()), replaced) << context;

		const std::vector<std::string> expected = ReferenceSplit(text, needle);
		subject.Split(String(find.c_str()), reused);
		ASSERT_EQ(reused.size(), expected.size()) << context;
		for (std::size_t i = 0; i < reused.size(); ++i)
			ASSERT_EQ(std::string(reused[i].CStr()), expected[i]) << context << " piece " << i;

		// Built a character at a time, the text is the same bytes.
		String built;
		for (char c : bytes)
			built += c;
		ASSERT_EQ(std::string(built.CStr()), bytes) << context;
	}
}

// Long texts, mostly well-formed (so that the count takes whole chunks at once) with a stray,
// cut, overlong or out-of-range sequence now and then (so that chunks fail, and the walk goes on
// from inside them): positions found, and lengths, are those of the character walk.
TEST_F(StringSearchTest, CountsCharactersLikeTheWalkOverLongTexts)
{
	// Leads with narrower second bytes (E0, ED, F0, F4) are valid but rare in most texts; here they
	// come at rates from never to often, and so do the broken sequences.
	const std::vector<std::string> common = {"a",        "b",        ",",        "abcdefgh",     "xyz xyz ", "\xC3\xA9",
											 "\xE2\x82\xAC", "\xE4\xB8\xAD", "\xEF\xBF\xBD", "\xF1\x80\x80\x80", "\xC2\x80",
											 "\xDF\xBF"};
	const std::vector<std::string> rare = {"\xE0\xA4\xB9", "\xED\x95\x9C", "\xED\x9F\xBF", "\xF0\x9F\x98\x80",
										   "\xF4\x8F\xBF\xBF"};
	const std::vector<std::string> invalid = {"\xC3", "\xA9", "\xE2\x82", "\x80\x80", "\xE0\x80\x80", "\xED\xA0\x80",
											  "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xC0\xAF", "\xC1\xBF", "\xF5\x80",
											  "\xFF", "\xF0\x9F\x98", "\xE0\xA4", "\xF1\x80\x80"};
	const int rates[] = {0, 1, 5, 40};  // per thousand pieces
	std::mt19937 engine(2718);
	std::uniform_int_distribution<int> perMille(0, 999);
	for (int round = 0; round < 4000; ++round) {
		const int rareRate = rates[round % 4];
		const int breakage = rates[(round / 4) % 4];
		const int pieces = std::uniform_int_distribution<int>(0, 900)(engine);
		std::string bytes;
		for (int i = 0; i < pieces; ++i) {
			const int draw = perMille(engine);
			const std::vector<std::string>& from =
				draw < breakage ? invalid : draw < breakage + rareRate ? rare : common;
			bytes += from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(engine)];
		}
		const Chars text = Walk(bytes);
		const String subject(bytes.c_str());
		const std::string context = "round " + std::to_string(round);
		ASSERT_EQ(subject.Length(), static_cast<Int32>(text.size())) << context;
		if (text.empty())
			continue;
		for (int probe = 0; probe < 4; ++probe) {
			const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(engine);
			const Chars needle(text.begin() + static_cast<long>(at),
							   text.begin() + static_cast<long>(std::min(text.size(), at + 1 + probe)));
			const std::size_t pos = probe == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, at)(engine);
			ASSERT_EQ(subject.Find(Join(needle).c_str(), static_cast<Int32>(pos)), ReferenceFind(text, needle, pos))
				<< context << " needle at " << at << " from " << pos;
		}
	}
}

}  // namespace

}  // namespace string_search_test
}  // namespace
