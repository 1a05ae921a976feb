/*
 * Keeps a placed library part as a local copy of the host's record plus a component that names the
 * part; the record's libIndex and the component have to name the same one. New objects take the
 * tool's defaults, are stamped with their own part and then get sizes from the library. Sizes are
 * stored either as lengths or as factors of the library's sizes, and the angle is stored half a
 * turn off when the object is mirrored, so both should be read and written through their methods.
 * Lamp reuses this with a shorter default step.
 */
#include "framework/elements/shapes/Object.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "framework/core/host/Host.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/RecordValues.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/library/parts/Library.h"
#include "framework/library/parts/ParametricSource.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace RecordValues;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

Library* CurrentLibrary()
{
	return theHost.GetLibrary();
}

// Takes the raw record because constructors need the index for their base, before their own record
// member exists.
Int32 PartIndexOf(const ElementRecord& record)
{
	return reinterpret_cast<const ObjectElementRecord&>(record).libIndex;
}

// The angle reduced into [0, 2 pi).
double Reduce(double angle)
{
	// fmod keeps the sign of its first argument, so -pi/2 stays -pi/2 and needs the full turn
	// added to become 3 pi/2.
	double reduced = std::fmod(angle, TwoPi);
	if (reduced < 0.0)
		reduced += TwoPi;
	return reduced;
}

// The angle turned by half a turn, a result within 1e-5 of a full turn taken as 0.
double HalfTurned(double angle)
{
	// Applied twice it gives the angle back: pi/2 becomes 3 pi/2, and 3 pi/2 plus pi is 5 pi/2,
	// which wraps to pi/2. SetAngle and GetAngle rely on this.
	const double turned = std::fmod(angle + Pi, TwoPi);
	return TwoPi - turned <= 1e-5 ? 0.0 : turned;
}

GS::Guid GuidOf(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	// The parameter is a reference to an array, so sizeof gives 16; with a plain pointer parameter
	// it would give the pointer's size.
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

void PutGuid(UInt8 (&bytes)[16], const GS::Guid& guid)
{
	std::memcpy(bytes, static_cast<const void*>(&guid), sizeof bytes);
}

}  // namespace

Object::Object(const ElementRecord& source, const ElementRove& rove)
	: ComponentElem(rove, ComponentRove(PartIndexOf(source), PartKind, nullptr))
{
	TakeRecord(source);
}

Object::Object(const ElementRecord& source, const ElementRove& rove, const ComponentRove& component)
	: ComponentElem(rove, component)
{
	TakeRecord(source);
}

Object::Object(const Object& other) : ComponentElem(other), IFCMemo(other), record(other.record) {}

// The starting point for the constructors that build from defaults. The zeroed record matters
// because a failed read of the defaults leaves it as it is.
Object::Object(const ElementRove& rove, const ComponentRove& component) : ComponentElem(rove, component)
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
}

Object::Object(Drawing* drawing) : Object(ElementRove(0, element_id(TypeID), drawing), ComponentRove())
{
	// Called while the Object part is being built, this reaches Object's LoadDefaults, not a
	// subclass's. Lamp therefore starts from the zeroing constructor above and calls its own.
	NewFromDefaults();
}

Object::Object(Int32 key, Library* library, Drawing* drawing)
	: Object(ElementRove(0, element_id(TypeID), drawing), ComponentRove(key, PartKind, library))
{
	NewFromDefaults();
}

Object::Object(const String& name, Library* library, Drawing* drawing)
	: Object(ElementRove(0, element_id(TypeID), drawing), ComponentRove(name, PartKind, library))
{
	NewFromDefaults();
}

Object::Object(bool setPart, Int32 key, Library* library, Drawing* drawing)
	: Object(ElementRove(0, element_id(TypeID), drawing), ComponentRove(key, PartKind, library))
{
	NewFromDefaults();
	// Comes after the record's defaults, as the memo goes into an object that already has its
	// record and part.
	LoadToolMemo(setPart, ComponentRove(key, PartKind, library));
}

