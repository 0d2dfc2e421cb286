// Q.931 message decoder (with the Q.932 messages and the national message
// types and elements of the stacks we trace).
//
// Message: protocol discriminator, call reference length L, L call reference
// bytes, message type (a 0 escape byte then the type), then the information
// elements. Every byte is read through a byte_view bounded by the message, and
// every element decoder through a view bounded by the element's contents.
#include "decoders/q931.hpp"

#include <algorithm>
#include <cstring>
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

// The name tables, indexed by code.
constexpr prim_index ie_names_codeset0_index{ie_names_codeset0};
constexpr prim_index ie_names_single_index{ie_names_single};
constexpr prim_index ie_names_other_index{ie_names_other};
constexpr prim_index q931_msg_types_index{q931_msg_types};
constexpr prim_index service_msg_types_index{service_msg_types};
constexpr prim_index no_msg_types_index;
// The cause texts by cause class (none for the classes without a table).
// clang-format off
constexpr prim_index cause_texts[16] = {
    prim_index{cause_class0}, prim_index{cause_class1}, prim_index{cause_class2},  prim_index{cause_class3},
    prim_index{cause_class4}, prim_index{cause_class5}, prim_index{cause_class6},  prim_index{cause_class7},
    prim_index{cause_class8}, prim_index{cause_class9}, prim_index{cause_class10}, prim_index{},
    prim_index{},             prim_index{},             prim_index{},              prim_index{cause_class15},
};
// clang-format on
constexpr prim_index transfer_capability_index{transfer_capability};
constexpr prim_index transfer_rate_index{transfer_rate};
constexpr prim_index layer1_protocol_index{layer1_protocol};
constexpr prim_index channel_selection_index{channel_selection};
constexpr prim_index number_type_index{number_type};
constexpr prim_index numbering_plan_index{numbering_plan};
constexpr prim_index presentation_index{presentation};
constexpr prim_index screening_index{screening};
constexpr prim_index progress_location_index{progress_location};
constexpr prim_index progress_description_index{progress_description};

// Writes "%s(%02x)" with the name and the code at p, which has room for
// it, and gives its end.
inline char* name_code_at(char* p, std::string_view name, std::uint8_t code) {
    text_buf::copy_chars(p, name.data(), name.size());
    p += name.size();
    p[0] = '(';
    std::memcpy(p + 1, &byte_pairs[2 * std::size_t{code}], 2);
    p[3] = ')';
    return p + 4;
}

// "%s(%02x)" with the name and the code, in one piece.
inline void put_name_code(text_buf& out, std::string_view name, std::uint8_t code) {
    if (char* const p = out.room_for(name.size() + 4)) {
        out.commit(static_cast<std::size_t>(name_code_at(p, name, code) - p));
    } else {
        out.put(name);
        hex_bytes(out, "(", byte_view(&code, 1), 1, ')');
    }
}

// The position after the octet group that starts at byte i: the group ends
// with its first byte that has bit 7 set, or with the contents.
std::size_t skip_octet_group(byte_view c, std::size_t i) {
    while (c.has(i) && (c.u8(i) & 0x80) == 0) ++i;
    return i + 1;
}

// The cause value (class * 16 + value) of a class and a value, and its text
// in its class's table (no text, data() nullptr, for the classes that have
// none).
struct cause_value {
    unsigned value;
    std::string_view text;
};
cause_value cause_of(unsigned cause_class, unsigned value) {
    cause_class &= 15;
    const unsigned v = cause_class * 16 + (value & 15);
    const prim_index& texts = cause_texts[cause_class];
    return {v, texts.has_table() ? texts(static_cast<std::uint16_t>(v)) : std::string_view()};
}

// "%2xh=%u", then "=%s" with the cause's text when its class has a table.
void put_cause_value(text_buf& out, unsigned cause_class, unsigned value) {
    const cause_value c = cause_of(cause_class, value);
    out.hex(c.value, 2, ' ');
    out.put("h="sv);
    out.udec(c.value);
    if (c.text.data() != nullptr) {
        out.put('=');
        out.put(c.text);
    }
}

// The readings of the elements the unit holds set every field of the value
// they read into (which may hold an earlier message's). They are inlined in
// the walk, so that the span of the contents stays in registers: built in
// memory field by field and read back whole, it would stall the read.

