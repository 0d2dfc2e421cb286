// The stream the targets give the programs for what they write to standard
// error (the lines about arguments, inputs and the kind of dump): one that
// takes every byte and keeps none, so that the lines are still written but a
// fuzzing run's standard error holds only the engine's and the sanitizers'
// reports.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>

namespace fuzz {

inline std::FILE* discarding_stream() {
    static std::FILE* const stream = [] {
        cookie_io_functions_t io{};
        io.write = [](void*, const char*, std::size_t n) { return static_cast<ssize_t>(n); };
        return fopencookie(nullptr, "w", io);
    }();
    return stream;
}

}  // namespace fuzz
