/*
 * Writes a trail as JSON Lines while the walk delivers it. Each callback builds one object in the
 * shared line_ and passes it to the writer through emit(), which also counts it, so a line must be
 * emitted before the next begin() drops its text. The elements and records come through the
 * exporter's hooks, the calls and findings through the listener's, and finish() adds the summary.
 * A trace handed over in pieces is the one thing gathered across calls.
 */
#include "export/jsonl/jsonl_export.hpp"

#include "export/jsonl/unit_json.hpp"
#include "export/summary/summary_json.hpp"
#include "trail_text/dump_texts.hpp"

namespace rova {

namespace {

std::string_view one_char(const std::uint8_t& c) { return {reinterpret_cast<const char*>(&c), 1}; }

}  // namespace

jsonl_export::jsonl_export(const run_settings& st, const run_channels& channels, writer& out, const export_options&)
    : trail_export(st, channels, false), out_(out) {
    // Registers this object as the analysis listener, so that call_ended() and found() put their
    // lines among those of the elements.
    analyse(this);
}

void jsonl_export::start(std::span<const kept_note> configuration_notes) {
    line_.begin();
    line_.str("type", "dump");
    line_.num("schema_version", jsonl_schema_version);
    line_.str("name", st_.opt.dump_file_name);
    line_.str("program", st_.profile.program);
    line_.boolean("raw", st_.opt.binary_file);
    line_.num("system_tick", st_.opt.system_tick);
    line_.num("q931_detail_level", st_.opt.q931_detail_level);
    line_.end();
    emit();
    // These notes take the same path as notes told during the walk, so both have the same form;
    // the dump line has to be out before them.
    for (const kept_note& n : configuration_notes) noted(n.view());
}

void jsonl_export::audit_header(std::uint16_t count, std::uint16_t element_size, std::uint16_t alignment) {
    line_.begin();
    line_.str("type", "audit_header");
    line_.num("count", count);
    line_.num("element_size", element_size);
    line_.num("alignment", alignment);
    line_.end();
    emit();
}

void jsonl_export::trap(std::int16_t code) {
    line_.begin();
    line_.str("type", "trap");
    line_.num("code", code);
    line_.end();
    emit();
}

void jsonl_export::exec(std::int16_t version, std::string_view date) {
    // Has to live until str() has copied the version's characters into the line.
    char text[16];
    line_.begin();
    line_.str("type", "version");
    line_.str("version", version_text(version, text));
    line_.num("version_code", version);
    line_.str("date", date);
    line_.end();
    emit();
}

void jsonl_export::trace(byte_view bytes, trace_piece piece) {
    // A whole trace is written straight from the caller's bytes. Otherwise the pieces gather in
    // trace_ and only the closing one goes on to write: pieces of 100, 100 and 20 bytes give one
    // line with 440 hexadecimal digits.
    if (piece != trace_piece::whole) {
        trace_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (piece == trace_piece::part) return;
        bytes = byte_view(reinterpret_cast<const std::uint8_t*>(trace_.data()), trace_.size());
    }
    line_.begin();
    line_.str("type", "trace");
    line_.hex("bytes", bytes);
    line_.end();
    emit();
    // Cleared only now, because bytes may point into trace_ until the line is written. The next
    // trace relies on finding it empty.
    trace_.clear();
}

void jsonl_export::noted(const told_note& n) {
    line_.begin();
    line_.str("type", "note");
    line_.str("kind", n.kind);
    // Every level but warning is written as "error".
    line_.str("level", n.level == note_level::warning ? "warning" : "error");
    line_.str("text", n.text);
    line_.end();
    emit();
}

void jsonl_export::began(const trail_geometry& g) {
    line_.begin();
    line_.str("type", "trail");
    line_.str("byte_order", st_.opt.byte_order == order_intel ? "intel" : "motorola");
    line_.num("element_size", g.element_size);
    line_.num("data_area", g.data_area_len);
    line_.end();
    emit();
}

void jsonl_export::wrapped(std::uint64_t index) {
    line_.begin();
    line_.str("type", "wrap_marker");
    line_.num("n", static_cast<std::int64_t>(index));
    line_.end();
    emit();
}

void jsonl_export::empty_run(std::uint64_t first, std::uint64_t count) {
    // One line stands for the whole run: n is the index of its first element and count its length.
    line_.begin();
    line_.str("type", "empty_run");
    line_.num("n", static_cast<std::int64_t>(first));
    line_.num("count", static_cast<std::int64_t>(count));
    line_.end();
    emit();
}

void jsonl_export::exported(const exported_element& x) {
    const trail_element& e = x.e;
    line_.begin();
    line_.str("type", "element");
    line_.num("n", static_cast<std::int64_t>(e.index));
    line_.num("message_alloc", e.message_alloc);
    line_.num("buffer_alloc", e.buffer_alloc);
    line_.num("timer_cells", e.timer_cells);
    line_.num("it_messages", e.it_messages);
    line_.num("it_buffers", e.it_buffers);
    line_.num("p_msg", e.p_msg);
    line_.num("p_buffer", e.p_buffer);
    line_.num("time", e.system_time);
    // Without a tick length the time can't be turned into seconds; the key stays, with null.
    if (st_.opt.system_tick != 0) line_.seconds("seconds", element_ms(e, st_.opt.system_tick));
    else line_.null("seconds");
    line_.boolean("wrap_marker", e.wrap_marker);
    line_.str("direction", one_char(e.direction));
    line_.boolean("congestion", e.congestion != 0);
    // No message means the element is an event. Its line ends here, without the keys from "from"
    // to "unit"; the trap fields are added only for a trap.
    if (x.msg == nullptr) {
        line_.str("event", e.event);
        if (e.trap()) {
            const trap_info trap = trap_of(e, st_.opt.byte_order);
            line_.num("trap_code", trap.code);
            line_.str("trap_text", trap.text);
        }
        line_.end();
        emit();
        return;
    }
    const element_display& d = x.msg->d;
    // Written as null so that the key is there for events and messages alike and tells them apart.
    line_.null("event");
    line_.str("from", d.pair.from_name());
    line_.num("from_code", d.pair.from_code);
    line_.str("to", d.pair.to_name());
    line_.num("to_code", d.pair.to_code);
    line_.str("primitive", d.prim_name());
    line_.num("primitive_code", d.code);
    line_.num("nai", e.elem.nai);
    line_.num("sapi", e.elem.sapi);
    line_.num("add", e.elem.add);
    line_.num("size", d.size);
    line_.boolean("in_buffer", e.elem.buffer != nullptr);
    line_.str("text", x.decoder_text());
    const carried_unit_row* unit = carried_unit_of(d.unit.kind);
    if (unit != nullptr) line_.str("protocol", unit->json_name);
    else line_.null("protocol");
    line_.hex("data", x.data);
    // True when fewer bytes are at hand than the message's size states: 272 bytes of a size of 300
    // are cut.
    line_.boolean("cut", x.data.size() < d.size);
    write_unit(line_, d.unit, x.data);
    line_.end();
    emit();
}

}  // namespace rova

namespace rova {

void jsonl_export::call_ended(const call_facts& c) {
    // The record writer has to begin and end the line itself, since only emit() follows. The same
    // holds for found(), while finish() frames its fields on its own.
    write_call_record(line_, c, st_.opt.system_tick);
    emit();
}

void jsonl_export::found(const finding& f) {
    write_finding_record(line_, f);
    emit();
}

void jsonl_export::finish() {
    const trail_summary& s = *summary();
    line_.begin();
    line_.str("type", "summary");
    write_summary_fields(line_, s, st_.opt.dump_file_name, st_.profile.program);
    line_.end();
    emit();
}

}  // namespace rova
