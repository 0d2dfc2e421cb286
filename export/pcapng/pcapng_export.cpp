#include "export/pcapng/pcapng_export.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/digits.hpp"
#include "core/format.hpp"
#include "core/version.hpp"
#include "export/pcapng/pcapng_carrier.hpp"
#include "export/summary/summary_json.hpp"
#include "tables/equipment.hpp"
#include "trail_text/dump_texts.hpp"

namespace rova {

namespace {

constexpr std::uint32_t lapd_interface = 0;
constexpr std::uint32_t pdu_interface = 1;

// The wiretap encapsulation table's entry 88 hands a LAPD frame to the LAPD
// dissector as a frame the network side sent, reading it field for field as
// link type LINUX_LAPD does for such a frame, [Direction] included (checked
// against tshark 4.0 by the tests).
constexpr std::uint32_t wtap_encap_lapd_from_network = 88;

// Whether the configuration's equipment stands on the network side of a
// user-network interface; an unknown or unset type is the user side.
bool network_side(std::uint8_t equipment) {
    const equipment_type* t = find_equipment(equipment);
    return t != nullptr && t->network_side;
}

// The pseudo-header of a LAPD frame: packet type (0 received, 4 sent), the
// hardware type of LAPD, an address of one byte saying whether this end is
// the network side, and the protocol.
std::string lapd_head(bool sent, bool network) {
    std::string head(16, '\0');
    head[1] = sent ? 4 : 0;
    head[2] = static_cast<char>(8445 >> 8);
    head[3] = static_cast<char>(8445 & 0xff);
    head[5] = 1;
    head[6] = network ? 1 : 0;
    head[15] = 0x30;
    return head;
}

pcapng::direction direction_of(message_flow f) {
    switch (f) {
    case message_flow::inbound: return pcapng::direction::inbound;
    case message_flow::outbound: return pcapng::direction::outbound;
    default: return pcapng::direction::unknown;
    }
}

// An entity's name for the name resolution block and the packet comment:
// the viewer's name, with a byte that is not printable ASCII (in a quoted
// code) written as \xNN, so that the text is UTF-8 and holds no NUL. The
// texts of the analysis that a comment holds go the same way.
void put_name(text_buf& out, std::string_view name) {
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7f) {
            out.put(c);
        } else {
            out.put("\\x");
            out.hex_byte(b);
        }
    }
}

// Writes the key (with its '=' and, but for the first, the blank before
// it) and the value, "%s%u", at p, and gives the end. Most values here are
// flags and small counters: a single digit goes at once.
inline char* put_column(char* p, std::string_view key, std::uint32_t value) {
    std::memcpy(p, key.data(), key.size());
    p += key.size();
    if (value < 10) {
        *p = static_cast<char>('0' + value);
        return p + 1;
    }
    const int n = decimal_count(value);
    decimal_digits(p + n, value);
    return p + n;
}

// An element's columns that the first comment leaves out, as the second
// comment, written into out: "key=value" pairs apart by one blank, the keys
// named as in JSON Lines, flags 0 or 1. A message's sender and receiver
// codes, nai, sapi, add and size come first, then the counters of every
// element, then a message's cut flag: at most 183 bytes.
std::string_view put_columns(std::array<char, 192>& out, const exported_element& x) {
    const trail_element& e = x.e;
    char* p = out.data();
    if (x.msg != nullptr) {
        const element_display& d = x.msg->d;
        p = put_column(p, "from_code=", d.pair.from_code);
        p = put_column(p, " to_code=", d.pair.to_code);
        p = put_column(p, " nai=", e.elem.nai);
        p = put_column(p, " sapi=", e.elem.sapi);
        p = put_column(p, " add=", e.elem.add);
        p = put_column(p, " size=", d.size);
        p = put_column(p, " message_alloc=", e.message_alloc);
    } else {
        p = put_column(p, "message_alloc=", e.message_alloc);
    }
    p = put_column(p, " buffer_alloc=", e.buffer_alloc);
    p = put_column(p, " timer_cells=", e.timer_cells);
    p = put_column(p, " it_messages=", e.it_messages);
    p = put_column(p, " it_buffers=", e.it_buffers);
    p = put_column(p, " congestion=", e.congestion != 0);
    if (x.msg != nullptr) p = put_column(p, " cut=", x.data.size() < x.msg->d.size);
    return {out.data(), static_cast<std::size_t>(p - out.data())};
}

