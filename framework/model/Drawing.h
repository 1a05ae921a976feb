// One drawing database of the host project: the floor plan, the 3D model, or a drawing of another
// kind, known by its database type and its id (16-bit index, 32-bit id; both 0 for the plan and
// the model). Drawings belong to their project.
#pragma once

#include "framework/model/Database.h"
#include "framework/model/ElementRove.h"
#include "platform/gsroot/GSTypes.h"

struct ElementRecord;

namespace morvanix {

class ElemRefList;
class Element;
class Library;
class Project;
class Specification;

// The key that stands for any element type.
extern const element_id AnyTypeKey;

// Whether the Drawing leaves an element's memo parts to be loaded when they are wanted (on from
// the start) or loads them all when it makes the wrapper.
bool IsMemoDeferred();
void SetMemoDeferred(bool deferred);

struct DatabaseId {
	Int16 index = 0;
	Int32 id = 0;
	bool operator==(const DatabaseId& other) const { return index == other.index && id == other.id; }
	bool operator!=(const DatabaseId& other) const { return !(*this == other); }
};

class Drawing : public Database {
public:
	// What makes the element wrapper of a host record: a new wrapper owned by the caller, or null
	// when the factory does not take the record.
	typedef Element* (*Creator)(const ElementRecord& record, const ElementRove& rove);

	// Which elements a walk or a lookup accepts.
	class Filter : public GS::HostAllocated {
	public:
		Filter(UInt32 hostFlags, element_id typeKey, bool selectedOnly, bool resume, bool withAddOnData);
		Filter(element_id typeKey, bool selectedOnly, bool resume, bool withAddOnData);
		// Any type.
		Filter(bool selectedOnly, bool withAddOnData);
		Filter(const Filter& other) = default;
		Filter& operator=(const Filter& other) = default;
		virtual ~Filter() = default;
		virtual Filter* Clone() const { return new Filter(*this); }
		// The final test of a wrapper; true here.
		virtual bool Accept(const Element& element) const;

		// The element count of the current type at the last successful step.
		Int32 cursor = 0;
		// Flags of the host's element filter test; 0: no test.
		UInt32 hostFlags = 0;
		element_id typeKey;
		// A forward step takes cursor as the type's count instead of counting again.
		bool resume = false;
		bool selectedOnly = false;
		bool withAddOnData = false;
		// A walk of one type goes on into the kind's extra type; a lookup follows proxies.
		bool crossTypes = true;
	};

	Drawing(Project* project, Int32 databaseType, Int16 index, Int32 id);
	~Drawing() override;
	Drawing(const Drawing&) = delete;
	Drawing& operator=(const Drawing&) = delete;

	// Drops the cached selection.
	void Reset() override;
	String GetTypeName() const override;

	// The wrapper of the element of the link (found by its GUID, else as GetElement without a
	// filter); null when there is none. Owned by the caller.
	virtual Element* FindElement(const ElementRove& link);
	// The number of elements of the key's type (any type: types 1 to 45), of the selection only, or
	// of the indexes passing the host's filter test.
	virtual Int32 CountElements(element_id typeKey, bool selectedOnly, bool passingOnly);
	virtual Int32 GetElementIds(const GS::Guid& guid, element_id& type, UInt32& word);
	// The drawing's name; empty here (the kinds name themselves).
	virtual String GetName() const;
	virtual Int32 GetDatabaseType() const { return databaseType_; }
	virtual DatabaseId GetDatabaseId() const { return databaseId_; }
	virtual Int32 GetLastError() const { return lastError_; }
	virtual Library* GetLibrary() const;
	virtual Specification* GetSpecification() const;
	virtual Drawing* AsDrawing() { return this; }
	// The selection, cached until the next reset; sorted by link order when asked.
	virtual void LoadSelection(bool sorted);
	// The next (or previous) element after the link that the filter accepts; the link takes its
	// position. Null at the end of the walk.
	virtual Element* StepElement(ElementRove& link, bool forward, Filter& filter);
	// The wrapper of the link's element when the filter (none: every element) accepts it.
	virtual Element* GetElement(ElementRove& link, const Filter* filter);
	// Moves the link to the kind's extra type when it has one; false here.
	virtual bool NextKindType(ElementRove& link);
	// The link a walk starts from: a copy, with the filter's type when it names one.
	virtual void MakeStepRove(ElementRove& out, const ElementRove& link, const Filter& filter);
	virtual void SetLastError(Int32 error) { lastError_ = error; }

	Project* GetProject() const { return project_; }
	// Makes this the host's current database through the project; false when that fails.
	bool MakeCurrent();

	// The cached selection (after LoadSelection); null before.
	const ElemRefList* GetCachedSelection() const { return selection_; }
	// The GUID of the element of that type and index here; the null GUID when this cannot be made
	// current or the host fails (its answer goes to the last error).
	GS::Guid GetGuidOf(element_id type, Int32 index);
	// Appends the links of the elements the host links to the link's element.
	void GetLinkedElements(const ElementRove& link, ElemRefList& out);
	// The link-level filter test: type, host flags, add-on data.
	bool RovePassesFilter(const ElementRove& link, const Filter& filter);
	// Binds the link to the drawing when it has none and resolves a proxy (type 29): without
	// following, the owner fields name the proxied element; following, the link becomes the
	// proxied plan element remembering the proxy. False when the proxy cannot be read.
	static bool ResolveRove(ElementRove& link, Drawing* drawing, bool followProxy);

	// The registry of element factories by element type. Registering the same factory under an
	// equivalent key twice keeps one entry.
	static void RegisterCreator(Creator creator, bool priority, element_id type);
	// The framework's own wrappers, at start-up.
	static void RegisterCoreCreators();
	// A wrapper for the record from the first factory of its type that takes it; null for none.
	static Element* CreateWrapper(const ElementRecord& record, const ElementRove& rove);
	// Deletes both registries; lookups give null until something registers again.
	static void ReleaseCreators();
	static bool HasCreators();

private:
	// Gives every link of the cached selection its index (and type and variation) from its GUID.
	void ResolveSelectionIndexes();
	// Reads the link's element, makes its wrapper and loads its memo unless deferred.
	Element* MakeWrapper(ElementRecord& record, const ElementRove& link);

	Project* project_;
	Int32 databaseType_;
	DatabaseId databaseId_;
	ElemRefList* selection_ = nullptr;
	Int32 lastError_ = 0;
	bool selectionUnsorted_ = true;
};

}  // namespace morvanix
