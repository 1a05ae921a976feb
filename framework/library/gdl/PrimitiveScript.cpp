// The GDL script writers of the drawing primitives.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/files/DataBufferOut.h"
#include "framework/library/parameters/AttributeParameter.h"
#include "framework/library/parameters/AttributeState.h"
#include "framework/library/gdl/GdlText.h"
#include "framework/library/parameters/Parameter.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/library/gdl/Primitive.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"

namespace morvanix {

using namespace GdlText;

namespace {

constexpr double Pi = 3.14159265358979323846;

bool Good(const DataBufferOut& out)
{
	return out.GetError() == NoError;
}

// Builds an attribute from its kind and index alone, for callers that hold only a number. The
// caller owns the result. An unknown kind gives null, which NeedsChange and Reference both have to
// handle.
std::unique_ptr<Attribute> MakeAttribute(Int32 kind, Int16 index)
{
	const AttributeRove link(index, static_cast<attribute_id>(kind), nullptr);
	switch (kind) {
		case AttributeParameter::PenKind:
			return std::unique_ptr<Attribute>(new Pen(link));
		case AttributeParameter::LineTypeKind:
			return std::unique_ptr<Attribute>(new LineStyle(link));
		case AttributeParameter::FillKind:
			return std::unique_ptr<Attribute>(new Fill(link));
		case AttributeParameter::MaterialKind:
			return std::unique_ptr<Attribute>(new Finish(index));
		default:
			return nullptr;
	}
}

// The word that opens a statement setting this kind of attribute. The trailing space belongs to
// it, because WriteAttribute puts the reference straight behind it.
const char* Keyword(Int32 kind)
{
	switch (kind) {
		case AttributeParameter::PenKind:
			return "pen ";
		case AttributeParameter::LineTypeKind:
			return "line_type ";
		case AttributeParameter::FillKind:
			return "fill ";
		case AttributeParameter::MaterialKind:
			return "material ";
		default:
			return "";
	}
}

// The reference text of an attribute; empty when there is none to write.
std::string Reference(Int32 kind, Int16 index, const Attribute* given, AttributeState* state, Int32 slot)
{
	// Owns the temporary attribute until the function returns, as attribute may point into it. The
	// lambda builds it only when a branch asks for it, and the material branch below reuses the
	// one made for the parameter search.
	std::unique_ptr<Attribute> made;
	const Attribute* attribute = given;
	auto need = [&]() {
		if (attribute == nullptr) {
			made = MakeAttribute(kind, index);
			attribute = made.get();
		}
		return attribute != nullptr;
	};
	// A parameter of the object comes first, then a material's name, then the bare number. The
	// call of need() stands last in the condition, so no attribute is built when the slot wants
	// plain values or the state has no parameters.
	if (state != nullptr && state->GetSetting(kind, slot) != AttributeState::PlainValue &&
		state->GetParameters() != nullptr && need()) {
		UInt32 position = 0;
		Parameter* parameter = nullptr;
		try {
			// Finding the parameter changes nothing in force: only a statement written does.
			parameter = state->ParameterFor(*attribute, position, slot);
		} catch (const std::out_of_range&) {
			// A parameter list that cannot carry the index: it is written as a number.
			parameter = nullptr;
		}
		// A name a script line would not read as one name, one the part's record cannot hold
		// whole, or an array whose name[k] is a row of several values, is no reference: the index
		// is written as a number.
		if (parameter != nullptr && Parameter::IsScriptName(parameter->GetName()) &&
			parameter->GetColumnCount() == 1) {
			// The position counts from 0 but GDL arrays count from 1, so position 0 of an array
			// parameter p is written as p[1]. A parameter that is no array is written by its name
			// alone.
			std::string text = parameter->GetName().CStr();
			if (parameter->IsArray())
				text += "[" + std::to_string(position + 1) + "]";
			return text;
		}
	}
	std::string text;
	// A material is written as its quoted name where it has one. One without a name falls through
	// to its number, as the other kinds do.
	if (kind == AttributeParameter::MaterialKind && need()) {
		const std::string name = attribute->GetName().CStr();
		if (!name.empty()) {
			AppendQuoted(text, name);
			return text;
		}
	}
	AppendInteger(text, index);
	return text;
}

// The check for callers without an attribute object. A disabled slot is refused before anything is
// built, and a kind that MakeAttribute doesn't know counts as changed.
bool NeedsChange(AttributeState& state, Int32 kind, Int16 index, Int32 slot)
{
	if (state.GetSetting(kind, slot) == AttributeState::Disabled)
		return false;
	std::unique_ptr<Attribute> attribute = MakeAttribute(kind, index);
	return attribute == nullptr || state.NeedsChange(*attribute, slot);
}

// The common path of all attribute output, as a full statement or as a bare argument. True means
// that text was written; false means that nothing went out because the index was not positive, the
// slot was disabled or the value was already in force. WriteFillPens relies on this to know when
// it must fill the gap itself.
bool WriteAttribute(Int32 kind, Int32 value, const Attribute* given, DataBufferOut& out, AttributeState* state,
					UInt16 indent, Int32 slot, bool checkChange, bool asCommand)
{
	// Only the low 16 bits count, read as a signed number: 65537 becomes 1, while 40000 becomes
	// -25536 and is turned away by the next test, as 0 is.
	const Int16 index = static_cast<Int16>(value & 0xFFFF);
	if (index <= 0)
		return false;
	if (state != nullptr && state->GetSetting(kind, slot) == AttributeState::Disabled)
		return false;
	if (checkChange && state != nullptr) {
		// A given attribute is compared directly; otherwise one is built from kind and index for
		// the comparison.
		const bool change = given != nullptr ? state->NeedsChange(*given, slot) : NeedsChange(*state, kind, index, slot);
		if (!change)
			return false;
	}
	const std::string reference = Reference(kind, index, given, state, slot);
	if (reference.empty())
		return false;
	// Only a statement changes what GDL draws with; a value written as an argument (the fill and
	// background pens of poly2_b) goes with that one statement.
	if (state != nullptr && asCommand)
		state->SetCurrent(kind, index, slot);
	std::string line;
	AppendTabs(line, indent);
	if (asCommand)
		line += Keyword(kind);
	line += reference;
	if (asCommand)
		line += "\n";
	Write(out, line);
	return true;
}

// The centre of the arc edge from a to b turning by angle (counter-clockwise when positive).
CadPoint ArcCentre(const CadPoint& a, const CadPoint& b, double angle)
{
	// The centre lies on the perpendicular through the middle of the chord, half the chord length
	// divided by tan(angle / 2) away from it. From (0, 0) to (2, 0) with a quarter turn the
	// tangent is 1, toCentre is 0.5 and the centre is (1, 1). With a negative quarter turn it is
	// (1, -1), on the other side of the chord.
	const double dx = b.GetX() - a.GetX();
	const double dy = b.GetY() - a.GetY();
	const double distance = std::tan(angle / 2.0);
	// An angle of 0 has no centre; the test avoids dividing by zero and the middle of the chord is
	// returned.
	const double toCentre = distance != 0.0 ? 0.5 / distance : 0.0;
	return CadPoint((a.GetX() + b.GetX()) / 2.0 - dy * toCentre, (a.GetY() + b.GetY()) / 2.0 + dx * toCentre, 0.0);
}

// The lines of a text, broken at "\r\n", "\r" and "\n"; an empty text is one empty line.
std::vector<std::string> TextLines(const std::string& text)
{
	// Starting with one line gives the empty text its single empty line. A break at the very end
	// likewise leaves an empty last line: "a\n" gives "a" and "".
	std::vector<std::string> lines(1);
	for (std::size_t i = 0; i < text.size(); ++i) {
		const char c = text[i];
		if (c == '\r' || c == '\n') {
			// Steps over the "\n" of a "\r\n" pair, which would otherwise count as a second break
			// and add an empty line.
			if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
				++i;
			lines.emplace_back();
		} else {
			lines.back() += c;
		}
	}
	return lines;
}

}  // namespace

// The default for a primitive with no 2D form: having nothing to write is a success, not an error.
bool Primitive::Write2DScript(DataBufferOut&, AttributeState*, const CadPoint&, UInt16)
{
	return true;
}

bool Primitive::Write3DScript(DataBufferOut&, AttributeState*, const CadPoint&, UInt16)
{
	return true;
}

// Hands the attribute itself on, so the change check and the material name use it and no temporary
// one is built.
bool Primitive::WriteAttributes(const Attribute& attribute, DataBufferOut& out, AttributeState* state, UInt16 indent,
								Int32 slot, bool checkChange, bool asCommand)
{
	return WriteAttribute(attribute.GetType(), attribute.GetIndex(), &attribute, out, state, indent, slot, checkChange,
				   asCommand);
}

// Passes no attribute object, so the functions above build one from kind and index where they need
// it.
bool Primitive::WriteAttributeIndex(Int32 kind, Int32 index, DataBufferOut& out, AttributeState* state, UInt16 indent,
									Int32 slot, bool checkChange, bool asCommand)
{
	return WriteAttribute(kind, index, nullptr, out, state, indent, slot, checkChange, asCommand);
}

bool PrimitivePoint::Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent)
{
	// A primitive switched off for 2D writes nothing and still returns true, since false stands
	// for an output error.
	if (!draw2D)
		return true;
	if (state != nullptr)
		WriteAttributeIndex(AttributeParameter::PenKind, pen, out, state, indent, 0, true, true);
	std::string line;
	AppendTabs(line, indent);
	line += "hotspot2 ";
	AppendPoint2(line, *this, offset);
	line += "\n";
	Write(out, line);
	return Good(out);
}

