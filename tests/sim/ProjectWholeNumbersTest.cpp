// The project file's whole numbers: every statement reads its integers at the ends of their field's
// range and writes them back the same, and refuses one past either end, or a text that is no whole
// number, with its line.
#include <string>

#include <gtest/gtest.h>

#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/sim/ProjectFileTestSupport.h"

namespace {
namespace project_whole_numbers_test {

// One row is one end of one field's range. The good text must survive a save, and the bad text
// differs from it by the number just outside.
struct WholeCase {
	const char* good;     // read, then written back holding `shown`
	const char* shown;
	const char* bad;      // one past the range
	const char* message;  // of bad's failure
};

// The rows cover ends of signed 32-bit, 16-bit and 64-bit numbers and of a byte-sized flag. Some
// shown texts close with a space, so that a longer number beginning with the same digits would not
// match.
const WholeCase cases[] = {
	{"model3d version=-2147483648\n", "version=-2147483648", "model3d version=-2147483649\n",
	 "line 1: \"version\" takes a whole number"},
	{"model3d version=2147483647\n", "version=2147483647", "model3d version=2147483648\n",
	 "line 1: \"version\" takes a whole number"},
	{"zonecategory 32767 name=\"Z\" stamp=\"S\"\n", "zonecategory 32767 ", "zonecategory 32768 name=\"Z\" stamp=\"S\"\n",
	 "line 1: a zone category needs an index"},
	{"plan current window\n  wall @w1\n    joins @w2 list=5 flag=255\n  wall @w2\n", "joins @w2 list=5 flag=255",
	 "plan current window\n  wall @w1\n    joins @w2 list=5 flag=256\n  wall @w2\n", "line 3: bad flag \"256\" of a join"},
	{"attribute 1 -32768 bytes=01\n", "attribute 1 -32768 ", "attribute 1 -32769 bytes=01\n",
	 "line 1: \"attribute\" takes a type"},
	{"plan current window\n  wall @w1\n"
	 "ifc @w1 property set=\"S\" name=\"N\" raw single single \"IfcInteger\" \"\" 0 -9223372036854775808 0\n",
	 " 0 -9223372036854775808 0",
	 "plan current window\n  wall @w1\n"
	 "ifc @w1 property set=\"S\" name=\"N\" raw single single \"IfcInteger\" \"\" 0 -9223372036854775809 0\n",
	 "line 3: bad ifc integer"},
	{"plan current window\n  wall @w1\n"
	 "ifc @w1 property set=\"S\" name=\"N\" raw 2147483647 single \"IfcInteger\" \"\" 0 9223372036854775807 0\n",
	 "raw 2147483647 single \"IfcInteger\" \"\" 0 9223372036854775807 0",
	 "plan current window\n  wall @w1\n"
	 "ifc @w1 property set=\"S\" name=\"N\" raw 2147483648 single \"IfcInteger\" \"\" 0 0 0\n",
	 "line 3: unknown ifc property kind"},
};

TEST(ProjectWholeNumbersTest, EndsOfEveryRangeReadBackAndOnePastFails)
{
	// Reads, saves, reads the save and saves again. The search for the shown text proves the
	// number itself was kept; the equal second save proves the written form is one the reader
	// takes.
	for (const WholeCase& c : cases) {
		SCOPED_TRACE(c.good);
		sim::HostStore store;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(c.good, store, error)) << error;
		const std::string saved = sim::WriteProjectFile(store);
		EXPECT_NE(saved.find(c.shown), std::string::npos) << saved;
		sim::HostStore again;
		ASSERT_TRUE(sim::ReadProjectFile(saved, again, error)) << error;
		EXPECT_EQ(sim::WriteProjectFile(again), saved);
		// A store of its own, so that nothing from the good project is in it when the bad text is
		// read.
		sim::HostStore refused;
		projectfiletest::ExpectReadFails(c.bad, c.message, refused);
	}
}

TEST(ProjectWholeNumbersTest, TextThatIsNoWholeNumberFails)
{
	// Several of these have a valid number at the front, as 1x and 1.0 do, so a reader that stops
	// at the first odd character would take them as 1. The quotes around the word let the empty
	// text and the spaces reach the field.
	const char* const words[] = {"", "1x", "1.0", "1e3", "0x10", " 1", "+ 1"};
	for (const char* word : words) {
		SCOPED_TRACE(word);
		sim::HostStore store;
		projectfiletest::ExpectReadFails(std::string("model3d version=\"") + word + "\"\n",
										 "line 1: \"version\" takes a whole number", store);
		projectfiletest::ExpectReadFails(
			std::string("plan current window\n  wall @w1\n    joins @w2 list=\"") + word + "\"\n  wall @w2\n",
			"line 3: bad list", store);
	}
}

}  // namespace project_whole_numbers_test
}  // namespace
