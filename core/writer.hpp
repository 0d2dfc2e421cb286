// The one buffered output of a program run. Everything the programs print
// goes through a writer; it is flushed when the run ends, never per line.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace rova {

class writer {
public:
    // Writes to a stdio stream (normally stdout) through its own buffer.
    explicit writer(std::FILE* stream);
    // Collects the output in a string (tests, fuzzing).
    explicit writer(std::string* sink);
    ~writer();
    writer(const writer&) = delete;
    writer& operator=(const writer&) = delete;

    void put(std::string_view s);
    void put(char c) {
        if (len_ == cap_) drain();
        buf_[len_++] = c;
    }
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void flush();

private:
    void drain();

    std::FILE* stream_ = nullptr;
    std::string* sink_ = nullptr;
    std::unique_ptr<char[]> buf_;
    std::size_t cap_;
    std::size_t len_ = 0;
};

}  // namespace rova
