/*
 * Writes the decoded protocol unit of a message as the nested "unit" object of its JSON line.
 * write_unit() opens the object with the protocol and the place in the message, then picks the
 * fields by kind; a frame that carries a layer-3 message gets a second "unit" inside the first.
 * The helpers append to the same object_line, so the order of calls is the order of keys, and each
 * open needs its close. Absent values follow two conventions: null under a key that is still
 * written, or no key at all for rare flags and missing parts.
 */
#include "export/jsonl/unit_json.hpp"

#include <cstdint>
#include <string_view>

#include "core/prim.hpp"
#include "export/carried_units.hpp"

namespace rova {

namespace {

using json::object_line;

// Adds to the object that is open at the moment, so the caller opens one first.
inline void span_fields(object_line& l, const unit_span& s) {
    l.num("offset", s.offset);
    l.num("length", s.length);
    l.boolean("cut", s.cut);
}

// A name from the decoders' tables, null for a code they do not name.
inline void name_field(object_line& l, std::string_view key, const char* name) {
    // The null test also protects str(), whose string_view can't be built from a null pointer. The
    // tables' default text counts as no name.
    if (name == nullptr || name == prim_default_text) l.null(key);
    else l.str(key, name);
}

// A number that the unit may not hold: null where it does not.
inline void maybe_num(object_line& l, std::string_view key, bool held, std::int64_t value) {
    // The caller evaluates value even when held is false, so the field has to be readable then
    // too; its content is ignored.
    if (held) l.num(key, value);
    else l.null(key);
}

inline void text_field(object_line& l, std::string_view key, std::string_view text) { l.str(key, text); }

// A flag that is rarely set: written only when it is.
inline void flag_if_set(object_line& l, std::string_view key, bool set) {
    // A reader has to take a missing key as false.
    if (set) l.boolean(key, true);
}

// The message type of a layer-3 message.
void message_type_object(object_line& l, std::uint8_t code, const char* name, bool escaped) {
    l.open("message_type");
    l.num("code", code);
    name_field(l, "name", name);
    flag_if_set(l, "escaped", escaped);
    l.close();
}

// The information elements of a layer-3 message, each with what its kind
// adds (the Q.931 code set and name) after its identifier.
template <class Element, class Own>
void elements_list(object_line& l, const Element* elements, std::size_t count, bool beyond, Own own) {
    l.open_list("elements");
    for (std::size_t i = 0; i < count; ++i) {
        const Element& e = elements[i];
        // The closing of each item leaves a comma that the next item follows and close_list()
        // overwrites after the last. With a count of 0 the list is written as [].
        l.open_item();
        l.num("id", e.id);
        // Called right after the identifier, so the keys of one kind stand between "id" and
        // "offset". It gets only the element and must reach the object_line by itself.
        own(e);
        l.num("offset", e.offset);
        // Null says that the element has no length field, which differs from a length of 0.
        maybe_num(l, "length", e.has_length, e.length);
        flag_if_set(l, "single_octet", e.single_octet);
        flag_if_set(l, "cut", e.cut);
        l.close();
    }
    l.close_list();
    // Comes after the list is closed, so it is a field of the unit and not of an element.
    flag_if_set(l, "elements_beyond", beyond);
}

// --- Q.931 ---

void cause_object(object_line& l, const q931_cause& k, byte_view msg) {
    l.open("cause");
    span_fields(l, k.at);
    // Coding standard and location hang on one flag, so they are both numbers or both null.
    maybe_num(l, "coding_standard", k.has_location, k.coding_standard);
    maybe_num(l, "location", k.has_location, k.location);
    maybe_num(l, "recommendation", k.has_recommendation, k.recommendation);
    maybe_num(l, "value", k.has_value, k.value);
    if (k.has_value) name_field(l, "text", k.text);
    else l.null("text");
    // The diagnostic is kept as a span, so msg must be the same bytes the unit was decoded from;
    // another view would give the wrong digits.
    l.hex("diagnostic", k.diagnostic.of(msg));
    l.close();
}

void number_object(object_line& l, std::string_view key, const q931_number& n, bool calling) {
    l.open(key);
    span_fields(l, n.at);
    maybe_num(l, "type", n.has_type, n.type);
    maybe_num(l, "plan", n.has_type, n.plan);
    // A called number has no such keys at all. For a calling number a negative value marks one
    // that was not given and becomes null, while 0 is a real value.
    if (calling) {
        maybe_num(l, "presentation", n.presentation >= 0, n.presentation);
        maybe_num(l, "screening", n.screening >= 0, n.screening);
    }
    text_field(l, "digits", n.digits.view());
    flag_if_set(l, "digits_clipped", n.digits.clipped);
    l.close();
}

void channel_object(object_line& l, const q931_channel& c) {
    l.open("channel");
    span_fields(l, c.at);
    // Both branches write the same four keys, so the shape of the object does not depend on what
    // was decoded.
    if (c.has_interface_type) {
        l.str("interface", c.primary ? "primary" : "basic");
        l.boolean("exclusive", c.exclusive);
        l.boolean("d_channel", c.d_channel);
        l.num("selection", c.selection);
    } else {
        l.null("interface");
        l.null("exclusive");
        l.null("d_channel");
        l.null("selection");
    }
    maybe_num(l, "interface_id", c.interface_id >= 0, c.interface_id);
    // One stored number goes under one of two keys: with map set and a value of 5, "channel" is
    // null and "map" is 5. Without a channel both are null.
    maybe_num(l, "channel", c.has_channel && !c.map, c.channel);
    maybe_num(l, "map", c.has_channel && c.map, c.channel);
    l.close();
}

void bearer_object(object_line& l, const q931_bearer& b) {
    l.open("bearer");
    span_fields(l, b.at);
    maybe_num(l, "coding_standard", b.has_capability, b.coding_standard);
    maybe_num(l, "capability", b.has_capability, b.capability);
    // The names have no flag of their own here; a null pointer from the decoder is what makes them
    // null.
    name_field(l, "capability_name", b.capability_name);
    maybe_num(l, "mode", b.has_rate, b.mode);
    maybe_num(l, "rate", b.has_rate, b.rate);
    name_field(l, "rate_name", b.rate_name);
    l.close();
}

void progress_object(object_line& l, const q931_progress& p) {
    l.open("progress");
    span_fields(l, p.at);
    maybe_num(l, "coding_standard", p.has_location, p.coding_standard);
    maybe_num(l, "location", p.has_location, p.location);
    maybe_num(l, "description", p.has_description, p.description);
    l.close();
}

void q931_fields(object_line& l, const q931_unit& q, byte_view msg) {
    if (q.header >= 1) l.num("discriminator", q.discriminator);
    if (q.has_call_reference()) {
        l.open("call_reference");
        l.num("length", q.cr_length);
        // A dummy call reference has neither flag nor value: both become null and "dummy" is
        // added, while the length is still written.
        const bool dummy = q.dummy_call_reference();
        maybe_num(l, "flag", !dummy, q.cr_flag);
        maybe_num(l, "value", !dummy, q.cr_value);
        flag_if_set(l, "dummy", dummy);
        l.close();
    }
    if (q.has_type()) message_type_object(l, q.type, q.type_name, q.escaped);
    elements_list(l, q.elements.data(), q.count, q.beyond, [&l](const q931_element& e) {
        l.num("codeset", e.codeset);
        name_field(l, "name", e.name);
    });
    // An element that was not found leaves out its whole object, whereas a found one with missing
    // parts keeps its keys with null. The bytes go along for the cause because of its diagnostic.
    if (q.cause.present) cause_object(l, q.cause, msg);
    if (q.calling.present) number_object(l, "calling", q.calling, true);
    if (q.called.present) number_object(l, "called", q.called, false);
    if (q.channel.present) channel_object(l, q.channel);
    if (q.bearer.present) bearer_object(l, q.bearer);
    if (q.progress.present) progress_object(l, q.progress);
    if (q.display.present) {
        l.open("display");
        span_fields(l, q.display.at);
        text_field(l, "text", q.display.text.view());
        flag_if_set(l, "clipped", q.display.text.clipped);
        l.close();
    }
}

// --- frames ---

const char* role_name(frame_role r) {
    switch (r) {
    case frame_role::command: return "command";
    case frame_role::response: return "response";
    case frame_role::unknown: break;
    }
    // An unknown role gives a null pointer, which frame_fields() writes as null. A role added to
    // the enumeration without a case would end here too.
    return nullptr;
}

const char* format_name(frame_format f) {
    switch (f) {
    case frame_format::information: return "I";
    case frame_format::supervisory: return "S";
    case frame_format::unnumbered: break;
    }
    return "U";
}

void frame_fields(object_line& l, const decoded_unit& u) {
    const frame_unit& f = u.frame;
    // Stands outside the address test because it has a flag of its own; frames of other kinds
    // don't get the key.
    if (u.kind == carried_unit::v5_frame) maybe_num(l, "ef_address", f.has_ef_address, f.ef_address);
    if (f.has_address) {
        // The address is split by protocol, so the keys differ by kind; a kind without a case
        // writes it as one number.
        switch (u.kind) {
        case carried_unit::lapd_frame:
            l.num("sapi", f.sapi);
            l.num("cr", f.cr);
            l.num("tei", f.tei);
            break;
        case carried_unit::v5_frame:
            l.num("link_address", f.link_address);
            l.num("cr", f.cr);
            break;
        default: l.num("address", f.address); break;
        }
        l.boolean("sent_by_network", f.sent_by_network);
        if (const char* role = role_name(f.role)) l.str("role", role);
        else l.null("role");
    }
    if (f.has_control) {
        l.str("format", format_name(f.format));
        l.num("control", f.control);
        name_field(l, "name", f.name);
        // Negative means that the frame does not carry the number. 0 has to stay a number, being a
        // valid sequence number.
        maybe_num(l, "ns", f.ns >= 0, f.ns);
        maybe_num(l, "nr", f.nr >= 0, f.nr);
        maybe_num(l, "pf", f.pf >= 0, f.pf);
    }
}

// --- PPP, X.25, V5 layer 3 ---

void ppp_fields(object_line& l, const ppp_unit& p) {
    l.boolean("address_control", p.address_control);
    l.open("protocol_field");
    l.num("offset", p.protocol_field.offset);
    l.num("length", p.protocol_field.length);
    l.close();
    l.num("ppp_protocol", p.protocol);
    name_field(l, "name", p.name);
    // The three header values of the packet share one flag, so they are null together.
    maybe_num(l, "code", p.has_packet, p.code);
    maybe_num(l, "identifier", p.has_packet, p.identifier);
    maybe_num(l, "packet_length", p.has_packet, p.length);
}

void x25_fields(object_line& l, const x25_unit& x) {
    // Without a header the unit keeps only its protocol and its span.
    if (!x.has_header) return;
    l.num("gfi", x.gfi);
    l.boolean("q", x.q);
    l.boolean("d", x.d);
    // A modulo of 0 stands for not known and is written as null.
    maybe_num(l, "modulo", x.modulo != 0, x.modulo);
    l.num("lcn", x.lcn);
    l.num("type", x.type);
    name_field(l, "name", x.type_name);
    maybe_num(l, "ps", x.ps >= 0, x.ps);
    maybe_num(l, "pr", x.pr >= 0, x.pr);
    maybe_num(l, "m", x.m >= 0, x.m);
    maybe_num(l, "cause", x.has_cause, x.cause);
    maybe_num(l, "diagnostic", x.has_diagnostic, x.diagnostic);
}

void v5_message_fields(object_line& l, const v5_message_unit& v) {
    // The header is written as far as it was held: with header = 1 there is a discriminator but no
    // address.
    if (v.header >= 1) l.num("discriminator", v.discriminator);
    if (v.header >= 2) l.num("address", v.address);
    if (v.has_type()) message_type_object(l, v.type, v.type_name, false);
    elements_list(l, v.elements.data(), v.count, v.beyond, [](const v5_element&) {});
}

// The layer-3 message of a unit: the unit itself, or its frame's payload.
void message_fields(object_line& l, const decoded_unit& u, byte_view msg) {
    // Goes by message_kind and not by kind, so it serves a bare message and a frame's payload
    // alike. For a bare message message_kind must therefore be set too, or no fields are written.
    switch (u.message_kind) {
    case carried_unit::q931_message: q931_fields(l, u.q931, msg); break;
    case carried_unit::x25_packet: x25_fields(l, u.x25); break;
    case carried_unit::v5_message: v5_message_fields(l, u.v5); break;
    default: break;
    }
}

unit_span message_span(const decoded_unit& u) {
    switch (u.message_kind) {
    case carried_unit::q931_message: return u.q931.at;
    case carried_unit::x25_packet: return u.x25.at;
    case carried_unit::v5_message: return u.v5.at;
    default: return {};
    }
}

void open_unit(object_line& l, carried_unit kind, const unit_span& at) {
    l.open("unit");
    // The table entry is used without a test, so kind must have one; both callers rule out none
    // first. The object stays open for the caller to fill and close.
    l.str("protocol", carried_unit_of(kind)->json_name);
    span_fields(l, at);
}

}  // namespace

void write_unit(object_line& l, const decoded_unit& u, byte_view msg) {
    if (u.kind == carried_unit::none) return l.null("unit");
    open_unit(l, u.kind, u.span());
    if (u.kind == carried_unit::ppp_frame) {
        ppp_fields(l, u.ppp);
    } else if (u.is_frame()) {
        frame_fields(l, u);
        if (u.message_kind != carried_unit::none) {
            // The message gets an object of its own because its keys can equal the frame's: both a
            // frame and an X.25 packet have a "name". A LAPD frame with a Q.931 message thus
            // becomes "unit":{..., "unit":{...}}.
            open_unit(l, u.message_kind, message_span(u));
            message_fields(l, u, msg);
            l.close();
        }
    } else {
        message_fields(l, u, msg);
    }
    l.close();
}

}  // namespace rova
