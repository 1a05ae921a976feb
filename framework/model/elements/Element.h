// The base of every element wrapper: one object for one element of a host drawing database. It
// holds the element's link, an optional list of pending transformations and its lazily loaded 3D
// form; each wrapper embeds its own host record, which the base reaches through GetHostRecord.
// Wrappers are made by the Drawing's factory registry and owned by whoever asked for them.
//
// A wrapper is a snapshot of its element, and a store sends the whole snapshot: a store of a
// wrapper older than its element would silently undo what was done to the element since, by
// anyone (the framework, another add-on, the user's drag, the host moving a part with its owner).
// The host's word on that is the modification stamp of the element's head (GetStamp), which the
// host renews at every change of the element: the wrapper holds the stamp it read. A store that is
// not "as new", a change or a header change of the wrapper compares it with the element's stamp now
// (one head read) and is refused (Drawing::StaleElementError) when they differ or the element is
// gone: find the element again. The framework's own edits given a wrapper (its store, change,
// header change, transformation) take the host's new stamp into it. A clone carries its
// original's stamp.
//
// The stamp cannot tell one thing: a wrapper made before the host made, opened or closed a project
// (the same project opened again holds the same GUIDs and may give the same stamps). For that
// alone the wrapper carries its project session (EditGenerations), and is refused
// (Drawing::OtherProjectError). Storing a wrapper as new (a copy) is never refused for its age or
// project: it makes a new element. Add-on data (SetUserData, RemoveUserData) and IFC data are
// written through at once and are not part of a store: the host gives no new stamp for them.
#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/core/text/String.h"
#include "framework/geometry/basics/CadPoint.h"
#include "framework/model/elements/EditGenerations.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "platform/gsroot/HostNew.h"

struct ElementRecord;
struct ElementMemoRecord;

namespace morvanix {

class ArrowStyle;
class CadPolygon;
class Composite;
class Pattern;
class Cube;
class Drawing;
class Element3D;
class ElementMemoStore;
class ElemRefList;
class Group;
class MemoryBlock;
class PrimitiveList;
class Storey;
class TextStyle;
class Transformation;
class TransformList;

// Every memo part but bit 28.
constexpr UInt32 allMemoParts = 0xEFFFFFFF;

class Element : public GS::HostAllocated {
public:
	// The flags the add-on passes with its data block.
	static constexpr UInt32 AddonDataFlags = 0x0100000F;
	// Set while the factory registry has a new wrapper read its memo parts from a given store: a
	// wrapper's LoadMemo then reads exactly the parts the mask names.
	static bool creatingFromMemo;
	// An element-level call refused before the host was asked (the host's own codes and the
	// drawing's NotCurrentError, NoRecordError and MemoNotWrittenError pass as they are): the
	// wrapper names no element (a new one, never stored); an empty data block; no such IFC
	// property or set; an IFC property or a parameter that no host record can carry; a wrapper with
	// no tool defaults; a library part the wrapper cannot place (of another kind, or one its library
	// cannot give).
	static constexpr GSErrCode NoElementError = static_cast<GSErrCode>(0x8106F101u);
	static constexpr GSErrCode EmptyDataError = static_cast<GSErrCode>(0x8106F102u);
	static constexpr GSErrCode NoSuchPropertyError = static_cast<GSErrCode>(0x8106F103u);
	static constexpr GSErrCode NotWritableError = static_cast<GSErrCode>(0x8106F104u);
	static constexpr GSErrCode NoDefaultsError = static_cast<GSErrCode>(0x8106F105u);
	static constexpr GSErrCode WrongPartError = static_cast<GSErrCode>(0x8106F106u);

	explicit Element(const ElementRove& rove);
	// The link, a clone of every pending transformation, the same 3D form.
	Element(const Element& other);
	Element& operator=(const Element&) = delete;
	virtual ~Element();

