// One drawing database of the host project: the floor plan, the 3D model, or a drawing of another
// kind, known by its database type and its id (16-bit index, 32-bit id; both 0 for the plan and
// the model). Drawings belong to their project.
#pragma once

#include <vector>

#include "framework/model/attributes/Database.h"
#include "framework/model/attributes/DatabaseIterator.h"
#include "framework/model/elements/ElementRove.h"
#include "platform/gsroot/GSTypes.h"

struct ElementHeadRecord;
struct ElementMemoRecord;
struct ElementRecord;

namespace morvanix {

class CadPoint;
class Cube;
class ElemRefList;
class Element;
class ElementMemoStore;
class ElementCollection;
class Layer;
class Library;
class Project;
class Specification;
class Storey;
class Transformation;
template <typename Database, typename Item, typename Link, typename Filter>
class iterator;
template <typename Database, typename Item, typename Link, typename Filter>
class reverse_iterator;
template <typename Database, typename Item, typename Link, typename Filter>
class const_iterator;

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
	class Filter;
	typedef morvanix::iterator<Drawing, Element, ElementRove, Filter> iterator;
	typedef morvanix::reverse_iterator<Drawing, Element, ElementRove, Filter> reverse_iterator;
	typedef morvanix::const_iterator<Drawing, Element, ElementRove, Filter> const_iterator;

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

	// The last error of a change refused before the host was asked: the database could not be made
	// current; the wrapper built no record; the record holds a memo the wrapper could not write (or
	// read), or memo data goes with a record whose memo flag says it has none (the host would drop
	// it); the element lives in another drawing; a group was asked of elements of more than one
	// drawing.
	static constexpr GSErrCode NotCurrentError = static_cast<GSErrCode>(0x8106F001u);
	static constexpr GSErrCode NoRecordError = static_cast<GSErrCode>(0x8106F002u);
	static constexpr GSErrCode MemoNotWrittenError = static_cast<GSErrCode>(0x8106F003u);
	static constexpr GSErrCode OtherDrawingError = static_cast<GSErrCode>(0x8106F004u);
	static constexpr GSErrCode ManyDrawingsError = static_cast<GSErrCode>(0x8106F005u);
	// A store or change of a wrapper older than its element: anyone changed or deleted the element
	// after the wrapper read it (see below).
	static constexpr GSErrCode StaleElementError = static_cast<GSErrCode>(0x8106F006u);
	// A wrapper or link made under a project the host closed since (see below).
	static constexpr GSErrCode OtherProjectError = static_cast<GSErrCode>(0x8106F007u);

	// A store never undoes what was done to an element after its wrapper read it, by this class,
	// another add-on, the user or the host (a part moved with its owner). Each wrapper holds the
	// modification stamp of the head it read (Element::GetStamp), which the host renews at every
	// change of the element.
	// - A store that is not "as new", a change (of the record sent) or a header change first reads
	//   the element's head where it lives: when its stamp is not the wrapper's, or the element is
	//   gone, the call is refused with StaleElementError and nothing changes. Find the element
	//   again to change it. A store as new is never refused for the wrapper's age or project: it
	//   makes a new element. A clone is as old as its original.
	// - The edits given a wrapper leave it current: a store, change or header change takes the
	//   host's head with its new stamp, and a transformation (ApplyTransformations, a change with
	//   pending transformations) reads the wrapper's record and memo again from the host, so the
	//   caller's next store sends the moved element (what the wrapper held unstored is replaced).
	//   A change given a source leaves the element's wrapper older than the element.
	// - Add-on data and IFC data are written through at once and are no part of a store: the host
	//   gives no new stamp for them. ApplyHDEE and ApplyDRWE only hand the host the heads.
	// The host's project changes under held wrappers and links: a wrapper or link bound to a
	// drawing before the framework was told that the host made, opened or closed a project (its
	// session, EditGenerations) names no element of the open one, even after a save and open of
	// the same project (the framework cannot tell without asking the host, and the file may hold an
	// older state than the wrapper read). FindElement, GetElementMemo, RefreshRove and every call
	// here that changes or deletes elements refuse one with OtherProjectError (a list holding one
	// is refused whole, 'HDEE' and 'DRWE' pass it over and answer false). Find the
	// element again by its GUID, which a saved project keeps. Links hold no Drawing pointer (only
	// the database's kind and id), so nothing dangles when drawings are made anew.

	Drawing(Project* project, Int16 index, Int32 id);
	~Drawing() override;
	Drawing(const Drawing&) = delete;
	Drawing& operator=(const Drawing&) = delete;

	// Slot 1: drops the cached selection.
	void Reset() override;
	// Slot 2 is the kind's.