// tshark refuses a whole file that holds a packet of more than 262144
// bytes. A text longer than this (a trace record of more than about 28 000
// bytes, which the viewer shows in 7 times as many, or a very long message
// shown as text) goes in parts of at most this many bytes, each cut at a
// line end where there is one.
constexpr std::size_t max_text_part = 200000;

// The next part of a text, taken from rest (without the line end it was
// cut at).
std::string_view next_text_part(std::string_view& rest) {
    std::size_t end = rest.size(), next = rest.size();
    if (rest.size() > max_text_part) {
        const std::size_t line_end = rest.rfind('\n', max_text_part);
        end = next = max_text_part;
        if (line_end != std::string_view::npos && line_end > 0) {
            end = line_end;
            next = line_end + 1;
        }
    }
    const std::string_view part = rest.substr(0, end);
    rest.remove_prefix(next);
    return part;
}

// The text between the line ends that the viewer writes around a record.
std::string_view inner_lines(std::string_view s) {
    const std::size_t first = s.find_first_not_of('\n');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of('\n') - first + 1);
}

}  // namespace

pcapng_export::pcapng_export(const run_settings& st, const run_channels& channels, writer& out,
                             const export_options& opt)
    : trail_export(st, channels, opt.all),
      file_(out),
      start_ms_(opt.start_ms),
      all_(opt.all),
      network_side_(network_side(st.opt.EQUIPMENT)) {
    lapd_heads_ = {lapd_head(false, network_side_), lapd_head(true, network_side_)};
    pcapng::pdu_tags tags;
    tags.dissector("json");
    tags.protocol_column("AUDIT");
    analysis_tags_ = tags.end();
    analyse(this);
}

void pcapng_export::start(std::span<const kept_note>) {
    std::string app = "audscope-export ";
    app += rova_version;
    file_.section_header(app);
    file_.interface(pcapng::linktype_linux_lapd, "lapd", 3);
    file_.interface(pcapng::linktype_exported_pdu, "messages", 3);
}

std::uint64_t pcapng_export::stamp(std::uint64_t ms) const {
    const std::int64_t t = start_ms_ + static_cast<std::int64_t>(ms);
    return t < 0 ? 0 : static_cast<std::uint64_t>(t);
}

void pcapng_export::name_entities(const entity_pair& pair) {
    // Each entity is named once, before the first packet that shows it.
    if (named_[pair.from_code] && named_[pair.to_code]) return;
    std::string names[2];
    pcapng::file_writer::ipv4_name records[2];
    std::size_t count = 0;
    auto name = [&](std::uint8_t code, std::string_view text) {
        if (named_[code]) return;
        named_[code] = true;
        text_buf escaped(4 * text.size() + 1);
        put_name(escaped, text);
        names[count] = escaped.view();
        records[count] = {entity_address(code), names[count]};
        ++count;
    };
    name(pair.from_code, pair.from_name());
    name(pair.to_code, pair.to_name());
    if (count != 0) file_.names(records, count);
}

void pcapng_export::address(const entity_pair& pair) {
    name_entities(pair);
    tags_.ipv4_addresses(entity_address(pair.from_code), entity_address(pair.to_code));
}

void pcapng_export::text_packet(std::string_view text, comments c, const shown_msg_data* msg, const char* protocol) {
    std::size_t parts = 1;
    for (std::string_view rest = text; rest.size() > max_text_part; ++parts) next_text_part(rest);
    if (parts == 1) return text_part(text, c, msg, protocol);
    std::string part_comment;
    std::string_view rest = text;
    for (std::size_t k = 1; k <= parts; ++k) {
        const std::string_view part = k < parts ? next_text_part(rest) : rest;
        part_comment.assign(c.names).append(" (part ").append(std::to_string(k));
        part_comment.append(" of ").append(std::to_string(parts)).append(")");
        text_part(part, {part_comment, c.columns}, msg, protocol);
    }
}

