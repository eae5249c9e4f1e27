// Wall-clock timing of alternatives run in turns, so that a change in the machine's load
// falls on all of them alike.
#pragma once

#include <functional>
#include <vector>

// Gives every alternative a turn of runsPerTurn consecutive runs, for the given rounds;
// returns each alternative's median time per run in seconds. Consecutive runs let each alternative
// find its own data in the caches, as a loop of calls in a user's script does.
std::vector<double> turnMedians(const std::vector<std::function<void()>>& alternatives, int rounds,
                                int runsPerTurn);
