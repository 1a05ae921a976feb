/*
 * Exercises the component library code against a simulated host: a test fills the host's part and
 * library lists, calls Library or FileList, then checks the answer, the host's call log and the
 * counts of live handles and location copies. Part links count from 1, and index 0 stands for a
 * part the host does not have yet. The fixtures differ in what they prepare: creators and parts,
 * folders on a temporary machine folder, or a source already read and ready to be stored. Host
 * failures and replaced host entries are switched on inside a test, so the order of clearing,
 * resetting and calling decides what its later lines prove.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/text/String.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/files/Directory.h"
#include "framework/library/parts/ComponentSource.h"
#include "framework/library/parts/FileList.h"
#include "framework/library/parts/Library.h"
#include "framework/library/parts/ParametricSource.h"
#include "framework/model/elements/ComponentRove.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostAttributes.h"
#include "platform/io/Location.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"

#include "framework/library/parts/Image.h"
#include "tests/support/SourceText.h"
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {
namespace library_test {

using namespace morvanix;

namespace {

// Classification turns on these two subtype ids: a part with DoorId among its ancestors comes out
// as type 3, one with WindowId as type 2.
const char DoorId[] = "{11E85B84-8DD1-491B-A2FE-337454A91545}-{9CD857B9-18A7-4F56-80E4-3E80CF98C51C}";
const char WindowId[] = "{4ABD0A6E-634B-4931-B3AA-9BEE01F35CDF}-{71F409AA-4D0A-4152-BF03-8E77782C8DD6}";

// The creators are registered through static calls and so are shared by Library objects. They are
// set up before a test and released after it, which keeps the extra creator that SourcesOfEachKind
// adds from reaching the next test.
class LibraryTest : public sim::SimHostTest {
protected:
	LibraryTest() { Library::RegisterCreators(); }
	~LibraryTest() override { Library::ReleaseCreators(); }

	// Appends a part, whose link index is then its position counted from 1, and gives it an id
	// made from its name: "Door" gets "{Door}". The result refers to the last element of the
	// host's list, so finish with it before the next Add, as the tests here do.
	sim::HostLibPart& Add(const std::string& name, UInt32 type, const std::string& file = std::string())
	{
		host_.Store().LibraryParts().Add(name, type, 0.0, 0.0);
		sim::HostLibPart& part = host_.Store().LibraryParts().parts.back();
		part.fileName = file;
		part.ownId = "{" + name + "}";
		return part;
	}
	// A hole is a default entry with no name or type. It still takes up an index, so parts added
	// after it are numbered past it.
	void AddHole()
	{
		host_.Store().LibraryParts().parts.emplace_back();
	}
	// The log lines of an entry since the last call.
	std::vector<std::string> Calls(const std::string& entry)
	{
		std::vector<std::string> found;
		// The space after the entry is part of the comparison, so a longer entry name that merely
		// begins with the same letters is not counted.
		for (const std::string& line : host_.CallLog())
			if (line.compare(0, entry.size() + 1, entry + " ") == 0)
				found.push_back(line);
		// The whole log goes, not just the lines found. Two calls in a row for different entries
		// would therefore leave the second with nothing.
		host_.ClearCallLog();
		return found;
	}

	Library library_{nullptr, 0};
};

TEST_F(LibraryTest, ClassifiesByStandardSubtypes)
{
	// The window id is listed first on purpose: the answer 3 shows that the door wins whatever the
	// order of the ancestors.
	sim::HostLibPart& both = Add("Both", 4);
	both.ancestors = {WindowId, DoorId};
	sim::HostLibPart& window = Add("Win", 4);
	window.ancestors = {WindowId};
	EXPECT_EQ(Library::ClassifyPart("{Both}", 4), 3u) << "a door before a window";
	EXPECT_EQ(Library::ClassifyPart("{Win}", 4), 2u);
	// A part that matches neither id gets back the type passed in, here 4 and then 0.
	EXPECT_EQ(Library::ClassifyPart("{Nothing}", 4), 4u);
	EXPECT_EQ(Library::ClassifyPart("{Nothing}", 0), 0u);
	// 7 is a marker that no classification here gives, so a 7 left afterwards means the type was
	// not written, and a 2 or 3 means it was.
	UInt32 type = 7;
	library_.ClassifyById(String("{Win}"), type);
	EXPECT_EQ(type, 2u);
	// Every form, with and without the word beside the id; no match keeps the type given.
	type = 7;
	library_.ClassifyById("{Both}", type);
	EXPECT_EQ(type, 3u);
	type = 7;
	library_.ClassifyById("{Win}", type, 12);
	EXPECT_EQ(type, 2u);
	type = 7;
	library_.ClassifyById(String("{Both}"), type, -1);
	EXPECT_EQ(type, 3u);
	type = 7;
	// An id of 300 characters matches no part, and neither does the null pointer below; both must
	// leave the type as it was.
	library_.ClassifyById(String(std::string(300, 'x').c_str()), type, 0);
	EXPECT_EQ(type, 7u);
	library_.ClassifyById(static_cast<const char*>(nullptr), type);
	EXPECT_EQ(type, 7u);
}

// The number of searches tells which step found the part. "Chair" fits by name and type, so one is
// enough; "Table" is of type 5 but asked for as 4, so it takes a second without that type; "Desk"
// is only the file name of the part called "Other" and takes the third. When all three fail, the
// index and the type both come back as 0.
TEST_F(LibraryTest, FindsByNameInUpToThreeSearches)
{
	Add("Chair", 4, "Chair.gsm");
	Add("Table", 5, "Table.gsm");
	Add("Other", 4, "Desk.gsm");
	// A macro without a file: an empty name must not find it by its empty file name.
	Add("Macro", 10);
	host_.ClearCallLog();
	struct Case {
		const char* name;
		UInt32 type;
		Int32 index;
		std::size_t searches;
		UInt32 typeAfter;
	} cases[] = {
		{"Chair", 4, 1, 1, 4},
		{"Table", 4, 2, 2, 5},
		{"Desk", 4, 3, 3, 4},
		{"Nothing", 4, 0, 3, 0},
		{"", 4, 0, 3, 0},
	};
	for (const Case& c : cases) {
		UInt32 type = c.type;
		EXPECT_EQ(library_.FindPartByFileName(String(c.name), type), c.index) << c.name;
		EXPECT_EQ(type, c.typeAfter) << c.name;
		// Calls also empties the log, so each case counts its own searches and not those of the
		// cases before it.
		EXPECT_EQ(Calls("SearchLibPart").size(), c.searches) << c.name;
	}
}

TEST_F(LibraryTest, SourcesOfEachKind)
{
	// Parts are added in the order of their types, which makes the index equal to the type: part 9
	// is of type 9 and is named "P9".
	const UInt32 types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
	for (UInt32 type : types)
		Add("P" + std::to_string(type), type);
	// Entry n - 1 holds the class expected for type n. A null entry, as for types 1, 8 and 12,
	// means that no source is made for a part of that type.
	const char* const classes[] = {nullptr, typeid(WindowSource).name(), typeid(DoorSource).name(),
								   typeid(ObjectSource).name(), typeid(LampSource).name(),
								   typeid(ZoneSource).name(), typeid(PropertySource).name(), nullptr,
								   typeid(LabelSource).name(), typeid(MacroSource).name(),
								   typeid(PictureSource).name(), nullptr, typeid(SkylightSource).name()};
	for (Int32 index = 1; index <= 13; ++index) {
		// The link is given type 0, so the type checked below has to come from the host's record
		// and not from the link.
		std::unique_ptr<ComponentSource> source(library_.GetSource(ComponentRove(index, 0, &library_)));
		if (classes[index - 1] == nullptr) {
			EXPECT_EQ(source, nullptr) << "type " << index;
			continue;
		}
		ASSERT_NE(source, nullptr) << "type " << index;
		EXPECT_STREQ(typeid(*source).name(), classes[index - 1]);
		EXPECT_TRUE(source->IsStored());
		EXPECT_EQ(source->GetRove().GetTypeID(), static_cast<UInt32>(index));
		EXPECT_STREQ(source->GetName().CStr(), ("P" + std::to_string(index)).c_str());
	}
	// Index 99 is past the 13 parts and index 0 names no part; both give null.
	EXPECT_EQ(library_.GetSource(ComponentRove(99, 4, &library_)), nullptr);
	EXPECT_EQ(library_.GetSource(ComponentRove(0, 0, &library_)), nullptr);
	EXPECT_TRUE(library_.Exists(ComponentRove(4, 4, &library_)));
	// The host does have a part 8, but as no source can be made for its type, Exists answers false
	// just as GetSource answers null.
	EXPECT_FALSE(library_.Exists(ComponentRove(8, 8, &library_)));

	// An added creator is asked first.
	Library::RegisterCreator(4, [](const HostLibPartRecord& record, const ComponentRove& link) -> ComponentSource* {
		return new MacroSource(record, link);
	});
	// In the loop above part 4 gave an ObjectSource. The same link now gives a MacroSource, so the
	// standard creator for type 4 was not the one used.
	std::unique_ptr<ComponentSource> added(library_.GetSource(ComponentRove(4, 4, &library_)));
	ASSERT_NE(added, nullptr);
	EXPECT_EQ(typeid(*added), typeid(MacroSource));
}

// Collects the part indexes in the order the iterator visits them, so one comparison checks the
// selection and the direction together.
std::vector<Int32> Walk(Library& library, const Library::Filter& filter, bool backward)
{
	std::vector<Int32> visited;
	for (Library::iterator it(library, filter, false, backward); !it.AtEnd(); ++it)
		visited.push_back(it.Get()->GetIndex());
	return visited;
}

TEST_F(LibraryTest, WalksSkipHolesBothWays)
{
	const Library::Filter all(String("*"), 0, false, false);
	EXPECT_TRUE(Walk(library_, all, false).empty()) << "an empty library";
	EXPECT_TRUE(Walk(library_, all, true).empty());
	Add("a", 4);
	Add("b", 3);
	AddHole();
	Add("d", 4);
	Add("e", 10);
	// The hole holds index 3, so the walk goes from 2 straight to 4 without ending there or
	// renumbering what follows.
	EXPECT_EQ(Walk(library_, all, false), (std::vector<Int32>{1, 2, 4, 5}));
	EXPECT_EQ(Walk(library_, all, true), (std::vector<Int32>{5, 4, 2, 1})) << "the last part too";
	// The filter's second argument selects by type, and 0 as used above lets every type through.
	// Parts 1 and 4 are the two of type 4.
	EXPECT_EQ(Walk(library_, Library::Filter(String("*"), 4, false, false), false), (std::vector<Int32>{1, 4}));
	EXPECT_EQ(Walk(library_, Library::Filter(String("d*"), 0, false, false), true), (std::vector<Int32>{4}));

	// With its third argument true the filter keeps the part count between steps. The count is 5
	// because it includes the hole, as it has to for a walk over indexes to reach the last part.
	Library::Filter counted(String("*"), 0, true, false);
	// Stepping forward from index 0 gives the first part; stepping on from a part's own link gives
	// the one after it.
	std::unique_ptr<ComponentSource> first(library_.Step(ComponentRove(0, 0, &library_), true, &counted));
	EXPECT_EQ(counted.GetStoredCount(), 5);
	host_.ClearCallLog();
	std::unique_ptr<ComponentSource> second(library_.Step(first->GetRove(), true, &counted));
	EXPECT_TRUE(Calls("GetLibPartCount").empty()) << "the stored count is reused";
	EXPECT_EQ(second->GetIndex(), 2);
}

TEST_F(LibraryTest, SubtypesOfASource)
{
	sim::HostLibPart& part = Add("Door", 4);
	part.ancestors = {DoorId};
	// The part and the link both say type 4. The ancestor id alone turns the source into type 3.
	std::unique_ptr<ComponentSource> source(library_.GetSource(ComponentRove(1, 4, &library_)));
	ASSERT_NE(source, nullptr);
	EXPECT_EQ(source->GetRove().GetTypeID(), 3u) << "classified as a door";
	EXPECT_TRUE(source->IsSubtypeOf(String(DoorId)));
	EXPECT_TRUE(source->IsSubtypeOf(String("{Door}"))) << "its own id";
	EXPECT_FALSE(source->IsSubtypeOf(String(WindowId)));
	// The same question was answered with true a few lines above. False now shows that the host is
	// asked again each time and that a failed call counts as no match.
	host_.Store().Services().FailCall("Goodies CLST", HostErrBadParameters);
	EXPECT_FALSE(source->IsSubtypeOf(String(DoorId)));
}

TEST_F(LibraryTest, TheDemoProjectsParts)
{
	const std::string text = zeltest::SourceText("sim/host/projects/demo.zrp");
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, host_.Store(), error)) << error;
	EXPECT_EQ(Walk(library_, Library::Filter(String("*"), 0, false, false), false), (std::vector<Int32>{1, 2, 3, 4}));
	// The door and the window are parts of their own type codes, each classified as what it is.
	UInt32 type = 0;
	// The type goes in as 0 and comes out as the type of the part found, so the call answers both
	// where the part is and what it is.
	EXPECT_EQ(library_.FindPartByFileName(String("Door"), type), 1);
	EXPECT_EQ(type, 3u);
	type = 0;
	EXPECT_EQ(library_.FindPartByFileName(String("Window"), type), 2);
	EXPECT_EQ(type, 2u);
	std::unique_ptr<ComponentSource> door(library_.GetSource(ComponentRove(1, 3, &library_)));
	ASSERT_NE(door, nullptr);
	EXPECT_EQ(typeid(*door), typeid(DoorSource));
	auto& parametric = dynamic_cast<ParametricSource&>(*door);
	EXPECT_STREQ(parametric.Get3DScript().CStr(), "BLOCK 0.9, 0.05, 2.1");
	// A section the part does not have is reported as null.
	EXPECT_EQ(parametric.FindSection(ParametricSource::ValueListScript), nullptr);
	std::unique_ptr<Image> preview(parametric.GetPreviewImage());
	ASSERT_NE(preview, nullptr);
	EXPECT_EQ(preview->GetBounds().right, 3);
	std::unique_ptr<ComponentSource> window(library_.GetSource(ComponentRove(2, 2, &library_)));
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(typeid(*window), typeid(WindowSource));
	EXPECT_STREQ(dynamic_cast<ParametricSource&>(*window).Get3DScript().CStr(), "BLOCK 0.9, 0.1, 1.2");
	type = 0;
	EXPECT_EQ(library_.FindPartByFileName(String("Frame macro"), type), 3);
	EXPECT_EQ(type, 10u);
	std::unique_ptr<ComponentSource> macro(library_.GetSource(ComponentRove(3, 10, &library_)));
	ASSERT_NE(macro, nullptr);
	EXPECT_EQ(typeid(*macro), typeid(MacroSource));
}

// Needs no simulated host, only a temporary machine folder to map the Windows paths onto.
class FileListTest : public ::testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\Library")); }
	IO::TemporaryMachineFolder machine_;
};

TEST_F(FileListTest, FoldersHoldWholeComponents)
{
	FileList list;
	// Positions matter below: 0 is a file, 1 is C:\Lib and 2 is C:\Library.
	list.Append(new DataFile(IO::Location("C:\\Lib\\a.gsm"), DataFile::ReadWriteMode, false));
	list.Append(new Directory(IO::Location("C:\\Lib"), false));
	list.Append(new Directory(IO::Location("C:\\Library"), false));
	const DataFile inLibrary(IO::Location("C:\\Library\\a.gsm"), DataFile::ReadWriteMode, false);
	const DataFile inLib(IO::Location("C:\\Lib\\sub\\b.gsm"), DataFile::ReadWriteMode, false);
	const DataFile elsewhere(IO::Location("C:\\Other\\c.gsm"), DataFile::ReadWriteMode, false);
	// "C:\Lib" is also the beginning of the text "C:\Library\a.gsm", so comparing plain prefixes
	// would stop at position 1. Whole path components have to match, which leads to 2.
	EXPECT_EQ(list.FindContaining(inLibrary), 2u) << "C:\\Lib holds no C:\\Library\\a.gsm";
	EXPECT_EQ(list.FindContaining(inLib), 1u) << "a file is no folder";
	// Not found is answered with the count, here 3, so compare the result with GetCount before
	// using it as a position.
	EXPECT_EQ(list.FindContaining(elsewhere), list.GetCount());
	// The file asked for is a new object with the same location, so Contains compares locations
	// and not pointers.
	EXPECT_TRUE(list.Contains(DataFile(IO::Location("C:\\Lib\\a.gsm"), DataFile::ReadWriteMode, false)));
	EXPECT_FALSE(list.Contains(elsewhere));
	// The drive root already ends in a separator, unlike other folders, and must still count as an
	// ancestor of what lies directly below it.
	EXPECT_TRUE(FileList::IsAncestor(IO::Location("C:\\"), IO::Location("C:\\x")));
	// A location is not its own ancestor.
	EXPECT_FALSE(FileList::IsAncestor(IO::Location("C:\\Lib"), IO::Location("C:\\Lib")));

	// Lists compare as sets: the same folders in another order are equal, and one folder more
	// makes them differ.
	FileList ab;
	ab.Append(new Directory(IO::Location("C:\\A"), false));
	ab.Append(new Directory(IO::Location("C:\\B"), false));
	FileList ba;
	ba.Append(new Directory(IO::Location("C:\\B"), false));
	ba.Append(new Directory(IO::Location("C:\\A"), false));
	EXPECT_TRUE(ab == ba);
	ba.Append(new Directory(IO::Location("C:\\C"), false));
	EXPECT_FALSE(ab == ba);
	std::unique_ptr<FileList> copy(ab.Clone());
	EXPECT_TRUE(*copy == ab);
}

// Puts two library folders and one container file on the temporary drive. They have to exist
// before the host's list names them, since an entry is taken as a folder or a file by what is
// there.
class LibraryFoldersTest : public sim::SimHostTest {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\Lib\\Basic"));
		ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\Lib\\Marked"));
		std::ofstream(machine_.DriveC("Lib/Objects.lcf")) << "container";
	}
	IO::TemporaryMachineFolder machine_;
	Library library_{nullptr, 0};
};

TEST_F(LibraryFoldersTest, FoldersAndFilesLastFirstWithTheMarkedOne)
{
	// Host calls hand out locations as copies that the library has to free. The number alive is
	// noted first and compared at the end, so a forgotten one shows up.
	const Int64 locations = IO::LiveLocationCopies();
	sim::HostLibraryParts& parts = host_.Store().LibraryParts();
	parts.libraries = {"C:\\Lib\\Basic", "C:\\Lib\\Objects.lcf", "C:\\Lib\\Marked"};
	// The mark is a position in the host's list counted from 0, so 2 means C:\Lib\Marked.
	parts.markedLibrary = 2;
	// The host's order is turned round: its last library comes at position 0 and its first,
	// C:\Lib\Basic, at position 2.
	const FileList& folders = library_.GetFolders();
	ASSERT_EQ(folders.GetCount(), 3u);
	EXPECT_EQ(folders[0]->GetLocation().GetPathText(), "C:\\Lib\\Marked");
	EXPECT_TRUE(folders[0]->IsDirectory());
	EXPECT_FALSE(folders[1]->IsDirectory()) << "a container file";
	EXPECT_EQ(folders[2]->GetLocation().GetPathText(), "C:\\Lib\\Basic");
	EXPECT_EQ(IO::LiveLocationCopies(), locations) << "no host location left live";
	std::unique_ptr<Directory> marked(library_.GetMarkedFolder());
	ASSERT_NE(marked, nullptr);
	EXPECT_EQ(marked->GetLocation().GetPathText(), "C:\\Lib\\Marked");
	EXPECT_TRUE(library_.ContainsFolder(DataFile(IO::Location("C:\\Lib\\Basic\\a.gsm"), DataFile::ReadWriteMode, false)));
	// "Basics" begins with "Basic" but is another folder, so a file in it is not contained.
	EXPECT_FALSE(library_.ContainsFolder(DataFile(IO::Location("C:\\Lib\\Basics\\a.gsm"), DataFile::ReadWriteMode, false)));

	// The host's list changes here, yet the three entries read earlier are still answered until
	// Reset drops them.
	parts.libraries = {"C:\\Lib\\Basic"};
	EXPECT_EQ(library_.GetFolders().GetCount(), 3u) << "asked once";
	library_.Reset();
	EXPECT_EQ(library_.GetFolders().GetCount(), 1u);
	parts.markedLibrary = 1;  // the marked position is past the list: none
	library_.Reset();
	EXPECT_EQ(library_.GetMarkedFolder(), nullptr);
	// If the host cannot give its list, the folders are empty rather than those from before the
	// Reset.
	host_.FailEnvironment(FourCharCode("GLIB"), HostErrBadParameters);
	library_.Reset();
	EXPECT_EQ(library_.GetFolders().GetCount(), 0u);
	EXPECT_EQ(IO::LiveLocationCopies(), locations);
}

// Reloading reads the host's list once and sends that same list back. Order and mark must survive,
// so it cannot go through the reversed order that GetFolders gives.
TEST_F(LibraryFoldersTest, ReloadHandsTheHostItsOwnListBack)
{
	const Int64 locations = IO::LiveLocationCopies();
	// The list travels in a handle that holds locations, so both counts have to balance, on the
	// failing paths as well.
	const Int64 handles = BMTest::LiveHandleCount();
	sim::HostLibraryParts& parts = host_.Store().LibraryParts();
	parts.libraries = {"C:\\Lib\\Basic", "C:\\Lib\\Objects.lcf", "C:\\Lib\\Marked"};
	parts.markedLibrary = 2;
	host_.ClearCallLog();
	EXPECT_TRUE(library_.ReloadLibraries());
	EXPECT_EQ(host_.CountCalls("Environment GLIB"), 1u);
	EXPECT_EQ(host_.CountCalls("Automation LLIB"), 1u);
	EXPECT_EQ(parts.libraries, (std::vector<std::string>{"C:\\Lib\\Basic", "C:\\Lib\\Objects.lcf", "C:\\Lib\\Marked"}));
	EXPECT_EQ(parts.markedLibrary, 2);

	host_.Store().Services().FailCall("Automation LLIB", HostErrBadParameters);
	EXPECT_FALSE(library_.ReloadLibraries()) << "the host refuses the list";
	// Failures of service calls and of environment calls are set separately. The first is cleared
	// here so that the next false can only come from reading the list.
	host_.Store().Services().callFailures.clear();
	host_.FailEnvironment(FourCharCode("GLIB"), HostErrBadParameters);
	host_.ClearCallLog();
	EXPECT_FALSE(library_.ReloadLibraries()) << "no list to hand back";
	EXPECT_EQ(host_.CountCalls("Automation LLIB"), 0u);
	host_.ClearFailures();
	// A host with no libraries succeeds, while a host that could not be asked fails; the two must
	// stay apart although neither has an entry to send.
	parts.libraries.clear();
	EXPECT_TRUE(library_.ReloadLibraries()) << "an empty list is a list";
	EXPECT_EQ(IO::LiveLocationCopies(), locations);
	EXPECT_EQ(BMTest::LiveHandleCount(), handles);
}

// SetLibraries and AddLibrary change what the host has loaded, so the folders kept from an earlier
// GetFolders must be read again afterwards.
TEST_F(LibraryFoldersTest, SetAndAddLibrariesDropTheFolderList)
{
	const Int64 locations = IO::LiveLocationCopies();
	sim::HostLibraryParts& parts = host_.Store().LibraryParts();
	parts.libraries = {"C:\\Lib\\Basic", "C:\\Lib\\Marked"};
	parts.markedLibrary = 1;
	ASSERT_EQ(library_.GetFolders().GetCount(), 2u);
	{
		// SetLibraries passes the entries on in the order given, while GetFolders lists them last
		// first. The first entry here, C:\Lib\Marked, becomes the host's first and is the last
		// that GetFolders returns; handing a GetFolders result straight back would reverse the
		// libraries.
		FileList folders;
		folders.Append(new Directory(String("C:\\Lib\\Marked"), false));
		folders.Append(new DataFile(IO::Location("C:\\Lib\\Objects.lcf"), DataFile::ReadWriteMode, false));
		folders.Append(new Directory(String("C:\\Lib\\Basic"), false));
		ASSERT_TRUE(library_.SetLibraries(folders));
		EXPECT_EQ(parts.libraries, (std::vector<std::string>{"C:\\Lib\\Marked", "C:\\Lib\\Objects.lcf", "C:\\Lib\\Basic"}));
		// The mark follows the library and not its position: C:\Lib\Marked was at 1 and is now at
		// 0.
		EXPECT_EQ(parts.markedLibrary, 0) << "the marked library stays marked";
		ASSERT_EQ(library_.GetFolders().GetCount(), 3u) << "asked again";
		EXPECT_EQ(library_.GetFolders()[0]->GetLocation().GetPathText(), "C:\\Lib\\Basic");

		host_.Store().Services().FailCall("Automation LLIB", HostErrBadParameters);
		// One entry is taken out so that the list sent differs from the host's. If the refused
		// call had taken effect, two libraries would be left instead of three.
		folders.Erase(0);
		EXPECT_FALSE(library_.SetLibraries(folders));
		EXPECT_EQ(parts.libraries.size(), 3u) << "a refused list changes nothing";
		host_.Store().Services().callFailures.clear();
		// Setting an empty list is allowed. No library is left to be marked, so the mark becomes
		// -1.
		EXPECT_TRUE(library_.SetLibraries(FileList()));
		EXPECT_TRUE(parts.libraries.empty());
		EXPECT_EQ(parts.markedLibrary, -1);
	}

	ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\Lib\\Extra"));
	// Reads and keeps the empty list first, so that the count of 1 after AddLibrary proves the
	// kept list was dropped.
	EXPECT_EQ(library_.GetFolders().GetCount(), 0u);
	ASSERT_TRUE(library_.AddLibrary(Directory(String("C:\\Lib\\Extra"), false)));
	EXPECT_EQ(parts.libraries, (std::vector<std::string>{"C:\\Lib\\Extra"}));
	EXPECT_EQ(library_.GetFolders().GetCount(), 1u) << "asked again";
	host_.ClearCallLog();
	EXPECT_FALSE(library_.AddLibrary(Directory(String("C:\\Lib\\Nowhere"), false))) << "a folder that is not there";
	// The missing folder is refused before the host is asked, so no call is logged.
	EXPECT_EQ(host_.CountCalls("Environment ALIB"), 0u);
	host_.FailEnvironment(FourCharCode("ALIB"), HostErrBadParameters);
	// C:\Lib\Basic does exist, so this false comes from the host's failure and not from the check
	// for the folder.
	EXPECT_FALSE(library_.AddLibrary(Directory(String("C:\\Lib\\Basic"), false)));
	EXPECT_EQ(parts.libraries.size(), 1u);
	EXPECT_EQ(IO::LiveLocationCopies(), locations);
}

TEST_F(LibraryTest, HostTextsWithinTheirBuffer)
{
	sim::HostLibraryParts& parts = host_.Store().LibraryParts();
	parts.hostTexts[5] = "Door";
	// Longer than the buffer on purpose: of the 300 characters the first 127 come back.
	parts.hostTexts[6] = std::string(300, 'w');
	host_.ClearCallLog();
	EXPECT_STREQ(Library::GetHostText(5).CStr(), "Door");
	EXPECT_EQ(host_.CountCalls("SetActiveResourceModule"), 1u);
	EXPECT_EQ(host_.CountCalls("RestoreResourceModule"), 1u) << "the add-on's resources only around the call";
	EXPECT_EQ(std::string(Library::GetHostText(6).CStr()), std::string(127, 'w'));
	EXPECT_TRUE(Library::GetHostText(7).IsEmpty()) << "a code without text";
	// A failed call gives an empty text, the same answer as for a code without one, so the caller
	// cannot tell the two apart by the text.
	host_.FailEntry("Goodies", HostErrBadParameters);
	EXPECT_TRUE(Library::GetHostText(5).IsEmpty());
	host_.ClearFailures();

	// A host that fills the whole buffer without a terminator: the text stops at the buffer's end.
	host_.Table().Goodies = [](UInt32, void*, void* text) -> GSErrCode {
		// Writes over every byte of the buffer, the last one included, so the length of the text
		// cannot be found by looking for a zero.
		std::memset(text, 'z', HostTextSize);
		return NoError;
	};
	EXPECT_EQ(std::string(Library::GetHostText(5).CStr()), std::string(HostTextSize, 'z'));
	// The replaced entry stays in the host's table until it is restored, and later calls would
	// still reach it.
	host_.RestoreTable();
}

TEST_F(LibraryFoldersTest, PartsComeWithTheirFilesLocation)
{
	// This fixture does not register creators as LibraryTest does. Without this call GetSource
	// would have nothing to make the sources with, so the test registers them and releases them at
	// its end.
	Library::RegisterCreators();
	const Int64 locations = IO::LiveLocationCopies();
	sim::HostLibraryParts& parts = host_.Store().LibraryParts();
	parts.libraries = {"C:\\Lib\\Basic", "C:\\Lib\\Marked"};
	parts.Add("Door", 4, 0.0, 0.0);
	parts.parts.back().fileName = "Door.gsm";
	// A position in the list of libraries counted from 0, so Door.gsm lies in C:\Lib\Marked. Chair
	// sets no folder and is expected in C:\Library; Nameless has no file and so no location.
	parts.parts.back().folder = 1;
	parts.Add("Chair", 4, 0.0, 0.0);
	parts.parts.back().fileName = "Chair.gsm";
	parts.Add("Nameless", 4, 0.0, 0.0);
	const char* const expected[] = {"C:\\Lib\\Marked\\Door.gsm", "C:\\Library\\Chair.gsm", nullptr};
	for (Int32 index = 1; index <= 3; ++index) {
		std::unique_ptr<ComponentSource> source(library_.GetSource(ComponentRove(index, 4, &library_)));
		ASSERT_NE(source, nullptr);
		// The location belongs to the source's record and goes with the source at the end of the
		// pass, so the pointer must not be kept longer.
		const IO::Location* location = source->GetRecord().location;
		if (expected[index - 1] == nullptr) {
			EXPECT_EQ(location, nullptr);
		} else {
			ASSERT_NE(location, nullptr);
			EXPECT_EQ(location->GetPathText(), expected[index - 1]);
		}
	}
	UInt32 type = 0;
	EXPECT_EQ(library_.FindPartByFileName(String("Chair"), type), 2);
	EXPECT_EQ(IO::LiveLocationCopies(), locations) << "the sources' own copies and the host's both go";
	Library::ReleaseCreators();
}

TEST_F(LibraryFoldersTest, ACountPastTheListsRecordsKeepsWhatWasReadAndAnswersFalse)
{
	const Int64 locations = IO::LiveLocationCopies();
	// Static because the replacement below has to be a plain function pointer: a lambda that
	// captured a local could not be stored in the host's table.
	static Int32 counted = 0;
	host_.Table().Environment = [](UInt32 selector, void* record, void*) -> GSErrCode {
		if (selector != FourCharCode("GLIB"))
			return NoError;
		auto* list = static_cast<HostLibraryListRecord*>(record);
		list->count = counted;
		list->marked = 0;
		// The handle has room for exactly one location whatever the count claims. Reading by the
		// count alone would run past its end.
		list->locations = BMAllocateHandle(static_cast<GSSize>(sizeof(HostLibraryLocation)), BMFlagClear, 0);
		reinterpret_cast<HostLibraryLocation*>(*list->locations)[0].location = IO::NewLocationCopy(IO::Location("C:\\Lib\\Basic"));
		return NoError;
	};
	// 1000 claims more than the handle holds, and the one location there is kept. -1 claims
	// nothing usable and gives an empty list, but the location in the handle still has to be
	// freed, which the count after the loop checks.
	for (const Int32 count : {1000, -1}) {
		counted = count;
		library_.Reset();
		bool whole = true;
		const FileList& folders = library_.GetFolders(&whole);
		EXPECT_FALSE(whole) << count;
		ASSERT_EQ(folders.GetCount(), count > 0 ? 1u : 0u) << "what the handle holds is kept";
		// Set back to true so that the second call, answered from the kept list, has to write
		// false itself.
		whole = true;
		library_.GetFolders(&whole);
		EXPECT_FALSE(whole) << "the kept list is still not whole";
		host_.ClearCallLog();
		EXPECT_FALSE(library_.ReloadLibraries()) << "a list that does not add up is not handed back";
		EXPECT_EQ(host_.CountCalls("Automation LLIB"), 0u);
	}
	// Now the count agrees with the handle. The flag starts as false, so the true below must have
	// been written by the call.
	counted = 1;
	library_.Reset();
	bool whole = false;
	EXPECT_EQ(library_.GetFolders(&whole).GetCount(), 1u);
	EXPECT_TRUE(whole);
	host_.RestoreTable();
	EXPECT_EQ(IO::LiveLocationCopies(), locations);

	// The host's failure is no whole list either.
	host_.FailEnvironment(FourCharCode("GLIB"), HostErrBadParameters);
	library_.Reset();
	EXPECT_EQ(library_.GetFolders(&whole).GetCount(), 0u);
	EXPECT_FALSE(whole);
}

}  // namespace

namespace {

// Puts the bytes into a new handle without a terminating zero, so the handle's size is the length
// of the text. Callers here pass the handle to SetSection and do not free it.
GSHandle HandleOfText(const std::string& text)
{
	GSHandle handle = nullptr;
	BMPtrToHandle(text.data(), &handle, static_cast<GSSize>(text.size()));
	return handle;
}

// Writing parametric sources back: a part with a script, two parameters and a listed 'PARD'.
class StorePartTest : public LibraryTest {
protected:
	void SetUp() override
	{
		sim::HostLibPart& part = Add("Door", 4, "Door.gsm");
		part.parameters.push_back(sim::HostLibraryParts::NumberParameter("width", 1, 2.0));
		part.parameters.push_back(sim::HostLibraryParts::TextParameter("label", u"front"));
		part.sections.push_back(sim::HostLibPartSection{FourCharCode("3DSC"), true, "BLOCK 1,1,1"});
		// The section is listed with no bytes of its own: the simulated host keeps the parameters
		// apart, in the part's parameter list.
		part.sections.push_back(sim::HostLibPartSection{ComponentResourceMemo::ParameterSection, true, std::string()});
		source_.reset(library_.GetSource(ComponentRove(1, 4, &library_)));
		ASSERT_NE(source_, nullptr);
		parametric_ = dynamic_cast<ParametricSource*>(source_.get());
		ASSERT_NE(parametric_, nullptr);
		// Asking for both counts also makes the source read its sections and parameters now. Tests
		// of this fixture rely on that when they change the host's part afterwards; the case of a
		// source not yet read has its own test.
		ASSERT_EQ(parametric_->GetSectionCount(), 2);
		ASSERT_EQ(parametric_->GetParameterCount(), 2u);
	}
	sim::HostLibraryParts& Parts() { return host_.Store().LibraryParts(); }
	// A failed ASSERT leaves only this helper, not the test that called it. The count is asserted
	// first because the lines after it index both parameters.
	static void ExpectSameParameters(const sim::HostLibPart& part)
	{
		ASSERT_EQ(part.parameters.size(), 2u);
		EXPECT_STREQ(part.parameters[0].record.name, "width");
		EXPECT_DOUBLE_EQ(part.parameters[0].record.realValue, 2.0);
		EXPECT_STREQ(part.parameters[1].record.name, "label");
		EXPECT_EQ(std::u16string(part.parameters[1].record.textValue), u"front");
	}

	std::unique_ptr<ComponentSource> source_;
	// A view of the object that source_ owns; it must not be used after source_ is reset.
	ParametricSource* parametric_ = nullptr;
};

TEST_F(StorePartTest, NewPartIsTheAddOnsOwnWithItsSectionsAndParameters)
{
	const Int64 live = IO::LiveLocationCopies();
	// Index 0 tells StorePart to create a part. With the link left at 1 it would write over the
	// existing one.
	source_->SetRove(ComponentRove(0, 4, &library_));
	ASSERT_TRUE(library_.StorePart(*source_));
	ASSERT_EQ(Parts().parts.size(), 2u);
	const sim::HostLibPart& stored = Parts().parts[1];
	EXPECT_TRUE(stored.createdOwned) << "'OWLP' on while creating";
	EXPECT_FALSE(Parts().ownParts) << "and off afterwards";
	EXPECT_EQ(stored.name, "Door");
	EXPECT_EQ(stored.ownId, "{Door}");
	ASSERT_EQ(stored.sections.size(), 2u);
	EXPECT_EQ(stored.sections[0].bytes, "BLOCK 1,1,1");
	EXPECT_EQ(stored.sections[1].code, ComponentResourceMemo::ParameterSection);
	ExpectSameParameters(stored);
	EXPECT_EQ(source_->GetIndex(), 2) << "the source links to its new part";
	EXPECT_EQ(source_->GetRove().GetLibrary(), &library_);
	EXPECT_EQ(library_.GetLastResult(), NoError);
	EXPECT_EQ(IO::LiveLocationCopies(), live) << "the finished record's location is freed";

	// Another library's part is stored as new too.
	Library other(nullptr, 0);
	// Index 2 does exist in the host's list, but the link names another library, so the index is
	// not taken as this library's. A third part is made and the link moves to it.
	source_->SetRove(ComponentRove(2, 4, &other));
	ASSERT_TRUE(library_.StorePart(*source_));
	EXPECT_EQ(Parts().parts.size(), 3u);
	EXPECT_EQ(source_->GetIndex(), 3);
}

TEST_F(LibraryTest, StoringASourceNeverReadWritesItsParameters)
{
	// Nothing asked of the source before it is stored: neither its sections nor its parameters.
	sim::HostLibPart& part = Add("Door", 4, "Door.gsm");
	part.parameters.push_back(sim::HostLibraryParts::NumberParameter("width", 1, 2.0));
	part.parameters.push_back(sim::HostLibraryParts::TextParameter("label", u"front"));
	part.sections.push_back(sim::HostLibPartSection{FourCharCode("3DSC"), true, "BLOCK 1,1,1"});
	part.sections.push_back(sim::HostLibPartSection{ComponentResourceMemo::ParameterSection, true, std::string()});
	sim::HostLibraryParts& parts = host_.Store().LibraryParts();
	Library other(nullptr, 0);
	for (int round = 0; round < 3; ++round) {
		// A new part, the part itself, then a new part of one whose 'PARD' is listed without content.
		const bool asNew = round != 1;
		SCOPED_TRACE(round);
		if (round == 2)
			parts.parts[0].sections[1].present = false;
		std::unique_ptr<ComponentSource> source(library_.GetSource(ComponentRove(1, 4, &library_)));
		ASSERT_NE(source, nullptr);
		if (asNew)
			source->SetRove(ComponentRove(1, 4, &other));
		ASSERT_TRUE(library_.StorePart(*source));
		const sim::HostLibPart& stored = asNew ? parts.parts.back() : parts.parts[0];
		ASSERT_EQ(stored.parameters.size(), 2u);
		EXPECT_STREQ(stored.parameters[0].record.name, "width");
		EXPECT_DOUBLE_EQ(stored.parameters[0].record.realValue, 2.0);
		EXPECT_EQ(std::u16string(stored.parameters[1].record.textValue), u"front");
		ASSERT_EQ(stored.sections.size(), 2u);
		EXPECT_EQ(stored.sections[0].bytes, "BLOCK 1,1,1");

		// Read back through a fresh source.
		std::unique_ptr<ComponentSource> back(
			library_.GetSource(ComponentRove(asNew ? static_cast<Int32>(parts.parts.size()) : 1, 4, &library_)));
		// The part read back is number 2 in round 0, number 1 in round 1 and number 3 in round 2,
		// since each new part is added at the end of the list.
		auto* parametric = dynamic_cast<ParametricSource*>(back.get());
		ASSERT_NE(parametric, nullptr);
		EXPECT_EQ(parametric->GetParameterCount(), 2u);
	}
}

TEST_F(StorePartTest, AnArrayParameterLeavesNoHandleBehind)
{
	// A 2 x 3 length array among the part's parameters: the parameter handle made for the store
	// goes with its array handle.
	sim::HostLibParameter lengths(sim::HostLibraryParts::NumberParameter("L", 2, 0.0));
	// The dimensions and the bytes have to agree: 2 times 3 gives the six doubles that are copied
	// in below.
	lengths.record.typeMod = LibPartParameterArray;
	lengths.record.dim1 = 2;
	lengths.record.dim2 = 3;
	const double values[6] = {0, 1, 2, 3, 4, 5};
	lengths.arrayBytes.assign(reinterpret_cast<const char*>(values), sizeof values);
	sim::HostLibPart& part = Add("Rack", 4, "Rack.gsm");
	part.parameters.push_back(lengths);
	part.sections.push_back(sim::HostLibPartSection{ComponentResourceMemo::ParameterSection, true, std::string()});
	std::unique_ptr<ComponentSource> rack(library_.GetSource(ComponentRove(2, 4, &library_)));
	ASSERT_NE(rack, nullptr);
	auto* parametric = dynamic_cast<ParametricSource*>(rack.get());
	ASSERT_NE(parametric, nullptr);
	ASSERT_EQ(parametric->GetSectionCount(), 1);
	ASSERT_EQ(parametric->GetParameterCount(), 1u);
	// Counted after the source has read its sections and parameters, as it may hold handles of its
	// own. What is left over then can only come from StorePart.
	const Int64 handles = BMTest::LiveHandleCount();
	rack->SetRove(ComponentRove(0, 4, &library_));
	ASSERT_TRUE(library_.StorePart(*rack));
	EXPECT_EQ(BMTest::LiveHandleCount(), handles);
	const sim::HostLibPart& stored = Parts().parts.back();
	ASSERT_EQ(stored.parameters.size(), 1u);
	EXPECT_EQ(stored.parameters[0].arrayBytes, lengths.arrayBytes);
}

TEST_F(StorePartTest, ExistingPartHasItsSectionsReplaced)
{
	parametric_->SetSection(FourCharCode("3DSC"), HandleOfText("BLOCK 2,2,2"));
	// The host's copy is emptied, so the parameters found after the store can only have been
	// written from what the source holds.
	Parts().parts[0].parameters.clear();
	const Int16 kind = source_->GetKind();
	host_.ClearCallLog();
	const Int64 live = IO::LiveLocationCopies();
	ASSERT_TRUE(library_.StorePart(*source_));
	EXPECT_EQ(Parts().parts.size(), 1u) << "no new part";
	EXPECT_EQ(Calls("CreateLibPart").size(), 0u);
	EXPECT_EQ(Parts().parts[0].sections[0].bytes, "BLOCK 2,2,2");
	ExpectSameParameters(Parts().parts[0]);
	EXPECT_EQ(source_->GetKind(), kind);
	EXPECT_EQ(IO::LiveLocationCopies(), live);

	// The host changed the part's record since the source read it: the source no longer says what
	// the part is, and is refused before anything is written; it keeps what it holds.
	Parts().parts[0].kind = static_cast<Int16>(kind + 7);
	parametric_->SetSection(FourCharCode("3DSC"), HandleOfText("BLOCK 3,3,3"));
	host_.ClearCallLog();
	EXPECT_FALSE(library_.StorePart(*source_));
	EXPECT_EQ(library_.GetLastResult(), Library::RecordNotKeptError);
	EXPECT_EQ(Calls("UpdateLibPartSection").size(), 0u);
	EXPECT_EQ(Parts().parts[0].sections[0].bytes, "BLOCK 2,2,2");
	EXPECT_EQ(source_->GetKind(), kind);
	EXPECT_EQ(IO::LiveLocationCopies(), live);
}

// Index 0 runs the creating path and index 1 the updating path. When a section of a new part
// fails, the part is still finished, and the finish overwrites the last result with NoError
// although StorePart returns false. Callers must therefore go by the return value and not by
// GetLastResult alone.
TEST_F(StorePartTest, FailuresGiveFalse)
{
	const Int64 live = IO::LiveLocationCopies();
	const GSErrCode failure = HostErrBadParameters;
	// A failing section of a new part, then of an existing one; then the create itself.
	// A new part is still finished after a failing section, and the finish's result is the last.
	const struct {
		const char* line;
		Int32 index;
		bool lastIsFailure;
	} cases[] = {{"AddLibPartSection PARD", 0, false}, {"AddLibPartSection 3DSC", 0, false},
				 {"UpdateLibPartSection 1 PARD", 1, true}, {"BuildParameterSection", 1, true},
				 {"CreateLibPart 4 Door", 0, true}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.line);
		// The link is set again for each case because it decides between creating and updating,
		// and a failed store has to leave it as it is here.
		source_->SetRove(ComponentRove(c.index, 4, &library_));
		host_.Store().Services().callFailures.clear();
		host_.Store().Services().FailCall(c.line, failure);
		EXPECT_FALSE(library_.StorePart(*source_));
		EXPECT_EQ(library_.GetLastResult(), c.lastIsFailure ? failure : NoError);
		EXPECT_EQ(source_->GetIndex(), c.index) << "the link stays";
		// The own-part setting has to be off again even when the create itself failed, or parts
		// made later would be marked as well.
		EXPECT_FALSE(Parts().ownParts);
		EXPECT_EQ(IO::LiveLocationCopies(), live) << "no location left live";
	}
	host_.Store().Services().callFailures.clear();

	std::unique_ptr<ComponentSource> macro(new MacroSource(ComponentRove(0, 10, &library_)));
	EXPECT_FALSE(library_.StorePart(*macro)) << "only parametric sources are stored";
}

TEST_F(StorePartTest, AFailingOwnPartSettingStillStoresAndSwitchesBack)
{
	// The setting only marks the part as the add-on's own: the part is made all the same, and
	// switching it off is asked even after switching on failed.
	host_.FailEnvironment(FourCharCode("OWLP"), HostErrBadParameters);
	host_.ClearCallLog();
	source_->SetRove(ComponentRove(0, 4, &library_));
	ASSERT_TRUE(library_.StorePart(*source_));
	// One call to switch the setting on and one to switch it off.
	EXPECT_EQ(host_.CountCalls("Environment OWLP"), 2u);
	EXPECT_EQ(library_.GetLastResult(), NoError) << "the result is the host's creating and finishing";
	ASSERT_EQ(Parts().parts.size(), 2u);
	EXPECT_FALSE(Parts().parts[1].createdOwned);
	ExpectSameParameters(Parts().parts[1]);
}

}  // namespace

namespace {

// CreateSourceAt works on a file that is really there, so the fixture adds a temporary machine
// folder to the creators and the library.
class CreateSourceTest : public LibraryTest {
protected:
	IO::TemporaryMachineFolder machine_;
};

TEST_F(CreateSourceTest, RegistersTheFileAndLeavesNoLocationLive)
{
	ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\Lib"));
	std::ofstream(machine_.DriveC("Lib/Door.gsm")) << "part";
	// Counted before the block, and compared after it, because the source holds a location for as
	// long as it lives.
	const Int64 live = IO::LiveLocationCopies();
	{
		DataFile file(String("C:\\Lib\\Door.gsm"), 3, false);
		ASSERT_TRUE(file.IsValid());
		std::unique_ptr<ComponentSource> source(library_.CreateSourceAt(4, file, 77));
		ASSERT_NE(source, nullptr);
		EXPECT_EQ(source->GetIndex(), 1);
		EXPECT_EQ(source->GetRove().GetLibrary(), &library_);
		// The third argument of CreateSourceAt ends up in the record's word, here 77.
		EXPECT_EQ(source->GetRecord().word, 77);
		EXPECT_NE(dynamic_cast<ObjectSource*>(source.get()), nullptr);
		EXPECT_EQ(host_.Store().LibraryParts().parts.at(0).fileName, "Door.gsm");

		host_.FailEntry("RegisterLibPart", HostErrBadParameters);
		EXPECT_EQ(library_.CreateSourceAt(4, file, 0), nullptr);
		host_.ClearFailures();
		// The file went away after it was opened: the host refuses it.
		std::remove(machine_.DriveC("Lib/Door.gsm").c_str());
		EXPECT_EQ(library_.CreateSourceAt(4, file, 0), nullptr);
	}
	EXPECT_EQ(IO::LiveLocationCopies(), live) << "the record's copy goes on success and failure";
	EXPECT_EQ(library_.CreateSourceAt(4, DataFile(), 0), nullptr) << "a file that is not open";
	// The three are the successful call, the one made to fail and the one for the removed file.
	// The file that is not open is turned away before the host is asked, so it adds none.
	EXPECT_EQ(Calls("RegisterLibPart").size(), 3u);
}

}  // namespace

}  // namespace library_test
}  // namespace