// The state is left unused: the 3D hotspot is written without a pen statement, unlike the 2D one.
bool PrimitivePoint::Write3DScript(DataBufferOut& out, AttributeState*, const CadPoint& offset, UInt16 indent)
{
	if (!draw3D)
		return true;
	std::string line;
	AppendTabs(line, indent);
	line += "hotspot ";
	AppendPoint3(line, *this, offset);
	line += "\n";
	Write(out, line);
	return Good(out);
}

bool PrimitiveLine::Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent)
{
	if (!draw2D)
		return true;
	// The statements must go out before line2, because GDL draws with the pen and line type in
	// force at that point. Without a state the line is written alone and takes whatever is set.
	if (state != nullptr) {
		WriteAttributeIndex(AttributeParameter::PenKind, pen, out, state, indent, 0, true, true);
		WriteAttributeIndex(AttributeParameter::LineTypeKind, lineType, out, state, indent, 0, true, true);
	}
	std::string line;
	AppendTabs(line, indent);
	line += "line2 ";
	AppendPoint2(line, Start(), offset);
	line += ", ";
	AppendPoint2(line, End(), offset);
	line += "\n";
	Write(out, line);
	return Good(out);
}

// Writes the geometry only; neither pen nor line type is set for the 3D line.
bool PrimitiveLine::Write3DScript(DataBufferOut& out, AttributeState*, const CadPoint& offset, UInt16 indent)
{
	if (!draw3D)
		return true;
	std::string line;
	AppendTabs(line, indent);
	line += "lin_ ";
	AppendPoint3(line, Start(), offset);
	line += ", ";
	AppendPoint3(line, End(), offset);
	line += "\n";
	Write(out, line);
	return Good(out);
}

