// The primitives made from element wrappers of sim/host/projects/every-type.zrp: each takes its
// pen, line type and header word from the element and its geometry from the wrapper, and writes
// the script that geometry gives.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/core/files/DataBufferOut.h"
#include "framework/elements/ElementFactories.h"
#include "framework/elements/annotation/Text.h"
#include "framework/elements/drafting/Circle.h"
#include "framework/elements/drafting/Hotspot.h"
#include "framework/elements/drafting/LineElement.h"
#include "framework/library/gdl/GdlText.h"
#include "framework/library/gdl/Primitive.h"
#include "framework/library/parameters/AttributeState.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/text/TextStyle.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/EveryTypeProject.h"
#include "tests/library/ScriptText.h"
#include "tests/model/ElementTestSupport.h"
#include "tests/support/SourceText.h"

namespace {
namespace primitive_from_element_test {

using namespace morvanix;
using librarytest::Script;

namespace {

class PrimitiveFromElementTest : public elementtest::EveryTypeProject {
protected:

	// The plan's wrapper of the element of that name; the test owns it.
	template <class W>
	std::unique_ptr<W> Named(const char* name)
	{
		std::unique_ptr<Element> found(Plan()->FindElement(ElementRove(sim::NameGuid(name), Plan())));
		W* wrapper = dynamic_cast<W*>(found.get());
		EXPECT_NE(wrapper, nullptr) << name;
		if (wrapper != nullptr)
			found.release();
		return std::unique_ptr<W>(wrapper);
	}
	sim::HostElement& Host(const char* name) { return *Elements().Find(PlanDatabase, sim::NameGuid(name)); }

	const CadPoint origin;
};

TEST_F(PrimitiveFromElementTest, PrimitivePartTakesPenLineTypeAndHeaderFromTheElement)
{
	// A pen and a line type of its own, so that each is seen to come across.
	std::unique_ptr<LineElement> element = Named<LineElement>("line1");
	ASSERT_NE(element, nullptr);
	element->SetPen(Pen(AttributeRove(6, 1, nullptr)), 1);
	element->SetLineStyle(LineStyle(AttributeRove(4, 3, nullptr)), 1);
	element->GetHostRecord().head.memoFlag = 1;
	const PrimitiveLine line(*element, true, false);
	EXPECT_EQ(line.GetPen(), element->GetPen(1).GetIndex());
	EXPECT_EQ(line.GetPen(), 6);
	EXPECT_EQ(line.GetLineType(), 4);
	EXPECT_EQ(line.GetHeaderWord(), 1);
	EXPECT_TRUE(line.DrawsIn2D());
	EXPECT_FALSE(line.DrawsIn3D());

	AttributeState state(nullptr);
	PrimitiveLine written(line);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return written.Write2DScript(out, &state, origin, 0); }),
			  "pen 6\nline_type 4\nline2 0, 16, 3, 20\n");
	PrimitiveLine both(*element, false, true);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return both.Write2DScript(out, nullptr, origin, 0); }), "");
	EXPECT_EQ(Script([&](DataBufferOut& out) { return both.Write3DScript(out, nullptr, origin, 0); }),
			  "lin_ 0, 16, 0, 3, 20, 0\n");
}

TEST_F(PrimitiveFromElementTest, PointArcAndTextFromTheirWrappers)
{
	std::unique_ptr<Hotspot> hotspot = Named<Hotspot>("hotspot1");
	ASSERT_NE(hotspot, nullptr);
	PrimitivePoint point(*hotspot, true, true);
	EXPECT_FALSE(point.DrawsIn3D()) << "a point is never drawn in 3D";
	EXPECT_EQ(point.GetPen(), hotspot->GetPen(1).GetIndex());
	EXPECT_EQ(Script([&](DataBufferOut& out) { return point.Write2DScript(out, nullptr, origin, 1); }),
			  "\thotspot2 5, 5\n");
	EXPECT_EQ(Script([&](DataBufferOut& out) { return point.Write3DScript(out, nullptr, origin, 0); }), "");

	// The arc of the element, drawn round whatever its ratio.
	std::unique_ptr<Circle> arc = Named<Circle>("arc1");
	ASSERT_NE(arc, nullptr);
	PrimitiveArc part(*arc, true, false);
	EXPECT_EQ(part.GetAxisRatio(), 1.0);
	EXPECT_EQ(part.GetMainAxisAngle(), 0.0);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return part.Write2DScript(out, nullptr, CadPoint(1, 1, 0), 0); }),
			  "arc2 7, 17, 2, 0, 85.94367\n");
	std::unique_ptr<Circle> circle = Named<Circle>("circle1");
	ASSERT_NE(circle, nullptr);
	PrimitiveArc round(*circle, true, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return round.Write2DScript(out, nullptr, origin, 0); }),
			  "circle2 10, 16, 1\n");

	// The whole text of the memo, read on the way, at the reference point.
	std::unique_ptr<Text> text = Named<Text>("text1");
	ASSERT_NE(text, nullptr);
	PrimitiveText words(*text, true, false);
	EXPECT_EQ(std::string(static_cast<const String&>(words).CStr()), "Every element type");
	const CadPoint anchor = text->GetReferencePoint();
	std::string expected = "text2 ";
	GdlText::AppendPoint2(expected, anchor, origin);
	expected += ", \"Every element type\"\n";
	EXPECT_EQ(Script([&](DataBufferOut& out) { return words.Write2DScript(out, nullptr, origin, 0); }), expected);

	// An element without a text memo gives an empty text at its reference point.
	PrimitiveText none(*hotspot, true, false);
	EXPECT_EQ(std::string(static_cast<const String&>(none).CStr()), "");
	EXPECT_EQ(Script([&](DataBufferOut& out) { return none.Write2DScript(out, nullptr, origin, 0); }),
			  "text2 5, 5, \"\"\n");
}

TEST_F(PrimitiveFromElementTest, AReflectedArcAndAMultiLineTextFromTheirWrappers)
{
	// Reflected, arc1 turns clockwise from 0 through 274.056 degrees: drawn from its end to its start.
	std::unique_ptr<Circle> arc = Named<Circle>("arc1");
	ASSERT_NE(arc, nullptr);
	arc->SetReflected(true);
	ASSERT_LT(arc->GetArc().GetSweepAngle(), 0.0);
	PrimitiveArc reflected(*arc, true, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return reflected.Write2DScript(out, nullptr, origin, 0); }),
			  "arc2 6, 16, 2, -274.05633, 0\n");

	// A text of three lines in its style's size: one text2 a line, the lines a size apart.
	std::unique_ptr<Text> text = Named<Text>("text1");
	ASSERT_NE(text, nullptr);
	text->SetText(String("Every\r\nelement\ntype"));
	std::unique_ptr<TextStyle> style(text->GetTextStyle(1));
	ASSERT_NE(style, nullptr);
	style->size = 2.0;
	text->SetTextStyle(*style, 1);
	PrimitiveText words(*text, true, false);
	EXPECT_EQ(words.GetSize(), 2.0);
	std::string x, y;
	GdlText::AppendNumber(x, text->GetReferencePoint().GetX());
	GdlText::AppendNumber(y, text->GetReferencePoint().GetY());
	const std::string at = "text2 " + x + ", " + y;
	EXPECT_EQ(Script([&](DataBufferOut& out) { return words.Write2DScript(out, nullptr, origin, 0); }),
			  at + ", \"Every\"\n" + at + " - 0.002 * GLOB_SCALE, \"element\"\n" + at +
				  " - 0.004 * GLOB_SCALE, \"type\"\n");
}

}  // namespace

}  // namespace primitive_from_element_test
}  // namespace