void Object::LoadToolMemo(bool setPart, const ComponentRove& part)
{
	// The tool's memo too: its gables and parameters.
	std::unique_ptr<ElementRecord> defaults(new ElementRecord);
	std::unique_ptr<ElementMemoRecord> memo(new ElementMemoRecord);
	// Zeroed so that disposing of the memo after a failed read finds no stray handles.
	std::memset(static_cast<void*>(memo.get()), 0, sizeof *memo);
	if (GetHostElement(*defaults, memo.get())) {
		// The store frees the memo's handles.
		ElementPattern::LoadAndRelease(*this, allMemoParts, new ElementMemoStore(memo.get()));
	} else {
		// The handles are freed once on either path: by the store after a successful read, or
		// here, where no store was made.
		HostApi::DisposeElementMemo(memo.get());
	}
	// The part's own set of parameters, with the tool's values of the same names.
	if (setPart)
		SetComponent(part, false, true);
}

Object::~Object() = default;

Element* Object::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Object>(source, rove, TypeID);
}

void Object::TakeRecord(const ElementRecord& source)
{
	// As the whole record is cleared before the copy, the source must not be this object's own
	// record.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	std::memcpy(static_cast<void*>(&record), &source, ObjectElementRecord::Size);
}

bool Object::TakeDefaults()
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	// A failed read leaves a zeroed record: the wrapper's own is kept.
	if (!GetHostElement(*filled, nullptr))
		return false;
	TakeRecord(*filled);
	// Has to follow TakeRecord: the copied record carries the tool's part index, which is replaced
	// here by this object's.
	StampDefaults();
	return true;
}

void Object::StampDefaults()
{
	record.head.memoFlag = 1;
	ObjectRecord().libIndex = component.GetIndex();
}

bool Object::LoadDefaults()
{
	if (!TakeDefaults())
		return false;
	SettleDefaults();
	return true;
}

void Object::NewFromDefaults()
{
	// Without the tool's defaults a new object still is one: its own zeroed record, stamped.
	if (!LoadDefaults()) {
		// A failed LoadDefaults has done neither step, so both are done here; after a successful
		// one they are already done.
		StampDefaults();
		SettleDefaults();
	}
}

void Object::SettleDefaults()
{
	ObjectRecord().auxPoint = HostCoord2D{0.0, 0.0};
	if (component.IsValid()) {
		// The trailing parentheses zero the buffer. If the host call fails, flags[4] keeps the
		// value it had; without a valid part it becomes 1.
		std::unique_ptr<UInt8[]> details(new UInt8[ParametricSource::DetailsSize]());
		if (HostApi::GetLibPartDetails(component.GetIndex(), details.get()) == NoError)
			ObjectRecord().flags[4] = details[0];
	} else {
		ObjectRecord().flags[4] = 1;
	}
	// For sizes stored as factors this resets the factor to 1, for example 1.2 / 1.2. A library
	// size of 0 leaves the stored factor alone.
	SetA(GetLibraryA());
	SetB(GetLibraryB());
}

ElementRove Object::GetOwnerRove() const
{
	return ElementRove(GuidOf(ObjectRecord().ownerGuid), GetDrawing());
}

ElementRove Object::GetLinkedElement() const
{
	return ElementRove(GuidOf(ObjectRecord().linkedGuid), GetDrawing());
}

void Object::SetOwnerRove(const ElementRove& owner)
{
	// Only the GUID is kept. GetOwnerRove joins it with this object's drawing, so the drawing of
	// the rove given here is not remembered.
	PutGuid(ObjectRecord().ownerGuid, owner.GetGuid());
}

void Object::SetLinkedElement(const ElementRove& linked)
{
	PutGuid(ObjectRecord().linkedGuid, linked.GetGuid());
}

String Object::GetID() const
{
	return ReadID(ObjectRecord().id);
}

void Object::SetID(const String& id)
{
	WriteID(ObjectRecord().id, id);
}

double Object::GetMeasure15() const { return AskQuantity(rove, 0); }
double Object::GetMeasure17() const { return AskQuantity(rove, 8); }

Pen Object::GetPen(Int32 role) const
{
	const auto& fields = ObjectRecord();
	// SetPen must list the four fields in the same order, or a role would read a different pen
	// than it writes.
	return ElementPattern::GetFourPens(fields.pen, fields.ninthPen, fields.tenthPen, fields.eleventhPen, role);
}