bool PrimitiveArc::Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent)
{
	if (!draw2D)
		return true;
	if (state != nullptr) {
		WriteAttributeIndex(AttributeParameter::PenKind, pen, out, state, indent, 0, true, true);
		WriteAttributeIndex(AttributeParameter::LineTypeKind, lineType, out, state, indent, 0, true, true);
	}
	std::string line;
	const bool elliptic = std::fabs(axisRatio - 1.0) > 0.00001;
	// An ellipse is drawn about the origin: moved to its centre first, then turned and stretched
	// there, so that neither the turn nor the stretch moves the centre.
	const CadPoint centre = elliptic ? CadPoint(0.0, 0.0, 0.0) : Centre();
	// For an ellipse the offset already went into add2, so the zero centre doubles as a zero
	// offset here. Adding the real offset again would move the ellipse twice.
	const CadPoint& shift = elliptic ? centre : offset;
	if (elliptic) {
		AppendTabs(line, indent);
		line += "add2 ";
		AppendPoint2(line, Centre(), offset);
		line += "\n";
		// The main axis is kept in radians, as the arc's own angles; rot2 takes degrees.
		AppendTabs(line, indent);
		line += "rot2 ";
		AppendNumber(line, mainAxisAngle * Degrees);
		line += "\n";
		AppendTabs(line, indent);
		// Coming after rot2, the stretch runs along the turned main axis. The radius is therefore
		// the half axis across it: radius 2 with ratio 3 gives half axes of 6 along the main axis
		// and 2 across.
		line += "mulx ";
		AppendNumber(line, axisRatio);
		line += "\n";
	}
	AppendTabs(line, indent);
	// Takes out whole turns and keeps the sign: a sweep of -3 Pi leaves -Pi. An exact full turn
	// leaves 0.
	double turn = std::fmod(GetSweepAngle(), 2.0 * Pi);
	// Rounding can leave a full turn just short of 2 Pi instead of 0. Both cases must end at 0 to
	// be drawn as a circle and not as an arc whose two angles nearly meet.
	if (std::fabs(std::fabs(turn) - 2.0 * Pi) <= 0.00001)
		turn = 0.0;
	if (std::fabs(turn) <= 0.00001) {
		line += "circle2 ";
		AppendPoint2(line, centre, shift);
		line += ", ";
		AppendNumber(line, GetRadius());
	} else {
		// arc2 always turns counter-clockwise from its first angle to its second: an arc turning
		// clockwise is drawn from where it ends back to where it starts.
		const double from = turn < 0.0 ? GetStartAngle() + turn : GetStartAngle();
		line += "arc2 ";
		AppendPoint2(line, centre, shift);
		line += ", ";
		AppendNumber(line, GetRadius());
		line += ", ";
		// A clockwise arc from 90 degrees turning by -60 has its from at 30 degrees and is written
		// as 30 to 90. The second angle is thus never below the first.
		AppendNumber(line, from * Degrees);
		line += ", ";
		AppendNumber(line, (from + std::fabs(turn)) * Degrees);
	}
	line += "\n";
	if (elliptic) {
		AppendTabs(line, indent);
		// Takes back add2, rot2 and mulx. The number must match the transformations written above,
		// or whatever is drawn next would be moved, turned or stretched too.
		line += "del 3\n";
	}
	Write(out, line);
	return Good(out);
}

