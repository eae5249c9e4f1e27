// Alternatives timed in turns with the steady clock; the median keeps slow runs (the first of
// a turn, an interruption) from counting.
#include "bench/run_timing.h"

#include <algorithm>
#include <chrono>

namespace {

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    size_t middle = samples.size() / 2;
    return samples.size() % 2 == 1 ? samples[middle]
                                   : (samples[middle - 1] + samples[middle]) / 2.0;
}

} // namespace

std::vector<double> turnMedians(const std::vector<std::function<void()>>& alternatives, int rounds,
                                int runsPerTurn) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<double>> times(alternatives.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t index = 0; index < alternatives.size(); ++index) {
            for (int run = 0; run < runsPerTurn; ++run) {
                Clock::time_point start = Clock::now();
                alternatives[index]();
                std::chrono::duration<double> elapsed = Clock::now() - start;
                times[index].push_back(elapsed.count());
            }
        }
    }
    std::vector<double> medians;
    for (const auto& samples : times) {
        medians.push_back(median(samples));
    }
    return medians;
}