// Bearer capability: octet 3 coding standard and transfer capability, octet
// 4 mode and rate.
[[gnu::always_inline]] inline void read_bearer(const byte_view& c, const unit_span& at, q931_bearer& b) {
    b.clear(at);
    if (c.has(0)) {
        const std::uint8_t octet3 = c.u8(0);
        b.has_capability = true;
        b.coding_standard = (octet3 >> 5) & 3;
        b.capability = octet3 & 0x1f;
        b.capability_name = transfer_capability_index(b.capability).data();
    }
    if (c.has(1)) {
        const std::uint8_t octet4 = c.u8(1);
        b.has_rate = true;
        b.mode = (octet4 >> 5) & 3;
        b.rate = octet4 & 0x1f;
        b.rate_name = transfer_rate_index(b.rate).data();
    }
}

// "Packet" or capability/rate, then the layer-1 protocol of the octet after
// the octet group of octet 4 when the element holds one.
void bc_text(text_buf& out, const byte_view& c, const q931_bearer& b) {
    if (!b.has_rate) {
        out.put(short_data_mark);
        return;
    }
    if (b.mode == 2) {
        out.put("Packet"sv);
    } else {
        out.put(b.capability_name);
        out.put('/');
        out.put(b.rate_name);
    }
    const std::size_t octet5 = skip_octet_group(c, 1);
    if (c.has(octet5)) {
        out.put('/');
        out.put(layer1_protocol_index(c.u8(octet5) & 0x1f));
    }
}

// Cause: octet 3 coding standard and location, octet 3a (when octet 3 has no
// extension bit) the recommendation, octet 4 class and value, then the
// diagnostic.
[[gnu::always_inline]] inline void read_cause(const byte_view& c, const unit_span& at, q931_cause& k) {
    k.clear(at);
    std::size_t octet4 = 1;
    if (c.has(0)) {
        const std::uint8_t octet3 = c.u8(0);
        k.has_location = true;
        k.coding_standard = (octet3 >> 5) & 3;
        k.location = octet3 & 0x0f;
        if ((octet3 & 0x80) == 0) {
            octet4 = 2;
            k.has_recommendation = c.has(1);
            if (k.has_recommendation) k.recommendation = c.u8(1) & 0x7f;
        }
    }
    if (c.has(octet4)) {
        k.has_value = true;
        k.value = c.u8(octet4) & 0x7f;
        k.text = cause_of(k.value >> 4, k.value & 0x0f).text.data();
    }
    const std::size_t diagnostic = octet4 + 1;
    if (at.length > diagnostic) {
        k.diagnostic.offset = static_cast<std::uint16_t>(at.offset + diagnostic);
        k.diagnostic.length = static_cast<std::uint16_t>(at.length - diagnostic);
        k.diagnostic.cut = at.cut;
    }
}

// The cause of the octet after octet 3 (octet 4, or octet 3a where octet 3
// announces one).
void cause_text(text_buf& out, const q931_cause& k) {
    out.put("cause "sv);
    if (!k.has_recommendation && !k.has_value) {
        out.put(short_data_mark);
        return;
    }
    const std::uint8_t shown = k.has_recommendation ? k.recommendation : k.value;
    put_cause_value(out, shown >> 4, shown & 0x0f);
}

// Channel identification: octet 3, the interface identifier when present,
// then octets 3.2 (coding, map flag) and 3.3 (channel number or map) on a
// primary-rate interface.
[[gnu::always_inline]] inline void read_channel(const byte_view& c, const unit_span& at, q931_channel& ch) {
    ch.clear(at);
    if (!c.has(0)) return;
    const std::uint8_t octet3 = c.u8(0);
    ch.has_interface_type = true;
    ch.has_interface_id = (octet3 & 0x40) != 0;
    ch.primary = (octet3 & 0x20) != 0;
    ch.exclusive = (octet3 & 0x08) != 0;
    ch.d_channel = (octet3 & 0x04) != 0;
    ch.selection = octet3 & 0x03;
    if (ch.has_interface_id && c.has(1)) ch.interface_id = c.u8(1) & 0x7f;
    if (ch.d_channel || (ch.selection != 1 && ch.selection != 2)) return;
    // On a basic-rate interface the selection names the B channel.
    if (!ch.primary) {
        ch.has_channel = true;
        ch.channel = ch.selection;
        return;
    }
    const std::size_t octet3_2 = ch.has_interface_id ? skip_octet_group(c, 1) : 1;
    if (c.has(octet3_2 + 1)) {
        ch.has_channel = true;
        ch.map = (c.u8(octet3_2) & 0x10) != 0;
        ch.channel = c.u8(octet3_2 + 1) & 0x7f;
    }
}