bool PrimitiveText::Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent)
{
	if (!draw2D)
		return true;
	if (state != nullptr) {
		WriteAttributeIndex(AttributeParameter::PenKind, pen, out, state, indent, 0, true, true);
		WriteAttributeIndex(AttributeParameter::LineTypeKind, lineType, out, state, indent, 0, true, true);
	}
	// The text is the primitive's own string content; its position comes from its point side,
	// through anchor below.
	const std::vector<std::string> lines = TextLines(String::CStr());
	std::string text;
	for (std::size_t k = 0; k < lines.size(); ++k) {
		// An empty line draws nothing, but keeps its place; an empty text is one empty line.
		if (lines[k].empty() && lines.size() > 1)
			continue;
		const CadPoint& anchor = *this;
		AppendTabs(text, indent);
		text += "text2 ";
		AppendNumber(text, anchor.GetX() + offset.GetX());
		text += ", ";
		AppendNumber(text, anchor.GetY() + offset.GetY());
		if (k > 0) {
			// Lines lie a size apart on paper: k sizes in paper metres at the drawing's scale.
			text += " - ";
			// For size 2.5 the third line (k = 2) gets 2 * 2.5 / 1000 = 0.005, which at a
			// GLOB_SCALE of 100 is half a metre below the first. The factor stays in the script,
			// so the spacing follows the scale at which the object is drawn.
			AppendNumber(text, static_cast<double>(k) * GetSize() / 1000.0);
			text += " * GLOB_SCALE";
		}
		text += ", ";
		AppendQuoted(text, lines[k]);
		text += "\n";
	}
	Write(out, text);
	return Good(out);
}

