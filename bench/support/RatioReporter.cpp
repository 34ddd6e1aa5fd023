#include "RatioReporter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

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
        if (run.error_occurred || run.run_type != Run::RT_Iteration)
            continue;
        std::string caseName;
        std::string side;
        if (!splitName(run.benchmark_name(), &caseName, &side))
            continue;
        (side == "ours" ? m_ours : m_raw)[caseName] = run.GetAdjustedRealTime();
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    for (const auto &[caseName, ours] : m_ours) {
        const auto raw = m_raw.find(caseName);
        if (raw == m_raw.end() || raw->second <= 0)
            continue;
        std::printf("ratio %s %.2f\n", caseName.c_str(), ours / raw->second);
    }
    std::fflush(stdout);
}

int BenchSupport::runAll(int argc, char **argv)
{
    // The detail pane's cases build widgets and a web view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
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
