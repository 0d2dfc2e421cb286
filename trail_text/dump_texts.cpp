// The viewer's texts around the audit trail: the reading line, the byte
// order line, the records and the reader's messages.
#include "trail_text/dump_texts.hpp"

#include <cstdio>

namespace rova {

namespace {

void trace_byte(writer& out, std::uint8_t b) {
    out.printf("\n%2x  ", b);
    // 0x7f still counts as printable here; bytes outside the range become the single byte 0xfa,
    // which is not valid UTF-8.
    out.put(b >= 0x20 && b <= 0x7f ? static_cast<char>(b) : '\xfa');
}

}  // namespace

const char* reading_line(const view_options& o) {
    return o.binary_file ? "//Reading raw dump\n" : "//Reading Audscope records\n";
}

void write_byte_order_line(writer& out, std::uint8_t detected) {
    // Any value other than order_intel is reported as motorola.
    const bool intel = detected == order_intel;
    out.printf("#%s //-%c [autodetected]\n", intel ? "intel" : "motorola", intel ? 'I' : 'M');
}

void write_trap(writer& out, std::int16_t code) { out.printf("\tTrap code : %d\n", code); }

std::string_view version_text(std::int16_t version, char (&buf)[16]) {
    // Widening to int first keeps the sign: 0x0102 gives "102", while -1 gives "ffffffff". Eight
    // digits are the most there can be, so 16 characters always hold the text and n is its full
    // length.
    const int n = std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(int{version}));
    // The view points into buf, so it is good only as long as the caller's array.
    return {buf, static_cast<std::size_t>(n)};
}

void write_exec(writer& out, std::int16_t version, std::string_view date) {
    char text[16];
    out.put("\tSoftware Version : ");
    out.put(version_text(version, text));
    out.put('\n');
    out.put("\tSoftware Date    : \"");
    // A string_view need not end in a null character, so the date goes through put and not through
    // %s.
    out.put(date);
    out.put("\"\n");
}

// A trace is one trace dump; a large one, read in passing, is one trace dump
// per byte.
void write_trace(writer& out, byte_view bytes, trace_piece piece) {
    // Bytes 41 and 42 as a whole trace give "\n41  A\n42  B\n\n"; as a part they give "\n41
    // A\n\n42  B\n", with a blank line between rows.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        trace_byte(out, bytes.u8(i));
        if (piece != trace_piece::whole) out.put('\n');
    }
    if (piece == trace_piece::whole) out.put('\n');
    // A part leaves the trace open; the closing blank line comes with a piece of another kind,
    // even one without bytes.
    if (piece != trace_piece::part) out.put('\n');
}

void write_note(writer& out, const reader_note& n) {
    switch (n.kind) {
    case note_kind::bad_tag: out.printf("\n!!! ERROR: Bad Tag value (%u)\n", n.tag); break;
    case note_kind::repeated_tag:
        out.printf("\n!!! WARNING: Tag already processed (%s)\n", dump_tag_name(n.tag));
        break;
    case note_kind::record_too_short:
        out.printf("\n!!! ERROR: %s record too short (%u bytes)\n", dump_tag_name(n.tag), n.length);
        break;
    case note_kind::unsupported_record:
        out.printf("!!! ERROR: bad dump tag (%u) at %llu\n", n.tag, static_cast<unsigned long long>(n.position));
        break;
    case note_kind::no_audit_header: out.put("!!! ERROR: No Msg audit Header field yet"); break;
    case note_kind::head_cut_short: out.put("\n!!! ERROR: Record head cut short by the end of the file\n"); break;
    case note_kind::record_cut_short: out.put("\n!!! ERROR: Record cut short by the end of the file\n"); break;
    case note_kind::element_too_small:
        out.printf("!!! ERROR: msg_audit element size %d does not reach its data field (offset %d)\n", n.element_size,
                   n.data_offset);
        break;
    case note_kind::read_failed:
        out.put("\n!!! ERROR: Error reading dump file: ");
        out.put(n.reason);
        out.put('\n');
        break;
    // These are the kinds that notice_text has words for, so a new kind needs a place in one of
    // the two switches.
    case note_kind::audit_cut_short:
    case note_kind::records_after_trail: break;
    }
}

std::string notice_text(const reader_note& n) {
    switch (n.kind) {
    case note_kind::audit_cut_short:
        return "the audit buffer ends after " + std::to_string(n.elements) + " of the " + std::to_string(n.declared) +
               " elements its header declares: the dump is cut short";
    case note_kind::records_after_trail:
        return "the audit header reads the buffer to the end; the last " + std::to_string(n.tail_length) +
               " bytes look like records";
    default: return {};
    }
}

void tell_walk(const run_settings& st, const run_channels& ch, const walk_result& walked) {
    tell_kind_hint(st, ch, walked.hint);
    // Notices are not filtered here: a kind unknown to notice_text would reach tell with an empty
    // text.
    for (const reader_note& n : walked.notices) tell(ch, st.opt.dump_file_name, notice_text(n));
}

}  // namespace rova
