// The attribute classes over the stand-in host: links and their owners, names cut at whole
// characters, defaults of missing attributes, pen and zone colours, the built-in layer, composite
// make-ups, materials from records and from the 3D model, cities and zone categories.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/files/DataFile.h"
#include "framework/geometry/basics/CadColour.h"
#include "framework/library/parts/Image.h"
#include "framework/library/parameters/Parameter.h"
#include "framework/model/attributes/ArrowStyle.h"
#include "framework/model/attributes/City.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/Font.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/attributes/ZoneCategory.h"
#include "framework/model/drawings/Layout.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "tests/model/AttributeFixture.h"
#include "tests/support/FieldTexts.h"

namespace {
namespace attribute_classes_test {

using namespace morvanix;

namespace {

using AttributeClassesTest = zeltest::AttributeFixture;

TEST_F(AttributeClassesTest, LinksTakeTheProjectsDatabaseOnlyWithAnIndex)
{
	// Index 0 means no link, so no owner is filled in. With index 5 a null owner is replaced by
	// the project's database.
	EXPECT_EQ(AttributeRove(0, 1, nullptr).GetOwner(), nullptr);
	EXPECT_EQ(AttributeRove(5, 1, nullptr).GetOwner(), &Database());
	// A second database, different from the project's, to show that the owner and the index both
	// count when links are compared.
	Specification other(nullptr, 0);
	EXPECT_NE(AttributeRove(5, 1, &other), AttributeRove(5, 1, &Database()));
	EXPECT_EQ(AttributeRove(5, 1, &other), AttributeRove(5, 1, &other));
	EXPECT_NE(AttributeRove(5, 1, &other), AttributeRove(5, 2, &other));

	// Clone hands over a new object that the caller has to delete. Its owner is copied along with
	// index and type, as the comparison shows.
	std::unique_ptr<AttributeRove> clone(AttributeRove(7, 3, &other).Clone());
	EXPECT_EQ(*clone, AttributeRove(7, 3, &other));

	// SetRove keeps the class's type; ClearRove keeps it too.
	Pen pen(AttributeRove(2, 1, &other));
	// The link passed in has type 2, but the pen takes only its index and stays of type Pen.
	pen.SetRove(AttributeRove(4, 2, &other));
	EXPECT_EQ(pen.GetRove().GetType(), AttributeType::Pen);
	EXPECT_EQ(pen.GetRove().GetIndex(), 4);
	pen.ClearRove();
	EXPECT_EQ(pen.GetRove().GetType(), AttributeType::Pen);
	// Clearing drops the owner together with the index, which makes the link invalid.
	EXPECT_EQ(pen.GetRove().GetOwner(), nullptr);
	EXPECT_FALSE(pen.GetRove().IsValid());
}

TEST_F(AttributeClassesTest, NamesAreCutAtAWholeCharacterWithinThirtyTwoBytes)
{
	// The name has 30 + 2 + 1 = 33 bytes. The field has 32, one of them for the closing zero, so
	// 31 remain. The two-byte character would need bytes 31 and 32, so the cut falls before it, at
	// 30.
	const String name(std::string(30, 'a').append("\xC3\xA9").append("x").c_str());
	Pen pen;
	pen.SetName(name);
	EXPECT_EQ(pen.GetName().ByteLength(), 30);
	// A shorter name must leave nothing behind of the longer one before it.
	pen.SetName(String("Short"));
	EXPECT_STREQ(pen.GetName().CStr(), "Short");

	// The search by name asks with the same cut.
	Attributes().Add(3, std::string(30, 'a'));
	// The full 33-byte name would not match the stored one. Cut in the same way before the search,
	// it finds attribute 1.
	LineStyle line(name);
	EXPECT_EQ(line.GetRove().GetIndex(), 1);
	EXPECT_EQ(host_.CallLog().front(), "SearchAttribute 3 " + std::string(30, 'a'));
}

TEST_F(AttributeClassesTest, MissingAttributesReadAsTheirDefaults)
{
	Pen pen(AttributeRove(5, 1, nullptr));
	// The host has no pen 5, so the width is the default 0.1.
	EXPECT_EQ(pen.GetWidth(), 0.1);
	EXPECT_FALSE(pen.IsValid());
	EXPECT_EQ(pen.GetRove().GetIndex(), 5) << "a pen stays linked";

	Layer layer(AttributeRove(5, 2, nullptr));
	EXPECT_FALSE(layer.IsHidden());
	// Other than the pen above, a missing layer loses its link once it has been read: index 0 and
	// no owner. The city below does the same.
	EXPECT_EQ(layer.GetRove().GetIndex(), 0);
	EXPECT_EQ(layer.GetRove().GetOwner(), nullptr);

	City city(AttributeRove(2, 7, nullptr));
	EXPECT_EQ(city.GetAngleA(), 0.0);
	EXPECT_EQ(city.GetRove().GetIndex(), 0);

	// A host pen loads once, on first use.
	AddPen("Red", 1.0, 0.0, 0.0, 0.35);
	Pen red(AttributeRove(1, 1, nullptr));
	// Making the pen from a link asks the host nothing. The first getter loads the record.
	EXPECT_FALSE(red.HasRecord());
	EXPECT_EQ(red.GetWidth(), 0.35);
	EXPECT_TRUE(red.IsValid());
	EXPECT_EQ(red.GetColourRGB(), 0xFF0000u);
	red.GetColour();
	// Four getters ran on this pen, but the host was asked for it once.
	EXPECT_EQ(host_.CountCalls("GetAttribute 1 1"), 1u);
	EXPECT_TRUE(red == Pen(AttributeRove(1, 1, nullptr)));
}

TEST_F(AttributeClassesTest, PenColours)
{
	Pen pen;
	pen.SetColourRGB(0xFF8000u);
	const CadColour colour = pen.GetColour();
	EXPECT_EQ(colour.GetRed(), 1.0);
	// 0x80 is 128, and channels are divided by 255, so the green is not exactly one half.
	EXPECT_EQ(colour.GetGreen(), 128.0 / 255.0);
	EXPECT_EQ(colour.GetBlue(), 0.0);
	pen.SetColour(CadColour(0.999, 2.0, -1.0));
	// 0.999 * 255 = 254.745 is cut to 254 and not rounded to 255. The 2.0 is limited to 1, giving
	// 255, and the -1.0 to 0.
	EXPECT_EQ(pen.GetColourRGB(), (254u << 16) | (255u << 8)) << "truncated, out-of-range channels clamped";
	pen.SetWidth(0.5);
	EXPECT_EQ(pen.GetWidth(), 0.5);

	Pen copy(pen);
	// The copy has a record of its own: its new width does not reach the source, and assigning the
	// source brings 0.5 back.
	copy.SetWidth(0.7);
	EXPECT_EQ(pen.GetWidth(), 0.5) << "copies are deep";
	copy = pen;
	EXPECT_EQ(copy.GetWidth(), 0.5);
}

TEST_F(AttributeClassesTest, TheBuiltInLayerNameIsLayerOne)
{
	// The host knows layer 1 by another name, so an ordinary search for the built-in name would
	// not find it.
	sim::HostAttribute& first = Attributes().Put(2, 1, "Grundebene");
	first.record.header.flags = Layer::LockedFlag | Layer::OutsideWorkspaceFlag | Layer::Flag4;
	Layer layer(String("ArchiCAD Layer"));
	EXPECT_EQ(layer.GetRove(), AttributeRove(1, 2, &Database()));
	EXPECT_STREQ(layer.GetName().CStr(), "ArchiCAD Layer") << "layer 1 carries the built-in name";
	EXPECT_TRUE(layer.IsLocked());
	EXPECT_FALSE(layer.IsInWorkspace());
	EXPECT_TRUE(layer.IsFlag4Set());
	layer.SetLocked(false);
	layer.SetHidden(true);
	// Each setter changes just its own bit: locked is gone, hidden is new, and the two flags no
	// setter touched are still there.
	EXPECT_EQ(layer.GetFlags(), Layer::HiddenFlag | Layer::OutsideWorkspaceFlag | Layer::Flag4);

	// An empty name is no layer at all.
	Layer none{String()};
	// The empty name must not end up at layer 1 as the built-in name does.
	EXPECT_EQ(none.GetRove().GetIndex(), 0);
}

TEST_F(AttributeClassesTest, ArrowStylesAreValuesOverAPen)
{
	AddPen("One", 0, 0, 0, 0.1);
	AddPen("Two", 0, 0, 0, 0.1);
	// The fields are arrow type 4, pen 2 and size 1.5.
	const HostArrowRecord in{4, 2, 1.5};
	ArrowStyle arrow(in);
	HostArrowRecord out{};
	arrow.GetArrowData(out);
	EXPECT_EQ(out.arrowType, 4);
	EXPECT_EQ(out.pen, 2);
	EXPECT_EQ(out.size, 1.5);
	// Made from a type alone, an arrow takes pen 1 and size 0.1.
	ArrowStyle plain(7);
	plain.GetArrowData(out);
	EXPECT_EQ(out.pen, 1);
	EXPECT_EQ(out.size, 0.1);
	// Arrow styles have no attribute record in the host, so there is nothing to hand over and
	// callers must expect null.
	EXPECT_EQ(plain.MakeHostRecord(), nullptr);
	std::unique_ptr<Attribute> clone(arrow.Clone());
	static_cast<ArrowStyle&>(*clone).GetArrowData(out);
	EXPECT_EQ(out.arrowType, 4);
}

TEST_F(AttributeClassesTest, FillsAndCompositesThroughBothInterfaces)
{
	Attributes().Add(4, "Brick fill");
	// Put sets the index itself, here 3, where Add takes the next free one.
	Attributes().Put(5, 3, "Wall");
	Fill fill(AttributeRove(1, 4, nullptr));
	Composite composite(AttributeRove(3, 5, nullptr));
	const Pattern& fillPattern = fill;
	const Pattern& compositePattern = composite;
	const Attribute& compositeAttribute = composite;
	EXPECT_EQ(fillPattern.GetIndex(), 1);
	// A composite reports its index negated, 3 as -3, while a fill stays positive. One signed
	// number can so name either kind of pattern.
	EXPECT_EQ(compositePattern.GetIndex(), -3);
	EXPECT_EQ(compositeAttribute.GetIndex(), -3);
	// Comparing addresses shows that there is one link behind both interfaces, not a copy in each
	// that could drift apart.
	EXPECT_EQ(&compositePattern.GetRove(), &compositeAttribute.GetRove());
	EXPECT_STREQ(compositePattern.GetName().CStr(), "Wall");
	EXPECT_STREQ(fillPattern.GetName().CStr(), static_cast<const Attribute&>(fill).GetName().CStr());
}

TEST_F(AttributeClassesTest, ThreeCoresRoundTripThroughTheDefinitions)
{
	// The lists and their items are made on the heap and never deleted here, since SetStructure
	// hands them to the composite.
	auto* cores = new ConstructionMemo::CoreList;
	auto* edges = new ConstructionMemo::EdgeList;
	// A composite with n cores has n + 1 edges, one on each side of every core, so the loop makes
	// four edges and three cores.
	for (int i = 0; i < 4; ++i) {
		auto* edge = new ConstructionMemo::Edge;
		// Each item gets its own letter, so a swapped or shifted item would show in the
		// comparisons below.
		std::memset(edge->bytes, 'a' + i, sizeof edge->bytes);
		edges->Append(edge);
		if (i < 3) {
			auto* core = new ConstructionMemo::Core;
			std::memset(core->bytes, 'A' + i, sizeof core->bytes);
			cores->Append(core);
		}
	}
	Composite composite;
	composite.SetName(String("Three skins"));
	composite.SetStructure(cores, edges);
	ASSERT_TRUE(Database().StoreAttribute(composite));
	// The composite had no link before it was stored, and the host put it at index 1.
	const sim::HostAttribute* stored = Attributes().Find(5, 1);
	ASSERT_NE(stored, nullptr);
	// Three cores of 24 bytes make 72, and four edges of 32 bytes make the 128 checked next.
	EXPECT_EQ(stored->definitions.at(MemoField(44)).size(), 72u);
	EXPECT_EQ(stored->definitions.at(MemoField(48)).size(), 128u);

	Composite back(AttributeRove(1, 5, nullptr));
	ASSERT_EQ(back.GetCoreCount(), 3u);
	ASSERT_EQ(back.GetEdgeCount(), 4u);
	// The last core and the last edge are compared because a wrong item size would move them
	// furthest.
	EXPECT_EQ(std::memcmp(back.GetCore(2)->bytes, composite.GetCore(2)->bytes, 24), 0);
	EXPECT_EQ(std::memcmp(back.GetEdge(3)->bytes, composite.GetEdge(3)->bytes, 32), 0);
	// An index past the end gives null and not an error.
	EXPECT_EQ(back.GetCore(3), nullptr);

	Composite copy(back);
	EXPECT_EQ(copy.GetCoreCount(), 3u);
	// Different addresses mean that the copy has its own cores, so both composites can be
	// destroyed.
	EXPECT_NE(copy.GetCore(0), back.GetCore(0));

	// An edge handle that is not one longer than the cores loads as no structure.
	sim::HostAttribute& ragged = Attributes().Add(5, "Ragged");
	ragged.definitions[MemoField(44)] = std::string(72, 'c');
	// 96 bytes are three edges, but the three cores above need four.
	ragged.definitions[MemoField(48)] = std::string(96, 'e');
	Composite refused(AttributeRove(2, 5, nullptr));
	EXPECT_EQ(refused.GetCoreCount(), 0u);
	// Neither part is kept: the cores, though readable on their own, are dropped as well.
	EXPECT_FALSE(refused.HasData());
}

TEST_F(AttributeClassesTest, MemoLoadsWithoutADatabaseAskNothing)
{
	// Neither object has a link, so there is no database to ask and the counts are 0 without any
	// call to the host.
	Composite composite;
	ZoneCategory category;
	host_.ClearCallLog();
	EXPECT_EQ(composite.GetCoreCount(), 0u);
	EXPECT_EQ(category.GetParameterCount(), 0u);
	EXPECT_EQ(host_.CountCalls("GetAttributeDefinitions"), 0u);
	// Null here means that there are no definitions to store, which is not the same as definitions
	// that are empty.
	EXPECT_EQ(composite.MakeHostDefinitions(), nullptr);
	EXPECT_EQ(category.MakeHostDefinitions(), nullptr);
}

class FinishTest : public zeltest::AttributeFixture {
protected:
	// Adds a material with raw values in the host's own units and returns the stored entry itself,
	// so a caller can change it further.
	sim::HostAttribute& AddBrick()
	{
		sim::HostAttribute& brick = Attributes().Add(6, "Brick");
		HostMaterialRecord& record = brick.record.material;
		record.shininess = 5000;
		record.ambient = 40;
		record.transparencyAttenuation = 200;
		// Option B is set and option A is left out, so a getter that mixes up the two bits fails.
		record.textureStatus = static_cast<Int16>(Finish::TextureFlag | Finish::TextureOptionBFlag);
		record.textureState = 1;
		record.textureSize = 2.5;
		const char16_t name[] = u"brick.jpg";
		// The size covers the closing zero too: ten characters of two bytes, 20 bytes in all.
		std::memcpy(record.textureName, name, sizeof name);
		brick.hasTextureLocation = true;
		brick.texturePath = "C:\\Textures\\brick.jpg";
		return brick;
	}
};

TEST_F(FinishTest, FromTheHostRecord)
{
	AddBrick();
	// The cast picks the constructor that takes an attribute index.
	Finish brick(static_cast<Int16>(1));
	// Each value has its own scale: shininess 5000 / 10000 = 0.5, ambient 40 / 100 = 0.4, and
	// attenuation 200 / 400 = 0.5.
	EXPECT_EQ(brick.GetShininess(), 0.5);
	EXPECT_EQ(brick.GetAmbient(), 0.4);
	EXPECT_EQ(brick.GetTransparencyAttenuation(), 0.5);
	EXPECT_TRUE(brick.HasTexture());
	EXPECT_FALSE(brick.IsTextureOptionA());
	EXPECT_TRUE(brick.IsTextureOptionB());
	EXPECT_TRUE(brick.IsTextureAvailable());
	EXPECT_EQ(brick.GetTextureSize(), 2.5);
	EXPECT_STREQ(brick.GetTextureName().CStr(), "brick.jpg");
	// A texture that comes from the host's record is a file, so there is no image to give. For a
	// texture from the 3D model it is the other way round.
	EXPECT_EQ(brick.GetTextureImage(), nullptr);
	std::unique_ptr<DataFile> file(brick.GetTextureFile());
	ASSERT_NE(file, nullptr);

	// A copy's location is its own: destroying it leaves the source's intact.
	{
		// Both ways of copying are tried, and both objects are destroyed at the end of this block.
		Finish copy(brick);
		Finish assigned;
		assigned = brick;
		EXPECT_STREQ(copy.GetTextureName().CStr(), "brick.jpg");
	}
	// This would fail if a copy had released the location that the source still uses.
	std::unique_ptr<DataFile> again(brick.GetTextureFile());
	EXPECT_NE(again, nullptr);
	std::unique_ptr<Attribute> clone(brick.Clone());
	// The caller owns the record and gives it back through FreeHostRecord. The shininess went out
	// as 0.5 and is 5000 again here.
	HostAttributeRecord* record = brick.MakeHostRecord();
	EXPECT_EQ(record->material.shininess, 5000);
	Attribute::FreeHostRecord(record);
}

TEST_F(FinishTest, WithoutTexture)
{
	Attributes().Add(6, "Plain").record.material.shininess = 10000;
	Finish plain(static_cast<Int16>(1));
	EXPECT_EQ(plain.GetShininess(), 1.0);
	EXPECT_FALSE(plain.HasTexture());
	// A finish without a texture still counts as available, and its size is 1.0, so callers have
	// to ask HasTexture first.
	EXPECT_TRUE(plain.IsTextureAvailable());
	EXPECT_EQ(plain.GetTextureSize(), 1.0);
	EXPECT_TRUE(plain.GetTextureName().IsEmpty());
	EXPECT_EQ(plain.GetTextureImage(), nullptr);
	EXPECT_EQ(plain.GetTextureFile(), nullptr);

	GSModeler::Material model;
	// Model materials measure shininess up to 100, not 10000 as the host's record does, so 50
	// gives 0.5.
	model.shininess = 50.0;
	model.name = "Glass";
	// With no texture passed, the getters answer just as they do for the plain attribute above.
	Finish glass(model, nullptr);
	EXPECT_EQ(glass.GetShininess(), 0.5);
	EXPECT_STREQ(glass.GetName().CStr(), "Glass");
	EXPECT_EQ(glass.GetTextureSize(), 1.0);
	EXPECT_TRUE(glass.GetTextureName().IsEmpty());
	EXPECT_EQ(glass.GetTextureImage(), nullptr);
	EXPECT_EQ(glass.GetTextureFile(), nullptr);
	EXPECT_TRUE(glass.IsTextureAvailable());
}

TEST_F(FinishTest, AModelTextureBecomesAnImage)
{
	GSModeler::Material model;
	model.textureIndex = 0;
	// Two by three pixels of four bytes each make 24 bytes.
	std::vector<UInt8> pixels(24);
	// The largest value is 23 * 3 = 69, so nothing wraps and every byte is different.
	for (std::size_t i = 0; i < pixels.size(); ++i)
		pixels[i] = static_cast<UInt8>(i * 3);
	GSModeler::Texture texture("Tiles", 2, 3, pixels);
	// The status uses the same flag bits as the host's material record.
	texture.status = Finish::TextureOptionAFlag;
	texture.size = 0.3;
	Finish tiles(model, &texture);
	EXPECT_TRUE(tiles.IsTextureOptionA());
	EXPECT_EQ(tiles.GetTextureSize(), 0.3);
	EXPECT_STREQ(tiles.GetTextureName().CStr(), "Tiles");
	std::unique_ptr<Image> image(tiles.GetTextureImage());
	ASSERT_NE(image, nullptr);
	EXPECT_EQ(image->GetBounds().right, 2);
	EXPECT_EQ(image->GetBounds().bottom, 3);
	EXPECT_EQ(GX::GetPixMapHResolution(image->GetPixMap()), 72.0);
	const UInt8* mapped = static_cast<const UInt8*>(GX::GetPixMapBaseAddress(image->GetPixMap()));
	// All 24 bytes are compared in order, so an exchange of channels or rows would be noticed.
	EXPECT_EQ(std::vector<UInt8>(mapped, mapped + 24), pixels);

	// Two steps can fail, creating the pixel map and getting at its memory. Either gives null, not
	// an image without pixels.
	GXTest::FailNextCreate(true);
	EXPECT_EQ(tiles.GetTextureImage(), nullptr);
	GXTest::FailNextBaseAddress(true);
	EXPECT_EQ(tiles.GetTextureImage(), nullptr);

	Finish copy(tiles);
	EXPECT_STREQ(copy.GetTextureName().CStr(), "Tiles") << "copies share the model material";
}

TEST_F(AttributeClassesTest, CitiesKeepWholeUnitsOfTheirMinutes)
{
	sim::HostAttribute& east = Attributes().Add(7, "East");
	// 95 minutes are 1.58 units and read as 1.0. The negative value is cut towards zero, to -1.0
	// and not -2.0.
	east.record.city.valueA = 95;
	east.record.city.valueB = -95;
	east.record.city.valueC = 12;
	City city(AttributeRove(1, 7, nullptr));
	EXPECT_EQ(city.GetAngleA(), 1.0);
	EXPECT_EQ(city.GetAngleB(), -1.0);
	EXPECT_EQ(city.GetValueC(), 12);
	city.SetAngleA(1.5);
	// Only values from the host lose their fraction. One that was set reads back whole, and the
	// record holds 1.5 * 60 = 90 minutes.
	EXPECT_EQ(city.GetAngleA(), 1.5);
	EXPECT_EQ(city.GetRecord().valueA, 90);
	city.SetAngleB(1e9);
	// 1e9 * 60 is far beyond 16 bits. Without the limit, the conversion would have no defined
	// result.
	EXPECT_EQ(city.GetRecord().valueB, 32767) << "clamped before it is truncated";
	City copy(city);
	EXPECT_EQ(copy.GetAngleA(), 1.5);
}

TEST_F(AttributeClassesTest, ZoneCategoryFieldsAndStampDefaults)
{
	sim::HostLibraryParts& parts = host_.Store().LibraryParts();
	// A part ahead of the stamp puts the stamp at index 2, so a link that just took the first part
	// would be caught.
	parts.Add("Other", 4, 0.0, 0.0);
	parts.Add("Zone Stamp", 6, 1.0, 2.0);
	parts.parts.back().parameters.push_back(sim::HostLibraryParts::NumberParameter("A", 4, 1.25));
	parts.parts.back().parameters.push_back(sim::HostLibraryParts::TextParameter("Label", u"Room"));
	sim::HostAttribute& office = Attributes().Add(9, "Office");
	// The record holds the stamp's name only. The category finds the library part by searching for
	// that name.
	std::strcpy(office.record.zoneCategory.stampName, "Zone Stamp");

	ZoneCategory category(static_cast<Int16>(1));
	EXPECT_STREQ(category.GetStampName().CStr(), "Zone Stamp");
	EXPECT_EQ(category.GetStampRove().GetIndex(), 2);
	ASSERT_EQ(category.GetParameterCount(), 2u) << "without definitions, the stamp's defaults";
	String text;
	EXPECT_STREQ(category.GetParameters().GetAt(1)->GetValueText(text, 0, 0).CStr(), "Room");

	category.SetCode(String("ABCDEFGHIJKLMNOPQRST"));
	// The code field has room for 15 characters and a closing zero, so the 20 letters lose their
	// last five.
	EXPECT_STREQ(category.GetCode().CStr(), "ABCDEFGHIJKLMNO");
	const std::string longName(40, 's');
	category.SetStampName(String(longName.c_str()));
	// The stamp name field keeps 31 of the 40 characters.
	EXPECT_EQ(category.GetStampName().ByteLength(), 31);
	// No library part has this name. The link to the old stamp and its parameters are dropped, so
	// they cannot be stored under the new name.
	EXPECT_EQ(category.GetStampRove().GetIndex(), 0);
	EXPECT_EQ(category.GetParameterCount(), 0u);
	category.SetColourRGB(0x00FF80u);
	EXPECT_EQ(category.GetColourRGB(), 0x00FF80u);

	// The stamp's parameters travel in the definitions, and come back.
	category.SetStampName(String("Zone Stamp"));
	// Naming a stamp that exists looks it up again and brings back its two default parameters.
	ASSERT_EQ(category.GetParameterCount(), 2u);
	ASSERT_TRUE(Database().StoreAttribute(category));
	// Each parameter takes 1080 bytes in the definitions.
	EXPECT_EQ(Attributes().Find(9, 1)->definitions.at(MemoField(56)).size(), 2 * 1080u);
	ZoneCategory back(static_cast<Int16>(1));
	// Cleared so that the count below covers only the loading of the new object.
	host_.ClearCallLog();
	ASSERT_EQ(back.GetParameterCount(), 2u);
	EXPECT_EQ(host_.CountCalls("GetLibPartParams"), 0u) << "the host's definitions come first";
	EXPECT_STREQ(back.GetParameters().GetAt(0)->GetName().CStr(), "A");
	ZoneCategory copy(back);
	EXPECT_EQ(copy.GetParameterCount(), 2u);
}

// A definitions request the host refuses says nothing of what the attribute holds: neither the
// stamp's defaults nor an empty structure are stored over the host's, and the next good load reads
// them.
TEST_F(AttributeClassesTest, ARefusedDefinitionsRequestStoresNothingOverTheHosts)
{
	// The zone category and the composite are the two classes here that load definitions, so both
	// go through the refusal.
	sim::HostLibraryParts& parts = host_.Store().LibraryParts();
	parts.Add("Zone Stamp", 6, 1.0, 2.0);
	parts.parts.back().parameters.push_back(sim::HostLibraryParts::NumberParameter("A", 4, 1.25));
	std::strcpy(Attributes().Add(9, "Office").record.zoneCategory.stampName, "Zone Stamp");
	sim::HostAttribute& wall = Attributes().Add(5, "Wall");
	// One core of 24 bytes and, in the next line, two edges of 32 bytes: the smallest structure
	// that keeps the rule of one more edge than cores.
	wall.definitions[MemoField(44)] = std::string(24, 'c');
	wall.definitions[MemoField(48)] = std::string(64, 'e');
	{
		ZoneCategory category(static_cast<Int16>(1));
		// 7.5 differs from the stamp's default of 1.25, so the last check can tell the host's
		// value from the default.
		category.GetParameters().GetAt(0)->SetValueText(String("7.5"), 0, 0);
		ASSERT_TRUE(Database().StoreAttribute(category));
	}
	// Copies, not references: they have to keep the state from before the stores below.
	const std::map<UInt32, std::string> zoneHeld = Attributes().Find(9, 1)->definitions;
	const std::map<UInt32, std::string> wallHeld = wall.definitions;

	host_.FailEntry("GetAttributeDefinitions", HostErrBadParameters);
	// New objects, made while requests fail, so neither has anything loaded from before.
	ZoneCategory category(static_cast<Int16>(1));
	Composite composite(AttributeRove(1, 5, &Database()));
	// The count is 0 and not 1. The stamp's defaults are for a host that answers without
	// definitions, not for one that refuses.
	EXPECT_EQ(category.GetParameterCount(), 0u);
	EXPECT_EQ(composite.GetCoreCount(), 0u);
	// Storing still succeeds, but the definitions that could not be read stay as the host has
	// them.
	EXPECT_TRUE(Database().StoreAttribute(category));
	EXPECT_TRUE(Database().StoreAttribute(composite));
	EXPECT_EQ(Attributes().Find(9, 1)->definitions, zoneHeld);
	EXPECT_EQ(Attributes().Find(5, 1)->definitions, wallHeld);

	host_.ClearFailures();
	// The same objects ask again here. Had the refused request counted as a finished load, they
	// would stay empty.
	ASSERT_EQ(category.GetParameterCount(), 1u);
	String text;
	EXPECT_STREQ(category.GetParameters().GetAt(0)->GetValueText(text, 0, 0).CStr(), "7.5");
	EXPECT_EQ(composite.GetCoreCount(), 1u);
}

TEST_F(AttributeClassesTest, ZoneCategoriesMadeByTheDatabaseKnowTheirStamp)
{
	sim::HostLibraryParts& parts = host_.Store().LibraryParts();
	parts.Add("Other", 4, 0.0, 0.0);
	parts.Add("Zone Stamp", 6, 1.0, 2.0);
	parts.parts.back().parameters.push_back(sim::HostLibraryParts::NumberParameter("A", 4, 1.25));
	std::strcpy(Attributes().Add(9, "Office").record.zoneCategory.stampName, "Zone Stamp");

	// Made by the database (as a walk makes them): no host definitions, so the stamp's defaults.
	std::unique_ptr<Attribute> made(Database().GetAttribute(AttributeRove(1, 9, &Database())).release());
	ASSERT_NE(made, nullptr);
	ZoneCategory& category = static_cast<ZoneCategory&>(*made);
	EXPECT_EQ(category.GetStampRove().GetIndex(), 2);
	EXPECT_EQ(category.GetParameterCount(), 1u);
	// The filter leaves only zone categories in the walk, which is what makes the cast below
	// valid.
	Specification::const_iterator walked = Database().cbegin(Specification::Filter(AttributeType::ZoneCategory));
	ASSERT_FALSE(walked == Database().cend());
	EXPECT_EQ(static_cast<const ZoneCategory&>(*walked).GetStampRove().GetIndex(), 2);

	// A lazily loaded one looks its stamp up once.
	host_.ClearCallLog();
	ZoneCategory lazy(static_cast<Int16>(1));
	EXPECT_EQ(lazy.GetStampRove().GetIndex(), 2);
	// Loading the record and asking for the link together cost a single search.
	EXPECT_EQ(host_.CountCalls("SearchLibPart"), 1u);
}

TEST_F(AttributeClassesTest, FontsByNameAreOnlyLinked)
{
	Attributes().Add(10, "Arial");
	Font arial(String("Arial"));
	EXPECT_EQ(arial.GetRove().GetIndex(), 1);
	// The name is not kept when the host has no such font: the object has index 0 and an empty
	// name.
	Font unknown(String("Nowhere Sans"));
	EXPECT_FALSE(unknown.HasRecord());
	EXPECT_EQ(unknown.GetRove().GetIndex(), 0);
	EXPECT_TRUE(unknown.GetName().IsEmpty());
}

using fieldtexts::FieldTexts;
using fieldtexts::Fill;
using fieldtexts::WholeWithin;

// A full fixed field is read within it: never into the field after it, and never half a character.
TEST_F(AttributeClassesTest, FullFieldsOfMultiByteTextsAreReadWithinThemAndInWholeCharacters)
{
	// Adds the database whose layout record every pass below fills anew.
	host_.Store().Services().AddDatabase(5, 1, 5);
	for (const std::string& text : FieldTexts()) {
		// Names the failing text by its first bytes, since the checks are the same for each one.
		SCOPED_TRACE(text.substr(0, 12));
		sim::HostAttribute& zone = Attributes().Put(9, 1, "zone");
		// The fields after each one hold text too, so that a read past a field shows.
		Fill(zone.record.header.name, HostAttributeNameSize, text);
		Fill(zone.record.zoneCategory.code, HostZoneCodeSize, text);
		Fill(zone.record.zoneCategory.stampName, HostZoneStampNameSize, text);
		zone.record.zoneCategory.colour = HostRGB{0.5, 0.5, 0.5};
		// Made anew in each pass, so that it loads the text just written and not one kept from the
		// pass before.
		ZoneCategory category(static_cast<Int16>(1));
		// The expected value is worked out from the text and the field size, so each field is
		// checked against its own limit.
		EXPECT_EQ(std::string(category.GetName().CStr()), WholeWithin(text, HostAttributeNameSize));
		EXPECT_EQ(std::string(category.GetCode().CStr()), WholeWithin(text, HostZoneCodeSize));
		EXPECT_EQ(std::string(category.GetStampName().CStr()), WholeWithin(text, HostZoneStampNameSize));

		LayoutRecord& record = host_.Store().Services().FindDatabase(5, 1, 5)->layout;
		Fill(record.name, LayoutTextSize, text);
		// Bytes other than zero right behind the name: a read that ran on would add Z characters
		// instead of stopping by luck at a zero.
		std::memset(record.hostFields, 'Z', sizeof record.hostFields);
		Fill(record.secondText, LayoutTextSize, text);
		// Marks the second text as used, so that the layout has a second text to give.
		record.secondTextInUse = 1;
		std::memset(record.hostFields2, 'Z', sizeof record.hostFields2);
		Layout layout(nullptr, 1, 5, false);
		EXPECT_EQ(std::string(layout.GetName().CStr()), WholeWithin(text, LayoutTextSize));
		EXPECT_EQ(std::string(layout.GetSecondText().CStr()), WholeWithin(text, LayoutTextSize));
	}
}

}  // namespace

}  // namespace attribute_classes_test
}  // namespace
