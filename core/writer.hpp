// The one buffered output of a program run. Everything the programs print
// goes through a writer; it is flushed when the run ends, never per line.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace rova {

class note_listener;

// Called when the stream cannot take the output, with the error number
// (errno) of the failure. The programs' handler reports the failure and ends
// the process; when a handler returns, the writer drops the output it could
// not write and everything written after it.
using write_failure_handler = void (*)(int error_number);

// The exit status of a program whose output could not be written.
inline constexpr int exit_output_failed = 3;

// The failure handler of the programs: writes "program: cannot write the
// output: reason" on standard error and ends the process with
// exit_output_failed. A reader that went away (a broken pipe) ends the run
// with the same status but without the message.
[[noreturn]] void end_on_output_failure(const char* program, int error_number);

class writer {
public:
    // Writes to a stdio stream (normally stdout) through its own buffer; each
    // full buffer goes to the stream at once, and a stream that fails goes
    // to on_failure. The stream is made unbuffered, so nothing may have been
    // written to it before.
    writer(std::FILE* stream, write_failure_handler on_failure);
    // Collects the output in a string (tests, fuzzing); this never fails.
    explicit writer(std::string* sink);
    // Discards the output (a program told to be quiet); notes still reach
    // the listener.
    writer();
    ~writer();
    writer(const writer&) = delete;
    writer& operator=(const writer&) = delete;

    void put(std::string_view s);
    void put(char c) {
        if (len_ == cap_) drain();
        buf_[len_++] = c;
    }
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // Direct writing for the formats' hot paths: the place of n more
    // characters in the buffer, which first sends out what it holds when
    // fewer remain; nullptr when n is more than the buffer takes at all.
    // commit(k) then adds the first k (k <= n) written there.
    char* room_for(std::size_t n) {
        if (n > cap_ - len_) {
            if (n > cap_) return nullptr;
            drain();
        }
        return buf_.get() + len_;
    }
    void commit(std::size_t k) { len_ += k; }
    void flush();
    // Flushes and closes the stream; a failure of the close goes to the
    // failure handler too. Nothing is written after it.
    void close();
    // Drops what is buffered and everything put after it: nothing more is
    // written (the output is one of the run's inputs).
    void discard();

    // The listener that hears the notes told through this writer (see
    // core/notes.hpp); none by default.
    void set_listener(note_listener* l) { listener_ = l; }
    note_listener* listener() const { return listener_; }

private:
    void drain();
    void write_through(const char* data, std::size_t size);
    void failed();

    std::FILE* stream_ = nullptr;
    write_failure_handler on_failure_ = nullptr;
    std::string* sink_ = nullptr;
    std::unique_ptr<char[]> buf_;
    std::size_t cap_;
    std::size_t len_ = 0;
    note_listener* listener_ = nullptr;
};

}  // namespace rova
