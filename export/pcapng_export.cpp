#include "export/pcapng_export.hpp"

#include <cstdio>

#include "core/format.hpp"
#include "core/version.hpp"

namespace rova {

namespace {

constexpr std::uint32_t lapd_interface = 0;
constexpr std::uint32_t pdu_interface = 1;

// Equipment types that stand on the network side of a user-network
// interface; the others (and an unset type) are the user side.
bool network_side(std::uint8_t equipment) {
    switch (equipment) {
    case 2:  // NT1
    case 3:  // NT2, PABX
    case 5:  // AN, RDT
    case 6:  // LE, LT, ET, IDT
    case 7:  // NT1_PLUS
    case 8:  // V5_GW
        return true;
    default: return false;
    }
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

// The dissector that reads each carried unit other than a LAPD frame (which
// has a link type of its own).
const char* dissector(carried_unit u) {
    switch (u) {
    case carried_unit::lapb_frame: return "lapb";
    case carried_unit::ppp_frame: return "ppp_hdlc";
    case carried_unit::q931_message: return "q931";
    case carried_unit::x25_packet: return "x.25";
    case carried_unit::v5_frame: return "v5dl";
    case carried_unit::v5_message: return "v52";
    default: return "data-text-lines";
    }
}

pcapng::direction direction_of(flow f) {
    switch (f) {
    case flow::inbound: return pcapng::direction::inbound;
    case flow::outbound: return pcapng::direction::outbound;
    default: return pcapng::direction::unknown;
    }
}

}  // namespace

pcapng_export::pcapng_export(viewer_state& st, writer& out, const pcapng_settings& settings)
    : trail_export(st, settings.all), file_(out), settings_(settings) {
    // The dissector tags of each unit, made once.
    for (std::size_t u = 0; u < pdu_heads_.size(); ++u)
        pdu_heads_[u] = pcapng::exported_pdu_head(dissector(static_cast<carried_unit>(u)));
    const bool network = network_side(st.opt.EQUIPMENT);
    lapd_heads_ = {lapd_head(false, network), lapd_head(true, network)};
}

void pcapng_export::start() {
    std::string app = "audscope-export ";
    app += rova_version;
    file_.section_header(app);
    file_.interface(pcapng::linktype_linux_lapd, "lapd", 3);
    file_.interface(pcapng::linktype_exported_pdu, "messages", 3);
}

std::uint64_t pcapng_export::stamp(std::uint64_t ms) const {
    const std::int64_t t = settings_.start_ms + static_cast<std::int64_t>(ms);
    return t < 0 ? 0 : static_cast<std::uint64_t>(t);
}

void pcapng_export::text_packet(std::string_view text, std::string_view comment) {
    file_.packet(pdu_interface, stamp(last_ms_), pdu_heads_[static_cast<std::size_t>(carried_unit::none)],
                 byte_view(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                 static_cast<std::uint32_t>(text.size()), comment, pcapng::direction::unknown);
}

// Records have no place in a capture but as text: with --all they become
// text packets, otherwise they are told on the diagnostics as the viewer
// shows them.
void pcapng_export::trap(std::int16_t code) {
    if (!settings_.all) return write_trap(st_.out, code);
    char text[40];
    std::snprintf(text, sizeof text, "Trap code : %d", code);
    text_packet(text, "trap");
}

void pcapng_export::exec(std::int16_t version, std::string_view date) {
    if (!settings_.all) return write_exec(st_.out, version, date);
    char v[48];
    std::snprintf(v, sizeof v, "Software Version : %x\nSoftware Date    : \"", static_cast<unsigned>(int{version}));
    text_ = v;
    text_ += date;
    text_ += '"';
    text_packet(text_, "version");
}

void pcapng_export::trace(byte_view bytes, trace_piece piece) {
    if (!settings_.all) return write_trace(st_.out, bytes, piece);
    // A large trace arrives in pieces: one packet for the whole trace.
    if (!trace_open_) text_.clear();
    trace_open_ = piece == trace_piece::part;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!text_.empty()) text_ += ' ';
        text_ += hex_digits[bytes.u8(i) >> 4];
        text_ += hex_digits[bytes.u8(i) & 15];
    }
    if (piece != trace_piece::part) text_packet(text_, "trace");
}

void pcapng_export::wrap_marker(std::uint64_t index) {
    if (!settings_.all) return;
    char comment[48];
    std::snprintf(comment, sizeof comment, "wrap #%llu", static_cast<unsigned long long>(index));
    text_packet(wrap_marker_text, comment);
}

void pcapng_export::empty_run_end(std::uint64_t count) {
    if (!settings_.all) return;
    char text[64];
    char comment[48];
    std::snprintf(comment, sizeof comment, "empty #%llu", static_cast<unsigned long long>(run_first_));
    text_packet(empty_run_text(text, count), comment);
}

void pcapng_export::exported(const exported_element& x) {
    last_ms_ = element_ms(x.e, st_.opt.system_tick);
    const carried_pdu pdu = carried_by(x);
    if (pdu.unit == carried_unit::none && !settings_.all) return;
    char number[32];
    std::snprintf(number, sizeof number, " #%llu", static_cast<unsigned long long>(x.e.index));

    comment_.clear();
    if (x.msg != nullptr) {
        comment_ += x.msg->d.pair.from_name();
        comment_ += "->";
        comment_ += x.msg->d.pair.to_name();
        comment_ += ' ';
        comment_ += x.msg->d.prim_name();
    } else {
        comment_ += x.e.event;
    }
    comment_ += number;
    if (pdu.unit == carried_unit::none) {
        text_packet(x.line, comment_);
        return;
    }
    if (pdu.unit == carried_unit::v5_frame) {
        char ef[24];
        std::snprintf(ef, sizeof ef, " EF=%u", pdu.ef_address);
        comment_ += ef;
    }
    const flow f = flow_of(*x.msg);
    if (pdu.unit == carried_unit::lapd_frame) {
        file_.packet(lapd_interface, stamp(last_ms_), lapd_heads_[f == flow::outbound], pdu.bytes, pdu.size, comment_,
                     direction_of(f));
        return;
    }
    file_.packet(pdu_interface, stamp(last_ms_), pdu_heads_[static_cast<std::size_t>(pdu.unit)], pdu.bytes, pdu.size, comment_,
                 direction_of(f));
}

}  // namespace rova