// Puts the contours into GDL's parameter buffer and returns the number of entries, each of three
// values. The caller must follow with one statement that takes exactly 3 * n values by get, or
// later statements would read leftovers. 0 means that nothing was put and no statement may follow.
Int32 PrimitivePolygon::WriteVertices(DataBufferOut& out, const CadPoint& offset, UInt16 indent) const
{
	if (!draw2D || !IsValid(true))
		return 0;
	std::string text;
	AppendTabs(text, indent);
	text += "put ";
	// The outline, then every hole that has an edge: an empty or one-vertex hole encloses nothing.
	std::vector<const CadPolygon*> contours(1, this);
	for (Int32 h = 0; h < GetSubPolygonCount(); ++h) {
		const CadPolygon* hole = GetSubPolygon(h);
		// The outline always stands first in contours, so holes is the list's length less one.
		if (hole != nullptr && hole->GetCount() >= 2)
			contours.push_back(hole);
	}
	const Int32 holes = static_cast<Int32>(contours.size()) - 1;
	Int32 lines = 0;
	for (Int32 c = 0; c <= holes; ++c) {
		const CadPolygon& contour = *contours[static_cast<std::size_t>(c)];
		const Int32 m = contour.GetCount();
		// A closed contour has one more edge, back to its first vertex, which i % m reaches: a
		// closed triangle visits vertices 1, 2 and 0 after the first line. An open one stops at
		// its last vertex.
		const Int32 n = m + (contour.IsClosed() ? 1 : 0);
		// The very first entry follows "put " on the same line and needs no tabs.
		if (lines > 0)
			AppendTabs(text, indent + 1u);
		AppendPoint2(text, *contour.GetVertex(0), offset);
		text += ", 1,\n";
		++lines;
		for (Int32 i = 1; i < n; ++i) {
			const PolyPoint& end = *contour.GetVertex(i % m);
			// The last entry must not end in a comma, or the put statement would run on into the
			// next line. With holes the closing entry of the last contour ends the list instead,
			// so no edge is last here.
			const bool last = holes == 0 && c == holes && i == n - 1;
			AppendTabs(text, indent + 1u);
			// The angle stored at a vertex belongs to the edge arriving there. For the closing
			// edge that is the angle of vertex 0.
			if (std::fabs(end.GetAngle()) > 0.00001) {
				const PolyPoint& start = *contour.GetVertex((i - 1) % m);
				AppendPoint2(text, ArcCentre(start, end, end.GetAngle()), offset);
				text += ", 901,\n";
				AppendTabs(text, indent + 1u);
				text += "0, ";
				AppendNumber(text, end.GetAngle() * Degrees);
				text += ", 4001";
				// An arc edge takes two entries, its centre and then its angle in degrees, and
				// both count towards what get must fetch.
				lines += 2;
			} else {
				AppendPoint2(text, end, offset);
				text += ", 1";
				++lines;
			}
			text += last ? "\n" : ",\n";
		}
		// With holes every contour, the outline too, ends by repeating its first vertex with -1,
		// which tells GDL where one contour stops and the next begins. A closed square with a
		// closed triangular hole gives 5 + 1 and 4 + 1 entries, so n is 11 and the caller writes
		// get(33).
		if (holes > 0) {
			AppendTabs(text, indent + 1u);
			AppendPoint2(text, *contour.GetVertex(0), offset);
			text += c == holes ? ", -1\n" : ", -1,\n";
			++lines;
		}
	}
	Write(out, text);
	return lines;
}

