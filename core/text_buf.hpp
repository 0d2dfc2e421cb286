// A fixed-capacity text buffer for building one output line (or one decoded
// message). Its storage is allocated once and reused; appends beyond the
// capacity are dropped, never written past the storage, and the text always
// stays NUL-terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace rova {

class text_buf {
public:
    explicit text_buf(std::size_t capacity);

    std::size_t size() const { return len_; }
    std::size_t capacity() const { return cap_; }
    bool overflowed() const { return overflow_; }
    const char* c_str() const { return buf_.get(); }
    std::string_view view() const { return {buf_.get(), len_}; }
    char at(std::size_t pos) const { return pos < len_ ? buf_[pos] : '\0'; }

    void clear() {
        len_ = 0;
        buf_[0] = '\0';
        overflow_ = false;
    }
    // Cuts the text back to n characters (n not above the current size).
    void truncate(std::size_t n);

    void put(char c) {
        if (len_ + 1 < cap_) {
            buf_[len_++] = c;
            buf_[len_] = '\0';
        } else {
            overflow_ = true;
        }
    }
    void put(std::string_view s) {
        std::size_t n = s.size();
        if (n > cap_ - 1 - len_) {
            n = cap_ - 1 - len_;
            overflow_ = true;
        }
        char* p = buf_.get() + len_;
        if (n != 0) std::memcpy(p, s.data(), n);
        len_ += n;
        p[n] = '\0';
    }
    // Copies up to the terminator in one pass (the names and texts of the
    // decoders are short: a loop beats strlen and memcpy).
    void put(const char* s) {
        if (s == nullptr) return;
        char* p = buf_.get() + len_;
        char* const limit = buf_.get() + cap_ - 1;
        while (*s != '\0' && p != limit) *p++ = *s++;
        if (*s != '\0') overflow_ = true;
        *p = '\0';
        len_ = static_cast<std::size_t>(p - buf_.get());
    }

    // Direct writing for the hand-made formats of the hot paths: the place
    // of n more characters at the end of the text, or nullptr when fewer
    // remain; commit(k) then appends the first k (k <= n) written there.
    char* room_for(std::size_t n) { return n <= cap_ - 1 - len_ ? buf_.get() + len_ : nullptr; }
    void commit(std::size_t k) {
        len_ += k;
        buf_[len_] = '\0';
    }

    // printf-style formatting, bounded by the capacity.
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Hand-made number formats for the per-element path, equal to the printf
    // formats named beside them.
    void dec(long v);                                // "%ld"
    void dec_width(long v, int width);               // "%<width>ld", blank padded
    void udec(unsigned long v);                      // "%lu"
    void udec_zero(unsigned long v, int width);      // "%0<width>lu"
    void hex(unsigned long v, int width, char pad);  // "%<width>lx" (pad ' ') or "%0<width>lx" (pad '0')

    // Writes s over the text at pos, within the current text only.
    void overwrite(std::size_t pos, std::string_view s);

private:
    void put_number(const char* end, int n, int width, char pad, char sign);

    std::unique_ptr<char[]> buf_;
    std::size_t cap_;
    std::size_t len_ = 0;
    bool overflow_ = false;
};

}  // namespace rova
