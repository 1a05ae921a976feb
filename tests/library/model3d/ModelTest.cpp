// The project's 3D model over the stand-in modeler: how the host model is had (table, version,
// sight, window), dropped and made again; its box, its walk and its materials; the 3D window's
// projection.
#include <cstring>
#include <memory>
#include <vector>

#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/transforms/Projection.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/library/model3d/Model.h"
#include "framework/library/model3d/ModelProxy.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/GSException.h"
#include "platform/modeler/ModelFunctionTable.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace model_test {

using namespace morvanix;

namespace {

// AddBox uses this one value both to add an element and to fetch it back, so both calls address
// the same table of elements.
constexpr UInt8 WallType = 5;

class ModelTest : public modeltest::ElementFixture {
protected:
	// Runs after each test body, so a test that leaves a host model or sight alive fails here even
	// when its own checks pass. The project has to be deleted before the counts are read, because
	// its model keeps both alive.
	~ModelTest() override
	{
		// Every host model and sight went with the project.
		theHost.DeleteProject();
		EXPECT_EQ(Modeler::Sight::LiveCount(), 0);
		EXPECT_EQ(Modeler::LiveModelCount(), 0);
	}

	// Gives the element one unit box standing on height z: AddBox(4) reaches from 4 to 5. Tests
	// use different heights so that a vertex's z tells which element it came from.
	Int32 AddBox(double z)
	{
		const Int32 index = Add(WallType);
		At(WallType, index).bodies = {sim::HostBody3D::Box({0, 0, z}, {1, 1, z + 1})};
		return index;
	}
	Model& TheModel() { return *theHost.GetProject()->GetModel(); }
	Modeler::StandIn& Modeler() { return host_.Store().Services().modeler; }
	// Fillings of a model from a sight (the table's own call shares the prefix).
	std::size_t ModelFillings() const
	{
		// With one call for the table and one filling, the shorter name counts 2 and the longer 1,
		// which leaves 1 filling.
		return host_.CountCalls("EXPGetModel") - host_.CountCalls("EXPGetModelFunctionTable");
	}
};

TEST_F(ModelTest, WithoutATableOrASightThereIsNoModel)
{
	AddBox(0);
	// The first pass has no table, the second has a table but no sight.
	for (int withoutSight = 0; withoutSight < 2; ++withoutSight) {
		Modeler() = ::Modeler::StandIn();
		if (withoutSight != 0)
			Modeler().hasSight = false;
		else
			Modeler().hasTable = false;
		Model& model = TheModel();
		// Reset comes before the log is cleared, so a release it may cause is not among the calls
		// counted below.
		model.Reset();
		host_.ClearCallLog();
		EXPECT_EQ(model.GetHostModel(), nullptr);
		if (withoutSight != 0) {
			EXPECT_EQ(host_.CountCalls("Automation CHWD"), 1u) << "the sight is the 3D window's";
			EXPECT_EQ(host_.CountCalls("GetSightPtr"), 1u);
		} else {
			EXPECT_EQ(host_.CountCalls("Automation CHWD"), 0u) << "no window switch without a table";
		}
		EXPECT_EQ(ModelFillings(), 0u);
		EXPECT_EQ(model.GetElementCount(), 0);
		EXPECT_EQ(model.GetBounds(), nullptr);
		EXPECT_EQ(std::unique_ptr<Element3D>(model.GetElement3D(0)), nullptr);
		EXPECT_TRUE(model.begin() == model.end());
		// The backward walk ends at end() too, so an empty model needs no separate reverse end.
		EXPECT_TRUE(model.rbegin() == model.end());
	}
	// There is no Reset after this: the same model recovers by itself, which shows that a failed
	// attempt is not remembered.
	Modeler() = ::Modeler::StandIn();
	EXPECT_EQ(TheModel().GetElementCount(), 1) << "the sight is asked for again";
}

TEST_F(ModelTest, ATableOfAnotherVersionThrows)
{
	AddBox(0);
	Modeler().version = 12;
	try {
		TheModel().GetElementCount();
		FAIL() << "no exception";
	} catch (const GS::GSException& error) {
		EXPECT_EQ(error.GetErrorCode(), -7003);
	}
	// The version is checked before the 3D window is brought forward, so a refused table leaves
	// the user's window alone.
	EXPECT_EQ(host_.CountCalls("Automation CHWD"), 0u);
	// As with a missing table, the failure is not kept, and the next question succeeds without a
	// Reset.
	Modeler().version = 13;
	EXPECT_EQ(TheModel().GetElementCount(), 1);
}

TEST_F(ModelTest, ResetMakesTheModelAgainFromTheKeptSight)
{
	AddBox(0);
	Model& model = TheModel();
	host_.ClearCallLog();
	ASSERT_NE(model.GetHostModel(), nullptr);
	EXPECT_EQ(model.GetHostModel(), model.GetHostModel()) << "kept";
	EXPECT_EQ(host_.CountCalls("Automation CHWD"), 1u);
	EXPECT_EQ(host_.CountCalls("GetSightPtr"), 1u);
	EXPECT_EQ(ModelFillings(), 1u);
	EXPECT_EQ(Modeler::LiveModelCount(), 1);
	// This element is added after the host model was filled, so the kept model still counts 1 and
	// only the next filling sees 2.
	AddBox(2);
	EXPECT_EQ(model.GetElementCount(), 1) << "kept until reset";
	model.Reset();
	EXPECT_EQ(host_.CountCalls("ReleaseModel"), 1u);
	// Reset releases the host model at once but makes no new one. The count stays 0 until
	// GetElementCount below asks for a model.
	EXPECT_EQ(Modeler::LiveModelCount(), 0);
	EXPECT_EQ(model.GetElementCount(), 2);
	// The log has not been cleared since the first filling, so a total of 1 means that the second
	// filling asked for neither window nor sight.
	EXPECT_EQ(host_.CountCalls("Automation CHWD"), 1u) << "the window is not brought forward again";
	EXPECT_EQ(host_.CountCalls("GetSightPtr"), 1u);
	EXPECT_EQ(ModelFillings(), 2u);
	EXPECT_EQ(Modeler::Sight::LiveCount(), 1);

	// A 3D view made before a reset answers the model made after it, not the one let go.
	std::unique_ptr<Element3D> form(model.GetElement3D(0));
	ASSERT_NE(form, nullptr);
	model.Reset();
	EXPECT_EQ(form->GetModel(), model.GetHostModel());
	// The view made earlier must not hold the old host model, or two would be alive here.
	EXPECT_EQ(Modeler::LiveModelCount(), 1);
}

TEST_F(ModelTest, BoundsAreTheHostBoxElseTheBodies)
{
	AddBox(0);
	AddBox(4);
	Model& model = TheModel();
	std::unique_ptr<Cube> bounds = model.GetBounds();
	ASSERT_NE(bounds, nullptr);
	// The boxes reach from 0 to 1 and from 4 to 5, so together they span 0 to 5: centre 2.5,
	// height 5.
	EXPECT_DOUBLE_EQ(bounds->GetCentre().GetZ(), 2.5);
	EXPECT_DOUBLE_EQ(bounds->GetHeight(), 5.0);
	// Once the host gives a box it wins over the bodies. The y range is -2 to 4, with centre 1,
	// and the z range is -5 to 6, with height 11.
	host_.Store().Services().modelBox = HostBox3D{-1, -2, 3, 4, -5, 6};
	model.Reset();
	bounds = model.GetBounds();
	ASSERT_NE(bounds, nullptr);
	EXPECT_DOUBLE_EQ(bounds->GetCentre().GetY(), 1.0);
	EXPECT_DOUBLE_EQ(bounds->GetHeight(), 11.0);
}

TEST_F(ModelTest, TheWalkBothWays)
{
	const Int32 first = AddBox(0);
	AddBox(2);
	const Int32 last = AddBox(4);
	Model& model = TheModel();
	std::vector<double> forward;
	for (Model::const_iterator it = model.begin(); it != model.end(); ++it)
		forward.push_back(it->GetVertex(0, 0).GetZ());
	EXPECT_EQ(forward, (std::vector<double>{0, 2, 4}));
	std::vector<double> backward;
	// Unlike a standard reverse iterator, this one is moved back with -- and is compared with
	// end(), which it reaches after the first element.
	for (Model::const_iterator it = model.rbegin(); it != model.end(); --it)
		backward.push_back(it->GetVertex(0, 0).GetZ());
	EXPECT_EQ(backward, (std::vector<double>{4, 2, 0}));
	EXPECT_EQ(model.begin()->GetRove().GetIndex(), first);
	EXPECT_EQ(model.rbegin()->GetRove().GetIndex(), last);
	Model::const_iterator copy = model.begin();
	Model::const_iterator other = copy;
	// Moving one iterator must leave the one it was copied from in place.
	++other;
	EXPECT_TRUE(copy == model.begin());
	EXPECT_TRUE(copy != other);
	other = copy;
	EXPECT_TRUE(other == copy);
}

TEST_F(ModelTest, MaterialsOutsideTheModelAreAttributes)
{
	host_.Store().Attributes().Add(6, "Concrete");
	host_.Store().Attributes().Add(6, "Glass");
	AddBox(0);
	Model& model = TheModel();
	// Asking for the host model here fixes its material list at two, before the third attribute is
	// added.
	ASSERT_NE(model.GetHostModel(), nullptr);
	ASSERT_EQ(model.GetHostModel()->GetMaterialCount(), 2);
	host_.Store().Attributes().Add(6, "Steel");  // the model keeps its two
	struct Case {
		Int32 index;
		const char* name;
		std::size_t attributeCalls;
	};
	// Indices 1 and 2 are answered by the model without asking the host. Anything else costs one
	// attribute request, and 0 and -1 end with an empty name.
	const Case cases[] = {{1, "Concrete", 0}, {2, "Glass", 0}, {3, "Steel", 1}, {0, "", 1}, {-1, "", 1}};
	for (const Case& c : cases) {
		host_.ClearCallLog();
		EXPECT_EQ(model.GetFinish(c.index).GetName(), String(c.name)) << c.index;
		EXPECT_EQ(host_.CountCalls("GetAttribute"), c.attributeCalls) << c.index;
	}
	host_.ClearCallLog();
	// The argument's type picks the overload: an Int16 is an attribute index and goes to the host,
	// even though the model has a material 2 as well.
	EXPECT_EQ(model.GetFinish(Int16(2)).GetName(), String("Glass")) << "by attribute index: a material";
	EXPECT_EQ(host_.CountCalls("GetAttribute"), 1u);
}

// A modeler model with its own materials and textures: a wood with a texture, a glass naming a
// texture the model lacks, a plain concrete.
GSModeler::ModelDataPtr TexturedModel()
{
	std::shared_ptr<GSModeler::ModelData> data(new GSModeler::ModelData);
	GSModeler::Material wood;
	wood.name = "Wood";
	// Texture indices count from 1, so this names the single texture added below.
	wood.textureIndex = 1;
	GSModeler::Material glass;
	glass.name = "Glass";
	// Only one texture exists, so index 2 points past the end.
	glass.textureIndex = 2;
	GSModeler::Material concrete;
	concrete.name = "Concrete";
	data->materials = {wood, glass, concrete};
	data->textures.push_back(GSModeler::Texture("grain", 1, 1, {1, 2, 3, 4}));
	return data;
}

TEST_F(ModelTest, TexturedMaterialsAndTheirReleases)
{
	// These names differ from the model's own materials, so a returned name shows which source
	// answered.
	host_.Store().Attributes().Add(6, "First");
	host_.Store().Attributes().Add(6, "Second");
	::Modeler::SetModelSource(&TexturedModel);
	Model& model = TheModel();
	host_.ClearCallLog();
	const Finish wood = model.GetFinish(Int32(1));
	EXPECT_EQ(wood.GetName(), String("Wood"));
	// The finish still has its texture although the host's texture and material have been released
	// by now.
	EXPECT_TRUE(wood.HasTexture());
	EXPECT_EQ(host_.CountCalls("ReleaseTexture"), 1u);
	EXPECT_EQ(host_.CountCalls("ReleaseMaterial"), 1u);
	EXPECT_EQ(model.GetFinish(Int32(2)).GetName(), String("Second")) << "a texture beyond the model's: an attribute";
	EXPECT_EQ(host_.CountCalls("GetAttribute"), 1u);
	const Finish concrete = model.GetFinish(Int32(3));
	EXPECT_EQ(concrete.GetName(), String("Concrete"));
	EXPECT_FALSE(concrete.HasTexture());
	// Three materials were fetched and three released, including the glass that was turned down.
	// The texture count stays at 1, since only the wood had one to fetch.
	EXPECT_EQ(host_.CountCalls("ReleaseMaterial"), 3u);
	EXPECT_EQ(host_.CountCalls("ReleaseTexture"), 1u);
	// The model source is shared by all tests, so it has to be put back. The project goes first,
	// and with it the model made from the textured source.
	theHost.DeleteProject();
	host_.Install();  // the host's own model source again
}

class ProjectionCurrentTest : public sim::SimHostTest {};

TEST_F(ProjectionCurrentTest, TheHostViewBothKindsAndApply)
{
	HostProjection3D& held = host_.Store().Services().projection3D;
	std::memset(static_cast<void*>(&held), 0, sizeof held);
	held.parallel.view.tmx[0] = 2.0;
	boost::shared_ptr<Projection> current = Projection::GetCurrent();
	const auto* parallel = dynamic_cast<const OrthogonalProjection*>(current.get());
	ASSERT_NE(parallel, nullptr);
	// The scale is 1 although the matrix entry is 2, so it is not taken from the view matrix.
	EXPECT_EQ(parallel->GetScale(), 1.0);
	EXPECT_EQ(parallel->GetBlock().view.tmx[0], 2.0);

	// This flag alone decides which of the two projection classes GetCurrent makes.
	held.isPerspective = true;
	held.perspective.camera = HostCoord2D{1, 2};
	held.perspective.cameraZ = 3;
	current = Projection::GetCurrent();
	ASSERT_NE(dynamic_cast<const PerspectiveProjection*>(current.get()), nullptr);
	EXPECT_DOUBLE_EQ(current->GetCamera().GetY(), 2.0);
	EXPECT_DOUBLE_EQ(current->GetCamera().GetZ(), 3.0);

	PerspectiveProjection moved(held.perspective);
	moved.SetCamera(CadPoint(7, 8, 9));
	host_.ClearCallLog();
	EXPECT_TRUE(Projection::Apply(moved));
	EXPECT_EQ(host_.CountCalls("Environment CP3D"), 1u);
	EXPECT_TRUE(held.isPerspective);
	// The new camera reached the host's record, with the height kept apart from the plan
	// coordinates.
	EXPECT_DOUBLE_EQ(held.perspective.camera.x, 7.0);
	EXPECT_DOUBLE_EQ(held.perspective.cameraZ, 9.0);

	// A refused read gives a null pointer and a refused change gives false. Neither throws, so
	// callers have to test the result.
	host_.FailEnvironment(FourCharCode("GP3D"), HostErrBadParameters);
	EXPECT_EQ(Projection::GetCurrent(), nullptr);
	host_.FailEnvironment(FourCharCode("CP3D"), HostErrBadParameters);
	EXPECT_FALSE(Projection::Apply(moved));
}

}  // namespace

}  // namespace model_test
}  // namespace
