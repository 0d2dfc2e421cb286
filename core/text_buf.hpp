// A fixed-capacity text buffer for building one output line (or one decoded
// message). Its storage is allocated once and reused; appends beyond the
// capacity are dropped and never written past the storage. The storage keeps
// a place for the terminator, which c_str() writes: appending writes only
// the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/digits.hpp"

namespace rova {

class text_buf {
public:
    explicit text_buf(std::size_t capacity);

    std::size_t size() const { return static_cast<std::size_t>(end_ - buf_.get()); }
    std::size_t capacity() const { return cap_; }
    bool overflowed() const { return overflow_; }
    const char* c_str() const {
        *end_ = '\0';
        return buf_.get();
    }
    std::string_view view() const { return {buf_.get(), size()}; }
    char at(std::size_t pos) const { return pos < size() ? buf_[pos] : '\0'; }

    void clear() {
        end_ = buf_.get();
        overflow_ = false;
    }
    // Cuts the text back to n characters (n not above the current size).
    void truncate(std::size_t n);

    void put(char c) {
        if (end_ != last_) {
            *end_++ = c;
        } else {
            overflow_ = true;
        }
    }
    // One room check, then a copy whose length is a constant for a literal.
    void put(std::string_view s) {
        if (s.size() > room()) {
            put_cut(s);
            return;
        }
        copy_chars(end_, s.data(), s.size());
        end_ += s.size();
    }
    // A terminated text (nothing for none). Inline, so that the length of a
    // literal is a constant and its copy one of a fixed size.
    void put(const char* s) {
        if (s != nullptr) put(std::string_view(s));
    }

    // Direct writing for the hand-made formats of the hot paths: the place
    // of n more characters at the end of the text, or nullptr when fewer
    // remain; commit(k) then appends the first k (k <= n) written there.
    char* room_for(std::size_t n) { return n <= room() ? end_ : nullptr; }
    void commit(std::size_t k) { end_ += k; }

    // printf-style formatting, bounded by the capacity.
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Hand-made number formats, equal to the printf formats named beside
    // them. Inline, so that a call with a constant width is a fixed-width
    // writer: one room check, the padding, then the digits two at a time.
    void dec(long v) { dec_width(v, 0); }  // "%ld"
    void dec_width(long v, int width) {    // "%<width>ld", blank padded
        const unsigned long mag = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
        put_number(decimal_count(mag), width, ' ', v < 0, [mag](char* end) { decimal_digits(end, mag); });
    }
    void udec(unsigned long v) { udec_zero(v, 0); }  // "%lu"
    void udec_zero(unsigned long v, int width) {     // "%0<width>lu"
        put_number(decimal_count(v), width, '0', false, [v](char* end) { decimal_digits(end, v); });
    }
    void hex(unsigned long v, int width, char pad) {  // "%<width>lx" (pad ' ') or "%0<width>lx" (pad '0')
        const int n = hex_count(v);
        put_number(n, width, pad, false, [v, n](char* end) { hex_digits_of(end, v, n); });
    }
    void hex_byte(std::uint8_t v) {  // "%02x"
        if (char* p = room_for(2)) {
            std::memcpy(p, &byte_pairs[2 * std::size_t{v}], 2);
            commit(2);
        } else {
            hex(v, 2, '0');
        }
    }

    // Copies n characters: a text of up to 16 (a name) in two moves that may
    // overlap, without a call; a longer one by memcpy. Also for the writers
    // of the hand-made formats, at room_for's place.
    static void copy_chars(char* to, const char* from, std::size_t n) {
        if (n - 8 <= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n - 4 < 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 16) {
            std::memcpy(to, from, n);
        } else {
            for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
        }
    }

    // Writes s over the text at pos, within the current text only (a copy of
    // a constant length when s fits there, the common case).
    void overwrite(std::size_t pos, std::string_view s) {
        const std::size_t len = size();
        if (pos >= len || s.empty()) return;
        copy_chars(buf_.get() + pos, s.data(), s.size() <= len - pos ? s.size() : len - pos);
    }

private:
    // The characters that can still be appended.
    std::size_t room() const { return static_cast<std::size_t>(last_ - end_); }

    static constexpr int pad_run = 16;

    // put(s) without room for all of s: what fits of it.
    void put_cut(std::string_view s);
    template <class Digits>
    void put_number(int n, int width, char pad, bool minus, Digits digits);
    template <class Digits>
    [[gnu::noinline]] void put_number_cut(int n, int fill, char pad, bool minus, Digits digits);

    // The storage, its place of the terminator after the last character the
    // text can hold, and the end of the text.
    std::unique_ptr<char[]> buf_;
    std::size_t cap_;
    char* last_;
    char* end_;
    bool overflow_ = false;
};

// Appends a number of n digits, which digits(end) writes backwards ending at
// end, after a minus sign when minus, padded on the left with pad to width
// characters in all (a sign goes only with a blank pad).
// The padding of the widths the programs use is one run of pad_run pads,
// written whole (the number's characters fall over the rest), within room
// for that run as well.
template <class Digits>
void text_buf::put_number(int n, int width, char pad, bool minus, Digits digits) {
    const int body = n + (minus ? 1 : 0);
    const int fill = width > body ? width - body : 0;
    char* p = room_for(static_cast<std::size_t>(fill + body > pad_run ? fill + body : pad_run));
    if (p == nullptr) {
        put_number_cut(n, fill, pad, minus, digits);
        return;
    }
    if (fill <= pad_run) std::memset(p, pad, pad_run);
    else std::memset(p, pad, static_cast<std::size_t>(fill));
    p += fill;
    if (minus) *p++ = '-';
    digits(p + n);
    commit(static_cast<std::size_t>(fill + body));
}

// put_number without room for the whole number: what fits of it.
template <class Digits>
void text_buf::put_number_cut(int n, int fill, char pad, bool minus, Digits digits) {
    char scratch[24];
    digits(scratch + sizeof scratch);
    for (int i = 0; i < fill; ++i) put(pad);
    if (minus) put('-');
    put(std::string_view(scratch + sizeof scratch - n, static_cast<std::size_t>(n)));
}

}  // namespace rova