	// 3: the wrapper of the element of the link (found by its GUID, else as GetElement without a
	// filter); null when there is none, or for a link of another project. Owned by the caller.
	virtual Element* FindElement(const ElementRove& link);
	// 4: the selection (owned here), cached until the next reset; sorted by link order when asked.
	virtual ElemRefList* GetSelection(bool sorted);
	// 5: the last selected element whose type the key matches (any type: every one).
	virtual Element* GetLastSelected(element_id typeKey);
	// 6: selects the collection's elements; none: clears the selection.
	virtual void SetSelectionFrom(const ElementCollection& collection);
	// 7: the host's selection becomes the list.
	virtual void SetSelection(const ElemRefList& list);
	// 8
	virtual void NoOperation() {}
	// 9
	virtual void ClearSelection();
	// 10, 11: adds to the host's selection.
	virtual void AddToSelectionFrom(const ElementCollection& collection);
	virtual void AddToSelection(const ElementRove& link);
	// 12, 13: removes from the host's selection.
	virtual void RemoveFromSelectionFrom(const ElementCollection& collection);
	virtual void RemoveFromSelection(const ElemRefList& list);
	// 14: removes one element from the host's selection and from the cached one.
	virtual void RemoveFromSelectionOne(const ElementRove& link);
	// 15: the last selected element that passes the filter's link test.
	virtual bool FindLastSelected(ElementRove& out, const Filter& filter);
	// 16: the number of elements of the key's type (any type: types 1 to 45), of the selection
	// only, or of the indexes passing the host's filter test.
	virtual Int32 CountElements(element_id typeKey, bool selectedOnly, bool passingOnly);
	// 17: the element index of the GUID with its type and word; 0 when the host knows none.
	virtual Int32 GetElementIds(const GS::Guid& guid, element_id& type, UInt32& word);
	// 18: the element's memo (mask 0: all parts), owned by the caller; null on a host error.
	virtual ElementMemoRecord* GetElementMemo(const ElementRove& link, UInt32 mask);
	// 19: reads the element again where it lives; the link (and the head when asked) take the
	// host's identity.
	virtual bool RefreshRove(ElementRove& link, ElementHeadRecord* head);
	// 20: forceCreate (a copy): creates the element here, whatever drawing its link names.
	// Otherwise changes the element the wrapper names where it lives: an element of another
	// drawing (met through a proxy, say) is changed in its own drawing, never copied here, and
	// this drawing's last error is that drawing's. A wrapper that names no element is created here.
	// The host is asked with this database current, whatever reading the wrapper's memo did.
	// A change of a wrapper older than its element, or of another project, is refused (above).
	virtual bool StoreElement(Element& element, bool forceCreate);
	// 21: changes the element from its own (or the source's) record and memo under a mask, in the
	// drawing where the record's element lives; refused when the wrapper whose record goes is older
	// than its element. Given a source, the element takes the source's identity over data of its
	// own and is older than the element afterwards. Pending transformations then go as in 24.
	virtual bool ChangeElement(Element& element, const Element* source, const Element* mask);
	// 22: puts the element on a layer, a storey or into a group; refused (OtherDrawingError) for an
	// element of another drawing, and for a wrapper older than its element.
	virtual bool ChangeElementHeader(Element& element, const Layer* layer, const Storey* storey,
									 const GS::Guid* group);
	// 23: one edit of the host; the link becomes the element the host leaves. An element of
	// another drawing is edited (25: deleted) where it lives.
	virtual bool TransformElement(ElementRove& link, const Transformation& transformation);
	// 24: the given transformation, or the element's pending ones until one fails; an element of
	// another drawing is transformed where it lives. When all went, the wrapper is read again from
	// the host (record and memo), so its next store keeps the move; when one failed, or the
	// element cannot be read, it stays older than its element and a store of it is refused.
	virtual bool ApplyTransformations(Element& element, const Transformation* transformation);
	// 25
	virtual bool DeleteElement(const ElementRove& link);
	// 26 to 29: element tool operations (see ElementToolOperation).
	virtual bool Group(const ElementCollection& collection);
	virtual bool Ungroup(const ElementCollection& collection);
	virtual bool Lock(const ElementCollection& collection);
	virtual bool Unlock(const ElementCollection& collection);
	// 30, 31: each link's head to 'HDEE' or 'DRWE', in the drawing where its element lives; false
	// when any fails.
	virtual bool ApplyHDEE(const ElemRefList& list);
	virtual bool ApplyDRWE(const ElemRefList& list);
	// 32: the database's name ('GDBI'); empty on a failure.
	virtual String GetName();
	// 33, 34: the kind's host database type and second code.
	virtual Int32 GetDatabaseType() const = 0;
	virtual Int32 GetKindCode() const = 0;
	// 35 to 39
	virtual DatabaseId GetDatabaseId() const { return databaseId_; }
	virtual Int32 GetLastError() const { return lastError_; }
	virtual Library* GetLibrary() const;
	virtual Specification* GetSpecification() const;
	virtual Drawing* AsDrawing() { return this; }
	// 40 to 43: zooms of the database's window.
	virtual void ZoomToBox(const Cube& box);
	virtual void ZoomToPoints(const CadPoint& first, const CadPoint& second);
	virtual GSErrCode ZoomToFit();
	virtual GSErrCode ZoomToFitAgain() { return Drawing::ZoomToFit(); }
	// 44: the whole extent or the current zoom as a new 2D box; null on a failure.
	virtual Cube* GetExtent(bool whole);
	// 45, 46: the drawing scale; the model length of one window pixel (no switch). 0.0 on failure.
	virtual double GetScale();
	virtual double GetPixelSize();
	// 47 to 49
	virtual GSErrCode Redraw();
	virtual GSErrCode Rebuild(Int32 value);
	virtual GSErrCode RebuildDatabase();
	// 50: the selection, cached until the next reset; sorted by link order when asked.
	virtual void LoadSelection(bool sorted);
	// 51: the next (or previous) element after the link that the filter accepts; the link takes its
	// position. Null at the end of the walk.
	virtual Element* StepElement(ElementRove& link, bool forward, Filter& filter);
	// 52: the wrapper of the link's element when the filter (none: every element) accepts it.
	virtual Element* GetElement(ElementRove& link, const Filter* filter);
	// 53: moves the link to the kind's extra type when it has one; false here.
	virtual bool NextKindType(ElementRove& link);
	// 54: the link a walk starts from: a copy, with the filter's type when it names one.
	virtual void MakeStepRove(ElementRove& out, const ElementRove& link, const Filter& filter);
	// 55
	virtual void SetLastError(Int32 error) { lastError_ = error; }

