#ifndef RATIOREPORTER_H
#define RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Console output as usual, then one "ratio <case> <ours/baseline>" line per case. A case is a
// pair of benchmarks named "<case>/ours" and "<case>/raw" (arguments may follow either word);
// with repetitions the ratio is of the medians.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    struct Sides
    {
        std::map<std::string, double> ours;
        std::map<std::string, double> raw;
    };
    Sides m_runs; // the last run of each benchmark
    Sides m_medians; // the median over repetitions

};

namespace BenchSupport {
// Runs every registered benchmark with the ratio lines; returns the process status.
int runAll(int argc, char **argv);
// A folder for the run's databases, removed at exit.
std::string scratchDir();
} // namespace BenchSupport

#define TORAVI_BENCH_MAIN() \
    int main(int argc, char **argv) \
    { \
        return BenchSupport::runAll(argc, argv); \
    }

#endif // RATIOREPORTER_H
