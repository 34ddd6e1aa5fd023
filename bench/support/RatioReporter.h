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
// Interleaved, unless a program's cases share files that some of them empty and refill.
enum class Order { Interleaved, Declared };
// Runs every registered benchmark with the ratio lines, repeated (and interleaved, by the
// order given) unless the arguments say otherwise; returns the process status.
int runAll(int argc, char **argv, Order order = Order::Interleaved);
// A folder for the run's databases, removed at exit.
std::string scratchDir();
} // namespace BenchSupport

#define TORAVI_BENCH_MAIN() \
    int main(int argc, char **argv) \
    { \
        return BenchSupport::runAll(argc, argv); \
    }
#define TORAVI_BENCH_MAIN_IN_ORDER() \
    int main(int argc, char **argv) \
    { \
        return BenchSupport::runAll(argc, argv, BenchSupport::Order::Declared); \
    }

#endif // RATIOREPORTER_H