	// The database's title ('GDBI'); empty on a failure.
	String GetTitle();
	// Deletes the collection's elements, each in the drawing where it lives (a list may hold other
	// drawings' elements: their indexes here name other elements), one host call a drawing. An
	// entry that names no element (deleted, or never stored) does not keep the rest: they are
	// deleted, and the answer is false with the first refusal as the last error, as DeleteElement
	// answers for that entry alone. True (NoError) when every entry went; an empty collection
	// makes no host call and is true (NoError).
	bool DeleteElements(const ElementCollection& collection);
	// The element tool operation of the code on the collection; true for an empty one. Each element
	// is handled in the drawing where it lives, one host call a drawing in the order the list first
	// names them; the first failure stops there (drawings done before keep the change) and leaves the
	// collection as it was. A group is of one drawing: a group of elements of more than one drawing
	// is refused (ManyDrawingsError), one of another drawing's elements alone is made there.
	bool ElementToolOperation(UInt32 code, const ElementCollection& collection);
	bool ToolOFR1(const ElementCollection& collection);
	bool ToolOFR0(const ElementCollection& collection);
	bool ToolOBA1(const ElementCollection& collection);
	bool ToolOBA0(const ElementCollection& collection);

	// Walks from the first (begin) or last (rbegin) element the filter accepts; the iterators own a
	// clone of the filter. begin's observer (not owned) is told after every step.
	iterator begin(bool storeOnRelease, const Filter& filter, IterationObserver* observer = nullptr);
	iterator end();
	reverse_iterator rbegin(const Filter& filter);
	reverse_iterator rend();
	const_iterator cbegin(const Filter& filter);
	const_iterator cend();

	Project* GetProject() const { return project_; }
	// Makes this the host's current database through the project; false when that fails.
	bool MakeCurrent();
	// The drawing where the link's element lives: this one for a link that names none.
	Drawing* HomeOf(const ElementRove& link);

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
	// Given a store, the wrapper reads all its memo parts from it (Element::creatingFromMemo set
	// meanwhile).
	static Element* CreateWrapper(const ElementRecord& record, const ElementRove& rove,
								  ElementMemoStore* store = nullptr);
	// Deletes both registries; lookups give null until something registers again.
	static void ReleaseCreators();
	static bool HasCreators();

private:
	// Gives every link of the cached selection its index (and type and variation) from its GUID.
	void ResolveSelectionIndexes();
	// MakeCurrent for an element read or change: a failure is its last error.
	bool MakeCurrentFor();
	// Whether the wrapper's record may go to the host as a change of its element (one head read of
	// its stamp where it lives); false, the last error saying why, for a wrapper of another project,
	// one older than its element, or a host that cannot answer.
	bool MayChange(const Element& element);
	// The wrapper reads its element again after an edit of the host, and is current; false (the
	// wrapper as it was) when the host cannot answer.
	bool Reread(Element& element);
	// The list's positions by the drawing where the elements of their heads live (a proxy's for a
	// link met through one), drawings in the order first met.
	struct Share {
		Drawing* home;
		std::vector<UInt32> positions;
	};
	std::vector<Share> SplitByHome(const ElemRefList& list);
	// Reads the link's element, makes its wrapper and loads its memo unless deferred.
	Element* MakeWrapper(ElementRecord& record, const ElementRove& link);

	// The selection operations' common part: the list (adapted by a cut plane) to the host.
	void SendSelection(const ElemRefList& list, bool add);
	// StoreElement's and ChangeElement's last step: the host's head into the wrapper, its link
	// rebuilt.
	void TakeHead(Element& element, const ElementRecord& record);
	GSErrCode DatabaseCall(UInt32 selector, void* first, void* second);

	Project* project_;
	DatabaseId databaseId_;
	ElemRefList* selection_ = nullptr;
	Int32 lastError_ = 0;
	bool selectionUnsorted_ = true;
};

}  // namespace morvanix
