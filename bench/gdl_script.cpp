// GDL script text of 1,000 to 100,000 items. Mixed drawing primitives (points, lines, arcs,
// polygons) written as script beside snprintf("%g") of the same numbers (the floor of the number
// text); an element's bodies (every face with its own normal) written as body script beside
// copying the body's arrays. Items are primitives, and faces.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/KeepHeap.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/library/gdl/Primitive.h"
#include "framework/library/gdl/PrimitiveBody.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHost.h"

namespace {

using namespace morvanix;

// The host and its setup are function-local statics, so they come into being at the first call and
// later calls find them done. The host then lives until the process ends, which lets benchmarks in
// one run share it. Benchmarks that write through the framework call this before they build any of
// its objects.
void Ready()
{
	static sim::SimHost host;
	// The flag exists only for its initializer: the lambda runs once, after the host declared
	// above it has been constructed.
	static const bool ready = [] {
		host.Install();
		host.KeepCallLog(false);
		// The host's own invariant checks are the tests' business, not what is measured here.
		host.CheckInvariants(false);
		BMTest::SetMoveOnEveryResize(false);
		return true;
	}();
	(void)ready;
}

std::vector<std::unique_ptr<Primitive>> MakePrimitives(int count)
{
	std::vector<std::unique_ptr<Primitive>> primitives;
	for (int i = 0; i < count; ++i) {
		const double x = i * 0.125;
		switch (i % 4) {
			case 0:
				primitives.emplace_back(new PrimitivePoint(CadPoint(x, 1.5, 0), 0, 1, 1, true, false));
				break;
			case 1:
				primitives.emplace_back(new PrimitiveLine(CadPoint(x, 0, 0), CadPoint(x + 1, 2.25, 0), 0, 1, 1, true, false));
				break;
			case 2:
				primitives.emplace_back(new PrimitiveArc(CadArc(CadPoint(x, 2, 0), 0.5, 1.0, 0.25, Vector3(0, 0, 1)), 1.0,
														 0.0, 0, 1, 1, true, false));
				break;
			default: {
				auto* polygon = new PrimitivePolygon(4, 0, 1, 1, true, false);
				const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
				// The corners take the ids 1 to 4 in order, and the last vertex id set below must
				// match the highest of them.
				for (int k = 0; k < 4; ++k)
					polygon->Append(new PolyPoint(CadPoint(x + corners[k][0], corners[k][1], 0), 0.0, k + 1));
				polygon->SetLastVertexId(4);
				primitives.emplace_back(polygon);
				break;
			}
		}
	}
	return primitives;
}

// The numbers the primitives write, in order.
std::vector<double> NumbersOf(int count)
{
	// Each run of four primitives gives 2 + 4 + 5 + 10 = 21 numbers, so 1,000 primitives come to
	// 5,250.
	std::vector<double> numbers;
	for (int i = 0; i < count; ++i) {
		const double x = i * 0.125;
		switch (i % 4) {
			case 0:
				numbers.insert(numbers.end(), {x, 1.5});
				break;
			case 1:
				numbers.insert(numbers.end(), {x, 0, x + 1, 2.25});
				break;
			case 2:
				// The arc's angles stand here in degrees: its start of 0.25 rad is 14.32394, and
				// its end of 0.25 + 1.0 = 1.25 rad is 71.61972.
				numbers.insert(numbers.end(), {x, 2, 0.5, 14.32394, 71.61972});
				break;
			default:
				// The first corner comes again at the end to close the outline, which makes five
				// points out of four.
				numbers.insert(numbers.end(), {x, 0, x + 1, 0, x + 1, 1, x, 1, x, 0});
				break;
		}
	}
	return numbers;
}

void BM_PrimitiveScript(benchmark::State& state)
{
	Ready();
	const auto primitives = MakePrimitives(static_cast<int>(state.range(0)));
	const CadPoint origin;
	// The text and its writer are new in each round, so the growth of the text from empty is part
	// of the time. The primitives are built once, outside it.
	for (auto _ : state) {
		String text;
		DataBufferOut out(text, true);
		for (const auto& primitive : primitives)
			primitive->Write2DScript(out, nullptr, origin, 1);
		// The flush has to come before the text is read, so that nothing is left waiting in the
		// writer.
		out.Flush();
		benchmark::DoNotOptimize(text.CStr());
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SnprintfNumbers(benchmark::State& state)
{
	// The numbers are prepared before the timing, and no host is needed because only the standard
	// library runs here.
	const std::vector<double> numbers = NumbersOf(static_cast<int>(state.range(0)));
	for (auto _ : state) {
		std::string text;
		char buffer[32];
		for (double number : numbers) {
			// At six significant digits the longest output, such as "-1.23457e+308, ", is 15
			// characters, so the 32-byte buffer never truncates and the returned length is the
			// length to append.
			const int length = std::snprintf(buffer, sizeof buffer, "%g, ", number);
			text.append(buffer, static_cast<std::size_t>(length));
		}
		benchmark::DoNotOptimize(text.data());
	}
	// Items are counted as primitives, not numbers, so that the rate can be set beside that of
	// BM_PrimitiveScript.
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One body of count quads, each turned a little further about the z axis: distinct normals.
boost::shared_ptr<Body::Data> MakeBodyData(int count)
{
	boost::shared_ptr<Body::Data> data(new Body::Data);
	data->faces.reset(new Body::Data::FaceList);
	data->edges.reset(new Body::Data::EdgeList);
	data->vertices.reset(new Body::Data::VertList);
	// The quads share nothing: count faces bring 4 * count vertices and 4 * count edges.
	for (int f = 0; f < count; ++f) {
		const double angle = f * 0.001;
		const double c = std::cos(angle), s = std::sin(angle);
		// Taken before the corners are added, this is the zero-based index of the quad's first
		// vertex: 4 for the second quad.
		const Int32 first = static_cast<Int32>(data->vertices->size());
		const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
		for (const auto& corner : corners)
			data->vertices->push_back(boost::shared_ptr<CadPoint>(
				new CadPoint(f + corner[0] * c, corner[0] * s, corner[1])));
		boost::shared_ptr<Face::Data> face(new Face::Data);
		// A unit vector perpendicular to both directions of the quad, (c, s, 0) and the z axis.
		// For f = 0 it is (0, 1, 0).
		face->normal = Vector3(-s, c, 0.0);
		for (Int32 k = 0; k < 4; ++k) {
			boost::shared_ptr<Edge::Data> edge(new Edge::Data);
			edge->first = first + k;
			// The modulo closes the ring: with first = 4 the edges run 4-5, 5-6, 6-7 and 7-4.
			edge->second = first + (k + 1) % 4;
			edge->left = f;
			data->edges->push_back(edge);
			// The size is read after the push, so faces refer to edges by numbers that start at 1,
			// while vertices and faces are numbered from 0. The second quad lists the edges 5 to
			// 8.
			face->edges->push_back(static_cast<Int32>(data->edges->size()));
		}
		data->faces->push_back(face);
	}
	return data;
}

std::shared_ptr<Element3D> MakeBody(const boost::shared_ptr<Body::Data>& data)
{
	boost::shared_ptr<Element3D::BodyViewList> views(new Element3D::BodyViewList);
	views->push_back(boost::shared_ptr<Body>(new Body(data)));
	return std::make_shared<Element3D>(views);
}

void BM_BodyScript(benchmark::State& state)
{
	Ready();
	// The body is built once, before the loop, so the time covers the writing of the script and
	// not the making of the geometry.
	PrimitiveBody body(MakeBody(MakeBodyData(static_cast<int>(state.range(0)))), false, true);
	const CadPoint origin;
	for (auto _ : state) {
		String text;
		DataBufferOut out(text, true);
		body.Write3DScript(out, nullptr, origin, 1);
		out.Flush();
		benchmark::DoNotOptimize(text.CStr());
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same with the text's room made once beforehand: what the writer costs without the growth of
// the text it writes into.
void BM_BodyScriptIntoRoom(benchmark::State& state)
{
	Ready();
	PrimitiveBody body(MakeBody(MakeBodyData(static_cast<int>(state.range(0)))), false, true);
	const CadPoint origin;
	Int32 bytes = 0;
	{
		String text;
		DataBufferOut out(text, true);
		body.Write3DScript(out, nullptr, origin, 1);
		out.Flush();
		// An untimed first pass finds the length of the script. The body does not change between
		// rounds, so the same length serves them all; the extra byte reserved below is for the
		// terminator.
		bytes = static_cast<Int32>(std::strlen(text.CStr()));
	}
	for (auto _ : state) {
		state.PauseTiming();
		String text;
		text.Reserve(bytes + 1);
		state.ResumeTiming();
		{
			// The inner scope ends the writer's life while its text still exists and before that
			// text is replaced below.
			DataBufferOut out(text, true);
			body.Write3DScript(out, nullptr, origin, 1);
			out.Flush();
		}
		benchmark::DoNotOptimize(text.CStr());
		state.PauseTiming();
		// The text is emptied while the clock stands still; otherwise its release at the end of
		// the round would be timed.
		text = String();
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CopyBodyArrays(benchmark::State& state)
{
	Ready();
	const boost::shared_ptr<Body::Data> own = MakeBodyData(static_cast<int>(state.range(0)));
	const Body::Data& data = *own;
	for (auto _ : state) {
		std::vector<CadPoint> vertices;
		std::vector<Edge::Data> edges;
		std::vector<std::vector<Int32>> faces;
		vertices.reserve(data.vertices->size());
		for (const auto& vertex : *data.vertices)
			vertices.push_back(*vertex);
		edges.reserve(data.edges->size());
		for (const auto& edge : *data.edges)
			edges.push_back(*edge);
		// The reserve covers only the outer vector. Each face's edge list still takes an
		// allocation of its own, so this floor includes one per face.
		faces.reserve(data.faces->size());
		for (const auto& face : *data.faces)
			faces.push_back(*face->edges);
		benchmark::DoNotOptimize(faces.data());
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The range gives 1,000, 10,000 and 100,000 items, the same for each benchmark here, so that rows
// of equal size can be compared.
BENCHMARK(BM_PrimitiveScript)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnprintfNumbers)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BodyScript)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BodyScriptIntoRoom)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyBodyArrays)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
