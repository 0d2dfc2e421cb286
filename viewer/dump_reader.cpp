// The dump container reader's text: the reading line, the texts of the small
// records and of the reader's messages, and the audit display, in the order
// the walk over the dump finds them.
#include <cstdio>
#include <cstring>

#include "viewer/audit_display.hpp"
#include "viewer/dump_input.hpp"
#include "viewer/dump_walk.hpp"
#include "viewer/viewer.hpp"

namespace rova {

namespace {

void trace_byte(writer& out, std::uint8_t b) {
    out.printf("\n%2x  ", b);
    out.put(b >= 0x20 && b <= 0x7f ? static_cast<char>(b) : '\xfa');
}

class dump_text : public dump_sink {
public:
    explicit dump_text(viewer_state& st) : st_(st), out_(st.out), audit_(st) {}

    // Every record that is acted on ends with a line end of the reader.
    void audit_header(std::uint16_t, std::uint16_t, std::uint16_t) override { out_.put('\n'); }
    void trap(std::int16_t code) override { write_trap(out_, code); }
    void exec(std::int16_t version, std::string_view date) override { write_exec(out_, version, date); }
    void trace(byte_view bytes, trace_piece piece) override { write_trace(out_, bytes, piece); }
    void note(const reader_note& n) override { write_note(out_, n); }

    void audit_begin() override { audit_.begin(); }
    void byte_order(std::uint8_t detected) override { audit_.byte_order(detected); }
    void trail_begin(const trail_geometry& g) override { audit_.trail_begin(g); }
    void element(trail_element& e) override { audit_.element(e); }
    void wrap_marker(std::uint64_t) override { audit_.wrap_marker(); }
    void empty_run_begin(std::uint64_t index) override { audit_.empty_run_begin(index); }
    void empty_run_end(std::uint64_t count) override { audit_.empty_run_end(count); }
    void audit_end() override {
        if (!st_.opt.binary_file) out_.put('\n');
    }

private:
    viewer_state& st_;
    writer& out_;
    audit_text audit_;
};

}  // namespace

void write_trap(writer& out, std::int16_t code) { out.printf("\tTrap code : %d\n", code); }

void write_exec(writer& out, std::int16_t version, std::string_view date) {
    // The version is shown sign-extended to 32 bits.
    out.printf("\tSoftware Version : %x\n", static_cast<unsigned>(int{version}));
    out.put("\tSoftware Date    : \"");
    out.put(date);
    out.put("\"\n");
}

// A trace is one trace dump; a large one, read in passing, is one trace dump
// per byte.
void write_trace(writer& out, byte_view bytes, trace_piece piece) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        trace_byte(out, bytes.u8(i));
        if (piece != trace_piece::whole) out.put('\n');
    }
    if (piece == trace_piece::whole) out.put('\n');
    if (piece != trace_piece::part) out.put('\n');
}

void write_note(writer& out, const reader_note& n) {
    switch (n.kind) {
    case note_kind::bad_tag: out.printf("\n!!! ERROR: Bad Tag value (%u)\n", n.tag); break;
    case note_kind::repeated_tag: out.printf("\n!!! WARNING: Tag already processed (%s)\n", dump_tag_name(n.tag)); break;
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
    }
}

int read_dump(viewer_state& st) {
    input_stream dump(st.opt.dump_file_name);
    if (!dump.is_open()) {
        st.out.put("!!! Error opening dump file\n");
        tell(st, st.opt.dump_file_name, std::strerror(dump.open_error()));
        return exit_input_unreadable;
    }
    return read_dump_stream(st, dump);
}

const char* reading_line(const view_options& o) {
    return o.binary_file ? "//Reading raw dump\n" : "//Reading Audscope records\n";
}

void tell_kind_hint(const viewer_state& st, dump_kind_hint hint) {
    switch (hint) {
    case dump_kind_hint::none: break;
    case dump_kind_hint::try_raw: tell(st, st.opt.dump_file_name, "shows nothing as a record file: try -R"); break;
    case dump_kind_hint::try_records:
        tell(st, st.opt.dump_file_name, "this looks like a record file: try without -R");
        break;
    }
}

int read_dump_stream(viewer_state& st, input_stream& dump) {
    st.out.put(reading_line(st.opt));
    dump_input input(dump);
    dump_text text(st);
    const walk_result walked = walk_dump(input, st.opt, st.layouts, st.profile, text);
    tell_kind_hint(st, walked.hint);
    if (walked.read_ok) return 0;
    tell(st, st.opt.dump_file_name, dump.error());
    return exit_input_unreadable;
}

int read_dump_stream(viewer_state& st, std::FILE* dump) {
    input_stream stream(dump);
    return read_dump_stream(st, stream);
}

}  // namespace rova