// Writes the two pen arguments into a statement line already begun in out, so the caller must have
// sent its own text before the call.
void PrimitivePolygon::WriteFillPens(DataBufferOut& out, AttributeState* state, UInt16 indent, Int32 fill,
									 Int32 background) const
{
	for (int which = 0; which < 2; ++which) {
		const Int32 value = which == 0 ? fill : background;
		if (which == 1)
			Write(out, ", ");
		// Neither pen is checked for a change: an argument has to be there even when its value is
		// already in force. The fill pen uses slot 2 and the background pen slot 3, apart from the
		// drawing pen in slot 0.
		const bool written = state != nullptr && WriteAttributeIndex(AttributeParameter::PenKind, value, out, state,
																	 indent, which == 0 ? 2 : 3, false, false);
		// An argument left empty (no index, a disabled slot) is no GDL: the number stands in, a
		// pen's low 16 bits as everywhere else.
		if (!written) {
			std::string number;
			AppendInteger(number, static_cast<Int16>(value & 0xFFFF));
			Write(out, number);
		}
	}
}

bool PrimitivePolygon::Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent)
{
	// The vertices come first because the statement needs their count. The attribute statements
	// written in between leave the buffer alone. A polygon not drawn in 2D also ends here, as
	// WriteVertices returns 0 for it.
	const Int32 n = WriteVertices(out, offset, indent);
	if (n == 0)
		return true;
	if (state != nullptr) {
		WriteAttributeIndex(AttributeParameter::PenKind, pen, out, state, indent, 0, true, true);
		WriteAttributeIndex(AttributeParameter::LineTypeKind, lineType, out, state, indent, 0, true, true);
	}
	std::string line;
	AppendTabs(line, indent);
	if (!IsFilled()) {
		line += "poly2_a ";
		AppendInteger(line, n);
		line += ", 1, ";
		AppendInteger(line, static_cast<Int16>(pen & 0xFFFF));
		Write(out, line);
	} else {
		line += "poly2_b ";
		AppendInteger(line, n);
		line += ", ";
		// 2 asks for the fill and 1 for the contour, so the value is 3 with a usable pen and 2
		// without one.
		AppendInteger(line, 2 + (static_cast<Int16>(pen & 0xFFFF) > 0 ? 1 : 0));
		line += ", ";
		Write(out, line);
		// No fill is set for a plain polygon, so the one in force may carry a pattern. The same
		// pen for lines and background makes the area one colour whichever it is.
		WriteFillPens(out, state, indent, GetFillPen(), GetFillPen());
	}
	Write(out, ", get(" + std::to_string(3 * n) + ")\n");
	return Good(out);
}

// Sets the fill a hatch is drawn with, either by index or as one of two named gradients. The state
// may be null only for an index fill: a gradient reads and changes it, so callers check it first.
void PrimitiveHatch::WriteFill(DataBufferOut& out, AttributeState* state, UInt16 indent) const
{
	if (!gradient) {
		WriteAttributeIndex(AttributeParameter::FillKind, fillIndex, out, state, indent, 0, true, true);
		return;
	}
	const String& defined = linearGradient ? state->GetLinearGradientName() : state->GetRadialGradientName();
	const char* name = linearGradient ? "morvanixLinearGradient" : "morvanixRadialGradient";
	std::string text;
	// The state remembers the name once the gradient is defined, so later hatches sharing that
	// state reuse the definition instead of repeating it.
	if (defined.Length() == 0) {
		AppendTabs(text, indent);
		text += linearGradient ? "define linear_gradient_fill " : "define radial_gradient_fill ";
		text += name;
		text += "\n";
		if (linearGradient)
			state->SetLinearGradientName(String(name));
		else
			state->SetRadialGradientName(String(name));
	}
	// Each gradient has a reserved fill number in the state. This lets the current fill be
	// compared with it, and a later hatch with an ordinary fill index sees that the fill has
	// changed.
	const Int16 number = linearGradient ? AttributeState::LinearGradientFill : AttributeState::RadialGradientFill;
	if (state->GetCurrent(AttributeParameter::FillKind) != number) {
		AppendTabs(text, indent);
		text += "set fill ";
		text += name;
		text += "\n";
		state->SetCurrent(AttributeParameter::FillKind, number, 0);
	}
	Write(out, text);
}

