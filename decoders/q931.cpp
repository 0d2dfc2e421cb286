// Q.931 message decoder (with the Q.932 messages and the national message
// types and elements of the stacks we trace).
//
// Message: protocol discriminator, call reference length L, L call reference
// bytes, message type (a 0 escape byte then the type), then the information
// elements. Every byte is read through a byte_view bounded by the message, and
// every element decoder through a view bounded by the element's contents.
#include "decoders/q931.hpp"

#include <algorithm>
#include <string_view>

#include "core/format.hpp"
#include "core/prim.hpp"
#include "core/view_options.hpp"
#include "decoders/fields.hpp"
#include "decoders/q931_tables.hpp"
#include "tables/general_codes.hpp"

namespace rova {

namespace {

using namespace q931;
using namespace std::string_view_literals;

constexpr std::uint8_t single_octet_codeset = 15;

// "%s(%02x)" with the name and the code.
void put_name_code(text_buf& out, const char* name, std::uint8_t code) {
    out.put(name);
    hex_bytes(out, "(", byte_view(&code, 1), 1, ')');
}

// The position after the octet group that starts at byte i: the group ends
// with its first byte that has bit 7 set, or with the contents.
std::size_t skip_octet_group(byte_view c, std::size_t i) {
    while (c.has(i) && (c.u8(i) & 0x80) == 0) ++i;
    return i + 1;
}

// Appends bytes as characters; a byte outside 0x20..0x7e shows as '.', so
// control bytes cannot break the line and a NUL cannot end the text.
void put_chars(text_buf& out, byte_view c) {
    for (std::size_t i = 0; i < c.size(); ++i) out.put(printable_char(c.u8(i)));
}

// The cause value (class * 16 + value) of a class and a value, and its text
// in its class's table (nullptr for the classes that have none).
struct cause_value {
    unsigned value;
    const char* text;
};
cause_value cause_of(unsigned cause_class, unsigned value) {
    static constexpr prim_table by_class[16] = {
        cause_class0, cause_class1, cause_class2, cause_class3,  cause_class4,  cause_class5,
        cause_class6, cause_class7, cause_class8, cause_class9,  cause_class10, nullptr,
        nullptr,      nullptr,      nullptr,      cause_class15,
    };
    cause_class &= 15;
    const unsigned v = cause_class * 16 + (value & 15);
    const prim_table table = by_class[cause_class];
    return {v, table != nullptr ? prim_name(static_cast<std::uint16_t>(v), table) : nullptr};
}

// "%2xh=%u", then "=%s" with the cause's text when its class has a table.
void put_cause_value(text_buf& out, unsigned cause_class, unsigned value) {
    const cause_value c = cause_of(cause_class, value);
    out.hex(c.value, 2, ' ');
    out.put("h="sv);
    out.udec(c.value);
    if (c.text != nullptr) {
        out.put('=');
        out.put(c.text);
    }
}

// Bearer capability: octet 3 transfer capability, octet 4 mode and rate,
// then octet 5 (layer-1 protocol, optional) after the octet group of octet 4.
void bc_ie(text_buf& out, byte_view c) {
    field_text f(out, c);
    const std::uint8_t octet3 = c.u8(0);
    const std::uint8_t octet4 = c.u8(1);
    if (!f.done()) return;
    if (((octet4 >> 5) & 3) == 2) {
        out.put("Packet"sv);
    } else {
        out.put(prim_name(octet3 & 0x1f, transfer_capability));
        out.put('/');
        out.put(prim_name(octet4 & 0x1f, transfer_rate));
    }
    const std::size_t octet5 = skip_octet_group(c, 1);
    if (c.has(octet5)) {
        out.put('/');
        out.put(prim_name(c.u8(octet5) & 0x1f, layer1_protocol));
    }
}

// Cause: octet 3 location (not shown), octet 4 class and value.
void cause_elem(text_buf& out, byte_view c) {
    out.put("cause "sv);
    field_text f(out, c);
    const std::uint8_t octet4 = c.u8(1);
    if (f.done()) put_cause_value(out, (octet4 >> 4) & 7, octet4 & 0x0f);
}

// Channel identification: octet 3, the interface identifier when present,
// then octets 3.2 (coding, map flag) and 3.3 (channel number or map) on a
// primary-rate interface.
void chanid_ie(text_buf& out, byte_view c) {
    const std::uint8_t octet3 = c.u8(0);
    const bool int_id = (octet3 & 0x40) != 0;
    const bool primary = (octet3 & 0x20) != 0;
    const bool exclusive = (octet3 & 0x08) != 0;
    const bool d_channel = (octet3 & 0x04) != 0;
    const unsigned selection = octet3 & 0x03;

    if (int_id) {
        out.put("Int-id="sv);
        field_text f(out, c);
        out.dec(c.u8(1) & 0x7f);
        if (!f.done()) return;
        out.put(',');
    }
    if (d_channel) {
        out.put("D-channel"sv);
    } else {
        if (primary && (selection == 1 || selection == 2)) {
            const std::size_t octet3_2 = int_id ? skip_octet_group(c, 1) : 1;
            field_text f(out, c);
            const bool map = (c.u8(octet3_2) & 0x10) != 0;
            const unsigned channel = c.u8(octet3_2 + 1) & 0x7fu;
            if (!f.done()) return;
            if (map) {
                out.put("Map:"sv);
                out.hex(channel, 0, ' ');
            } else {
                out.put('B');
                out.dec(channel);
            }
        } else {
            out.put(prim_name(static_cast<std::uint16_t>(selection), channel_selection));
        }
        out.put(exclusive ? "/excl"sv : "/pref"sv);
    }
    out.put(primary ? "(PRI)"sv : "(BRI)"sv);
}

// Progress indicator: octet 3 location, octet 4 description.
void progress_ie(text_buf& out, byte_view c) {
    out.put("loc:"sv);
    out.put(prim_name(c.u8(0) & 0x0f, progress_location));
    out.put(", descr:"sv);
    field_text f(out, c);
    out.put(prim_name(c.u8(1) & 0x7f, progress_description));
    f.done();
}

// SPID: the contents are the text.
void spid_ie(text_buf& out, byte_view c) { put_chars(out, c); }

// Endpoint identifier: octet 3 USID, octet 4 TID.
void endpoint_id_ie(text_buf& out, byte_view c) {
    out.put("USID="sv);
    out.dec(c.u8(0) & 0x7f);
    out.put(",TID="sv);
    field_text f(out, c);
    out.dec(c.u8(1) & 0x3f);
    f.done();
}

void put_type_plan(text_buf& out, std::uint8_t octet3) {
    out.put("type:"sv);
    out.put(prim_name((octet3 >> 4) & 7, number_type));
    out.put(",plan:"sv);
    out.put(prim_name(octet3 & 0x0f, numbering_plan));
}

// The digits of a number element: the bytes after its octet group 3.
void put_digits(text_buf& out, byte_view c) {
    out.put('"');
    put_chars(out, c.from(skip_octet_group(c, 0)));
    out.put('"');
}

// Calling party number: octet 3 type and plan, octet 3a (when octet 3 has
// no extension bit) presentation and screening, then the digits.
void calling_nb_ie(text_buf& out, byte_view c) {
    const std::uint8_t octet3 = c.u8(0);
    put_type_plan(out, octet3);
    if ((octet3 & 0x80) == 0) {
        out.put(",pres:"sv);
        field_text f(out, c);
        const std::uint8_t octet3a = c.u8(1);
        if (!f.done()) return;
        out.put(prim_name((octet3a >> 5) & 3, presentation));
        out.put(",srcn:"sv);
        out.put(prim_name(octet3a & 3, screening));
    }
    out.put(' ');
    put_digits(out, c);
}

// Called party number: octet 3 type and plan, then the digits.
void called_nb_ie(text_buf& out, byte_view c) {
    put_type_plan(out, c.u8(0));
    out.put(' ');
    put_digits(out, c);
}

void restart_ie(text_buf& out, byte_view c) {
    out.put("class="sv);
    out.put(prim_name(c.u8(0) & 7, restart_class));
}

// Operation value names by operation type (0 Action, 1 Event, 2 Get, 3 Set).
constexpr prim_table mie_values_by_type[4] = {mie_value_action, mie_value_event, mie_value_get, mie_value_set};

// Management information element: byte 2 operation class and type, byte 3
// operation value, byte 4 attribute, from byte 6 the attribute's value.
// Each part is shown only when the element holds its bytes; the first part
// cut short ends the text, unmarked.
void mie_ie(text_buf& out, byte_view c) {
    field_text operation(out, c, field_text::left_out);
    const std::uint8_t op = c.u8(2);
    const unsigned op_type = op & 3;
    out.put(prim_name((op >> 5) & 3, mie_operation_class));
    out.put('/');
    out.put(prim_name(static_cast<std::uint16_t>(op_type), mie_operation_type));
    if (!operation.done()) return;

    field_text value(out, c, field_text::left_out);
    out.put('/');
    out.put(prim_name(c.u8(3) & 0x7f, mie_values_by_type[op_type]));
    if (!value.done()) return;

    field_text attribute(out, c, field_text::left_out);
    out.put('/');
    out.put(prim_name(c.u8(4) & 0x7f, mie_attribute));
    if (!attribute.done()) return;

    field_text attribute_value(out, c, field_text::left_out);
    out.put('=');
    const std::uint8_t first = c.u8(6);
    if (!attribute_value.done()) return;
    if (op_type == 1) {
        put_chars(out, c.from(6));
    } else if (op_type == 2) {
        out.put("USID="sv);
        out.dec(first);
        field_text tid(out, c, field_text::left_out);
        out.put(",TID="sv);
        out.dec(c.u8(7));
        tid.done();
    }
}

using field_fct = void (*)(text_buf& out, byte_view contents);

struct field_decoder {
    std::uint8_t codeset;
    std::uint8_t id;
    field_fct fct;
};

// clang-format off
constexpr field_decoder field_decoders[] = {
    {0, ie::bearer_capability, bc_ie},
    {0, ie::cause, cause_elem},
    {0, ie::channel_id, chanid_ie},
    {0, ie::progress_indicator, progress_ie},
    {0, ie::spid, spid_ie},
    {0, ie::endpoint_id, endpoint_id_ie},
    {0, ie::calling_number, calling_nb_ie},
    {0, ie::called_number, called_nb_ie},
    {0, ie::restart_indicator, restart_ie},
    {6, ie::endpoint_id_cs6, endpoint_id_ie},
    {6, ie::management, mie_ie},
};
// clang-format on

field_fct find_field_decoder(std::uint8_t codeset, std::uint8_t id) {
    for (const field_decoder& d : field_decoders)
        if (d.codeset == codeset && d.id == id) return d.fct;
    return nullptr;
}

// The element and message type names, indexed by code.
constexpr prim_index ie_names_codeset0_index{ie_names_codeset0};
constexpr prim_index ie_names_single_index{ie_names_single};
constexpr prim_index ie_names_other_index{ie_names_other};
constexpr prim_index q931_msg_types_index{q931_msg_types};
constexpr prim_index service_msg_types_index{service_msg_types};
constexpr prim_index no_msg_types_index;

const prim_index& ie_names(std::uint8_t codeset) {
    if (codeset == 0) return ie_names_codeset0_index;
    if (codeset == single_octet_codeset) return ie_names_single_index;
    return ie_names_other_index;
}

const prim_index& msg_types(std::uint8_t pd) {
    if (pd == pd::q931) return q931_msg_types_index;
    if (pd == pd::service || pd == pd::service_alt) return service_msg_types_index;
    return no_msg_types_index;
}

// One element: its name and code, then its bytes (level 1) or, at level 2,
// on a line of its own, the text of its field decoder and its bytes.
void decode_ie(text_buf& out, std::uint8_t level, std::uint8_t id, std::uint8_t codeset, byte_view c) {
    if (level >= 2) out.put("\n\t\t\t"sv);
    put_name_code(out, ie_names(codeset)(id), id);
    if (c.empty()) {
        if (level < 2) out.put(":."sv);
        return;
    }
    out.put(':');
    if (level < 2) {
        hex_bytes(out, c, c.size(), '.');
        return;
    }
    out.put('\t');
    if (field_fct fct = find_field_decoder(codeset, id)) {
        fct(out, c);
        out.put('\t');
    }
    hex_bytes(out, c, c.size(), '\0');
}

// The header's fields, as far as the message holds them.
struct header_fields {
    int parts = 0;  // 1: the discriminator was read; 2: also the call reference; 3: also the type
    std::uint8_t pd = 0;
    std::uint16_t cr = 0;
    std::uint8_t flag_byte = 0;
    std::uint8_t type = 0;
    std::size_t end = 0;  // the position after the type: the first element's
};

header_fields read_header(const byte_view& m) {
    header_fields h;
    const read_check header(m);
    h.pd = m.u8(0);
    if (!header.ok()) return h;
    h.parts = 1;

    // Call reference: its length, then its bytes; the flag is bit 7 of byte 2
    // even without call reference bytes.
    const std::size_t cr_len = m.u8(1);
    h.flag_byte = m.u8(2);
    if (cr_len > 0) {
        h.cr = h.flag_byte & 0x7f;
        for (std::size_t i = 3; i <= cr_len + 1; ++i) h.cr = static_cast<std::uint16_t>(h.cr << 8 | m.u8(i));
    }
    if (!header.ok()) return h;
    h.parts = 2;

    // Message type, after a 0 escape byte when there is one.
    std::size_t pos = cr_len + 2;
    h.type = m.u8(pos++);
    if (h.type == 0) h.type = m.u8(pos++);
    if (!header.ok()) return h;
    h.parts = 3;
    h.end = pos;
    return h;
}

// Writes the header and the message type (h, read from m); gives the
// position of the first element. A header cut short marks m and gives its size; the parts written
// so far stay, each ending with its blank.
std::size_t decode_header(text_buf& out, const byte_view& m, const header_fields& h) {
    if (h.parts < 1) return m.size();
    out.put("PD="sv);
    out.dec(static_cast<std::int8_t>(h.pd));
    out.put(' ');
    if (h.parts < 2) return m.size();
    out.put("CR="sv);
    out.udec(h.cr);
    out.put("(0x"sv);
    out.hex(h.cr, 0, ' ');
    out.put(h.flag_byte & 0x80 ? ",Dest) "sv : ",Orig) "sv);
    if (h.parts < 3) return m.size();
    put_name_code(out, msg_types(h.pd)(h.type), h.type);
    out.put(':');
    return h.end;
}

// Calls element(id, codeset, contents) for each element from pos on, in
// order: a single-octet element with empty contents (and the single-octet
// codeset), the others in the codeset that the shifts before them select.
// Ends at an identifier without its length byte.
template <class Element>
void for_each_element(const byte_view& m, std::size_t pos, Element element) {
    std::uint8_t codeset = 0;
    std::uint8_t locked = 0;
    while (pos < m.size()) {
        const std::uint8_t id = m.u8(pos);
        if (id & 0x80) {
            element(id, single_octet_codeset, byte_view());
            if ((id >> 4) == 9) {  // shift: non-locking when bit 3 is set
                codeset = id & 7;
                if ((id & 8) == 0) locked = codeset;
            } else {
                codeset = locked;
            }
            ++pos;
            continue;
        }
        const read_check length_read(m);
        const std::size_t n = m.u8(pos + 1);
        if (!length_read.ok()) break;  // an identifier without its length byte
        // Contents that the message cuts short mark it (and carry the mark).
        element(id, codeset, m.sub(pos + 2, n));
        codeset = locked;
        pos += 2 + n;
    }
}

}  // namespace

void cause_ie(text_buf& out, unsigned cause_class, unsigned value) {
    out.put("cause "sv);
    put_cause_value(out, cause_class, value);
}

namespace {

// A message's first cause of codeset 0, into its label.
void note_cause(unit_label& label, std::uint8_t id, std::uint8_t codeset, byte_view c) {
    if (label.cause >= 0 || codeset != 0 || id != ie::cause) return;
    const read_check octet(c);
    const std::uint8_t octet4 = c.u8(1);
    if (!octet.ok()) return;
    const cause_value v = cause_of((octet4 >> 4) & 7, octet4 & 0x0f);
    label.cause = static_cast<std::int16_t>(v.value);
    label.cause_text = v.text;
}

}  // namespace

std::size_t q931_decode(byte_view msg, std::uint16_t len, std::uint8_t level, text_buf& out, unit_label* label) {
    if (level == 0 && label == nullptr) return 0;
    level = std::min<std::uint8_t>(level, 2);
    const std::size_t start = out.size();
    // The message as far as both its length and the caller's bytes go; bytes
    // the message claims but the caller does not hold mark it short.
    const byte_view m = msg.sub(0, len);
    const header_fields h = read_header(m);
    if (label != nullptr && h.parts >= 3) {
        label->type = msg_types(h.pd)(h.type);
        label->code = h.type;
    }
    const auto name = [label](std::uint8_t id, std::uint8_t codeset, byte_view c) {
        if (label != nullptr) note_cause(*label, id, codeset, c);
    };
    if (level == 0) {
        if (h.parts >= 3) for_each_element(m, h.end, name);
        return 0;
    }

    if (level >= 2) out.put("\n\tQ.931:  "sv);
    for_each_element(m, decode_header(out, m, h),
                     [&out, level, &name](std::uint8_t id, std::uint8_t codeset, byte_view c) {
                         decode_ie(out, level, id, codeset, c);
                         name(id, codeset, c);
                     });

    if (m.truncated()) out.put(short_data_mark);
    if (level >= 2) out.put("\n\tHex dump:"sv);
    return out.size() - start;
}

decode_result q931_dl_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    switch (elem.code) {
    case DL_DA_RQ:
    case DL_U_DA_RQ:
    case DL_DA_IN:
    case DL_U_DA_IN: {
        unit_label label;
        q931_decode(ctx.msg, ctx.audit_data_len, ctx.opt->q931_detail_level, out, &label);
        return carrying(carried_unit::q931_message, 0, label);
    }
    default: return {};
    }
}

}  // namespace rova
