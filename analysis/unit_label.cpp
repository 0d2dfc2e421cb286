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
        if (code < 16) put("0");
        number(code, 16);
        put(")");
    }
    std::string_view view() const { return {buf_, n_}; }

private:
    char (&buf_)[128];
    std::size_t n_ = 0;
};

}  // namespace

namespace {

// Writes the unit's type; false when the decoder read none.
bool put_type(label_text& l, const decoded_unit& u) {
    switch (u.kind) {
    case carried_unit::lapd_frame:
    case carried_unit::lapb_frame:
    case carried_unit::v5_frame: {
        const frame_unit& f = u.frame;
        // A frame is named once its control field and N(R) are read.
        if (!f.has_control || (f.format != frame_format::unnumbered && f.nr < 0)) return false;
        l.type(f.name, f.control);
        return true;
    }
    case carried_unit::ppp_frame: l.put(u.ppp.name); return true;
    case carried_unit::q931_message:
        if (!u.q931.has_type()) return false;
        l.type(u.q931.type_name, u.q931.type);
        return true;
    case carried_unit::x25_packet:
        if (!u.x25.has_header) return false;
        l.type(u.x25.type_name, u.x25.type);
        return true;
    case carried_unit::v5_message:
        if (!u.v5.has_type()) return false;
        l.type(u.v5.type_name, u.v5.type);
        return true;
    case carried_unit::none: break;
    }
    return false;
}

}  // namespace

std::string_view unit_type_text(const decoded_unit& u, char (&buf)[128]) {
    label_text l(buf);
    put_type(l, u);
    return l.view();
}

std::string_view unit_label_text(const decoded_unit& u, char (&buf)[128]) {
    label_text l(buf);
    if (!put_type(l, u)) return l.view();
    if (u.is_frame()) {
        const frame_unit& f = u.frame;
        if (f.ns >= 0) {
            l.put(" ");
            l.number(f.ns);
            l.put("/");
            l.number(f.nr);
        } else if (f.nr >= 0) {
            l.put(" ");
            l.number(f.nr);
        }
    } else if (u.kind == carried_unit::q931_message) {
        const q931_unit& q = u.q931;
        if (!q.dummy_call_reference()) {
            l.put(" cr ");
            l.number(q.cr_value);
        }
        if (q.cause.present && q.cause.has_value) {
            l.put(" cause ");
            l.number(q.cause.value);
            if (q.cause.text != nullptr) {
                l.put(" ");
                l.put(q.cause.text);
            }
        }
    }
    return l.view();
}

}  // namespace rova
