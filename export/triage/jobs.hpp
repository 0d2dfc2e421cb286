// Work on many inputs, N at once: each input's result is made by a worker
// process forked from the run once it is configured (so every worker has
// the run's settings, registry and configuration as they are, and nothing
// is shared while they read), and handed on in the order of the inputs,
// whatever order the workers finish in. A worker that dies gives its input
// a result that says so, and another takes its place.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace rova {

struct job_result {
    int status = 0;
    std::string out;  // for the output
    std::string err;  // for standard error
    // The worker that made it ended first: err says how, out is empty.
    bool lost = false;
};

// The number of processors this process may run on.
unsigned processors();

// Makes make(i) for every i < count, jobs at once (in this process when
// jobs or count is 1), and hands each result to take(i, result) in the
// order of i. At most a bounded number of results wait for their turn.
void run_jobs(std::size_t count, unsigned jobs, const std::function<job_result(std::size_t)>& make,
              const std::function<void(std::size_t, job_result&)>& take);

}  // namespace rova
