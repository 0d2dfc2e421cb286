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
    // them: the writers of core/digits.hpp after one room check. Inline, so
    // that a call with a constant width is a fixed-width writer.
    void dec(long v) { dec_width(v, 0); }  // "%ld"
    void dec_width(long v, int width) {    // "%<width>ld", blank padded
        put_number(width, ' ', [v](char* p, int w) { return write_dec_width(p, v, w); });
    }
    void udec(unsigned long v) { udec_zero(v, 0); }  // "%lu"
    void udec_zero(unsigned long v, int width) {     // "%0<width>lu"
        put_number(width, '0', [v](char* p, int w) { return write_udec_zero(p, v, w); });
    }
    void hex(unsigned long v, int width, char pad) {  // "%<width>lx" (pad ' ') or "%0<width>lx" (pad '0')
        put_number(width, pad, [v, pad](char* p, int w) { return write_hex(p, v, w, pad); });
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

    // put(s) without room for all of s: what fits of it.
    void put_cut(std::string_view s);
    // Appends the number that write(p, width) writes at p.
    template <class Write>
    void put_number(int width, char pad, Write write) {
        if (char* p = room_for(number_room(width))) end_ = write(p, width);
        else put_number_cut(width, pad, write);
    }
    template <class Write>
    [[gnu::noinline]] void put_number_cut(int width, char pad, Write write);

    // The storage, its place of the terminator after the last character the
    // text can hold, and the end of the text.
    std::unique_ptr<char[]> buf_;
    std::size_t cap_;
    char* last_;
    char* end_;
    bool overflow_ = false;
};

// put_number without room for the whole number: what fits of it, the
// padding put before the unpadded number.
template <class Write>
void text_buf::put_number_cut(int width, char pad, Write write) {
    char scratch[number_room(0)];
    const auto n = static_cast<int>(write(scratch, 0) - scratch);
    for (int i = n; i < width; ++i) put(pad);
    put(std::string_view(scratch, static_cast<std::size_t>(n)));
}

// Writes at a place that text_buf::room_for gave, without checks of its own:
// a text whose longest size is known beforehand (the fixed columns of a
// line), with the text_buf's appends and number formats; each number needs
// number_room(width) at its place. The text_buf then commits what it wrote.
class text_cursor {
public:
    text_cursor(const text_buf& text, char* at) : base_(text.view().data()), p_(at) {}

    // The size of the text_buf's text with what the cursor wrote.
    std::size_t size() const { return static_cast<std::size_t>(p_ - base_); }

    void put(char c) { *p_++ = c; }
    void put(std::string_view s) {
        text_buf::copy_chars(p_, s.data(), s.size());
        p_ += s.size();
    }
    // The text_buf's number formats, by the same writers.
    void dec(long v) { p_ = write_dec_width(p_, v, 0); }  // "%ld"
    void dec_width(long v, int width) {                   // "%<width>ld"
        p_ = write_dec_width(p_, v, width);
    }
    void udec(unsigned long v) { udec_zero(v, 0); }  // "%lu"
    void udec_zero(unsigned long v, int width) {     // "%0<width>lu"
        p_ = write_udec_zero(p_, v, width);
    }
    void hex(unsigned long v, int width, char pad) {  // "%<width>lx" (pad ' ') or "%0<width>lx" (pad '0')
        p_ = write_hex(p_, v, width, pad);
    }
    void hex_byte(std::uint8_t v) {  // "%02x"
        std::memcpy(p_, &byte_pairs[2 * std::size_t{v}], 2);
        p_ += 2;
    }

private:
    const char* base_;
    char* p_;
};

}  // namespace rova