void Object::SetPen(const Pen& pen, Int32 role)
{
	auto& fields = ObjectRecord();
	ElementPattern::SetFourPens(fields.pen, fields.ninthPen, fields.tenthPen, fields.eleventhPen, pen, role);
}

LineStyle Object::GetLineStyle(Int32 role) const
{
	return LineStyleOf(role == 0 || role == 1 ? static_cast<Int16>(ObjectRecord().lineType) : 0);
}

void Object::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (role == 0 || role == 1)
		ObjectRecord().lineType = static_cast<UInt16>(style.GetIndex());
}

Finish Object::GetFinish(Int32 role) const
{
	return Finish(static_cast<Int16>(role == 0 || role == 1 ? ObjectRecord().material : 0));
}

void Object::SetFinish(const Finish& finish, Int32 role)
{
	if (role == 0 || role == 1)
		ObjectRecord().material = static_cast<UInt16>(finish.GetIndex());
}

Pattern* Object::GetComposite(Int32 role) const
{
	// Other roles get a fill of index 0, not null as from a slab or a free form. The Fill is new
	// on each call and nothing here keeps it, so the caller has to free it.
	const Int16 index = role == 0 || role == 1 || role == 3 ? ObjectRecord().fill : 0;
	return new Fill(AttributeRove(index, AttributeType::Fill, nullptr));
}

void Object::SetComposite(const Pattern& pattern, Int32 role)
{
	Int16 fill = 0;
	// Nothing changes unless the pattern yields a fill number of 1 or more. Role 1 reads the fill
	// but does not write it.
	if ((role == 0 || role == 3) && ElementPattern::FillNumber(pattern, fill) && fill >= 1)
		ObjectRecord().fill = fill;
}

CadPoint Object::GetReferencePoint() const
{
	// The height is the absolute one, which matches SetFrom; a point read here can be handed back
	// there.
	return CadPoint(ObjectRecord().position, GetBottomLevel(true));
}

double Object::GetBottomLevel(bool absolute) const
{
	return ToAbsolute(*this, ObjectRecord().elevation, absolute);
}

void Object::SetElevation(double level, bool absolute)
{
	ObjectRecord().elevation = FromAbsolute(*this, level, absolute);
}

void Object::SetFrom(const CadPoint& point)
{
	ObjectRecord().position = HostCoord2D{point.GetX(), point.GetY()};
	SetElevation(point.GetZ(), true);
}

CadPolygon* Object::GetPolygon() const
{
	Object& self = const_cast<Object&>(*this);
	std::unique_ptr<Cube> bounds(self.GetBounds3D());
	// The outline is placed by the centre of the 3D bounds, not by the stored position, so without
	// bounds there is none.
	if (bounds == nullptr)
		return nullptr;
	const double a = self.GetA();
	const double b = self.GetB();
	// Centred on the origin, so that the angle turns it about its centre.
	const Cube box(-a / 2.0, -b / 2.0, 0.0, a / 2.0, b / 2.0, 0.0);
	// With a = 2 and b = 1 the box runs from (-1, -0.5) to (1, 0.5). It is turned first and moved
	// afterwards; the other order would swing it around the origin. The caller owns the result.
	std::unique_ptr<CadPolygon> polygon(new CadPolygon(box, GetAngle()));
	*polygon += bounds->GetCentre();
	return polygon.release();
}

double Object::GetAngle() const
{
	const double stored = ObjectRecord().angle;
	// Depends on the mirror state at the time of the call: a stored 0 reads as 0, or as pi once
	// the object is mirrored.
	return IsMirrored() ? HalfTurned(stored) : stored;
}

void Object::SetAngle(double angle)
{
	const double reduced = Reduce(angle);
	// A mirrored object given 3 pi/2 stores pi/2, which GetAngle turns back into 3 pi/2. Reducing
	// first keeps negative angles out of HalfTurned.
	ObjectRecord().angle = IsMirrored() ? HalfTurned(reduced) : reduced;
}

CadPoint Object::GetAuxPoint() const
{
	return CadPoint(ObjectRecord().auxPoint, 0.0);
}

