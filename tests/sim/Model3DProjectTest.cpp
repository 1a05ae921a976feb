// The 3D window's statements in the project file: read and written back alike (refused when
// malformed: ProjectFileTest's table).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"

namespace {
namespace model3_d_project_test {

namespace {

// Reads the model3d and projection lines into a store's services, checks the decoded values, and
// writes them back to the same text. The store read from that saved text is then reused for an
// empty project, which shows that a read replaces the old contents and does not add to them.
// Values at their defaults produce no line at all.
TEST(Model3DProject, StatementsRoundTrip)
{
	const std::string text =
		"model3d box=0,0,4,4,0,3 version=12 notable nosight\n"
		"projection perspective camera=1,2,1.5 target=5,6,1.25\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	const sim::HostServices& services = store.Services();
	// Must hold before the next line, since reaching through an empty optional is undefined.
	ASSERT_TRUE(services.modelBox.has_value());
	EXPECT_EQ(services.modelBox->zMax, 3.0);
	EXPECT_EQ(services.modeler.version, 12);
	EXPECT_FALSE(services.modeler.hasTable);
	EXPECT_FALSE(services.modeler.hasSight);
	EXPECT_TRUE(services.projection3D.isPerspective);
	EXPECT_EQ(services.projection3D.perspective.target.y, 6.0);
	EXPECT_EQ(services.projection3D.perspective.cameraZ, 1.5);
	// The text gives no distance; it follows from camera and target: the differences are 4, 4 and
	// -0.25, so the squares sum to 32 + 0.0625.
	EXPECT_DOUBLE_EQ(services.projection3D.perspective.distance, std::sqrt(32.0 + 0.0625));

	const std::string saved = sim::WriteProjectFile(store);
	EXPECT_NE(saved.find("model3d box=0,0,4,4,0,3 version=12 notable nosight\n"), std::string::npos) << saved;
	EXPECT_NE(saved.find("projection perspective camera=1,2,1.5 target=5,6,1.25\n"), std::string::npos) << saved;
	sim::HostStore again;
	ASSERT_TRUE(sim::ReadProjectFile(saved, again, error)) << error;
	EXPECT_EQ(sim::WriteProjectFile(again), saved);

	// A fresh project writes neither, and reading one clears what was there.
	ASSERT_TRUE(sim::ReadProjectFile("", again, error)) << error;
	EXPECT_FALSE(again.Services().modelBox.has_value());
	// The default is true, which is why the text has a word only for its absence, "notable".
	EXPECT_TRUE(again.Services().modeler.hasTable);
	EXPECT_FALSE(again.Services().projection3D.isPerspective);
	const std::string fresh = sim::WriteProjectFile(again);
	EXPECT_EQ(fresh.find("model3d"), std::string::npos);
	EXPECT_EQ(fresh.find("projection"), std::string::npos);
}

}  // namespace

}  // namespace model3_d_project_test
}  // namespace
