/*
 * Turns a decoded unit into a short label in two steps, so that the label can be written after the
 * unit is gone. brief_of copies the few fields a label shows, and unit_label_text writes them into
 * the caller's buffer through label_text. The brief holds pointers to the name and cause text, not
 * copies, so those strings must outlive it.
 */
#include "analysis/unit_label.hpp"

#include <charconv>

#include "core/prim.hpp"

namespace rova {

namespace {

// The text of a label, written into a buffer of its own.
class label_text {
public:
    explicit label_text(char (&buf)[128]) : buf_(buf) {}

    void put(std::string_view t) {
        // Cuts the text to the room left, so n_ never passes 128 and a full buffer takes nothing
        // more. No terminating zero is written.
        t = t.substr(0, sizeof buf_ - n_);
        t.copy(buf_ + n_, t.size());
        n_ += t.size();
    }
    void number(int v, int base = 10) {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, v, base).ptr;
        put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    // The type's name, or "?(xx)" with the code for a type the decoder does
    // not name.
    void type(const char* name, std::uint8_t code) {
        if (name != prim_default_text) return put(name);
        put("?(");
        // to_chars writes no leading zero, so code 5 needs this one to give "?(05)".
        if (code < 16) put("0");
        number(code, 16);
        put(")");
    }
    // Points into the caller's buffer, so it is valid only as long as that is.
    std::string_view view() const { return {buf_, n_}; }

private:
    char (&buf_)[128];
    std::size_t n_ = 0;
};

}  // namespace

unit_brief brief_of(const decoded_unit& u) {
    unit_brief b;
    switch (u.kind) {
    case carried_unit::lapd_frame:
    case carried_unit::lapb_frame:
    case carried_unit::v5_frame: {
        const frame_unit& f = u.frame;
        // A frame is named once its control field and N(R) are read.
        if (!f.has_control || (f.format != frame_format::unnumbered && f.nr < 0)) break;
        b.named = true;
        b.name = f.name;
        b.code = f.control;
        b.ns = f.ns;
        b.nr = f.nr;
        break;
    }
    case carried_unit::ppp_frame:
        b.named = true;
        b.plain = true;
        b.name = u.ppp.name;
        break;
    case carried_unit::q931_message: {
        const q931_unit& q = u.q931;
        // Leaving here keeps named false, which makes the label empty.
        if (!q.has_type()) break;
        b.named = true;
        b.name = q.type_name;
        b.code = q.type;
        b.has_cr = !q.dummy_call_reference();
        b.cr = q.cr_value;
        b.has_cause = q.cause.present && q.cause.has_value;
        b.cause = q.cause.value;
        b.cause_text = q.cause.text;
        break;
    }
    case carried_unit::x25_packet:
        b.named = u.x25.has_header;
        b.name = u.x25.type_name;
        b.code = u.x25.type;
        break;
    case carried_unit::v5_message:
        b.named = u.v5.has_type();
        b.name = u.v5.type_name;
        b.code = u.v5.type;
        break;
    case carried_unit::none: break;
    }
    return b;
}

std::string_view unit_label_text(const unit_brief& b, char (&buf)[128]) {
    label_text l(buf);
    if (!b.named) return l.view();
    if (b.plain) l.put(b.name);
    else l.type(b.name, b.code);
    // Zero is a valid sequence number, so -1 marks an absent one: ns 3 and nr 5 give " 3/5", nr 5
    // alone " 5".
    if (b.ns >= 0) {
        l.put(" ");
        l.number(b.ns);
        l.put("/");
        l.number(b.nr);
    } else if (b.nr >= 0) {
        l.put(" ");
        l.number(b.nr);
    }
    if (b.has_cr) {
        l.put(" cr ");
        l.number(b.cr);
    }
    if (b.has_cause) {
        l.put(" cause ");
        l.number(b.cause);
        // A string_view must not be built from a null pointer; without a text the number stands
        // alone.
        if (b.cause_text != nullptr) {
            l.put(" ");
            l.put(b.cause_text);
        }
    }
    return l.view();
}

}  // namespace rova
