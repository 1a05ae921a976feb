/*
 * Checks library-part sources: raw sections kept by four-letter code, and the scripts, value
 * lists, details and images read out of them. A source without a link starts empty and is filled
 * by SetSection, while one made from a link loads its sections from the simulated host when first
 * asked. Value lists and details are worked out at the first request and then kept, so later
 * changes behind them are not seen. The tests make the host fail or answer oddly to pin down what
 * a source keeps and what it reports.
 */
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/text/String.h"
#include "framework/library/parts/ComponentSource.h"
#include "framework/library/parts/Image.h"
#include "framework/core/memory/MemoryBlock.h"
#include "platform/gx/Image.h"
#include "platform/gx/PixMap.h"
#include "platform/io/FileTypeManager.h"
#include <cstdlib>
#include <fstream>
#include <iterator>
#include "framework/library/parts/Library.h"
#include "framework/library/parts/ParametricSource.h"
#include "framework/model/elements/ComponentRove.h"
#include "framework/model/text/TextDatabase.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/io/Location.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/support/SourceText.h"

namespace {
namespace component_source_test {

using namespace morvanix;

namespace {

// Puts the first character in the highest byte, so "3DSC" becomes 0x33445343 and numeric order is
// the order of the text. The cast to UInt8 comes before the shift, since a negative char would
// otherwise spread its sign over the other bytes.
constexpr UInt32 Code(const char (&text)[5])
{
	return (UInt32(UInt8(text[0])) << 24) | (UInt32(UInt8(text[1])) << 16) | (UInt32(UInt8(text[2])) << 8) |
		   UInt32(UInt8(text[3]));
}

// Copies the bytes as they are: zeros inside the text are kept and no closing zero is added.
GSHandle HandleOf(const std::string& bytes)
{
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(bytes.size()), 0, 0);
	std::memcpy(*handle, bytes.data(), bytes.size());
	return handle;
}

std::string BytesOf(GSConstHandle handle)
{
	return handle == nullptr ? std::string("<none>") : std::string(*handle, BMGetHandleSize(handle));
}

class SourceTest : public sim::SimHostTest {
protected:
	// A stored part with the sections given (code, bytes; "<none>" lists it without content).
	Int32 AddPart(UInt32 type, const std::vector<std::pair<UInt32, std::string>>& sections)
	{
		const Int32 index = host_.Store().LibraryParts().Add("Part", type, 1.0, 2.0);
		sim::HostLibPart& part = host_.Store().LibraryParts().parts.back();
		for (const auto& section : sections) {
			sim::HostLibPartSection made;
			made.code = section.first;
			// A section that is not present still goes into the part's list, so the host counts it
			// but has no content for it.
			made.present = section.second != "<none>";
			made.bytes = made.present ? section.second : std::string();
			part.sections.push_back(made);
		}
		return index;
	}

