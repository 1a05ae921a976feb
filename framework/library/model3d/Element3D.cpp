/*
 * Gives an element's 3D form one way of access over three sources: records read from the host's 3D
 * data, an element of the host's 3D model, or body views made beforehand. The constructors choose
 * the source; GetBodyCount and GetBody find it again, and the counts, bounds, outlines and line
 * crossings are built on those two. Own records are read first, and AssignFaces then tells their
 * edges which faces they border.
 */
#include "framework/library/model3d/Element3D.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "framework/core/host/Host.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/library/model3d/Model.h"
#include "framework/library/model3d/ModelProxy.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Drawing.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/Model3DRecords.h"

namespace morvanix {

// The body list is made at once, so an early return leaves a form with no bodies. Skipped bodies
// close up the indices: with host bodies 4 to 6 and 5 unreadable, index 1 is host body 6.
Element3D::Element3D(const ElementRove& element, Drawing* drawing)
	: link(element, 0, Element3DRove::NoModelElement), bodyList(new BodyDataList)
{
	if (drawing == nullptr)
		drawing = theHost.GetPlanDatabase();
	// The head first: resolving the link may make another drawing current on the way.
	ElementHeadRecord head;
	element.MakeElemHead(head, false);
	if (drawing != nullptr && !drawing->MakeCurrent())
		return;
	Element3DInfoRecord info{};
	// A range whose last body is below its first holds no body; bodies are numbered from 1, so a
	// range from below is a host answering wrongly.
	if (HostApi::Get3DInfo(&head, &info) != NoError || info.lastBody < info.firstBody || info.firstBody < 1)
		return;
	// Counted in 64 bits, room made for no more than a few bodies ahead of their answers.
	const Int64 count = static_cast<Int64>(info.lastBody) - info.firstBody + 1;
	bodyList->bodies.reserve(static_cast<std::size_t>(std::min<Int64>(count, 1024)));
	for (Int64 number = info.firstBody; number <= info.lastBody; ++number) {
		boost::shared_ptr<Body::Data> body(new Body::Data(static_cast<Int32>(number)));
		// The range goes past the host's bodies: the rest is not asked for.
		if (!body->WasAnswered())
			break;
		if (body->HasFaces())
			bodyList->bodies.push_back(body);
	}
	for (const boost::shared_ptr<Body::Data>& body : bodyList->bodies)
		AssignFaces(*body);
}

// The parameter hides the member of the same name: GetModel reads the member, already copied from
// it, and changing the element needs this->link.
Element3D::Element3D(const Element3DRove& link) : link(link)
{
	const GSModeler::Model* host = GetModel();
	GSModeler::Element element;
	// NoModelElement is turned away before the cast and the addition; body number 0 asks for model
	// element 1.
	if (host == nullptr || link.GetBodyNumber() >= Element3DRove::NoModelElement ||
		!host->GetElement(static_cast<Int32>(link.GetBodyNumber()) + 1, element))
		return;
	hostElement.reset(new GSModeler::Element(element));
	this->link.SetElement(ElementRove(element.GetElemGuid(), theHost.GetPlanDatabase()));
}

Element3D::Element3D(const boost::shared_ptr<BodyViewList>& views)
	: link(ElementRove(), 0, Element3DRove::NoModelElement), viewList(views)
{
}

// An owner without a model falls through to the link's drawing, where the type test is what makes
// the static_cast to Model valid.
Model* Element3D::FindModelDatabase() const
{
	if (link.GetAuxNumber() != 0) {
		if (Model* owned = ModelProxy::FromOwner(link.GetAuxNumber())->GetModel())
			return owned;
	}
	if (Drawing* drawing = link.GetDrawing()) {
		if (drawing->GetDatabaseType() == Model::DatabaseType)
			return static_cast<Model*>(drawing);
	}
	Project* project = theHost.GetProject();
	return project != nullptr ? project->GetModel() : nullptr;
}

const GSModeler::Model* Element3D::GetModel() const
{
	// Asked each time, not kept: the database lets its host model go at every reset.
	Model* database = FindModelDatabase();
	return database != nullptr ? database->GetHostModel() : nullptr;
}

// Faces go from last to first, so an edge used by faces 0, 2 and 5 gets left 5 and right 2, and
// face 0 finds both sides taken. A face naming a still free edge twice fills both sides. The sides
// must start as NoFace3D.
void Element3D::AssignFaces(Body::Data& body)
{
	for (Int32 f = body.GetFaceCount() - 1; f >= 0; --f) {
		const Face::Data::EdgeList& references = *body.GetFace(f)->edges;
		for (std::size_t k = references.size(); k-- > 0;) {
			// The separator between contours names no edge.
			if (references[k] == NoFace3D)
				continue;
			Edge::Data& edge = *body.GetEdge(std::abs(references[k]) - 1);
			if (edge.left == NoFace3D)
				edge.left = f;
			else if (edge.right == NoFace3D)
				edge.right = f;
		}
	}
}

// The sources are tested in the same order as in GetBody, whose range check would otherwise use
// the count of a different list.
Int32 Element3D::GetBodyCount() const
{
	if (hostElement != nullptr)
		return hostElement->GetBodyCount();
	if (viewList != nullptr)
		return static_cast<Int32>(viewList->size());
	return bodyList != nullptr ? static_cast<Int32>(bodyList->bodies.size()) : 0;
}

Body Element3D::GetBody(Int32 body) const
{
	if (body < 0 || body >= GetBodyCount())
		throw std::out_of_range("invalid vector<T> subscript");
	if (hostElement != nullptr)
		return Body(hostElement->GetBody(body + 1), FindModelDatabase());
	if (viewList != nullptr)
		return *(*viewList)[static_cast<std::size_t>(body)];
	return Body(bodyList->bodies[static_cast<std::size_t>(body)]);
}

Int32 Element3D::GetVertexCount(Int32 body) const
{
	if (body != AllOfBody3D)
		return GetBody(body).GetVertexCount();
	Int32 sum = 0;
	for (Int32 i = 0; i < GetBodyCount(); ++i)
		sum += GetBody(i).GetVertexCount();
	return sum;
}

Int32 Element3D::GetEdgeCount(Int32 body) const
{
	if (body != AllOfBody3D)
		return GetBody(body).GetEdgeCount();
	Int32 sum = 0;
	for (Int32 i = 0; i < GetBodyCount(); ++i)
		sum += GetBody(i).GetEdgeCount();
	return sum;
}

Int32 Element3D::GetFaceCount(Int32 body) const
{
	if (body != AllOfBody3D)
		return GetBody(body).GetFaceCount();
	Int32 sum = 0;
	for (Int32 i = 0; i < GetBodyCount(); ++i)
		sum += GetBody(i).GetFaceCount();
	return sum;
}

// Starts from the last body's box rather than an empty one, so nothing outside the bodies' boxes
// gets in.
Cube* Element3D::GetBounds() const
{
	if (IsEmpty())
		return nullptr;
	Cube* box = new Cube(GetBody(GetBodyCount() - 1).GetBounds());
	for (Int32 i = GetBodyCount() - 2; i >= 0; --i)
		box->Include(GetBody(i).GetBounds());
	return box;
}

void Element3D::GetFacePolygon(Int32 body, Int32 face, CadPolygon& polygon) const
{
	GetBody(body).GetFacePolygon(face, polygon);
}

double Element3D::GetFaceArea(Int32 body, Int32 face) const
{
	return GetBody(body).GetFaceArea(face);
}

// Filter 0 is set before each Intersect, so that a point taken by the list can be traced to its
// body and edge. An edge adds at most 1 to the count.
Int32 Element3D::IntersectEdges(const Line& line, IntersectList& list, double tolerance) const
{
	Int32 accepted = 0;
	for (Int32 b = GetBodyCount() - 1; b >= 0; --b) {
		const Body body = GetBody(b);
		list.GetFilter(0).subIndex = b;
		for (Int32 e = body.GetEdgeCount() - 1; e >= 0; --e) {
			list.GetFilter(0).index = e;
			if (body.GetEdgeLine(e).Intersect(line, list, tolerance))
				++accepted;
		}
	}
	return accepted;
}

}  // namespace morvanix
