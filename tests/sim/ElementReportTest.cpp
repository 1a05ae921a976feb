// The transcript's element report writes again only the elements an act changed, yet must say what
// a comparison of the whole project files says. Seeded random sequences of edits straight on the
// store (records, contents, add-on data, links, storeys, elements added, removed, renumbered and
// moved to another drawing, drawings added and removed, curtain-wall parts that stand under their
// owner, GUID names) are checked after every step against that comparison.
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/MemoRecords.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/hostprog/ElementReport.h"
#include "tests/support/SourceText.h"

namespace {
namespace element_report_test {

using Block = hostprog::ElementReport::Block;

// The report as a comparison of the whole written projects gives it.
class WholeReport {
public:
	void Look(const sim::HostStore& store) { last = hostprog::ElementReport::Blocks(sim::WriteProjectFile(store)); }

	std::vector<std::string> Changes(const sim::HostStore& store)
	{
		std::vector<Block> now = hostprog::ElementReport::Blocks(sim::WriteProjectFile(store));
		std::map<std::string, const Block*> before, after;
		for (const Block& block : last)
			before[block.database + "\n" + block.element] = &block;
		for (const Block& block : now)
			after[block.database + "\n" + block.element] = &block;
		std::vector<std::string> lines;
		std::string shown;
		auto show = [&](const Block& block, const std::vector<std::string>& text) {
			if (lines.empty())
				lines.push_back("1 elements:");
			if (block.database != shown) {
				shown = block.database;
				lines.push_back("2 in " + block.database);
			}
			for (const std::string& line : text)
				lines.push_back("3 " + line);
		};
		for (const Block& block : now) {
			auto found = before.find(block.database + "\n" + block.element);
			if (found == before.end() || found->second->lines != block.lines)
				show(block, block.lines);
		}
		for (const Block& block : last) {
			if (after.count(block.database + "\n" + block.element) == 0)
				show(block, {block.element + " gone"});
		}
		last = std::move(now);
		return lines;
	}

private:
	std::vector<Block> last;
};

std::vector<std::string> Texts(const std::vector<sim::PlayedLine>& lines)
{
	std::vector<std::string> texts;
	for (const sim::PlayedLine& line : lines)
		texts.push_back(std::to_string(line.depth) + " " + line.text);
	return texts;
}

struct Place {
	sim::HostDatabase database;
	UInt8 type;
	Int32 index;
};

std::vector<Place> Elements(const sim::HostStore& store)
{
	std::vector<Place> places;
	for (const auto& held : store.Elements().byDatabase) {
		for (std::size_t type = 0; type < held.second.byType.size(); ++type) {
			for (std::size_t slot = 0; slot < held.second.byType[type].size(); ++slot) {
				if (held.second.byType[type][slot] != nullptr)
					places.push_back(Place{held.first, static_cast<UInt8>(type), static_cast<Int32>(slot + 1)});
			}
		}
	}
	return places;
}

GS::Guid NewGuid(std::mt19937& random)
{
	UInt8 tail[8];
	for (UInt8& byte : tail)
		byte = static_cast<UInt8>(random());
	return GS::Guid(static_cast<UInt32>(random()), 0x1234, 0x5678, tail);
}

TEST(ElementReportTest, WhatAChangedElementSaysIsWhatTheWholeFilesSay)
{
	const std::string demo = zeltest::SourceText("sim/host/projects/demo.zrp");
	// ZEL_REPORT_SEEDS=N runs a longer campaign by hand.
	const char* seeds = std::getenv("ZEL_REPORT_SEEDS");
	const unsigned last = seeds != nullptr && std::atoi(seeds) > 0 ? static_cast<unsigned>(std::atoi(seeds)) : 4;
	for (unsigned seed = 1; seed <= last; ++seed) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		std::mt19937 random(seed);
		sim::HostStore store;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(demo, store, error)) << error;
		sim::HostElements& elements = store.Elements();
		hostprog::ElementReport report;
		WholeReport whole;
		report.Look(store);
		whole.Look(store);
		for (int step = 0; step < 40; ++step) {
			SCOPED_TRACE("step " + std::to_string(step));
			// A few edits between two looks, as an act makes.
			const int edits = static_cast<int>(random() % 3);
			for (int edit = 0; edit < edits; ++edit) {
				const std::vector<Place> places = Elements(store);
				if (places.empty())
					break;
				const Place& at = places[random() % places.size()];
				sim::HostElement* element = elements.Find(at.database, at.type, at.index);
				ASSERT_NE(element, nullptr);
				switch (random() % 11) {
				case 0: element->record.head.layer = static_cast<Int16>(random() % 5); break;
				case 1: element->memo[MemoField(TextContentMemoByte)] = "note " + std::to_string(random() % 7) + '\0'; break;
				case 2: {
					sim::HostUserData data;
					data.dataVersion = 1;
					data.bytes = "<annotation>" + std::to_string(random() % 4) + "</annotation>\n";
					element->userData = data;
					break;
				}
				case 3: element->record.head.storey = static_cast<Int16>(random() % 3); break;
				case 4: elements.Remove(at.database, at.type, at.index); break;
				case 5: {
					// The element after a hole, or one taking the place of another.
					const Int32 to = at.index + 1 + static_cast<Int32>(random() % 2);
					elements.Renumber(at.database, at.type, at.index, to);
					break;
				}
				case 6: {
					const std::vector<sim::HostDatabase> databases = [&] {
						std::vector<sim::HostDatabase> listed;
						for (const sim::HostDatabaseEntry& entry : store.Services().databases)
							listed.push_back(entry);
						return listed;
					}();
					const sim::HostDatabase& into = databases[random() % databases.size()];
					const Int32 index = elements.Add(into, 15, NewGuid(random));
					elements.Find(into, 15, index)->memo[MemoField(TextContentMemoByte)] = std::string("new") + '\0';
					break;
				}
				case 7: {
					// Moved to another drawing with its GUID.
					const sim::HostElement copy = *element;
					GS::Guid guid;
					std::memcpy(static_cast<void*>(&guid), copy.record.head.guid, sizeof guid);
					elements.Remove(at.database, at.type, at.index);
					const sim::HostDatabase into{2, 1, 101};
					const Int32 index = elements.Add(into, at.type, guid);
					sim::HostElement& moved = *elements.Find(into, at.type, index);
					const ElementHeadRecord head = moved.record.head;
					moved = copy;
					moved.record.head = head;
					break;
				}
				case 8: {
					const std::vector<Place> others = Elements(store);
					const Place& other = others[random() % others.size()];
					GS::Guid guid;
					std::memcpy(static_cast<void*>(&guid), elements.Find(other.database, other.type, other.index)->record.head.guid,
								sizeof guid);
					element->linked.push_back(guid);
					break;
				}
				case 9:
					// A name a read gave: every block that names the GUID reads otherwise.
					elements.guidNames[NewGuid(random)] = "n" + std::to_string(step);
					if (random() % 2 == 0) {
						GS::Guid guid;
						std::memcpy(static_cast<void*>(&guid), element->record.head.guid, sizeof guid);
						elements.guidNames[guid] = "renamed" + std::to_string(step);
					}
					break;
				default:
					if (random() % 2 == 0) {
						store.Services().AddDatabase(12, 1, static_cast<Int32>(500 + step));
					} else if (store.Services().databases.size() > 3) {
						// A drawing no longer listed takes its elements out of the file.
						store.Services().databases.erase(store.Services().databases.begin() + 2);
					}
				}
			}
			EXPECT_EQ(Texts(report.Changes(store)), whole.Changes(store));
		}
	}
}