	virtual Element* Clone() const = 0;
	// The GUID (resolved first) is set and the link is valid.
	virtual bool Exists() const;
	virtual GS::Guid GetGuid() const;
	// The Drawing of the link's database; null without a project or such a drawing.
	virtual Drawing* GetDrawing() const;
	virtual element_id GetTypeID() const;
	virtual UInt32 GetVariation() const;
	virtual ElementRove& GetRove();
	virtual ElementRove GetOwnerRove() const;
	virtual String GetID() const;
	// The record head's storey is the storey's; the tolerance serves wrappers with a height.
	virtual bool IsOnStorey(const Storey& storey, double tolerance) const;
	virtual bool IsUnflagged() const;
	// The add-on data block (the caller owns it); an empty block when there is none.
	virtual MemoryBlock* GetUserData();
	virtual double GetMeasure13() const;
	virtual double GetMeasure14() const;
	virtual double GetMeasure15() const;
	// The summed areas of the faces of the 3D form.
	virtual double GetSurfaceArea();
	virtual double GetMeasure17() const;
	virtual double GetMeasure18() const;
	virtual double GetMeasure19();
	virtual double GetMeasure20();
	virtual Int32 GetHoleCount() const;
	virtual double GetMeasure22() const;
	virtual double GetMeasure23() const;
	virtual double GetMeasure24() const;
	// Takes the link's identity keeping the element's own type, and writes it into the record head.
	// A link that names another element than the head did drops the 3D form, which was that one's.
	virtual void SetRove(const ElementRove& rove);
	// Forgets index, GUID, database, owner and sub-index.
	virtual void ResetRove();
	virtual void SetVariation(UInt32 variation);
	// Writes the wrapper as the host tool's defaults; refused here (NoDefaultsError): only
	// library-part wrappers have defaults to write.
	virtual bool ChangeDefaults();
	// Gives the element the block (the caller keeps it); the second flag changes nothing; mark
	// observes the element whatever the host answered to the block. False for an empty block
	// (EmptyDataError), a host error, or an observation asked for that failed.
	virtual bool SetUserData(const MemoryBlock& block, bool unused, bool mark, UInt32 flags);
	virtual bool RemoveUserData();
	virtual bool SetObserved(bool on);
	// Pens, styles and materials by a role each wrapper defines: pen 0, empty styles and no
	// pattern (a fill or a composite, owned by the caller), text or arrow style here; the setters
	// do nothing.
	virtual Pen GetPen(Int32 role) const;
	virtual LineStyle GetLineStyle(Int32 role) const;
	virtual Finish GetFinish(Int32 role) const;
	virtual Pattern* GetComposite(Int32 role) const;
	virtual TextStyle* GetTextStyle(Int32 role) const;
	virtual ArrowStyle* GetArrowStyle(Int32 role) const;
	virtual void SetPen(const Pen& pen, Int32 role);
	virtual void SetLineStyle(const LineStyle& style, Int32 role);
	virtual void SetFinish(const Finish& finish, Int32 role);
	virtual void SetComposite(const Pattern& pattern, Int32 role);
	virtual void SetTextStyle(const TextStyle& style, Int32 role, Int32 first, Int32 second);
	virtual void SetArrowStyle(const ArrowStyle& style, Int32 role);
	virtual CadPoint GetReferencePoint() const;
	// Levels are kept relative to the home storey: absolute adds its level (a setter subtracts it).
	virtual double GetBottomLevel(bool absolute) const;
	// Height, width and depth of the 3D bounds; 0.0 without.
	virtual double GetHeight();
	virtual double GetWidth();
	virtual double GetDepth();
	virtual double GetLength();
	virtual double GetPerimeter() const;
	virtual double GetArea() const;
	// The 3D form's box, else the host's box flat at the bottom level; null when neither (owned).
	virtual Cube* GetBounds3D();
	// The element's outline (owned); null here.
	virtual CadPolygon* GetPolygon() const;
	virtual Int32 GetTransformCount() const;
	// Appends the element's 2D drawing primitives; object blocks only with keepObjects.
	virtual bool GetPrimitives(PrimitiveList& list, bool keepObjects);
	// The kept 3D form, loaded on first asking; empty when there is none.
	virtual boost::shared_ptr<Element3D> GetElement3D();
	// A new 3D form of the link (owned), null for an invalid link or a form without bodies.
	virtual Element3D* LoadElement3D();
	virtual void ReleaseElement3D();
	virtual void SetFrom(const CadPoint& point);
	virtual void SetElevation(double level, bool absolute);
	// The element owns the transformation from then on.
	virtual void AddTransform(Transformation* transformation);
	// Takes the first transformation out and hands it to the caller; null without one.
	virtual Transformation* RemoveTransform();
	virtual void ClearTransforms();
	virtual bool OpenSettings();
	// A new record (owned by the caller) holding the embedded one, its head from the link.
	virtual ElementRecord* NewHostRecord() const = 0;
	virtual void LoadMemo(UInt32 mask, ElementMemoStore*& store);
	// A new memo block (owned by the caller) with the parts written, their bits in mask; or null.
	virtual ElementMemoRecord* StoreMemo(UInt32& mask) = 0;
	virtual const ElementRecord& GetHostRecord() const = 0;
	virtual ElementRecord& GetHostRecord() = 0;
	// Reads the element and its memo (a local one, disposed of, when none is given) into record.
	virtual bool GetHostElement(ElementRecord& record, ElementMemoRecord* memo);
	// Nothing here; wrappers with an ID field write it.
	virtual void SetID(const String& id);
	// Told by the drawing once the host made the element anew from this wrapper (its link already
	// names the new element). Nothing here; a wrapper whose memo names parts the host made anew
	// with their own identities (a curtain wall's) reads them back, so its next store changes them.
	virtual void TakeCreated();
	// Told by the drawing once it changed the element in the host (moved it, say) and read it
	// again: the record is the host's and the store holds every part of its memo (the caller's).
	// Here the embedded record takes the record whole, every memo part is read from the store and
	// the 3D form is let go; a wrapper that keeps what it derived from them (a column's section, a
	// wall's outline) lets that go too, one that embeds a shorter record (a curtain-wall part) takes
	// its own bytes. What the wrapper held and had not stored is replaced.
	virtual void TakeHostChange(const ElementRecord& record, ElementMemoStore& store);

