// The viewer's display of a dump: the reading line, the texts of the small
// records and of the reader's messages, and the audit display, in the order
// the walk over the dump finds them.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <unistd.h>

#include "core/command_line.hpp"
#include "core/file_id.hpp"
#include "reader/dump_input.hpp"
#include "reader/dump_walk.hpp"
#include "reader/output_check.hpp"
#include "trail_text/dump_texts.hpp"
#include "viewer/audit_display.hpp"
#include "viewer/viewer.hpp"

namespace rova {

namespace {

class dump_text : public dump_sink {
public:
    explicit dump_text(run_state& st) : st_(st), out_(st.out), audit_(st) {}

    // Every record that is acted on ends with a line end of the reader.
    void audit_header(std::uint16_t, std::uint16_t, std::uint16_t) override { out_.put('\n'); }
    void trap(std::int16_t code) override { write_trap(out_, code); }
    void exec(std::int16_t version, std::string_view date) override { write_exec(out_, version, date); }
    void trace(byte_view bytes, trace_piece piece) override { write_trace(out_, bytes, piece); }
    void note(const reader_note& n) override { write_note(out_, n); }

    void audit_begin() override { audit_.begin(); }
    void byte_order(std::uint8_t detected) override { audit_.byte_order(detected); }
    void trail_begin(const trail_geometry& g) override { audit_.trail_begin(g); }
    void element(const trail_element& e) override { audit_.element(e); }
    void wrap_marker(std::uint64_t) override { audit_.wrap_marker(); }
    void empty_run_begin(std::uint64_t index) override { audit_.empty_run_begin(index); }
    void empty_run_end(std::uint64_t count) override { audit_.empty_run_end(count); }
    void audit_end() override {
        if (!st_.opt.binary_file) out_.put('\n');
    }
    read_doubts doubts() const { return audit_.doubts(); }

private:
    run_state& st_;
    writer& out_;
    audit_text audit_;
};

}  // namespace

int read_dump(run_state& st) {
    input_stream dump(st.opt.dump_file_name, st.dump_mode);
    if (!dump.is_open()) {
        st.out.put("!!! Error opening dump file\n");
        tell(st, st.opt.dump_file_name, std::strerror(dump.open_error()));
        return exit_input_unreadable;
    }
    // Written to the dump (or the configuration file), the output would be
    // read back: appended, without end.
    const std::string refused = output_is_an_input(id_of_descriptor(STDOUT_FILENO), "standard output", dump.file(), st);
    if (!refused.empty()) {
        st.out.discard();
        tell(st.notices, st.program, refused);
        return exit_output_is_input;
    }
    return read_dump_stream(st, dump);
}

int read_dump_stream(run_state& st, input_stream& dump) {
    st.out.put(reading_line(st.opt));
    dump_input input(dump);
    dump_text text(st);
    const walk_result walked = walk_dump(input, st.opt, st.layouts, st.profile, text);
    tell_walk(st, st, walked);
    if (walked.read_ok) {
        // The program of the other build reads the dump with its vocabulary.
        if (st.profile.other != nullptr) tell_read_doubts(st, st, text.doubts(), st.profile.other().program);
        return 0;
    }
    tell(st, st.opt.dump_file_name, dump.error());
    if (const std::string hint = dump.as_is_hint(); !hint.empty()) tell(st, st.opt.dump_file_name, hint);
    return exit_input_unreadable;
}

int read_dump_stream(run_state& st, std::FILE* dump) {
    input_stream stream(dump);
    return read_dump_stream(st, stream);
}

}  // namespace rova