void chanid_text(text_buf& out, const q931_channel& ch) {
    if (ch.has_interface_id) {
        out.put("Int-id="sv);
        if (ch.interface_id < 0) {
            out.put(short_data_mark);
            return;
        }
        out.dec(ch.interface_id);
        out.put(',');
    }
    if (ch.d_channel) {
        out.put("D-channel"sv);
    } else {
        if (ch.primary && (ch.selection == 1 || ch.selection == 2)) {
            if (!ch.has_channel) {
                out.put(short_data_mark);
                return;
            }
            if (ch.map) {
                out.put("Map:"sv);
                out.hex(ch.channel, 0, ' ');
            } else {
                out.put('B');
                out.dec(ch.channel);
            }
        } else {
            out.put(channel_selection_index(ch.selection));
        }
        out.put(ch.exclusive ? "/excl"sv : "/pref"sv);
    }
    out.put(ch.primary ? "(PRI)"sv : "(BRI)"sv);
}

// Progress indicator: octet 3 coding standard and location, octet 4
// description.
[[gnu::always_inline]] inline void read_progress(const byte_view& c, const unit_span& at, q931_progress& p) {
    p.clear(at);
    if (c.has(0)) {
        const std::uint8_t octet3 = c.u8(0);
        p.has_location = true;
        p.coding_standard = (octet3 >> 5) & 3;
        p.location = octet3 & 0x0f;
    }
    p.has_description = c.has(1);
    if (p.has_description) p.description = c.u8(1) & 0x7f;
}

