// Signal dispatch and context start-up, the two costs the game pays most often:
// every user action is a dispatch, every scene load starts a context.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/inject/Context.h"
#include "engine/inject/Signal.h"

using namespace Engine::Inject;

namespace {

struct Counter {
    long sum = 0;
    void Add(int v) { sum += v; }
};

void DispatchTenListeners(benchmark::State& state) {
    Signal<int> signal;
    std::vector<Counter> counters(10);
    for (Counter& c : counters) signal.AddListener(&c, &Counter::Add);
    int i = 0;
    for (auto _ : state) {
        signal.Dispatch(++i);
        benchmark::DoNotOptimize(counters[9].sum);
    }
}
BENCHMARK(DispatchTenListeners);

// Fifty distinct bound types: a template stamps them out.
template <int N>
struct IService {
    virtual ~IService() = default;
};
template <int N>
struct Service : IService<N> {};
template <int N>
struct EventSignal : Signal<int> {};

struct FiftyBindings : Context {
    Service<40> value40;
    void MapBindings() override { Bind<0>(std::make_integer_sequence<int, 50>{}); }

    template <int... N>
    void Bind(std::integer_sequence<int, N...>) {
        (BindOne<N>(), ...);
    }
    // Twenty singles, ten per injection, ten values, ten signals; every fifth shared.
    template <int N>
    void BindOne() {
        if constexpr (N < 20) {
            auto b = Injection().Bind<IService<N>>().template To<Service<N>>();
            b.ToSingleton();
            if (N % 5 == 0) b.CrossContext();
        } else if constexpr (N < 30) {
            Injection().Bind<IService<N>>().template To<Service<N>>();
        } else if constexpr (N < 40) {
            Injection().Bind<IService<N>>().ToValue(std::make_shared<Service<N>>());
        } else {
            Injection().Bind<EventSignal<N>>().ToSingleton();
        }
    }
};

void ContextStartFiftyBindings(benchmark::State& state) {
    for (auto _ : state) {
        FiftyBindings context;
        context.Start();
        benchmark::DoNotOptimize(context.Injection().BindingCount());
        context.Stop();
    }
}
BENCHMARK(ContextStartFiftyBindings);

// The same start, then one request of each single: the first injections of a scene.
void ContextStartAndResolveSingles(benchmark::State& state) {
    for (auto _ : state) {
        FiftyBindings context;
        context.Start();
        benchmark::DoNotOptimize(context.Injection().Get<IService<0>>());
        benchmark::DoNotOptimize(context.Injection().Get<IService<7>>());
        benchmark::DoNotOptimize(context.Injection().Get<IService<19>>());
        context.Stop();
    }
}
BENCHMARK(ContextStartAndResolveSingles);

}  // namespace