	// The project session this wrapper's record and memo are of (see the head of this file).
	const EditStamp& GetEditStamp() const { return editStamp; }
	void SetEditStamp(const EditStamp& stamp) { editStamp = stamp; }
	// Made in a project session the host closed since.
	bool IsOfOtherProject() const { return !EditGenerations::IsOfSession(editStamp); }

	const ElementRove& GetRove() const { return rove; }

	// The header of the record.
	// The layer of the header's index in the current project.
	Layer GetLayer() const;
	void SetLayer(const Layer& layer);
	Storey* GetStorey() const;
	void SetStorey(const Storey& storey);
	GS::Guid GetGroupGuid() const;
	void SetGroupGuid(const GS::Guid& guid);
	void ClearGroupGuid();
	void CopyGroupGuidFrom(const Element& other);
	bool IsGrouped() const;
	// The outermost group holding the element's group ('GMGR'); zero when the host fails.
	GS::Guid GetMainGroupGuid() const;
	// The Group wrapper of the group (of the main group), owned by the caller; null otherwise.
	Group* GetGroup() const;
	Group* GetMainGroup() const;
	GS::Guid GetSecondGuid() const;
	void SetSecondGuid(const GS::Guid& guid);
	// The modification stamp the wrapper read (see the head of this file).
	Int64 GetStamp() const;
	void SetStamp(Int64 stamp);
	UInt8 GetDrawOrder() const;
	void SetDrawOrder(UInt8 order);
	// The head's byte after its layer and storey fields (byte 76), the primitives' header word.
	UInt8 GetHeaderFlag() const;
	UInt16 GetHeaderWord() const;
	void SetHeaderWord(UInt16 word);
	bool IsLocked() const;
	// Locks for the team-work user (1 outside team work) or unlocks; nothing without a project.
	void SetLocked(bool locked);
	// Not locked, on a layer that is neither locked, hidden nor outside the workspace.
	bool IsEditable() const;

	// Makes the element's type the host tool's ('SETD').
	bool SelectTool() const;
	// Links this element to the other, and back.
	bool RoveTo(const Element& other) const;
	bool UnlinkFrom(const Element& other) const;
	// Appends the links of the elements the host links to this one.
	void GetLinkedElements(ElemRefList& list) const;

	// Makes the element's Drawing the host's current database, as every host call about the element
	// that reads or writes its database's data needs: the host answers for its current database.
	// Call it after building what names the element (heads, GUIDs): resolving a link may make its
	// drawing current on the way. True without a drawing (nothing to switch) or when switched.
	bool MakeDrawingCurrent() const;

	// The result code of the element's last call about itself (NoError: it worked): every call
	// that asks the host about the element (add-on data, observation, links, tool, defaults, host
	// record, primitives, IFC data) or refuses before asking records it. Each wrapper answers for
	// its own calls, as a drawing does for its: the drawing's last error stays its own calls'.
	GSErrCode GetLastError() const { return lastError_; }
	// Records the code as the last error; true when it is NoError.
	bool ReportResult(GSErrCode error) const;

protected:
	ElementRove rove;

private:
	Group* GroupOf(const GS::Guid& guid) const;

	TransformList* transforms = nullptr;
	boost::shared_ptr<Element3D> element3D;
	EditStamp editStamp;
	// A copy starts without one: the answer was the source's.
	mutable GSErrCode lastError_ = NoError;
};

}  // namespace morvanix
