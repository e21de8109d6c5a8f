// Figures for lumo-convert: one UID into every form, reading a typed number back, and the whole
// path of one input line (read, check, convert, format) through the entry function.
#include "cli/cli.h"
#include "conversion/extended.h"
#include "conversion/forms.h"
#include "conversion/input.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using namespace lumo;

namespace {
std::vector<std::string> someUids(std::size_t count)
{
    std::mt19937_64 random(41);
    std::vector<std::string> uids;
    for (std::size_t i = 0; i < count; ++i) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%010llX", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFULL));
        uids.emplace_back(hex);
    }
    return uids;
}

// An output that counts and forgets, so that the figure is the program's and not the disk's.
class NullBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// One typed UID into every form of the window, or into the extended forms: the text read by the
// front end, then the forms computed from the value.
template <auto Convert> void BM_Forms(benchmark::State& state)
{
    const auto uids = someUids(1024);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Convert(ReadTransponderInput(InputForm::Uid, uids[i++ & 1023]).uid));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Forms<FormsOfUid>)->Name("BM_FormsOfUid");
BENCHMARK(BM_Forms<ExtendedFormsOfUid>)->Name("BM_ExtendedFormsOfUid");

void BM_ReadTransponderInput(benchmark::State& state)
{
    const auto form = static_cast<InputForm>(state.range(0));
    const std::string_view samples[] = {"0123456789", "08001204100214060901", "0004886718345", "0553054824081"};
    const std::string_view text = samples[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadTransponderInput(form, text));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ReadTransponderInput)->DenseRange(0, 3)->ArgName("form");

// Lines per second through lumo-convert's entry function: 100,000 UIDs on an in-memory stream,
// in each output format (0 text, 1 csv, 2 json), with and without --extended.
void BM_LinesThroughRun(benchmark::State& state)
{
    static const std::string input = [] {
        std::string text;
        for (const std::string& uid : someUids(100000)) {
            text += uid;
            text += '\n';
        }
        return text;
    }();
    const char* formats[] = {"text", "csv", "json"};
    std::vector<const char*> argv{"lumo-convert", "--format", formats[state.range(0)]};
    if (state.range(1)) argv.push_back("--extended");
    NullBuffer sink;
    std::ostream out(&sink);
    std::ostringstream err;
    for (auto _ : state) {
        std::istringstream in(input);
        if (cli::run(static_cast<int>(argv.size()), argv.data(), in, out, err) != 0)
            state.SkipWithError("lumo-convert failed");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100000);
}
BENCHMARK(BM_LinesThroughRun)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"format", "extended"})
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
