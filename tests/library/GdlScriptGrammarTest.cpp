// The script writers checked from outside against the project's own GDL statement grammar: seeded
// random points, lines, arcs, texts, polygons with holes and arc edges, hatches, gradients and
// distorted hatches, with numbers of every size, pens with high bits, and attribute states whose
// parameter names and settings vary. Every statement parses, every name it refers to is a
// parameter of the part, and its numbers equal the inputs to the rounding.
#include <cmath>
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
};

// A random attribute state over a list: names of every shape, settings from "not written" to numbered.
void Configure(AttributeState& state, Random& random)
{
	static const char* const names[] = {"pen", "Pen", "lt", "fillType", "_m", "outlineLineTypeOfTheGeneratedPart",
										"x,y", "2nd", "lt*0+7", "a[1]", "line-type", "p q", "penOfTheGeneratedPart_x"};
	const int count = static_cast<int>(sizeof names / sizeof names[0]);
	auto name = [&]() { return String(names[random.Int(0, count - 1)]); };
	auto setting = [&]() { return random.Int(-4, 3); };
	state.SetLineStyleNames(name(), String("Line type"), setting());
	state.SetFillNames(name(), String("Fill"), setting());
	state.SetMaterialNames(name(), String("Material"), setting());
	for (Int32 slot = 0; slot < AttributeState::PenSlots; ++slot)
		state.SetPenNames(slot, name(), String("Pen"), setting());
}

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
	void Run(const std::function<bool(DataBufferOut&)>& write, const std::vector<Expect>& expect,
			 const ParameterList* list, const std::string& what)
	{
		const std::string text = librarytest::Script(write);
		script += text;
		const gdlgrammar::Result result = gdlgrammar::Check(text, list);
		ASSERT_TRUE(result.ok) << what << ": " << result.error << "\n" << text;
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
	int checked = 0;
};

TEST_F(GdlScriptGrammarTest, SeededRandomPrimitivesWriteStatementsThatParseAndKeepTheirNumbers)
{
	for (unsigned seed = 1; seed <= 60; ++seed) {
		Random random(20261213u + seed);
		ParameterList list;
		AttributeState configured(&list);
		Configure(configured, random);
		AttributeState* state = random.Chance(0.75) ? &configured : nullptr;
		const CadPoint offset = random.Chance(0.5) ? CadPoint(random.Plan(), random.Plan(), random.Plan()) : CadPoint();
		const unsigned short indent = static_cast<unsigned short>(random.Int(0, 2));
		script.clear();
		for (int step = 0; step < 25; ++step) {
			const std::string what = "seed " + std::to_string(seed) + " step " + std::to_string(step);
			const Int32 pen = random.Word(255);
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
					Run([&](DataBufferOut& out) { return primitive.Write2DScript(out, state, offset, indent); }, expect,
						&list, what);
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
					Run([&](DataBufferOut& out) { return primitive.Write2DScript(out, state, offset, indent); }, expect,
						&list, what);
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
					Run([&](DataBufferOut& out) { return primitive.Write2DScript(out, state, offset, indent); }, expect,
						&list, what);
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
					std::vector<std::string> drawn;
					for (const std::string& line : lines) {
						if (!line.empty() || lines.size() == 1)
							drawn.push_back(line);
					}
					// Each line drawn stands at the anchor's x; the first at its y, later ones below it.
					if (!drawn.empty())
						expect.push_back({"text2", 0, 0, anchor.GetX() + offset.GetX(), false, false});
					if (!lines.front().empty() || lines.size() == 1)
						expect.push_back({"text2", 0, 1, anchor.GetY() + offset.GetY(), false, false});
					Run([&](DataBufferOut& out) { return primitive.Write2DScript(out, state, offset, indent); }, expect,
						&list, what);
					const std::string own = librarytest::Script(
						[&](DataBufferOut& out) { return primitive.Write2DScript(out, nullptr, offset, indent); });
					std::vector<std::string> read;
					for (const gdlgrammar::Statement& statement : gdlgrammar::Check(own).statements) {
						if (statement.command == "text2")
							read.push_back(statement.arguments[2].text);
					}
					EXPECT_EQ(read, drawn) << what << own;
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
					record.fillPen = random.Word(255);
					PrimitiveHatchRecord hatch{};
					hatch.fillPen = random.Word(255);
					hatch.backgroundPen = random.Word(255);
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
						primitive.reset(new morvanix::PrimitivePolygon(record, 0, random.Word(255), true, false));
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
					Run([&](DataBufferOut& out) { return primitive->Write2DScript(out, state, offset, indent); }, expect,
						&list, what);
					break;
				}
			}
			if (HasFatalFailure())
				return;
		}
		// The script as a whole: every statement parses, every name is a parameter of the part.
		const gdlgrammar::Result whole = gdlgrammar::Check(script, &list);
		EXPECT_TRUE(whole.ok) << "seed " << seed << ": " << whole.error;
	}
	EXPECT_GT(checked, 1000);
}

// The grammar itself refuses what a script cannot read, so that a writer's fault shows.
TEST_F(GdlScriptGrammarTest, TheGrammarRefusesWhatAScriptCannotRead)
{
	ParameterList list;
	list.Add(new morvanix::PenParameter(String("pen"), String(), morvanix::Pen(morvanix::AttributeRove(3, 1, nullptr)),
										0, 1, 1, true));
	const struct {
		const char* script;
		bool ok;
	} rows[] = {
		{"line2 0, 0, 1, 1\n", true},
		{"pen pen[1]\nline2 0, 0, 1e-05, -1.5e+300\n", true},
		{"put 0, 0, 1,\n\t1, 0, 1,\n\t1, 1, 1\npoly2_b 3, 3, pen[1], 5, get(9)\n", true},
		{"line2 0, 0, 1\n", false},
		{"line2 0, 0, 1, 1, 2\n", false},
		{"line_type lt*0+7\n", false},
		{"line_type x,y\n", false},
		{"pen pen\n", false},
		{"pen pen[2]\n", false},
		{"pen outlineLineType\n", false},
		{"pen 2nd\n", false},
		{"text2 0, 0, \"open\n", false},
		{"line2 0, 0, inf, 1\n", false},
		{"line2 0, 0, nan, 1\n", false},
		{"put 0, 0, 1\npoly2_a 3, 1, 1, get(9)\n", false},
		{"put 0, 0, 1\n", false},
		{"line2 0, 0, 1, 1", false},
	};
	for (const auto& row : rows)
		EXPECT_EQ(gdlgrammar::Check(row.script, &list).ok, row.ok) << row.script;
}

}  // namespace gdl_script_grammar_test
}  // namespace