void progress_text(text_buf& out, const q931_progress& p) {
    out.put("loc:"sv);
    out.put(progress_location_index(p.location));
    out.put(", descr:"sv);
    if (p.has_description) out.put(progress_description_index(p.description));
    else out.put(short_data_mark);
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

// A party number element: octet 3 type and plan, octet 3a (of a calling
// number, when octet 3 has no extension bit) presentation and screening,
// then the digits: the bytes after octet group 3, which it gives.
[[gnu::always_inline]] inline byte_view read_number(const byte_view& c, const unit_span& at, bool calling,
                                                    q931_number& n) {
    n.clear(at);
    if (c.has(0)) {
        const std::uint8_t octet3 = c.u8(0);
        n.has_type = true;
        n.type = (octet3 >> 4) & 7;
        n.plan = octet3 & 0x0f;
        n.has_screening = calling && (octet3 & 0x80) == 0;
        if (n.has_screening && c.has(1)) {
            const std::uint8_t octet3a = c.u8(1);
            n.presentation = static_cast<std::int8_t>((octet3a >> 5) & 3);
            n.screening = static_cast<std::int8_t>(octet3a & 3);
        }
    }
    const byte_view digits = c.from(skip_octet_group(c, 0));
    n.digits.assign(digits, at.cut);
    return digits;
}

// "type:%s,plan:%s", for a calling number ",pres:%s,srcn:%s" where octet 3
// announces octet 3a, then the digits between double quotes.
void number_text(text_buf& out, const q931_number& n, byte_view digits) {
    out.put("type:"sv);
    out.put(number_type_index(n.type));
    out.put(",plan:"sv);
    out.put(numbering_plan_index(n.plan));
    if (n.has_screening) {
        out.put(",pres:"sv);
        if (n.presentation < 0) {
            out.put(short_data_mark);
            return;
        }
        out.put(presentation_index(static_cast<std::uint16_t>(n.presentation)));
        out.put(",srcn:"sv);
        out.put(screening_index(static_cast<std::uint16_t>(n.screening)));
    }
    out.put(' ');
    out.put('"');
    put_chars(out, digits);
    out.put('"');
}

void restart_ie(text_buf& out, byte_view c) {
    out.put("class="sv);
    out.put(prim_text(c.u8(0) & 7, restart_class));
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
    out.put(prim_text((op >> 5) & 3, mie_operation_class));
    out.put('/');
    out.put(prim_text(static_cast<std::uint16_t>(op_type), mie_operation_type));
    if (!operation.done()) return;

    field_text value(out, c, field_text::left_out);
    out.put('/');
    out.put(prim_text(c.u8(3) & 0x7f, mie_values_by_type[op_type]));
    if (!value.done()) return;

    field_text attribute(out, c, field_text::left_out);
    out.put('/');
    out.put(prim_text(c.u8(4) & 0x7f, mie_attribute));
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

// The field texts of the elements that the unit does not hold; those it
// holds are written from their readings (element_step).
// clang-format off
constexpr field_decoder field_decoders[] = {
    {0, ie::spid, spid_ie},
    {0, ie::endpoint_id, endpoint_id_ie},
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

// The head of one element's text: its name and code, then at level 1 its
// bytes. True when a level-2 line goes on, after a tab, with the text of its
// fields and its bytes (ie_bytes).
bool ie_head(text_buf& out, std::uint8_t level, std::string_view name, std::uint8_t id, const byte_view& c) {
    // The common case, an element with contents at level 2, in one piece:
    // "\n\t\t\t%s(%02x):\t".
    if (level >= 2 && !c.empty()) {
        if (char* const start = out.room_for(name.size() + 10)) {
            std::memcpy(start, "\n\t\t\t", 4);
            char* const p = name_code_at(start + 4, name, id);
            p[0] = ':';
            p[1] = '\t';
            out.commit(static_cast<std::size_t>(p + 2 - start));
            return true;
        }
    }
    if (level >= 2) out.put("\n\t\t\t"sv);
    put_name_code(out, name, id);
    if (c.empty()) {
        if (level < 2) out.put(":."sv);
        return false;
    }
    if (level < 2) {
        out.put(':');
        hex_bytes(out, c, c.size(), '.');
        return false;
    }
    out.put(":\t"sv);
    return true;
}

inline void ie_bytes(text_buf& out, const byte_view& c) { hex_bytes(out, c, c.size(), '\0'); }

// The header's fields, as far as the message holds them.
struct header_fields {
    int parts = 0;  // 1: the discriminator was read; 2: also the call reference; 3: also the type
    std::uint8_t pd = 0;
    std::uint8_t cr_len = 0;
    std::uint16_t cr = 0;
    std::uint8_t flag_byte = 0;
    bool escaped = false;
    std::uint8_t type = 0;
    std::string_view type_name;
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
    // (The bytes are worked out in locals of full width: a byte stored and
    // loaded back wider stalls the load.)
    const std::size_t cr_len = m.u8(1);
    const unsigned flag_byte = m.u8(2);
    h.cr_len = static_cast<std::uint8_t>(cr_len);
    h.flag_byte = static_cast<std::uint8_t>(flag_byte);
    if (cr_len > 0) {
        unsigned cr = flag_byte & 0x7f;
        for (std::size_t i = 3; i <= cr_len + 1; ++i) cr = (cr << 8 | m.u8(i)) & 0xffff;
        h.cr = static_cast<std::uint16_t>(cr);
    }
    if (!header.ok()) return h;
    h.parts = 2;

    // Message type, after a 0 escape byte when there is one.
    std::size_t pos = cr_len + 2;
    std::uint8_t type = m.u8(pos++);
    h.escaped = type == 0;
    if (h.escaped) type = m.u8(pos++);
    h.type = type;
    if (!header.ok()) return h;
    h.parts = 3;
    h.type_name = msg_types(h.pd)(type);
    h.end = pos;
    return h;
}

// Writes the header and the message type (h, read from m); gives the
// position of the first element. A header cut short marks m and gives its
// size; the parts written so far stay, each ending with its blank.
template <class Text>
std::size_t decode_header(Text& out, const byte_view& m, const header_fields& h) {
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
    out.put(h.type_name);
    out.put('(');
    out.hex_byte(h.type);
    out.put("):"sv);
    return h.end;
}

// The room of decode_header beyond the type's name: "PD=%d " of a signed
// byte, "CR=%u(0x%x,Dest) " of 16 bits, "(%02x):", and the room of the last
// number.
constexpr std::size_t header_room = 8 + 22 + 5 + number_room(0);

// decode_header through a cursor after one room check, or checked piece by
// piece when the text is nearly full.
std::size_t put_header(text_buf& out, const byte_view& m, const header_fields& h) {
    if (char* const at = out.room_for(h.type_name.size() + header_room)) {
        text_cursor header(out, at);
        const std::size_t end = decode_header(header, m, h);
        out.commit(header.size() - out.size());
        return end;
    }
    return decode_header(out, m, h);
}

// One element as the walk finds it: where its identifier stands, the code
// set in force for it, and its contents as far as the message holds them
// with the length it declares (none for a single-octet element, nor for an
// identifier that ends the message without its length byte).
struct element_at {
    std::size_t pos;
    std::uint8_t id;
    std::uint8_t codeset;
    bool single_octet;
    bool has_length;
    std::uint8_t length;
    byte_view contents;
};

// Calls element(e) for each element from pos on, in order; a shift selects
// the code set of the elements after it. Ends at an identifier without its
// length byte, which it hands on as well.
template <class Element>
void for_each_element(const byte_view& m, std::size_t pos, Element element) {
    std::uint8_t codeset = 0;
    std::uint8_t locked = 0;
    while (pos < m.size()) {
        const std::uint8_t id = m.u8(pos);
        if (id & 0x80) {
            element(element_at{pos, id, codeset, true, false, 0, byte_view()});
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
        const std::uint8_t n = m.u8(pos + 1);
        if (!length_read.ok()) {  // an identifier without its length byte
            element(element_at{pos, id, codeset, false, false, 0, byte_view()});
            break;
        }
        // Contents that the message cuts short mark it (and carry the mark).
        element(element_at{pos, id, codeset, false, true, n, m.sub(pos + 2, n)});
        codeset = locked;
        pos += 2 + std::size_t{n};
    }
}

// An element of a kind that the unit holds: read into the unit when it
// holds none of that kind yet (the first of a kind stays), else into a value
// of its own; then its field text (with text) written from the reading.
template <class Field, class Read, class Text>
void typed_element(q931_unit* unit, Field q931_unit::*field, text_buf* text, Read read, Text put) {
    if (unit != nullptr && !(unit->*field).present) {
        read(unit->*field);
        if (text != nullptr) put(*text, unit->*field);
        return;
    }
    Field spare;
    read(spare);
    if (text != nullptr) put(*text, spare);
}

// One element: its text at the level (none without out) and, with a unit,
// its place in the unit, and its fields where the unit holds them. base is
// where the message starts in the element's message data.
void element_step(text_buf* text, std::uint8_t level, q931_unit* unit, std::uint16_t base, const element_at& e) {
    const std::string_view name = ie_names(e.single_octet ? single_octet_codeset : e.codeset)(e.id);
    const bool dangling = !e.single_octet && !e.has_length;
    const bool cut = dangling || e.contents.truncated();
    if (unit != nullptr) {
        if (unit->count < unit->elements.size()) {
            q931_element& u = unit->elements[unit->count++];
            u.name = name.data();
            u.offset = static_cast<std::uint16_t>(base + e.pos);
            u.length = e.length;
            u.codeset = e.codeset;
            u.id = e.id;
            u.single_octet = e.single_octet;
            u.has_length = !dangling;
            u.cut = cut;
        } else {
            unit->beyond = true;
        }
    }
    if (dangling) return;
    const bool fields = text != nullptr && ie_head(*text, level, name, e.id, e.contents);
    if (e.single_octet || (!fields && unit == nullptr)) return;
    const byte_view& c = e.contents;
    const unit_span at{static_cast<std::uint16_t>(base + e.pos + 2), e.length, cut};
    text_buf* const field_text_out = fields ? text : nullptr;
    switch (e.codeset == 0 ? e.id : 0xff) {
    case ie::bearer_capability:
        typed_element(
            unit, &q931_unit::bearer, field_text_out, [&](q931_bearer& b) { read_bearer(c, at, b); },
            [&](text_buf& out, const q931_bearer& b) { bc_text(out, c, b); });
        break;
    case ie::cause:
        typed_element(
            unit, &q931_unit::cause, field_text_out, [&](q931_cause& k) { read_cause(c, at, k); }, cause_text);
        break;
    case ie::channel_id:
        typed_element(
            unit, &q931_unit::channel, field_text_out, [&](q931_channel& ch) { read_channel(c, at, ch); }, chanid_text);
        break;
    case ie::progress_indicator:
        typed_element(
            unit, &q931_unit::progress, field_text_out, [&](q931_progress& p) { read_progress(c, at, p); },
            progress_text);
        break;
    case ie::calling_number:
    case ie::called_number: {
        const bool calling = e.id == ie::calling_number;
        byte_view digits;
        typed_element(
            unit, calling ? &q931_unit::calling : &q931_unit::called, field_text_out,
            [&](q931_number& n) { digits = read_number(c, at, calling, n); },
            [&](text_buf& out, const q931_number& n) { number_text(out, n, digits); });
        break;
    }
    case ie::display:
        if (unit != nullptr && !unit->display.present) {
            unit->display.present = true;
            unit->display.at = at;
            unit->display.text.assign(c, cut);
        }
        if (fields) ie_bytes(*text, c);
        return;
    default: {
        const field_fct fct = fields ? find_field_decoder(e.codeset, e.id) : nullptr;
        if (fct == nullptr) {
            if (fields) ie_bytes(*text, c);
            return;
        }
        fct(*text, c);
        break;
    }
    }
    if (!fields) return;
    hex_bytes(*text, "\t", c, c.size(), '\0');  // the contents are not empty
}

}  // namespace

void cause_ie(text_buf& out, unsigned cause_class, unsigned value) {
    out.put("cause "sv);
    put_cause_value(out, cause_class, value);
}

namespace {

// The one walk of a message: its text at the level into out (none at level
// 0) and, with a unit, the unit.
std::size_t decode(byte_view msg, std::uint16_t len, std::uint8_t level, text_buf* text, q931_unit* unit,
                   const unit_span& at) {
    if (level == 0 && unit == nullptr) return 0;
    level = std::min<std::uint8_t>(level, 2);
    // The message as far as both its length and the caller's bytes go; bytes
    // the message claims but the caller does not hold mark it short.
    const byte_view m = msg.sub(0, len);
    const header_fields h = read_header(m);
    if (unit != nullptr) {
        unit->clear(at);
        unit->header = static_cast<std::uint8_t>(h.parts);
        unit->discriminator = h.pd;
        if (h.parts >= 2) {
            unit->cr_length = h.cr_len;
            unit->cr_flag = h.cr_len > 0 && (h.flag_byte & 0x80) != 0;
            unit->cr_value = h.cr;
        }
        if (h.parts >= 3) {
            unit->escaped = h.escaped;
            unit->type = h.type;
            unit->type_name = h.type_name.data();
        }
    }
    if (level == 0) {
        if (h.parts >= 3) {
            for_each_element(
                m, h.end, [unit, base = at.offset](const element_at& e) { element_step(nullptr, 0, unit, base, e); });
        }
        return 0;
    }

    text_buf& out = *text;
    const std::size_t start = out.size();
    if (level >= 2) out.put("\n\tQ.931:  "sv);
    for_each_element(m, put_header(out, m, h), [&out, level, unit, base = at.offset](const element_at& e) {
        element_step(&out, level, unit, base, e);
    });

    if (m.truncated()) out.put(short_data_mark);
    if (level >= 2) out.put("\n\tHex dump:"sv);
    return out.size() - start;
}

}  // namespace

std::size_t q931_decode(byte_view msg, std::uint16_t len, std::uint8_t level, text_buf& out, q931_unit* unit,
                        unit_span at) {
    return decode(msg, len, level, &out, unit, at);
}

std::size_t q931_decode(byte_view msg, std::uint16_t len, std::uint8_t level, text_buf& out) {
    return decode(msg, len, level, &out, nullptr, {});
}

void q931_read(byte_view msg, q931_unit& unit, unit_span at) {
    decode(msg, static_cast<std::uint16_t>(msg.size()), 0, nullptr, &unit, at);
}

decode_result q931_dl_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    switch (elem.code) {
    case DL_DA_RQ:
    case DL_U_DA_RQ:
    case DL_DA_IN:
    case DL_U_DA_IN: {
        decoded_unit& u = *ctx.unit;
        u.kind = u.message_kind = carried_unit::q931_message;
        q931_decode(ctx.msg, ctx.audit_data_len, ctx.opt->q931_detail_level, out, &u.q931, message_span(ctx));
        return {};
    }
    default: return {};
    }
}

}  // namespace rova
