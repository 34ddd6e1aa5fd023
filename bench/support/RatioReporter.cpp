#include "RatioReporter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// "ingest/ours/10000" -> case "ingest/10000", side "ours".
bool splitName(const std::string &name, std::string *caseName, std::string *side)
{
    for (const char *word : {"/ours", "/raw"}) {
        const std::string marker(word);
        const auto at = name.find(marker);
        if (at == std::string::npos)
            continue;
        const auto end = at + marker.size();
        if (end != name.size() && name[end] != '/')
            continue;
        *caseName = name.substr(0, at) + name.substr(end);
        *side = marker.substr(1);
        return true;
    }
    return false;
}

std::unique_ptr<QTemporaryDir> &scratch()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.error_occurred)
            continue;
        // With repetitions the median stands for the case; without, the one run does.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type != Run::RT_Iteration && !median)
            continue;
        std::string caseName;
        std::string side;
        // Only the function and its arguments name the case: repetitions, iteration counts and
        // the time kind may differ between the two sides.
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        if (!splitName(name, &caseName, &side))
            continue;
        auto &sides = median ? m_medians : m_runs;
        (side == "ours" ? sides.ours : sides.raw)[caseName] = run.GetAdjustedRealTime();
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const auto timeOf = [this](const std::string &caseName, bool ours) {
        const auto &medians = ours ? m_medians.ours : m_medians.raw;
        const auto &runs = ours ? m_runs.ours : m_runs.raw;
        const auto median = medians.find(caseName);
        if (median != medians.end())
            return median->second;
        const auto run = runs.find(caseName);
        return run != runs.end() ? run->second : 0.0;
    };
    std::map<std::string, bool> cases;
    for (const auto *sides : {&m_medians, &m_runs})
        for (const auto &entry : sides->ours)
            cases[entry.first] = true;
    for (const auto &entry : cases) {
        const double ours = timeOf(entry.first, true);
        const double raw = timeOf(entry.first, false);
        if (ours <= 0 || raw <= 0)
            continue;
        std::printf("ratio %s %.2f\n", entry.first.c_str(), ours / raw);
    }
    std::fflush(stdout);
}

int BenchSupport::runAll(int argc, char **argv, Order order)
{
#ifdef __GLIBC__
    // Freed memory stays with the process, as in a program that has run a while. By glibc's
    // defaults a freed block goes back to the system or not by what the process freed before
    // (the mmap threshold follows the largest block freed), so a case run first in its program
    // paid thousands of page faults per iteration, and the same case run after another none.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
    // The detail pane's cases build widgets and a web view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // By default every case repeats, and the repetitions of all cases run interleaved at
    // random: on a machine whose load drifts, ours and raw then meet the same load, where a
    // fixed order timed one side's repetitions well before the other's. Arguments given win.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char inOrder[] = "--benchmark_enable_random_interleaving=false";
    static char repetitions[] = "--benchmark_repetitions=15";
    static char minTime[] = "--benchmark_min_time=0.3";
    std::vector<char *> args(argv, argv + argc);
    args.insert(args.begin() + (argc > 0 ? 1 : 0),
                {order == Order::Interleaved ? interleave : inOrder, repetitions, minTime});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    scratch().reset();
    return 0;
}

std::string BenchSupport::scratchDir()
{
    if (!scratch())
        scratch() = std::make_unique<QTemporaryDir>();
    return scratch()->path().toStdString();
}