	// Links made in the tests point here, and the fixture keeps it alive until the test body is
	// done.
	Library library_{nullptr, 0};
};

TEST_F(SourceTest, SectionsSetRemoveAndKeep)
{
	ObjectSource source;  // a new part: nothing to load
	EXPECT_EQ(source.GetSectionCount(), 0);
	source.SetSection(Code("2DSC"), nullptr);
	EXPECT_EQ(source.GetSectionCount(), 0) << "none for an absent section changes nothing";
	source.SetSection(Code("3DSC"), HandleOf("a"));
	source.SetSection(Code("1DSC"), HandleOf("b"));
	// Setting a code again replaces its content: three calls leave two sections.
	source.SetSection(Code("3DSC"), HandleOf("c"));
	ASSERT_EQ(source.GetSectionCount(), 2);
	UInt32 code = 0;
	EXPECT_EQ(BytesOf(source.GetSectionAt(0, code)), "b");
	EXPECT_EQ(code, Code("1DSC")) << "code order";
	EXPECT_EQ(BytesOf(source.GetSectionAt(1, code)), "c");
	EXPECT_EQ(source.GetSectionAt(2, code), nullptr) << "a position equal to the count";
	EXPECT_EQ(source.GetSectionAt(-1, code), nullptr);
	// A null handle removes the entry of a section that exists.
	source.SetSection(Code("3DSC"), nullptr);
	EXPECT_EQ(source.GetSectionCount(), 1);
	EXPECT_EQ(source.FindSection(Code("3DSC")), nullptr);

	// Parameters live in the memo: the section keeps no handle, and asking makes a fresh one.
	source.SetSection(ComponentResourceMemo::ParameterSection, HandleOf("ignored"));
	// The entry itself is counted although it holds no handle: "1DSC" and the parameters make 2.
	EXPECT_EQ(source.GetSectionCount(), 2);
	EXPECT_EQ(source.FindSection(ComponentResourceMemo::ParameterSection), nullptr) << "an empty list";
}

TEST_F(SourceTest, LoadingFromTheHost)
{
	// The explicit length 12 keeps the closing zero after the 11 characters of the script.
	const Int32 index = AddPart(4, {{Code("3DSC"), std::string("BLOCK 1,1,1\0", 12)},
									{Code("VLSC"), "<none>"},
									{Code("1DSC"), "x"}});
	ObjectSource source(ComponentRove(index, 4, &library_));
	EXPECT_EQ(source.GetSectionCount(), 3);
	EXPECT_EQ(source.FindSection(Code("VLSC")), nullptr) << "listed without content: an entry with none";
	EXPECT_STREQ(source.Get3DScript().CStr(), "BLOCK 1,1,1");

	// Another error keeps what was read and answers false.
	host_.Store().Services().FailCall("GetLibPartSection " + std::to_string(index) + " 1DSC", HostErrBadParameters);
	ObjectSource failing(ComponentRove(index, 4, &library_));
	EXPECT_FALSE(failing.LoadSections());
	// The host lists "1DSC" last, so "3DSC" and the empty "VLSC" entry were already in when it
	// failed.
	EXPECT_EQ(failing.GetSectionCount(), 2);
	EXPECT_STREQ(failing.Get3DScript().CStr(), "BLOCK 1,1,1");
	EXPECT_TRUE(failing.Get1DScript().IsEmpty());

	// A host whose count runs past its headers: the headers the handle holds are read and kept, and
	// the answer is false; so for a count below zero, which reads none.
	host_.Store().Services().callFailures.clear();
	// Static because the lambda below has to convert to a plain function pointer and so may
	// capture nothing.
	static Int32 counted = 0;
	// Replaces just the call that lists sections, and its handle holds one header whatever the
	// count says. The contents still come from the stored part, so "3DSC" can be read.
	host_.Table().GetLibPartSections = [](Int32, Int32* count, GSHandle* headers) -> GSErrCode {
		HostSectionHeader header{};
		header.code = Code("3DSC");
		*count = counted;
		return BMPtrToHandle(reinterpret_cast<const char*>(&header), headers, static_cast<GSSize>(sizeof header));
	};
	// Claims 40 headers where the handle has room for 1, so reading must be bounded by the size of
	// the handle.
	counted = 40;
	ObjectSource overCounted(ComponentRove(index, 4, &library_));
	EXPECT_FALSE(overCounted.LoadSections());
	EXPECT_EQ(overCounted.GetSectionCount(), 1);
	EXPECT_STREQ(overCounted.Get3DScript().CStr(), "BLOCK 1,1,1");
	counted = -1;
	ObjectSource negative(ComponentRove(index, 4, &library_));
	EXPECT_FALSE(negative.LoadSections());
	counted = 1;
	ObjectSource exact(ComponentRove(index, 4, &library_));
	EXPECT_TRUE(exact.LoadSections()) << "a count the handle holds";
	EXPECT_EQ(exact.GetSectionCount(), 1);
	// The part added next has to be listed by the simulated host itself again.
	host_.RestoreTable();

	// A part without sections is asked again at every query.
	const Int32 bare = AddPart(4, {});
	ObjectSource empty(ComponentRove(bare, 4, &library_));
	EXPECT_EQ(empty.GetSectionCount(), 0);
	// Added after the source has already answered 0, so a remembered empty list would miss it.
	host_.Store().LibraryParts().parts.back().sections.push_back(sim::HostLibPartSection{Code("2DSC"), true, "late"});
	EXPECT_EQ(empty.GetSectionCount(), 1);
}

TEST_F(SourceTest, SourcesFromLinksAndRecords)
{
	ObjectSource fromLink(ComponentRove(3, 4, &library_));
	EXPECT_FALSE(fromLink.IsStored()) << "made from a link alone";
	HostLibPartRecord record;
	// Zeroing also leaves the fromLink marker at 0, which together with a valid link makes the
	// source count as stored.
	std::memset(&record, 0, sizeof record);
	record.typeID = 4;
	record.index = 3;
	record.location = IO::NewLocationCopy(IO::Location("C:\\Lib\\a.b.gsm"));
	{
		ObjectSource stored(record, ComponentRove(3, 4, &library_));
		EXPECT_TRUE(stored.IsStored());
		EXPECT_FALSE(ObjectSource(record, ComponentRove(0, 4, nullptr)).IsStored()) << "no valid link";
		// The test deletes its own location further down, so the source must not hold the same
		// pointer.
		EXPECT_NE(stored.GetRecord().location, record.location) << "a copy of its own";
		stored.SetName(String("a.b.gsm"));
		// Just the last dot starts the extension: "a.b.gsm" gives "a.b", and a name without a dot
		// stays whole.
		EXPECT_STREQ(stored.GetNameWithoutExtension().CStr(), "a.b");
		stored.SetName(String("plain"));
		EXPECT_STREQ(stored.GetNameWithoutExtension().CStr(), "plain");
		stored.SetName(String(std::string(300, 'n').c_str()));
		// Names are cut to 255 characters and identifiers to 127, so 300 and 200 are shortened
		// without an error.
		EXPECT_EQ(stored.GetName().Length(), 255);
		stored.SetUniqueId(String(std::string(200, 'i').c_str()));
		EXPECT_EQ(stored.GetUniqueId().Length(), 127);
		std::unique_ptr<ComponentSource> copy(stored.Clone());
		EXPECT_NE(copy->GetRecord().location, stored.GetRecord().location);
	}
	// The old copy is freed before the field is given a new one.
	IO::DeleteLocationCopy(record.location);
	record.location = IO::NewLocationCopy(IO::Location());
	ObjectSource unset(record, ComponentRove(3, 4, &library_));
	EXPECT_EQ(unset.GetRecord().location, nullptr) << "an unset location is not kept";
	EXPECT_EQ(unset.GetFile(), nullptr);
	IO::DeleteLocationCopy(record.location);

	const ComponentRove link(1, 4, &library_);
	std::vector<std::unique_ptr<ComponentSource>> family;
	family.emplace_back(new MacroSource(link));
	family.emplace_back(new PictureSource(link));
	family.emplace_back(new PropertySource(link));
	family.emplace_back(new DoorSource(link));
	family.emplace_back(new WindowSource(link));
	family.emplace_back(new SkylightSource(link));
	family.emplace_back(new ObjectSource(link));
	family.emplace_back(new LabelSource(link));
	family.emplace_back(new LampSource(link));
	family.emplace_back(new ZoneSource(link));
	for (const auto& source : family) {
		std::unique_ptr<ComponentSource> clone(source->Clone());
		// Clone is called through the base class, so a class that did not make its own kind would
		// show up here.
		EXPECT_EQ(typeid(*clone), typeid(*source));
	}
}

TEST_F(SourceTest, ScriptsReadWithinTheirHandle)
{
	ObjectSource source;
	source.Set3DScript(String("BLOCK 1,1,1"));
	// The setter stores the closing zero as well: 11 characters make 12 bytes.
	EXPECT_EQ(BytesOf(source.FindSection(ParametricSource::Script3D)), std::string("BLOCK 1,1,1\0", 12));
	// Five bytes with no zero behind them, so reading must stop at the size of the handle.
	source.SetSection(ParametricSource::Script2D, HandleOf("BLOCK"));
	EXPECT_STREQ(source.Get2DScript().CStr(), "BLOCK") << "no terminating 0";
	// Seven bytes with a zero in the third place; the text ends there, before the handle does.
	source.SetSection(ParametricSource::UIScript, HandleOf(std::string("UI\0rest", 7)));
	EXPECT_STREQ(source.GetUIScript().CStr(), "UI");
	EXPECT_TRUE(source.GetTextSection().IsEmpty());

	ObjectSource copy(source);
	EXPECT_STREQ(copy.Get3DScript().CStr(), "BLOCK 1,1,1");
	// The copy has handles of its own, so either source can change or free its sections without
	// touching the other.
	EXPECT_NE(copy.FindSection(ParametricSource::Script3D), source.FindSection(ParametricSource::Script3D));

	UInt8* details = source.GetDetails();
	EXPECT_EQ(details, source.GetDetails()) << "made once";
	EXPECT_FALSE(source.IsDetailsFlagSet());
	source.SetDetailsFlag(1);
	EXPECT_TRUE(source.IsDetailsFlagSet());
	// The loop starts at 1 because the flag is kept in byte 0; setting it must leave the remaining
	// bytes at 0.
	for (std::size_t i = 1; i < ParametricSource::DetailsSize; ++i)
		ASSERT_EQ(details[i], 0);
}

std::vector<std::string> Values(ParametricSource& source, const char* name)
{
	std::vector<std::string> values;
	const TextRecord* record = source.GetValueList(String(name));
	if (record == nullptr)
		return {"<none>"};
	for (UInt32 i = 0; i < record->GetCount(); ++i)
		values.push_back((*record)[i]->GetText().CStr());
	return values;
}

TEST_F(SourceTest, ValueListStatements)
{
	ObjectSource source;
	// The keyword is read in either case and texts may stand in single or double quotes. A comma
	// at the end of a line carries the statement on, and so does a line that ends right after the
	// name, as for "d". The line after "c" follows neither, so it is not read.
	source.SetValueListScript(String(
		"values \"a\" \"x\", \"y\"\n"
		"VALUES 'b' \"it's\", 'say \"hi\"',\n"
		"  'next line'\n"
		"VALUES \"c\" \"one\"\n"
		"  \"not read\"\n"
		"VALUES \"\" \"skipped\"\n"
		"VaLuEs \"d\"\n"
		"  \"below\", \"the name\"\r\n"
		"VALUES \"e\" \"unclosed\n"));
	// "B" is asked for in the other case than the script has it. "e" has a statement, but its
	// unclosed text is dropped, which leaves an empty list.
	struct Case {
		const char* name;
		std::vector<std::string> values;
	} cases[] = {
		{"a", {"x", "y"}},
		{"B", {"it's", "say \"hi\"", "next line"}},
		{"c", {"one"}},
		{"d", {"below", "the name"}},
		{"e", {}},
		{"missing", {"<none>"}},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Values(source, c.name), c.values) << c.name;

	// The lookups above have already built the table, so a new script must be set before the first
	// lookup to have any effect.
	source.SetValueListScript(String("VALUES \"z\" \"late\""));
	EXPECT_EQ(Values(source, "z"), std::vector<std::string>{"<none>"}) << "the table is built once";
}

TEST_F(SourceTest, ValueStatementsEndWithTheirLineUnlessItEndsWithAComma)
{
	ObjectSource source;
	// Numbers, RANGE and CUSTOM give no values; just quoted texts do. If "n" ran on past its line
	// it would pick up the "m", "x" and "y" of the next statement.
	source.SetValueListScript(String(
		"VALUES \"n\" 1, 2, 3\n"
		"VALUES \"m\" \"x\", \"y\"\n"
		"VALUES \"r\" RANGE [1, 5]\n"
		"VALUES \"s\" \"a\", CUSTOM\n"
		"VALUES \"t\" 1, 2,\n"
		"  \"three\"\n"
		"VALUES \"u\" \"p\",\n"
		"  RANGE (0, 1]\n"
		"VALUES \"w\" \"last\"\n"));
	struct Case {
		const char* name;
		std::vector<std::string> values;
	} cases[] = {
		{"n", {}},
		{"m", {"x", "y"}},
		{"r", {}},
		{"s", {"a"}},
		{"t", {"three"}},
		{"u", {"p"}},
		{"w", {"last"}},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Values(source, c.name), c.values) << c.name;
}

TEST_F(SourceTest, CommentsAreNoPartOfAValueStatement)
{
	ObjectSource source;
	// An exclamation mark outside quotes makes the rest of the line a comment. The comma in "t"
	// and "v" still counts as the end of the line when a comment follows it, and a line of comment
	// alone does not break the statement.
	source.SetValueListScript(String(
		"VALUES \"n\" 1, 2 ! in \"mm\"\n"
		"VALUES \"m\" \"x\"\n"
		"! VALUES \"old\" \"a\", \"b\"\n"
		"VALUES \"new\" \"c\"\n"
		"VALUES \"t\" \"p\", ! more below\n"
		"  \"q\"\n"
		"VALUES \"u\" \"r\"\n"
		// A mark inside a quoted text is text; a quote inside a comment is comment.
		"VALUES \"bang\" \"Stop!\", 'it''s' ! don't \"read\"\n"
		"VALUES \"v\" \"w\", ! \"after\",\n"
		"  ! a line of comment only\n"
		"  \"y\"\n"
		// The keyword counts only as a word of its own outside quoted texts.
		"PARAMETERS label = \"values 'z'\", nvalues = 2\r\n"
		"myValues \"k\" \"not a statement\"\n"
		"values{2} \"last\" 1, \"one\"!\"two\"\n"));
	// For "bang" the second text closes at the first of the doubled quotes, giving "it", and the
	// piece right behind it is not taken. "z" stands inside a quoted text and "k" follows a longer
	// word, so neither opens a statement, whereas values{2} does.
	struct Case {
		const char* name;
		std::vector<std::string> values;
	} cases[] = {
		{"n", {}},
		{"m", {"x"}},
		{"old", {"<none>"}},
		{"new", {"c"}},
		{"t", {"p", "q"}},
		{"u", {"r"}},
		{"bang", {"Stop!", "it"}},
		{"v", {"w", "y"}},
		{"z", {"<none>"}},
		{"k", {"<none>"}},
		{"last", {"one"}},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Values(source, c.name), c.values) << c.name;
}

TEST_F(SourceTest, DetailsReadOnceZerosOnFailure)
{
	const Int32 index = AddPart(4, {});
	// Just three bytes are stored, fewer than the details hold; what lies behind them must read as
	// 0.
	host_.Store().LibraryParts().parts.back().details = std::string("\x01\x02\x03", 3);
	ObjectSource stored(ComponentRove(index, 4, &library_));
	// A record read from the host (marker 0) with a valid link is stored.
	HostLibPartRecord record = stored.GetRecord();
	record.fromLink = 0;
	ObjectSource source(record, ComponentRove(index, 4, &library_));
	// Clearing the log here leaves just the calls made by the requests below to be counted.
	host_.ClearCallLog();
	const UInt8* details = source.GetDetails();
	EXPECT_EQ(details[0], 1);
	EXPECT_EQ(details[2], 3);
	EXPECT_EQ(details[3], 0);
	// Byte 0 is 1 here, and that is where the flag is read from.
	EXPECT_TRUE(source.IsDetailsFlagSet());
	source.GetDetails();
	std::size_t asked = 0;
	for (const std::string& line : host_.CallLog())
		asked += line.compare(0, 17, "GetLibPartDetails") == 0 ? 1 : 0;
	EXPECT_EQ(asked, 1u) << "read once";

	host_.Store().Services().FailCall("GetLibPartDetails " + std::to_string(index), HostErrBadParameters);
	// A new source is needed, as the one above already holds its details and would not ask again.
	ObjectSource failing(record, ComponentRove(index, 4, &library_));
	EXPECT_FALSE(failing.IsDetailsFlagSet()) << "zeros on failure";
	EXPECT_FALSE(stored.IsDetailsFlagSet()) << "made from a link: never asked";
}

std::string ImageFixture(const std::string& name)
{
	return zeltest::SourceText("tests/images/" + name);
}

TEST_F(SourceTest, PreviewImagesComeBackAsPng)
{
	const std::string png = ImageFixture("gradient_300dpi.png");
	MemoryBlock bytes(png.data(), static_cast<GSSize>(png.size()));
	Image fromFile(bytes);
	Image fromMap(GX::CreatePixMap(200, 100, 72.0, 72.0));
	for (Image* given : {&fromFile, &fromMap}) {
		ObjectSource source;
		source.SetPreviewImage(*given);
		const std::string section = BytesOf(source.FindSection(ParametricSource::PreviewSection));
		ASSERT_GT(section.size(), 11u);
		// The section starts with the type name and its closing zero, 10 plus 1 bytes, and the
		// image data follows. Both the PNG file and the pixel map are stored as JPEG.
		EXPECT_EQ(section.substr(0, 11), std::string("image/jpeg\0", 11));
		std::unique_ptr<Image> preview(source.GetPreviewImage());
		ASSERT_NE(preview, nullptr);
		EXPECT_FALSE(preview->IsEmpty());
		EXPECT_EQ(preview->GetBounds().right, 200);
		EXPECT_EQ(preview->GetBounds().bottom, 100);
		const MemoryBlock& encoded = preview->GetEncodedData();
		// The preview was stored as JPEG, so the PNG type shows that it was encoded anew on the
		// way out.
		EXPECT_EQ(GX::ImageBase::GetType(encoded.GetHandle()), FTM::PNGType);
	}
	ObjectSource garbage;
	// The header is well formed, 9 characters and a zero, but the 7 bytes behind it are no image,
	// so the answer is null.
	garbage.SetSection(ParametricSource::PreviewSection, HandleOf(std::string("image/png\0garbage", 17)));
	EXPECT_EQ(garbage.GetPreviewImage(), nullptr);
	// Without a zero the type name has no end and there is no image data to find.
	garbage.SetSection(ParametricSource::PreviewSection, HandleOf("no zero at all"));
	EXPECT_EQ(garbage.GetPreviewImage(), nullptr);
	ObjectSource none;
	EXPECT_EQ(none.GetPreviewImage(), nullptr);

	ObjectSource picture;
	// The picture section holds the bare file, with no type name in front as the preview has. The
	// resolution of 300 is therefore read from the PNG itself.
	picture.SetSection(ParametricSource::PictureSection, HandleOf(png));
	std::unique_ptr<Image> pict(picture.GetPicture());
	ASSERT_NE(pict, nullptr);
	EXPECT_EQ(pict->GetDPIX(), 300);
}

}  // namespace

}  // namespace component_source_test
}  // namespace
