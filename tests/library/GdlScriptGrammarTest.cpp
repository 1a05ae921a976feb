// The script writers checked from outside against the project's own GDL statement grammar: seeded
// random points, lines, arcs, texts, polygons with holes and arc edges, hatches, gradients and
// distorted hatches, with numbers of every size, pens with high bits, and attribute states whose
// parameter names and settings vary (names the records cut, GDL's own words, numbered names, a
// caller's parameters under cut names and a pen array of two columns). Every statement parses,
// every name it refers to is a parameter of the part as its records hold it, its numbers equal
// the inputs to the rounding, and each drawing statement is drawn with its own pen, line type
// and fill.
#include <cmath>
#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/core/files/DataBufferOut.h"
#include "framework/library/gdl/GdlText.h"
#include "framework/library/gdl/Primitive.h"
#include "framework/library/parameters/AttributeState.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/model/attributes/AttributeRove.h"
#include "framework/model/attributes/Pen.h"
#include "tests/library/GdlGrammar.h"
#include "tests/library/ScriptText.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace gdl_script_grammar_test {

using morvanix::AttributeState;
using morvanix::CadArc;
using morvanix::CadPoint;
using morvanix::CadPolygon;
using morvanix::DataBufferOut;


using morvanix::ParameterList;
using morvanix::PolyPoint;
using morvanix::String;
using morvanix::Vector3;

constexpr double Pi = 3.14159265358979323846;

// The written number equals the input rounded to 0.00001 (an input too large to count in steps
// as it is; one that is not finite as 0).
bool Keeps(double written, double input, int roundings = 1)
{
	const double expected = std::isfinite(input) ? input : 0.0;
	if (std::fabs(expected) > 1e303)
		return written == expected;
	const double ulp = expected == 0.0 ? 0.0 : std::ldexp(1.0, std::ilogb(expected) - 52);
	return std::fabs(written - expected) <= roundings * 0.0000050001 + 4.0 * ulp;
}

Int16 Low(Int32 value)
{
	return static_cast<Int16>(value & 0xFFFF);
}

// What one primitive's statements must hold: the command, its occurrence among the primitive's
// statements of that command, the argument and the value; optional checks hold when the
// statement is there.
struct Expect {
	std::string command;
	int occurrence;
	std::size_t argument;
	double value;
	bool optional;
	bool exact;  // pens and counts: equal, not to the rounding
};

class Random {
public:
	explicit Random(unsigned seed) : engine_(seed) {}

	double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
	int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
	bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

	// A number of any size and sign: mostly plan sizes, at times far beyond them.
	double Number()
	{
		const double exponent = Chance(0.1) ? Uniform(11.0, 308.2) : Uniform(-8.0, 11.0);
		const double value = std::pow(10.0, exponent) * Uniform(1.0, 9.99);
		return Chance(0.5) ? -value : value;
	}

	double Plan() { return Uniform(-1e6, 1e6); }

	// A pen or index word: its low 16 bits the index, the high ones noise the writers must drop.
	Int32 Word(int highest)
	{
		const Int32 low = Int(0, highest);
		return Chance(0.4) ? static_cast<Int32>((static_cast<unsigned>(Int(1, 0x7FFF)) << 16) | low) : low;
	}

	// A pen word: at times one of the pens just written (an outline, fill or background pen), so
	// that one primitive's fill or background pen is often the next one's outline pen.
	Int32 Pen()
	{
		const Int32 pen = !recent_.empty() && Chance(0.4) ? recent_[static_cast<std::size_t>(Int(0, static_cast<int>(recent_.size()) - 1))]
													   : Word(255);
		Used(pen);
		return pen;
	}

	void Used(Int32 pen)
	{
		recent_.push_back(pen);
		if (recent_.size() > 4)
			recent_.erase(recent_.begin());
	}