void pcapng_export::text_part(std::string_view text, comments c, const shown_msg_data* msg, const char* protocol) {
    // The text dissector of Internet messages shows the text, line by line,
    // as the Info of the packet, after the Protocol column's text.
    tags_.clear();
    tags_.dissector("imf");
    tags_.protocol_column(protocol);
    if (msg != nullptr) address(msg->d.pair);
    file_.packet(pdu_interface, stamp(last_ms_), tags_.end(),
                 byte_view(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                 static_cast<std::uint32_t>(text.size()), {c.names, c.columns},
                 msg != nullptr ? direction_of(flow_of(msg->d.pair)) : pcapng::direction::unknown);
}

void pcapng_export::record_packet(std::string_view comment) { text_packet(inner_lines(text_), {comment, {}}); }

// Records have no place in a capture but as text: with --all they become
// text packets holding what the viewer shows for them, otherwise they are
// told on the diagnostics as the viewer shows them.
void pcapng_export::trap(std::int16_t code) {
    if (!all_) return write_trap(channels_.out, code);
    text_.clear();
    {
        writer w(&text_);
        write_trap(w, code);
    }
    record_packet("trap");
}

void pcapng_export::exec(std::int16_t version, std::string_view date) {
    if (!all_) return write_exec(channels_.out, version, date);
    text_.clear();
    {
        writer w(&text_);
        write_exec(w, version, date);
    }
    record_packet("version");
}

void pcapng_export::trace(byte_view bytes, trace_piece piece) {
    if (!all_) return write_trace(channels_.out, bytes, piece);
    // A large trace arrives in pieces: one packet for the whole trace.
    if (!trace_open_) text_.clear();
    trace_open_ = piece == trace_piece::part;
    {
        writer w(&text_);
        write_trace(w, bytes, piece);
    }
    if (piece != trace_piece::part) record_packet("trace");
}

void pcapng_export::wrapped(std::uint64_t index) {
    if (!all_) return;
    comment_.clear();
    comment_.put("wrap #");
    comment_.udec(index);
    text_packet(wrap_marker_text, {comment_.view(), {}});
}

void pcapng_export::empty_run(std::uint64_t first, std::uint64_t count) {
    if (!all_) return;
    char text[64];
    comment_.clear();
    comment_.put("empty #");
    comment_.udec(first);
    text_packet(empty_run_text(text, count), {comment_.view(), {}});
}

void pcapng_export::exported(const exported_element& x) {
    // A wrap marker's time stamp is a placeholder: the element keeps the
    // time of the one before it.
    if (!x.e.wrap_marker) last_ms_ = element_ms(x.e, st_.opt.system_tick);
    const carried_pdu pdu = carried_by(x);
    if (pdu.unit == nullptr && !all_) return;

    comment_.clear();
    if (x.msg != nullptr) {
        put_name(comment_, x.msg->d.pair.from_name());
        comment_.put("->");
        put_name(comment_, x.msg->d.pair.to_name());
        comment_.put(' ');
        comment_.put(x.msg->d.prim_name());
    } else {
        comment_.put(x.e.event);
    }
    comment_.put(" #");
    comment_.udec(x.e.index);
    if (pdu.unit != nullptr && pdu.unit->kind == carried_unit::v5_frame && pdu.unit->frame.has_ef_address) {
        comment_.put(" EF=");
        comment_.udec(pdu.unit->frame.ef_address);
    }
    if (x.e.wrap_marker) comment_.put(" wrap marker");
    const std::string_view columns = put_columns(columns_, x);
    if (pdu.unit == nullptr) {
        if (x.msg == nullptr) return text_packet(x.line, {comment_.view(), columns});
        // A message's primitive first, so that the Info column and the flow
        // graph's arrow begin with it, then the viewer's line.
        text_.assign(x.msg->d.prim_name());
        text_ += '\n';
        text_ += x.line;
        return text_packet(text_, {comment_.view(), columns}, x.msg);
    }
    unit_packet(x, pdu, columns);
}

void pcapng_export::unit_packet(const exported_element& x, const carried_pdu& pdu, std::string_view columns) {
    const message_flow f = flow_of(x.msg->d.pair);
    const bool received = f != message_flow::outbound;
    const carried_unit_row& row = *pdu.row;
    const decoded_unit& unit = *pdu.unit;
    if (!row.reads_cleanly(unit, x.data)) {
        // A unit its dissector would call malformed, or read otherwise than
        // the viewer: a packet of text instead, of what the viewer shows for
        // it (the decoder's text and every byte).
        text_.assign(x.decoder_text());
        append_hex(text_, x.data, " ");
        if (x.data.size() < x.msg->d.size) text_ += "...";
        comment_.put(" (");
        comment_.put(row.protocol_column);
        comment_.put(" as text)");
        return text_packet(text_, {comment_.view(), columns}, x.msg, row.protocol_column);
    }
    tags_.clear();
    if (unit.kind == carried_unit::lapd_frame) {
        // As link type LINUX_LAPD reads it: a frame from the network side is
        // a response when its C/R bit is clear, one from the user side when
        // it is set.
        if (unit.frame.sent_by_network) {
            tags_.dissector_table("wtap_encap", wtap_encap_lapd_from_network);
        } else if (unit.frame.role == frame_role::command) {
            tags_.dissector(row.dissector);  // read as a command, as it is
        } else {
            // A response from the user side: only the link type's
            // pseudo-header has the LAPD dissector read it so. It has no
            // addresses, but its entities are named before it all the same,
            // for the plugin gives it their addresses from its comment.
            name_entities(x.msg->d.pair);
            file_.packet(lapd_interface, stamp(last_ms_), lapd_heads_[!received], pdu.bytes, pdu.size,
                         {comment_.view(), columns}, direction_of(f));
            return;
        }
    } else {
        tags_.dissector(row.dissector);
    }

    address(x.msg->d.pair);
    // The point-to-point direction: as the message went, or, for a frame
    // whose name depends on the role it is read in, the direction that
    // reads it in the role its type has.
    bool p2p = f != message_flow::unknown;
    bool p2p_received = received;
    if (unit.kind == carried_unit::v5_frame || unit.kind == carried_unit::lapb_frame) {
        const frame_role named = pcapng::named_role(unit.frame.control);
        if (named != frame_role::unknown) {
            p2p = true;
            p2p_received = pcapng::received_for(unit.frame, named);
        }
    }
    if (p2p) tags_.p2p_direction(p2p_received);
    file_.packet(pdu_interface, stamp(last_ms_), tags_.end(), pdu.bytes, pdu.size, {comment_.view(), columns},
                 direction_of(f));
}

void pcapng_export::finish() { summary(); }

void pcapng_export::call_ended(const call_facts& c) {
    write_call_record(record_, c, st_.opt.system_tick);
    text_buf& t = analysis_comment_;
    t.clear();
    t.put("call: nai ");
    t.udec(c.nai);
    t.put(" cr ");
    t.udec(c.call_reference);
    t.put(c.outgoing ? " (outgoing) " : " (incoming) ");
    t.put(call_state_name(c.state));
    if (c.has_cause) {
        t.put(", cause ");
        t.udec(c.cause);
    }
    if (c.open_at_trap) t.put(", open at the trap");
    analysis_packet(t.view());
}

void pcapng_export::found(const finding& f) {
    write_finding_record(record_, f);
    text_buf& t = analysis_comment_;
    t.clear();
    t.put("finding: ");
    t.put(f.name());
    t.put(' ');
    t.put(severity_name(f.severity()));
    t.put(": ");
    put_name(t, f.text);
    analysis_packet(t.view());
}

void pcapng_export::analysis_packet(std::string_view comment) {
    std::string_view object = record_.line();
    object.remove_suffix(1);  // the line end
    file_.packet(pdu_interface, stamp(last_ms_), analysis_tags_,
                 byte_view(reinterpret_cast<const std::uint8_t*>(object.data()), object.size()),
                 static_cast<std::uint32_t>(object.size()), {comment}, pcapng::direction::unknown);
}

}  // namespace rova