// A look after an act that changed nothing reports nothing; an edit shows its element alone, under
// its drawing, and a removed one shows gone.
TEST(ElementReportTest, AnActShowsTheElementsItMadeChangedOrRemoved)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile("plan current window\n  text @t1 x=1 y=1\n  text @t2 x=2 y=2\n"
									 "section 1,101\n  text @t3 x=3 y=3\nmodel\n",
									 store, error))
		<< error;
	hostprog::ElementReport report;
	report.Look(store);
	EXPECT_TRUE(report.Changes(store).empty());
	sim::HostElements& elements = store.Elements();
	elements.Find(sim::HostDatabase{1, 0, 0}, 15, 2)->record.head.layer = 3;
	elements.Remove(sim::HostDatabase{2, 1, 101}, 15, 1);
	const std::vector<std::string> lines = Texts(report.Changes(store));
	ASSERT_EQ(lines.size(), 5u);
	EXPECT_EQ(lines[0], "1 elements:");
	EXPECT_EQ(lines[1], "2 in plan");
	EXPECT_EQ(lines[2].rfind("3 text @t2 ", 0), 0u) << lines[2];
	EXPECT_NE(lines[2].find("layer=3"), std::string::npos) << lines[2];
	EXPECT_EQ(lines[3], "2 in section 1,101");
	EXPECT_EQ(lines[4], "3 text @t3 gone");
	EXPECT_TRUE(report.Changes(store).empty());
}

}  // namespace element_report_test
}  // namespace