void Object::SetAuxPoint(const CadPoint& point)
{
	ObjectRecord().auxPoint = HostCoord2D{point.GetX(), point.GetY()};
}

Int32 Object::ResetAuxPoint()
{
	ObjectRecord().auxPoint = HostCoord2D{0.0, 0.0};
	// SetAuxPoint leaves this value alone, so a full reset has to go through here. The method
	// returns 0 in every case.
	ObjectRecord().auxValue = 0;
	return 0;
}

bool Object::IsVisible(Int32) const
{
	const UInt8* visible = ObjectRecord().visible;
	// Needs all three bytes, so switching one off through SetVisible2 or SetVisible3 makes this
	// false as well. The selector is not looked at.
	return visible[0] != 0 && visible[1] != 0 && visible[2] != 0;
}

bool Object::IsVisible2(Int32) const
{
	return ObjectRecord().visible[1] != 0;
}

bool Object::IsVisible3(Int32) const
{
	return ObjectRecord().visible[2] != 0;
}

void Object::SetVisible(bool on, Int32 selector)
{
	// Selectors other than 0 and 1 change nothing. The whole array is set, which also overwrites
	// what SetVisible2 and SetVisible3 had set.
	if (selector == 0 || selector == 1)
		std::memset(ObjectRecord().visible, on ? 1 : 0, sizeof ObjectRecord().visible);
}

void Object::SetVisible2(bool on, Int32 selector)
{
	if (selector == 0 || selector == 1)
		ObjectRecord().visible[1] = on ? 1 : 0;
}

void Object::SetVisible3(bool on, Int32 selector)
{
	if (selector == 0 || selector == 1)
		ObjectRecord().visible[2] = on ? 1 : 0;
}

double Object::GetA()
{
	// When sizes are not absolute the record holds a factor: a library size of 1.2 and a stored
	// 0.5 give 0.6.
	return IsSizeAbsolute() ? ObjectRecord().a : GetLibraryA() * ObjectRecord().a;
}

double Object::GetB()
{
	return IsSizeAbsolute() ? ObjectRecord().b : GetLibraryB() * ObjectRecord().b;
}

void Object::SetA(double value)
{
	if (IsSizeAbsolute()) {
		ObjectRecord().a = value;
		// The base is told of an absolute size as well as the record; a factor goes into the
		// record alone.
		ComponentElem::SetA(value);
		return;
	}
	const double nominal = GetLibraryA();
	// Guards the division. With a library size of 1.5, a value of 3 is stored as 2, and GetA gives
	// 1.5 * 2 = 3 again. With a size of 0 the value is dropped and the old factor stays.
	if (nominal != 0.0)
		ObjectRecord().a = value / nominal;
}

void Object::SetB(double value)
{
	if (IsSizeAbsolute()) {
		ObjectRecord().b = value;
		ComponentElem::SetB(value);
		return;
	}
	const double nominal = GetLibraryB();
	if (nominal != 0.0)
		ObjectRecord().b = value / nominal;
}

bool Object::SetComponent(const ComponentRove& part, bool resetSizes, bool reload)
{
	ComponentRove link(part);
	UInt32 kind = link.GetTypeID();
	// A reference without a kind counts as kind 4; kinds other than 4 and 5 are refused.
	if (kind == 0)
		kind = 4;
	if (kind != 4 && kind != 5)
		return ReportResult(WrongPartError);
	Library* library = link.GetLibrary() != nullptr ? link.GetLibrary() : CurrentLibrary();
	if (library == nullptr)
		return ReportResult(WrongPartError);
	std::unique_ptr<ComponentSource> source(library->GetSource(link));
	ObjectSource* object = dynamic_cast<ObjectSource*>(source.get());
	// The cast gives null both for a missing source and for one of another type. This is the last
	// check before anything is changed, so a refused part leaves the record and component as they
	// were.
	if (object == nullptr)
		return ReportResult(WrongPartError);
	ObjectRecord().libIndex = link.GetIndex();
	ObjectRecord().flags[4] = object->IsDetailsFlagSet() ? 1 : 0;
	ComponentElem::SetComponent(ComponentRove(link.GetIndex(), kind, library), resetSizes, reload);
	if (resetSizes) {
		// Done after the base has taken the new part, so that the library sizes asked for are not
		// those of the old one.
		SetA(GetLibraryA());
		SetB(GetLibraryB());
	}
	return true;
}

