/*
 * Obtains the host's 3D model on demand and answers element, bounds and material queries from it.
 * GetHostModel runs in a fixed order: function table, version check, sight, then the model, which
 * is cached until ReleaseHostModel returns it through the same table. Iteration rests on
 * ModelProxy, which makes the neighbouring element for each step, while the iterator owns the one
 * element it stands on.
 */
#include "framework/library/model3d/Model.h"

#include "framework/geometry/shapes/Cube.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/library/model3d/ModelProxy.h"
#include "framework/model/drawings/Plan.h"
#include "framework/model/drawings/Project.h"
#include "platform/gsroot/GSException.h"
#include "platform/modeler/Model.h"

namespace morvanix {

namespace {
// The model function table version this framework speaks.
constexpr Int32 ModelTableVersion = 13;
constexpr int WrongModelTableVersion = -7003;
}  // namespace

Model::Model(Project* project) : Drawing(project, 0, 0)
{
}

Model::~Model()
{
	ReleaseHostModel();
}

void Model::Reset()
{
	Drawing::Reset();
	ReleaseHostModel();
}

void Model::ReleaseHostModel() const
{
	// The table gets the model's contents back before the object itself is deleted. The sight is
	// left alone, so the model can be made again without bringing the window to the front.
	if (hostModel != nullptr && table != nullptr)
		table->ReleaseModel(*hostModel);
	hostModel.reset();
}

Drawing* Model::AsDrawing()
{
	Project* project = GetProject();
	return project != nullptr ? project->GetPlan() : nullptr;
}

String Model::GetTypeName() const
{
	return String("3D Window");
}

const GSModeler::Model* Model::GetHostModel() const
{
	if (hostModel != nullptr)
		return hostModel.get();
	const GSModeler::ModelFunctionTable* found = EXPGetModelFunctionTable();
	if (found == nullptr)
		return nullptr;
	// Kept for later release calls; it is set before hostModel can become non-null, so a held
	// model has its table.
	table = found;
	if (!found->CheckVersion(ModelTableVersion))
		throw GS::GSException(WrongModelTableVersion);
	if (sight == nullptr) {
		// The sight is the 3D window's: it has to be the front window to hand it out.
		Project* project = GetProject();
		if (project != nullptr && project->ShowDatabaseWindow(const_cast<Model*>(this)))
			sight = Modeler::GetSightPtr(Modeler::GetCurrentSightId());
	}
	// No model is cached on this path, so a later call tries the window again.
	if (sight == nullptr)
		return nullptr;
	hostModel.reset(new GSModeler::Model);
	EXPGetModel(sight, *hostModel);
	return hostModel.get();
}

Int32 Model::GetElementCount() const
{
	const GSModeler::Model* host = GetHostModel();
	return host != nullptr ? host->GetElementCount() : 0;
}

Element3D* Model::GetElement3D(Int32 index)
{
	if (GetHostModel() == nullptr)
		return nullptr;
	// The index is not compared with the element count here: begin and rbegin pass 0 and count - 1
	// only after finding the model non-empty.
	return new Element3D(Element3DRove(ElementRove(), GetProxy().AsOwner(), static_cast<UInt32>(index)));
}

ModelProxy& Model::GetProxy()
{
	// Elements and their links carry the proxy's address, so one proxy is kept rather than a new
	// one made for each call.
	if (proxy == nullptr)
		proxy.reset(new ModelProxy(this));
	return *proxy;
}

std::unique_ptr<Cube> Model::GetBounds() const
{
	const GSModeler::Model* host = GetHostModel();
	HostBox3D box;
	if (host == nullptr || !host->GetBox(box))
		return nullptr;
	return std::unique_ptr<Cube>(new Cube(box));
}

Finish Model::GetFinish(Int32 modelIndex) const
{
	const GSModeler::Model* host = GetHostModel();
	// Indices outside the model's materials are attribute indices of the project.
	if (host == nullptr || modelIndex < 1 || modelIndex > host->GetMaterialCount())
		return FinishLookup::GetFinish(static_cast<Int16>(modelIndex));
	GSModeler::Material material;
	host->GetMaterial(modelIndex, material);
	if (!material.HasTexture()) {
		// The finish is built from the material record before that record goes back to the table,
		// and each exit below releases what it fetched.
		Finish finish(material, nullptr);
		table->ReleaseMaterial(material);
		return finish;
	}
	// A texture index past the model's count, such as 6 of 5, abandons the model's material and
	// takes the same number as an attribute index.
	if (material.textureIndex > host->GetTextureCount()) {
		table->ReleaseMaterial(material);
		return FinishLookup::GetFinish(static_cast<Int16>(modelIndex));
	}
	GSModeler::Texture texture;
	host->GetTexture(material.textureIndex, texture);
	Finish finish(material, &texture);
	table->ReleaseTexture(texture);
	table->ReleaseMaterial(material);
	return finish;
}

// Takes over the element and deletes it later; a null element makes this an end iterator, whatever
// proxy was passed.
Model::const_iterator::const_iterator(ModelProxy* proxy, Element3D* element) : proxy(proxy), element(element)
{
	if (element == nullptr)
		this->proxy = nullptr;
}

Model::const_iterator::const_iterator(const const_iterator& other)
	: proxy(other.proxy), element(other.element != nullptr ? other.element->Clone() : nullptr)
{
}

Model::const_iterator& Model::const_iterator::operator=(const const_iterator& other)
{
	if (this != &other) {
		// Cloned before the old element is deleted, so a clone that throws leaves this iterator as
		// it was.
		Element3D* copy = other.element != nullptr ? other.element->Clone() : nullptr;
		delete element;
		element = copy;
		proxy = other.proxy;
	}
	return *this;
}

Model::const_iterator::~const_iterator()
{
	delete element;
}

Model::const_iterator& Model::const_iterator::Next(bool forward)
{
	// An end iterator holds no position to step from, so both ++ and -- leave it at the end.
	if (element == nullptr)
		return *this;
	// The step reads the link inside the current element, so that element must outlive the call.
	Element3D* next = proxy->Step(element->GetRove(), forward);
	delete element;
	element = next;
	if (element == nullptr)
		proxy = nullptr;
	return *this;
}

bool Model::const_iterator::operator==(const const_iterator& other) const
{
	// Two end iterators are equal, and an end never equals a live one; live ones compare by proxy
	// and body number, not by element address, since copies hold clones.
	if (element == nullptr || other.element == nullptr)
		return element == other.element;
	return proxy == other.proxy && element->GetRove().GetBodyNumber() == other.element->GetRove().GetBodyNumber();
}

Model::const_iterator Model::begin()
{
	ModelProxy& owner = GetProxy();
	if (GetHostModel() == nullptr || GetElementCount() == 0)
		return end();
	return const_iterator(&owner, GetElement3D(0));
}

Model::const_iterator Model::rbegin()
{
	ModelProxy& owner = GetProxy();
	const Int32 count = GetElementCount();
	if (GetHostModel() == nullptr || count == 0)
		return end();
	return const_iterator(&owner, GetElement3D(count - 1));
}

}  // namespace morvanix
