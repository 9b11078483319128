// The engine's float functions against the C library's, call for call on the same inputs: each round
// times ours and then the library's over 4096 inputs, so a busy machine slows both alike. Counters:
// ns per call of each and `ours_over_library` when the calls are independent (throughput), and
// `latency_ours_over_library` when each call waits for the one before (the goal: at most 1.2 each).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/FloatMath.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<float> inputs(float from, float to) {
    std::vector<float> out(4096);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = from + (to - from) * static_cast<float>((i * 2654435761u) % 4096) / 4095.0f;
    return out;
}

// Seconds for one pass of `f` over the inputs, in one of two ways. Throughput: every result is stored and
// none waits for another, as when a frame works through many independent angles. Latency: each argument
// waits for the previous result (x + 0·previous, which the compiler cannot drop), as in a chain of
// dependent steps.
template <class F>
double throughputPass(F f, const std::vector<float>& xs, const std::vector<float>& ys,
                      std::vector<float>& out) {
    const auto start = Clock::now();
    for (std::size_t i = 0; i < xs.size(); ++i) out[i] = f(xs[i], ys[i]);
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class F>
double latencyPass(F f, const std::vector<float>& xs, const std::vector<float>& ys, float& previous) {
    const auto start = Clock::now();
    for (std::size_t i = 0; i < xs.size(); ++i) previous = f(xs[i] + 0.0f * previous, ys[i]);
    benchmark::DoNotOptimize(previous);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class Ours, class Library>
void paired(benchmark::State& state, const std::vector<float>& xs, const std::vector<float>& ys, Ours ours,
            Library library) {
    double ours_ = 0.0, library_ = 0.0, oursChained = 0.0, libraryChained = 0.0;
    std::vector<float> out(xs.size());
    float previous = 0.0f;
    for (auto _ : state) {
        ours_ += throughputPass(ours, xs, ys, out);
        library_ += throughputPass(library, xs, ys, out);
        oursChained += latencyPass(ours, xs, ys, previous);
        libraryChained += latencyPass(library, xs, ys, previous);
    }
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(xs.size());
    state.counters["ours_ns"] = ours_ / calls * 1e9;
    state.counters["library_ns"] = library_ / calls * 1e9;
    state.counters["ours_over_library"] = ours_ / library_;
    state.counters["latency_ours_over_library"] = oursChained / libraryChained;
}

#define EF_PAIRED_UNARY(name, from, to)                                      \
    void name(benchmark::State& state) {                                     \
        const std::vector<float> xs = inputs(from, to);                      \
        paired(                                                              \
            state, xs, xs, [](float x, float) { return ef::math::name(x); }, \
            [](float x, float) { return std::name(x); });                    \
    }                                                                        \
    BENCHMARK(name)

EF_PAIRED_UNARY(sin, -10.0f, 10.0f);
EF_PAIRED_UNARY(cos, -10.0f, 10.0f);
EF_PAIRED_UNARY(tan, -1.5f, 1.5f);
EF_PAIRED_UNARY(asin, -1.0f, 1.0f);
EF_PAIRED_UNARY(acos, -1.0f, 1.0f);
EF_PAIRED_UNARY(atan, -20.0f, 20.0f);
EF_PAIRED_UNARY(exp, -20.0f, 20.0f);
EF_PAIRED_UNARY(log, 0.001f, 1000.0f);
EF_PAIRED_UNARY(exp2, -20.0f, 20.0f);
EF_PAIRED_UNARY(log2, 0.001f, 1000.0f);

void atan2(benchmark::State& state) {
    paired(state, inputs(-10.0f, 10.0f), inputs(-7.0f, 9.0f), ef::math::atan2,
           [](float y, float x) { return std::atan2(y, x); });
}
BENCHMARK(atan2);

void hypot(benchmark::State& state) {
    paired(state, inputs(-10.0f, 10.0f), inputs(-7.0f, 9.0f), ef::math::hypot,
           [](float x, float y) { return std::hypot(x, y); });
}
BENCHMARK(hypot);

void pow(benchmark::State& state) {
    paired(state, inputs(0.01f, 10.0f), inputs(-3.0f, 3.0f), ef::math::pow,
           [](float x, float y) { return std::pow(x, y); });
}
BENCHMARK(pow);

void sinCos(benchmark::State& state) {
    paired(
        state, inputs(-10.0f, 10.0f), inputs(-10.0f, 10.0f),
        [](float x, float) {
            float s = 0.0f, c = 0.0f;
            ef::math::sinCos(x, s, c);
            return s + c;
        },
        [](float x, float) { return std::sin(x) + std::cos(x); });
}
BENCHMARK(sinCos);

}  // namespace

BENCHMARK_MAIN();
