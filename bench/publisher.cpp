// The publisher beside boost::signals2 doing the same delivery: a registry of subscribers by event
// class and code, and per publication the subscribers of one class and code called highest priority
// first until one answers true. signals2 gets one signal per class and code in an ordered map,
// priority groups ordered highest first (slots of one group in connection order) and a combiner
// that stops at the first true. Rows: publishing to 1, 16 and 256 subscribers among 10^3 and 10^4
// entries (every subscriber answers false, so all are called), and subscribing 10^3 and 10^4
// subscribers.
#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/core/events/Event.h"
#include "framework/core/events/Publisher.h"
#include "framework/core/events/Subscriber.h"

namespace {

using morvanix::Event;
using morvanix::EventSpec;

const UInt32 TargetClass = FourCharCode("VARU");
const UInt32 TargetCode = FourCharCode("SELS");

// The event class and code of entry i: the first `targets` entries share the target's, the rest
// spread over other codes, eight entries each.
EventSpec SpecOf(int i, int targets)
{
	if (i < targets)
		return EventSpec(TargetClass, TargetCode);
	return EventSpec(FourCharCode("HOST"), static_cast<UInt32>(1 + i / 8));
}

UInt16 PriorityOf(int i)
{
	return static_cast<UInt16>(i % 4);
}

class Counter : public morvanix::Subscriber {
public:
	Counter(const EventSpec& spec, UInt16 priority, long& calls) : spec(spec), calls(calls) { SetPriority(priority); }
	void GetEventSpecs(morvanix::EventSpecList& specs) const override { specs.push_back(spec); }
	bool Dispatch(Event&) override
	{
		++calls;
		return false;
	}

private:
	EventSpec spec;
	long& calls;
};

struct StopAtTrue {
	typedef bool result_type;
	template <typename Iterator>
	bool operator()(Iterator first, Iterator last) const
	{
		for (; first != last; ++first)
			if (*first)
				return true;
		return false;
	}
};

typedef boost::signals2::signal<bool(Event&), StopAtTrue, int, std::greater<int>> Signal;

struct Signals {
	std::map<UInt64, std::unique_ptr<Signal>> bySpec;

	void Connect(const EventSpec& spec, int priority, std::function<bool(Event&)> slot)
	{
		std::unique_ptr<Signal>& signal = bySpec[spec.GetKey()];
		if (signal == nullptr)
			signal.reset(new Signal);
		signal->connect(priority, slot, boost::signals2::at_back);
	}
	bool Publish(Event& event)
	{
		auto found = bySpec.find(event.GetSpec().GetKey());
		return found != bySpec.end() && (*found->second)(event);
	}
};

void PublishMorvanix(benchmark::State& state)
{
	const int targets = static_cast<int>(state.range(0));
	const int entries = static_cast<int>(state.range(1));
	long calls = 0;
	std::vector<std::unique_ptr<Counter>> subscribers;
	morvanix::Publisher publisher;
	for (int i = 0; i < entries; ++i) {
		subscribers.emplace_back(new Counter(SpecOf(i, targets), PriorityOf(i), calls));
		publisher.Subscribe(subscribers.back().get());
	}
	Event event(EventSpec(TargetClass, TargetCode));
	for (auto _ : state)
		benchmark::DoNotOptimize(publisher.Publish(event));
	if (calls != static_cast<long>(state.iterations()) * targets)
		state.SkipWithError("not every subscriber was called");
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * targets);
}

void PublishSignals2(benchmark::State& state)
{
	const int targets = static_cast<int>(state.range(0));
	const int entries = static_cast<int>(state.range(1));
	long calls = 0;
	Signals signals;
	for (int i = 0; i < entries; ++i)
		signals.Connect(SpecOf(i, targets), PriorityOf(i), [&calls](Event&) {
			++calls;
			return false;
		});
	Event event(EventSpec(TargetClass, TargetCode));
	for (auto _ : state)
		benchmark::DoNotOptimize(signals.Publish(event));
	if (calls != static_cast<long>(state.iterations()) * targets)
		state.SkipWithError("not every slot was called");
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * targets);
}

void SubscribeMorvanix(benchmark::State& state)
{
	const int entries = static_cast<int>(state.range(0));
	long calls = 0;
	std::vector<std::unique_ptr<Counter>> subscribers;
	for (int i = 0; i < entries; ++i)
		subscribers.emplace_back(new Counter(SpecOf(i, 16), PriorityOf(i), calls));
	for (auto _ : state) {
		morvanix::Publisher publisher;
		for (auto& subscriber : subscribers)
			publisher.Subscribe(subscriber.get());
		benchmark::DoNotOptimize(publisher.GetEntryCount());
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * entries);
}

void SubscribeSignals2(benchmark::State& state)
{
	const int entries = static_cast<int>(state.range(0));
	long calls = 0;
	for (auto _ : state) {
		Signals signals;
		for (int i = 0; i < entries; ++i)
			signals.Connect(SpecOf(i, 16), PriorityOf(i), [&calls](Event&) {
				++calls;
				return false;
			});
		benchmark::DoNotOptimize(signals.bySpec.size());
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * entries);
}

void PublishArgs(benchmark::internal::Benchmark* bench)
{
	for (int entries : {1000, 10000})
		for (int targets : {1, 16, 256})
			bench->Args({targets, entries});
}

BENCHMARK(PublishMorvanix)->Apply(PublishArgs);
BENCHMARK(PublishSignals2)->Apply(PublishArgs);
BENCHMARK(SubscribeMorvanix)->Arg(1000)->Arg(10000);
BENCHMARK(SubscribeSignals2)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
