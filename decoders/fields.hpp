// Helpers for the fields of message data. A decoder reads its fields in the
// order of their format through the bounded view, which gives 0 for a byte
// beyond the captured data and marks itself truncated; field_text then puts
// the short-data mark in place of the text of a field that was cut short.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_view.hpp"
#include "core/decode.hpp"
#include "core/text_buf.hpp"
#include "core/unit.hpp"

namespace rova {

// Written where a frame or a message ends before the fields its text needs.
inline constexpr char short_data_mark[] = "...";

// The reads of one part of the data: ok() tells whether every read of data
// since the check began lay within the captured bytes. A truncation mark that
// data carried before is kept for later readers.
class read_check {
public:
    explicit read_check(const byte_view& data) : data_(data), earlier_(data.reset_truncated()) {}
    read_check(const read_check&) = delete;
    read_check& operator=(const read_check&) = delete;
    ~read_check() {
        if (earlier_) data_.mark_truncated();
    }

    bool ok() const { return !data_.truncated(); }

private:
    const byte_view& data_;
    bool earlier_;
};

// The text of one field (or of a group of fields that the format shows
// together): remembers where the text begins and watches the reads of data
// from then on. done() keeps the text when every read lay within the data;
// otherwise it replaces the text with the short-data mark (or, for a part
// that a format shows only when the data hold it, with nothing) and gives
// false, and the decoder stops there.
class field_text {
public:
    enum when_short : bool { marked, left_out };

    field_text(text_buf& out, const byte_view& data, when_short s = marked)
        : out_(out), start_(out.size()), reads_(data), mark_(s == marked) {}
    field_text(text_buf& out, const decode_ctx& ctx) : field_text(out, ctx.msg) {}

    bool done() {
        if (reads_.ok()) return true;
        out_.truncate(start_);
        if (mark_) out_.put(short_data_mark);
        return false;
    }

private:
    text_buf& out_;
    std::size_t start_;
    read_check reads_;
    bool mark_;
};

// The byte as a character when it is printable, else '.', so that a control
// byte can neither break the line nor end the text.
inline char printable_char(std::uint8_t b) { return b >= 0x20 && b <= 0x7e ? static_cast<char>(b) : '.'; }

// Appends the bytes of c as characters, each as printable_char gives it: one
// room check for them all (the digits of a number, a display text).
inline void put_chars(text_buf& out, byte_view c) {
    char* const p = out.room_for(c.size());
    if (p == nullptr) {
        for (std::size_t i = 0; i < c.size(); ++i) out.put(printable_char(c.u8(i)));
        return;
    }
    for (std::size_t i = 0; i < c.size(); ++i) p[i] = printable_char(c.u8(i));
    out.commit(c.size());
}

// Appends the NUL-terminated text that starts at byte `at` of data. The
// text's first byte is read through data, so a text that would start beyond
// the captured bytes marks data short for the caller's field_text; a text
// that reaches their end without its terminator shows what is there followed
// by the short-data mark.
void put_text_field(text_buf& out, const byte_view& data, std::size_t at);

// The bytes of the element's message data from byte `from` on, as a part of
// its unit: for the length the message declares, cut when the dump holds
// fewer.
inline unit_span message_span(const decode_ctx& ctx, std::size_t from = 0) {
    unit_span s;
    s.offset = static_cast<std::uint16_t>(from);
    s.length = static_cast<std::uint16_t>(ctx.msg_size > from ? ctx.msg_size - from : 0);
    s.cut = ctx.msg.size() < ctx.msg_size;
    return s;
}

// Whether the element comes from or goes to the entity.
inline bool either(const audit_elem& elem, std::uint8_t entity) { return elem.from == entity || elem.to == entity; }

// The result of a decoder that another decoder ran in its place: the
// primitive is named by table unless that decoder named it.
inline decode_result named_by(prim_table table, decode_result r) {
    if (r.prims == nullptr) r.prims = table;
    return r;
}

}  // namespace rova