	std::string Text()
	{
		static const char* const pieces[] = {"a", "Z", " ", "\"", "'", "\r\n", "\n", "\r", "!", ",", "1.5", "\xC3\xA9",
											 "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "x*y", "[1]", "\t"};
		std::string text;
		const int count = Int(0, 12);
		for (int i = 0; i < count; ++i)
			text += pieces[Int(0, static_cast<int>(sizeof pieces / sizeof pieces[0]) - 1)];
		return text;
	}

private:
	std::mt19937 engine_;
	std::vector<Int32> recent_;
};

// The first 29, 30 and 31 bytes of the caller's long names below: the names their records hold.
const char* const Cut29 = "abcdefghijklmnopqrstuvwxyz_12";
const char* const Cut30 = "abcdefghijklmnopqrstuvwxyz_123";
const char* const Cut31 = "abcdefghijklmnopqrstuvwxyz_1234";

// A random attribute state over a list: names of every shape, settings from "not written" to numbered.
void Configure(AttributeState& state, Random& random)
{
	static const char* const names[] = {
		"pen", "Pen", "lt", "fillType", "_m", "outlineLineTypeOfTheGeneratedPart", "x,y", "2nd", "lt*0+7", "a[1]",
		"line-type", "p q", "penOfTheGeneratedPart_x", "ink", "pens",
		// GDL's own words, and names whose numbers are GDL's words
		"pi", "get", "put", "sin", "and", "not", "MOD", "if", "glob_scale", "Symb_pos_x", "line_type", "add",
		"vardim",
		// the names the records make of the caller's long ones, and one numbered into them
		Cut29, Cut30, Cut31};
	const int count = static_cast<int>(sizeof names / sizeof names[0]);
	auto name = [&]() { return String(names[random.Int(0, count - 1)]); };
	// Plain values (-3) at times in every slot: then only the index in force tells whether a pen
	// statement is needed.
	auto setting = [&]() { return random.Chance(0.3) ? AttributeState::PlainValue : random.Int(-4, 3); };
	state.SetLineStyleNames(name(), String("Line type"), setting());
	state.SetFillNames(name(), String("Fill"), setting());
	state.SetMaterialNames(name(), String("Material"), setting());
	for (Int32 slot = 0; slot < AttributeState::PenSlots; ++slot)
		state.SetPenNames(slot, name(), String("Pen"), setting());
}

// The caller's own parameters, at times: integers under names the records cut (a 32nd byte, a
// character across the edge, a number and a letter past it), a pen named as GDL's constant, and
// pen and line-type arrays of two columns.
void Hold(ParameterList& list, Random& random)
{
	const morvanix::Pen seven(morvanix::AttributeRove(7, 1, nullptr));
	if (random.Chance(0.6))
		list.Add(new morvanix::IntegerParameter(String((std::string(Cut31) + "X").c_str()), String(), 42, 0, 1, 1, false));
	if (random.Chance(0.6))
		list.Add(new morvanix::IntegerParameter(String((std::string(Cut30) + "\xC3\xA9").c_str()), String(), 42, 0, 1, 1,
												false));
	if (random.Chance(0.6))
		list.Add(new morvanix::IntegerParameter(String((std::string(Cut29) + "1X").c_str()), String(), 42, 0, 1, 1,
												false));
	if (random.Chance(0.5))
		list.Add(new morvanix::PenParameter(String("PI"), String(), seven, 0, 1, 1, false));
	if (random.Chance(0.6))
		list.Add(new morvanix::PenParameter(String("pens"), String(), seven, 0, 2, 2, true));
	if (random.Chance(0.4))
		list.Add(new morvanix::LineStyleParameter(String("lt"), String(), morvanix::LineStyle(morvanix::AttributeRove(2, 3, nullptr)),
												  0, 1, 2, true));
}

// What a primitive's drawing statements must be drawn with; 0: anything (nothing to write).
struct Drawn {
	double pen = 0.0;
	double lineType = 0.0;
	double fill = 0.0;
	std::string gradient;
};

PolyPoint* Vertex(double x, double y, double angle, Int32 id)
{
	return new PolyPoint(CadPoint(x, y, 0.0), angle, id);
}

// A convex n-gon about a centre; some edges bulge out as small arcs.
void Ring(CadPolygon& polygon, Random& random, double cx, double cy, double radius, bool arcs)
{
	const int n = random.Int(3, 7);
	const double turn = random.Uniform(0.0, 2.0 * Pi);
	for (int i = 0; i < n; ++i) {
		const double a = turn + 2.0 * Pi * i / n;
		const double bulge = arcs && i > 0 && random.Chance(0.3) ? random.Uniform(0.05, 0.4) : 0.0;
		polygon.Append(Vertex(cx + radius * std::cos(a), cy + radius * std::sin(a), bulge, i + 1));
	}
	polygon.SetLastVertexId(n);
}

class GdlScriptGrammarTest : public modeltest::ElementFixture {
protected:
	// Writes one primitive with the shared state, checks its statements alone and appends them
	// to the whole script.
	// With drawn, the text goes into the 2D script too, and each of its drawing statements is to be
	// drawn with what drawn says.
	void Run(const std::function<bool(DataBufferOut&)>& write, const std::vector<Expect>& expect,
			 const ParameterList* list, const std::string& what, const Drawn* drawn = nullptr)
	{
		const std::string text = librarytest::Script(write);
		script += text;
		const gdlgrammar::Result result = gdlgrammar::Check(text, list);
		ASSERT_TRUE(result.ok) << what << ": " << result.error << "\n" << text;
		if (drawn != nullptr) {
			script2D += text;
			for (const gdlgrammar::Statement& statement : result.statements) {
				if (gdlgrammar::IsDrawing(statement.command))
					drawnAs.push_back({*drawn, what});
			}
		}
		for (const Expect& e : expect) {
			int seen = 0;
			const gdlgrammar::Statement* found = nullptr;
			for (const gdlgrammar::Statement& statement : result.statements) {
				if (statement.command == e.command && seen++ == e.occurrence) {
					found = &statement;
					break;
				}
			}
			if (found == nullptr) {
				EXPECT_TRUE(e.optional) << what << ": no " << e.command << "\n" << text;
				continue;
			}
			ASSERT_LT(e.argument, found->arguments.size()) << what << "\n" << text;
			const double written = found->arguments[e.argument].number;
			if (e.exact)
				EXPECT_EQ(written, e.value) << what << ": " << e.command << " argument " << e.argument << "\n" << text;
			else
				EXPECT_TRUE(Keeps(written, e.value))
					<< what << ": " << e.command << " argument " << e.argument << " " << written << " for "
					<< e.value << "\n"
					<< text;
		}
		++checked;
	}

