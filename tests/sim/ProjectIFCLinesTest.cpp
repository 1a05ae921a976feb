// The project file's IFC lines written back: every kind of property, attributes and classification
// references read and written to the same text; data a line cannot tell is left out.
#include <string>

#include <gtest/gtest.h>

#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"

namespace {
namespace project_ifc_lines_test {

namespace {

TEST(ProjectIFCLinesTest, EveryKindReadsAndWritesBackTheSame)
{
	const std::string text =
		"# Zel Rove project\n"
		"plan current window\n"
		"  wall @w1\n"
		"model\n"
		"ifc @w1 property set=\"Pset_WallCommon\" name=\"IsExternal\" single IfcBoolean \"true\"\n"
		"ifc @w1 property set=\"Pset_WallCommon\" name=\"Reference\" description=\"A \\\"quoted\\\" one\" single IfcLabel \"W 1\"\n"
		"ifc @w1 property set=\"S\" name=\"Sizes\" list IfcLengthMeasure \"0.1\" \"0.25\"\n"
		"ifc @w1 property set=\"S\" name=\"Range\" bounded IfcInteger \"-5\" \"12\"\n"
		"ifc @w1 property set=\"S\" name=\"Grade\" enum IfcLabel \"C\" \"A\" *\"B\"\n"
		"ifc @w1 property set=\"S\" name=\"Table\" table IfcReal IfcLabel \"T1\"=\"1.5\" \"T2\"=\"2\"\n"
		"ifc @w1 attribute name=\"GlobalId\" type=\"IfcGloballyUniqueId\" value=\"3vB2YO$MX4xv5uCqZZG05x\"\n"
		"ifc @w1 attribute name=\"Tag\" type=\"IfcIdentifier\"\n"
		"ifc @w1 classref name=\"Walls\" location=\"http://x\" item=\"21.22\" source=\"CSI\" edition=\"2010\" system=\"Uniclass\"\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	EXPECT_EQ(sim::WriteProjectFile(store), text);

	// A value whose typed fields its text does not make takes the raw form, and reads back.
	sim::HostIFCData& data = store.IFC().Of(sim::NameGuid("w1"));
	data.properties[0].record.singleValue.intValue = 7;
	const std::string written = sim::WriteProjectFile(store);
	EXPECT_NE(written.find("name=\"IsExternal\" raw single single \"IfcBoolean\" \"true\" 1 7 0\n"), std::string::npos)
		<< written;
	EXPECT_NE(written.find("name=\"Reference\""), std::string::npos);
	sim::HostStore again;
	ASSERT_TRUE(sim::ReadProjectFile(written, again, error)) << error;
	EXPECT_EQ(again.IFC().Of(sim::NameGuid("w1")).properties[0].record.singleValue.intValue, 7);
	EXPECT_EQ(sim::WriteProjectFile(again), written);
}

}  // namespace

}  // namespace project_ifc_lines_test
}  // namespace