ElementRecord* Object::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record);
}

bool Object::OpenSettings()
{
	// The host works on a separate full record, so a cancelled dialog leaves this object as it
	// was.
	std::unique_ptr<ElementRecord> full(NewHostRecord());
	UInt32 mask = 0;
	std::unique_ptr<ElementMemoRecord> memo(StoreMemo(mask));
	if (memo == nullptr) {
		// StoreMemo can return null; the host then gets an empty, zeroed block in place of a null
		// pointer.
		memo.reset(new ElementMemoRecord);
		std::memset(static_cast<void*>(memo.get()), 0, sizeof *memo);
	}
	std::unique_ptr<ElementRecord> all(new ElementRecord);
	std::memset(static_cast<void*>(all.get()), 0xFF, sizeof *all);
	ObjectSettingsRecord settings;
	std::memset(static_cast<void*>(&settings), 0, sizeof settings);
	// These are plain pointers into the objects held above, which must stay alive until the call
	// has returned.
	settings.record = full.get();
	settings.mask = all.get();
	settings.memo = memo.get();
	const GSErrCode error = HostApi::Interface(FourCharCode("OBJS"), &settings, nullptr);
	// The host's refusal is the reason; a user who cancels is no failure of the call.
	ReportResult(error);
	const bool confirmed = error == NoError && settings.confirmed != 0;
	if (confirmed) {
		TakeRecord(*full);
		ElementMemoStore store(memo.get());
		// The store frees the memo's handles once the parts have read it.
		ElementMemoStore* given = &store;
		// LoadMemo takes the pointer by reference, so it needs a named variable and cannot be
		// given the address of the store directly.
		LoadMemo(allMemoParts, given);
		component = ComponentRove(settings.libIndex, PartKind, CurrentLibrary());
		// The user may have picked another part, so the component and the record's index are both
		// set from the answer, after the edited record has been copied in.
		ObjectRecord().libIndex = settings.libIndex;
	} else {
		// The smart pointer frees just the block itself. Without a store to do it, the handles
		// inside have to be released here.
		HostApi::DisposeElementMemo(memo.get());
	}
	return confirmed;
}

// Lamp

Lamp::Lamp(const ElementRecord& source, const ElementRove& rove)
	: Object(source, rove, ComponentRove(PartIndexOf(source), PartKind, nullptr))
{
}

Lamp::Lamp(const Lamp& other) : Object(other) {}

Lamp::Lamp(Drawing* drawing) : Object(ElementRove(0, element_id(TypeID), drawing), ComponentRove())
{
	// On failure the zeroed record gets the memo flag and part index alone; Object would also
	// settle the details flag and sizes.
	if (!LoadDefaults())
		StampDefaults();
}

Lamp::Lamp(Int32 key, Library* library, Drawing* drawing)
	: Object(ElementRove(0, element_id(TypeID), drawing), ComponentRove(key, PartKind, library))
{
	if (!LoadDefaults())
		StampDefaults();
}

Lamp::Lamp(const String& name, Library* library, Drawing* drawing)
	: Object(ElementRove(0, element_id(TypeID), drawing), ComponentRove(name, PartKind, library))
{
	if (!LoadDefaults())
		StampDefaults();
}

Lamp::Lamp(bool setPart, Int32 key, Library* library, Drawing* drawing)
	: Object(ElementRove(0, element_id(TypeID), drawing), ComponentRove(key, PartKind, library))
{
	if (!LoadDefaults())
		StampDefaults();
	LoadToolMemo(setPart, ComponentRove(key, PartKind, library));
}

Lamp::~Lamp() = default;

Element* Lamp::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Lamp>(source, rove, TypeID);
}

bool Lamp::LoadDefaults()
{
	// Stops after the stamping, so the auxiliary point, flags[4] and the sizes stay as the tool's
	// record has them.
	return TakeDefaults();
}

}  // namespace morvanix