	std::string script;
	std::string script2D;
	std::vector<std::pair<Drawn, std::string>> drawnAs;  // per drawing statement of script2D
	int checked = 0;
	int drawnChecked = 0;
};

// What a primitive is drawn with when a state writes its attributes: the low 16 bits of its own
// pen, line type and fill, where there is one to write and the state writes that kind.
Drawn DrawnWith(const AttributeState* state, Int32 pen, Int32 lineType, const morvanix::PrimitiveHatch* hatch)
{
	Drawn drawn;
	if (state == nullptr)
		return drawn;
	if (Low(pen) > 0 && state->GetSetting(1, 0) != AttributeState::Disabled)
		drawn.pen = Low(pen);
	if (Low(lineType) > 0 && state->GetSetting(3, 0) != AttributeState::Disabled)
		drawn.lineType = Low(lineType);
	if (hatch != nullptr && hatch->HasFill()) {
		if (hatch->IsGradient())
			drawn.gradient = hatch->IsLinearGradient() ? "morvanixLinearGradient" : "morvanixRadialGradient";
		else if (Low(hatch->GetFillIndex()) > 0 && state->GetSetting(4, 0) != AttributeState::Disabled)
			drawn.fill = Low(hatch->GetFillIndex());
	}
	return drawn;
}

TEST_F(GdlScriptGrammarTest, SeededRandomPrimitivesWriteStatementsThatParseAndKeepTheirNumbers)
{
	for (unsigned seed = 1; seed <= 60; ++seed) {
		Random random(20261213u + seed);
		ParameterList list;
		Hold(list, random);
		AttributeState configured(&list);
		Configure(configured, random);
		AttributeState* state = random.Chance(0.75) ? &configured : nullptr;
		const CadPoint offset = random.Chance(0.5) ? CadPoint(random.Plan(), random.Plan(), random.Plan()) : CadPoint();
		const unsigned short indent = static_cast<unsigned short>(random.Int(0, 2));
		script.clear();
		script2D.clear();
		drawnAs.clear();
		for (int step = 0; step < 25; ++step) {
			const std::string what = "seed " + std::to_string(seed) + " step " + std::to_string(step);
			const Int32 pen = random.Pen();
			const Int32 lineType = random.Word(40);
			std::vector<Expect> expect;
			auto attributes = [&]() {
				if (Low(pen) > 0)
					expect.push_back({"pen", 0, 0, static_cast<double>(Low(pen)), true, true});
				if (Low(lineType) > 0)
					expect.push_back({"line_type", 0, 0, static_cast<double>(Low(lineType)), true, true});
			};
			switch (random.Int(0, 7)) {
				case 0: {
					const CadPoint point(random.Number(), random.Number(), random.Number());
					morvanix::PrimitivePoint primitive(point, 0, pen, lineType, true, true);
					expect.push_back({"hotspot2", 0, 0, point.GetX() + offset.GetX(), false, false});
					expect.push_back({"hotspot2", 0, 1, point.GetY() + offset.GetY(), false, false});
					if (Low(pen) > 0)
						expect.push_back({"pen", 0, 0, static_cast<double>(Low(pen)), true, true});
					const Drawn drawn = DrawnWith(state, pen, 0, nullptr);
					Run([&](DataBufferOut& out) { return primitive.Write2DScript(out, state, offset, indent); }, expect,
						&list, what, &drawn);
					expect.clear();
					for (std::size_t i = 0; i < 3; ++i) {
						const double values[3] = {point.GetX() + offset.GetX(), point.GetY() + offset.GetY(),
												  point.GetZ() + offset.GetZ()};
						expect.push_back({"hotspot", 0, i, values[i], false, false});
					}
					Run([&](DataBufferOut& out) { return primitive.Write3DScript(out, state, offset, indent); }, expect,
						&list, what + " 3D");
					break;
				}
				case 1: {
					const CadPoint a(random.Number(), random.Number(), random.Number());
					const CadPoint b(random.Number(), random.Number(), random.Number());
					morvanix::PrimitiveLine primitive(a, b, 0, pen, lineType, true, true);
					const double values[4] = {a.GetX() + offset.GetX(), a.GetY() + offset.GetY(),
											  b.GetX() + offset.GetX(), b.GetY() + offset.GetY()};
					for (std::size_t i = 0; i < 4; ++i)
						expect.push_back({"line2", 0, i, values[i], false, false});
					attributes();
					const Drawn drawn = DrawnWith(state, pen, lineType, nullptr);
					Run([&](DataBufferOut& out) { return primitive.Write2DScript(out, state, offset, indent); }, expect,
						&list, what, &drawn);
					expect.clear();
					const double values3[6] = {a.GetX() + offset.GetX(), a.GetY() + offset.GetY(),
											   a.GetZ() + offset.GetZ(), b.GetX() + offset.GetX(),
											   b.GetY() + offset.GetY(), b.GetZ() + offset.GetZ()};
					for (std::size_t i = 0; i < 6; ++i)
						expect.push_back({"lin_", 0, i, values3[i], false, false});
					Run([&](DataBufferOut& out) { return primitive.Write3DScript(out, state, offset, indent); }, expect,
						&list, what + " 3D");
					break;
				}
				case 2: {
					// Arcs of both directions, full circles, and now and then an ellipse.
					const CadPoint centre(random.Plan(), random.Plan(), 0.0);
					const double radius = std::fabs(random.Number());
					const double sweep = random.Chance(0.25) ? (random.Chance(0.5) ? 2.0 * Pi : -2.0 * Pi)
															 : random.Uniform(-1.9 * Pi, 1.9 * Pi);
					const double start = random.Uniform(-Pi, Pi);
					const double ratio = random.Chance(0.2) ? random.Uniform(0.2, 3.0) : 1.0;
					morvanix::PrimitiveArc primitive(CadArc(centre, radius, sweep, start, Vector3(0, 0, 1)), ratio,
													 random.Uniform(0.0, 2.0 * Pi), 0, pen, lineType, true, false);
					const bool elliptic = std::fabs(ratio - 1.0) > 0.00001;
					const bool full = std::fabs(std::fabs(sweep) - 2.0 * Pi) < 1e-9;
					const char* command = full ? "circle2" : "arc2";
					if (elliptic) {
						expect.push_back({"add2", 0, 0, centre.GetX() + offset.GetX(), false, false});
						expect.push_back({"add2", 0, 1, centre.GetY() + offset.GetY(), false, false});
						expect.push_back({"mulx", 0, 0, ratio, false, false});
						expect.push_back({command, 0, 0, 0.0, false, false});
					} else {
						expect.push_back({command, 0, 0, centre.GetX() + offset.GetX(), false, false});
						expect.push_back({command, 0, 1, centre.GetY() + offset.GetY(), false, false});
					}
					expect.push_back({command, 0, 2, radius, false, false});
					attributes();
					const Drawn drawn = DrawnWith(state, pen, lineType, nullptr);
					Run([&](DataBufferOut& out) { return primitive.Write2DScript(out, state, offset, indent); }, expect,
						&list, what, &drawn);
					// An arc's angles run counter-clockwise over the sweep's size from where it begins.
					if (!full) {
						const std::string text = librarytest::Script(
							[&](DataBufferOut& out) { return primitive.Write2DScript(out, nullptr, offset, indent); });
						const gdlgrammar::Result parsed = gdlgrammar::Check(text);
						for (const gdlgrammar::Statement& statement : parsed.statements) {
							if (statement.command != "arc2")
								continue;
							const double from = statement.arguments[3].number;
							const double to = statement.arguments[4].number;
							EXPECT_TRUE(Keeps(to - from, std::fabs(sweep) * morvanix::GdlText::Degrees, 2)) << what << text;
							const double begin = (sweep < 0.0 ? start + sweep : start) * morvanix::GdlText::Degrees;
							EXPECT_TRUE(Keeps(from, begin)) << what << text;
						}
					}
					break;
				}
				case 3: {
					const String value(random.Text().c_str());
					const CadPoint anchor(random.Number(), random.Number(), 0.0);
					morvanix::PrimitiveText primitive(value, anchor, 0, pen, lineType, true, random.Uniform(0.5, 5.0));
					attributes();
					// The lines drawn are the text's lines that hold something, each whole.
					std::vector<std::string> lines(1);
					const std::string whole = value.CStr();
					for (std::size_t i = 0; i < whole.size(); ++i) {
						if (whole[i] == '\r' || whole[i] == '\n') {
							if (whole[i] == '\r' && i + 1 < whole.size() && whole[i + 1] == '\n')
								++i;
							lines.emplace_back();
						} else {
							lines.back() += whole[i];
						}
					}
					std::vector<std::string> shown;
					for (const std::string& line : lines) {
						if (!line.empty() || lines.size() == 1)
							shown.push_back(line);
					}
					// Each line drawn stands at the anchor's x; the first at its y, later ones below it.
					if (!shown.empty())
						expect.push_back({"text2", 0, 0, anchor.GetX() + offset.GetX(), false, false});
					if (!lines.front().empty() || lines.size() == 1)
						expect.push_back({"text2", 0, 1, anchor.GetY() + offset.GetY(), false, false});
					const Drawn drawn = DrawnWith(state, pen, lineType, nullptr);
					Run([&](DataBufferOut& out) { return primitive.Write2DScript(out, state, offset, indent); }, expect,
						&list, what, &drawn);
					const std::string own = librarytest::Script(
						[&](DataBufferOut& out) { return primitive.Write2DScript(out, nullptr, offset, indent); });
					std::vector<std::string> read;
					for (const gdlgrammar::Statement& statement : gdlgrammar::Check(own).statements) {
						if (statement.command == "text2")
							read.push_back(statement.arguments[2].text);
					}
					EXPECT_EQ(read, shown) << what << own;
					break;
				}
				default: {
					// Polygons, hatches, gradients and distorted hatches, with and without holes.
					const int kind = random.Int(0, 3);
					const double cx = random.Plan(), cy = random.Plan();
					const double radius = std::pow(10.0, random.Uniform(-2.0, 5.0));
					PrimitivePolygonRecord record{};
					record.head.pen = pen;
					record.head.lineType = lineType;
					record.filled = random.Chance(0.7) ? 1 : 0;
					record.fillPen = random.Pen();
					PrimitiveHatchRecord hatch{};
					hatch.fillPen = random.Pen();
					hatch.backgroundPen = random.Pen();
					hatch.fillIndex = random.Chance(0.2) ? 0 : random.Word(60);
					hatch.contour = random.Chance(0.5) ? 1 : 0;
					hatch.gradient = random.Chance(0.3) ? 1 : 0;
					hatch.linearGradient = random.Chance(0.5) ? 1 : 0;
					hatch.origin = {random.Number(), random.Number()};
					for (double& m : hatch.matrix)
						m = random.Number();
					hatch.innerRadius = random.Number();
					std::unique_ptr<morvanix::PrimitivePolygon> primitive;
					if (kind == 0)
						primitive.reset(new morvanix::PrimitivePolygon(record, 0, random.Pen(), true, false));
					else if (kind == 1 || kind == 2)
						primitive.reset(new morvanix::PrimitiveHatch(record, hatch, 0, true, false));
					else
						primitive.reset(new morvanix::PrimitiveDistortedHatch(record, hatch, 0, true, false));
					Ring(*primitive, random, cx, cy, radius, random.Chance(0.5));
					const bool holed = random.Chance(0.4);
					if (holed) {
						CadPolygon* hole = new CadPolygon(0, 0, true);
						Ring(*hole, random, cx, cy, radius / 3.0, false);
						primitive->AddSubPolygon(hole);
					}
					// The first vertex opens the put; the pens and the fill are written by their
					// low 16 bits, or refer to parameters that hold them.
					const PolyPoint& first = *primitive->GetVertex(0);
					expect.push_back({"put", 0, 0, first.GetX() + offset.GetX(), true, false});
					expect.push_back({"put", 0, 1, first.GetY() + offset.GetY(), true, false});
					attributes();
					morvanix::PrimitiveHatch* asHatch = dynamic_cast<morvanix::PrimitiveHatch*>(primitive.get());
					const bool filled = asHatch != nullptr ? asHatch->HasFill() : primitive->IsFilled();
					if (filled) {
						const Int32 fillPen = primitive->GetFillPen();
						const Int32 background = asHatch != nullptr ? asHatch->GetBackgroundPen() : fillPen;
						const bool distorted = kind == 3 && state != nullptr;
						const char* command = distorted ? "poly2_b{5}" : "poly2_b";
						const std::size_t at = distorted ? 4 : 2;
						expect.push_back({command, 0, at, static_cast<double>(Low(fillPen)), true, true});
						expect.push_back({command, 0, at + 1, static_cast<double>(Low(background)), true, true});
						if (distorted) {
							expect.push_back({command, 0, 6, hatch.origin.x + offset.GetX(), true, false});
							expect.push_back({command, 0, 7, hatch.origin.y + offset.GetY(), true, false});
							for (std::size_t m = 0; m < 4; ++m)
								expect.push_back({command, 0, 8 + m, hatch.matrix[m], true, false});
							expect.push_back({command, 0, 12, hatch.innerRadius, true, false});
						}
					} else {
						expect.push_back({"poly2_a", 0, 2, static_cast<double>(Low(pen)), true, true});
					}
					if (asHatch != nullptr && !asHatch->IsGradient() && Low(asHatch->GetFillIndex()) > 0)
						expect.push_back({"fill", 0, 0, static_cast<double>(Low(asHatch->GetFillIndex())), true, true});
					// A fill matters to a filled hatch only; an empty one is drawn by its outline.
					const Drawn drawn = DrawnWith(state, pen, lineType, asHatch);
					Run([&](DataBufferOut& out) { return primitive->Write2DScript(out, state, offset, indent); }, expect,
						&list, what, &drawn);
					break;
				}
			}
			if (HasFatalFailure())
				return;
		}
		// The script as a whole: every statement parses, every name is a parameter of the part.
		const gdlgrammar::Result whole = gdlgrammar::Check(script, &list);
		EXPECT_TRUE(whole.ok) << "seed " << seed << ": " << whole.error;
		// The 2D script as a whole: each drawing statement is drawn with its primitive's own pen,
		// line type and fill, whether written before it or still in force from an earlier one,
		// and as the part's parameters hold them once every primitive is written.
		const gdlgrammar::Result drawing = gdlgrammar::Check(script2D, &list);
		ASSERT_TRUE(drawing.ok) << "seed " << seed << ": " << drawing.error;
		std::size_t k = 0;
		for (const gdlgrammar::Statement& statement : drawing.statements) {
			if (!gdlgrammar::IsDrawing(statement.command))
				continue;
			ASSERT_LT(k, drawnAs.size()) << "seed " << seed;
			const Drawn& want = drawnAs[k].first;
			const std::string& what = drawnAs[k].second;
			++k;
			if (want.pen > 0.0) {
				EXPECT_EQ(statement.pen, want.pen) << what << ": " << statement.command << "\n" << script2D;
			}
			if (want.lineType > 0.0 && statement.command != "hotspot2") {
				EXPECT_EQ(statement.lineType, want.lineType) << what << ": " << statement.command << "\n" << script2D;
			}
			if (want.fill > 0.0) {
				EXPECT_EQ(statement.fill, want.fill) << what << ": " << statement.command << "\n" << script2D;
			}
			if (!want.gradient.empty()) {
				EXPECT_EQ(statement.gradient, want.gradient) << what << ": " << statement.command << "\n" << script2D;
			}
			drawnChecked += want.pen > 0.0 ? 1 : 0;
		}
		EXPECT_EQ(k, drawnAs.size()) << "seed " << seed;
		if (HasFailure())
			return;
	}
	EXPECT_GT(checked, 1000);
	EXPECT_GT(drawnChecked, 500);
}

// The grammar itself refuses what a script cannot read, so that a writer's fault shows.
TEST_F(GdlScriptGrammarTest, TheGrammarRefusesWhatAScriptCannotRead)
{
	const morvanix::Pen three(morvanix::AttributeRove(3, 1, nullptr));
	ParameterList list;
	list.Add(new morvanix::PenParameter(String("ink"), String(), three, 0, 1, 1, true));
	list.Add(new morvanix::PenParameter(String("pens"), String(), three, 0, 1, 2, true));
	list.Add(new morvanix::PenParameter(String((std::string(Cut31) + "X").c_str()), String(), three, 0, 1, 1, false));
	const struct {
		const char* script;
		bool ok;
	} rows[] = {
		{"line2 0, 0, 1, 1\n", true},
		{"pen ink[1]\nline2 0, 0, 1e-05, -1.5e+300\n", true},
		{"put 0, 0, 1,\n\t1, 0, 1,\n\t1, 1, 1\npoly2_b 3, 3, ink[1], 5, get(9)\n", true},
		// The records hold the caller's long name cut: a script line of the cut name reads it.
		{"pen abcdefghijklmnopqrstuvwxyz_1234\n", true},
		{"pen abcdefghijklmnopqrstuvwxyz_1234X\n", false},
		{"line2 0, 0, 1\n", false},
		{"line2 0, 0, 1, 1, 2\n", false},
		{"line_type lt*0+7\n", false},
		{"line_type x,y\n", false},
		{"pen ink\n", false},
		{"pen ink[2]\n", false},
		{"pen outlineLineType\n", false},
		{"pen 2nd\n", false},
		// A row of two columns is no pen.
		{"pen pens[1]\n", false},
		// GDL's own words read GDL's values, never the part's.
		{"pen pi\n", false},
		{"pen get[1]\n", false},
		{"pen put\n", false},
		{"line_type sin[1]\n", false},
		{"pen and\n", false},
		{"pen NOT\n", false},
		{"pen mod[1]\n", false},
		{"pen if\n", false},
		{"fill glob_scale[1]\n", false},
		{"fill Symb_fill\n", false},
		{"text2 0, 0, \"open\n", false},
		{"line2 0, 0, inf, 1\n", false},
		{"line2 0, 0, nan, 1\n", false},
		{"put 0, 0, 1\npoly2_a 3, 1, 1, get(9)\n", false},
		{"put 0, 0, 1\n", false},
		{"line2 0, 0, 1, 1", false},
	};
	for (const auto& row : rows)
		EXPECT_EQ(gdlgrammar::Check(row.script, &list).ok, row.ok) << row.script;

	// Two parameters whose records hold one name make no part, whatever the script.
	list.Add(new morvanix::IntegerParameter(String((std::string(Cut31) + "Y").c_str()), String(), 42, 0, 1, 1, false));
	EXPECT_FALSE(gdlgrammar::Check("line2 0, 0, 1, 1\n", &list).ok);

	// What each drawing statement is drawn with: the pen, line type and fill last set before it.
	const gdlgrammar::Result drawn = gdlgrammar::Check(
		"pen 3\nline_type 2\nline2 0, 0, 1, 1\nfill 7\npen 4\ncircle2 0, 0, 1\n"
		"set fill morvanixLinearGradient\nhotspot2 0, 0\n");
	ASSERT_TRUE(drawn.ok) << drawn.error;
	const gdlgrammar::Statement& line = drawn.statements[2];
	const gdlgrammar::Statement& circle = drawn.statements[5];
	const gdlgrammar::Statement& hotspot = drawn.statements[7];
	EXPECT_EQ(std::vector<double>({line.pen, line.lineType, line.fill}), std::vector<double>({3, 2, 0}));
	EXPECT_EQ(std::vector<double>({circle.pen, circle.lineType, circle.fill}), std::vector<double>({4, 2, 7}));
	EXPECT_EQ(hotspot.gradient, "morvanixLinearGradient");
	EXPECT_EQ(hotspot.fill, 0.0);
}

// Every word the grammar knows as GDL's own is refused as a parameter name by the builders' rule,
// in any case, and so are the globals' families.
TEST_F(GdlScriptGrammarTest, NoWordOfGdlIsAScriptName)
{
	for (const std::string& word : gdlgrammar::GdlWords()) {
		std::string upper = word;
		for (char& c : upper)
			c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
		EXPECT_FALSE(morvanix::Parameter::IsScriptName(String(word.c_str()))) << word;
		EXPECT_FALSE(morvanix::Parameter::IsScriptName(String(upper.c_str()))) << upper;
	}
	for (const char* word :
		 {"line2", "poly2_b", "pen", "line_type", "fill", "material", "set", "define", "hotspot2", "text2", "lin_",
		  "xwall_", "add2", "mul2", "rot2", "del", "if", "then", "else", "endif", "for", "next", "goto", "gosub",
		  "return", "end", "put", "get", "use", "nsp", "request", "and", "or", "exor", "not", "mod", "abs", "sin",
		  "cos", "tan", "atn", "sqr", "pi", "rnd", "min", "max", "str", "strlen", "vardim1", "round_int", "bitand",
		  "GLOB_SCALE", "glob_frame_nr", "SYMB_POS_X", "symb_mirrored", "WIDO_SILL", "WALL_THICKNESS",
		  "ROOM_NAME", "LIGHT_ON", "ui_dialog", "COLU_HEIGHT", "beam_thickness", "SLAB_THICKNESS", "roof_angle",
		  "MESH_BASE_OFFSET", "shel_thickness"}) {
		EXPECT_TRUE(gdlgrammar::IsGdlWord(word)) << word;
		EXPECT_FALSE(morvanix::Parameter::IsScriptName(String(word))) << word;
	}
}

}  // namespace gdl_script_grammar_test
}  // namespace