bool PrimitiveHatch::Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent)
{
	const Int32 n = WriteVertices(out, offset, indent);
	if (n == 0)
		return true;
	if (state != nullptr) {
		WriteAttributeIndex(AttributeParameter::PenKind, pen, out, state, indent, 0, true, true);
		WriteAttributeIndex(AttributeParameter::LineTypeKind, lineType, out, state, indent, 0, true, true);
		WriteFill(out, state, indent);
	}
	// The fill counts 2 and the contour 1: a hatch with both gives 3. The value is used only in
	// the poly2_b branch.
	const Int32 code = 2 * (HasFill() ? 1 : 0) + (HasContour() ? 1 : 0);
	std::string line;
	AppendTabs(line, indent);
	if (!HasFill()) {
		line += "poly2_a ";
		AppendInteger(line, n);
		line += ", 1, ";
		AppendInteger(line, static_cast<Int16>(pen & 0xFFFF));
		Write(out, line);
	} else {
		line += "poly2_b ";
		AppendInteger(line, n);
		line += ", ";
		AppendInteger(line, code);
		line += ", ";
		Write(out, line);
		// Unlike a filled polygon, a hatch passes its own background pen, so its pattern stays
		// visible against the area behind it.
		WriteFillPens(out, state, indent, GetFillPen(), GetBackgroundPen());
	}
	Write(out, ", get(" + std::to_string(3 * n) + ")\n");
	return Good(out);
}

bool PrimitiveDistortedHatch::Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset,
											UInt16 indent)
{
	// Without a fill there is nothing to distort, and without a state WriteFill cannot run for a
	// gradient. The plain hatch handles both cases.
	if (!HasFill() || state == nullptr)
		return PrimitiveHatch::Write2DScript(out, state, offset, indent);
	const Int32 n = WriteVertices(out, offset, indent);
	if (n == 0)
		return true;
	WriteAttributeIndex(AttributeParameter::PenKind, pen, out, state, indent, 0, true, true);
	WriteAttributeIndex(AttributeParameter::LineTypeKind, lineType, out, state, indent, 0, true, true);
	WriteFill(out, state, indent);
	const Int32 code = 2 + (HasContour() ? 1 : 0);
	std::string line;
	AppendTabs(line, indent);
	line += "poly2_b{5} ";
	AppendInteger(line, n);
	line += ", ";
	AppendInteger(line, code);
	line += ", 1, ";
	AppendInteger(line, fillControl);
	line += ",\n";
	AppendTabs(line, indent + 1u);
	// Must go out before WriteFillPens, which writes straight to out; held back, this text would
	// land behind the pens.
	Write(out, line);
	WriteFillPens(out, state, indent, GetFillPen(), GetBackgroundPen());
	// Starts the text afresh, beginning with the comma that ends the pen arguments.
	line = ",\n";
	AppendTabs(line, indent + 1u);
	// The origin of the fill gets the same offset as the vertices, so the pattern moves with its
	// outline. The matrix below holds no position and is written as it is.
	AppendPoint2(line, fillOrigin, offset);
	line += ",\n";
	AppendTabs(line, indent + 1u);
	for (int i = 0; i < 4; ++i) {
		if (i > 0)
			line += ", ";
		AppendNumber(line, matrix[i]);
	}
	line += ",\n";
	AppendTabs(line, indent + 1u);
	AppendNumber(line, innerRadius);
	line += ",\n";
	AppendTabs(line, indent + 1u);
	// Fetches all the values WriteVertices put, three for each of its n entries, as the last
	// argument.
	line += "get(" + std::to_string(3 * n) + ")\n";
	Write(out, line);
	return Good(out);
}

}  // namespace morvanix
