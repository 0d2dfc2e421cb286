#include "reader/dump_walk.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/prim.hpp"

namespace rova {

namespace {

enum dump_tag : std::uint16_t {
    tag_end = 0,
    tag_msg_audit_header = 1,
    tag_msg_audit = 2,
    tag_trap = 3,
    tag_exec = 4,
    tag_trace = 5,
    tag_msg_audit_descriptor = 18500,
};

// Searched in this order; the position of a row is also its seen flag.
// clang-format off
constexpr prim_entry dump_tags[] = {
    {tag_end, "END"},
    {tag_msg_audit_header, "MSG_AUDIT_HEADER"},
    {tag_msg_audit, "MSG_AUDIT"},
    {tag_trap, "TRAP"},
    {tag_exec, "EXEC"},
    {tag_trace, "TRACE"},
    {tag_msg_audit_descriptor, "MSG_AUDIT_DESCRIPTOR"},
    {prim_end, nullptr},
};
// clang-format on
constexpr int tag_rows = 7;

int find_tag(std::uint16_t tag) {
    for (int i = 0; i < tag_rows; ++i)
        if (dump_tags[i].code == tag) return i;
    return -1;
}

// The payload bytes each record needs before it can be acted on.
std::size_t min_payload(std::uint16_t tag) {
    switch (tag) {
    case tag_msg_audit_header: return 6;
    case tag_trap:
    case tag_exec: return 2;
    default: return 0;
    }
}

constexpr std::size_t payload_capacity = 20000;
constexpr std::size_t exec_date_len = 29;
// A large TRACE record is read in passing, this many bytes at a time.
constexpr std::size_t trace_piece_len = 4096;
// How far back from the end of the input a count of 0xFFFF is looked at for
// the records that stood after the buffer.
constexpr std::size_t records_window = 1 << 16;

// Whether bytes are whole records of those that follow an audit buffer
// (TRAP, EXEC, TRACE, and END only as the last), reaching exactly to their
// end, with at least one that is not END.
bool looks_like_records(byte_view b) {
    std::size_t at = 0;
    bool held = false;
    while (at < b.size()) {
        if (b.size() - at < 4) return false;
        const std::uint16_t tag = b.le16(at);
        const std::uint16_t len = b.le16(at + 2);
        if (tag != tag_end && tag != tag_trap && tag != tag_exec && tag != tag_trace) return false;
        if (len < min_payload(tag) || b.size() - at - 4 < len) return false;
        at += 4 + std::size_t{len};
        if (tag == tag_end) return held && at == b.size();
        held = true;
    }
    return held;
}

// The elements of a trail, read one by one into a ring of slots, so that
// the last ones are still there when the input ends; a ring of one slot
// when nothing looks back.
class element_ring {
public:
    element_ring(std::size_t element_size, std::size_t kept_bytes)
        : size_(element_size), bytes_(size_ * (kept_bytes == 0 ? 1 : kept_bytes / element_size + 2)) {}

    // Reads the next element into the next slot; false when the input ends
    // first (the bytes it still held stay in the slot).
    bool read_next(dump_input& in) {
        if (read_ != 0) at_ = at_ + size_ == bytes_.size() ? 0 : at_ + size_;
        ++read_;
        got_ = in.read(std::span(bytes_).subspan(at_, size_));
        return got_ == size_;
    }
    // The element read last.
    std::span<const std::uint8_t> current() const { return std::span(bytes_).subspan(at_, size_); }
    byte_view current_view() const { return byte_view(bytes_.data() + at_, size_); }
    std::size_t element_size() const { return size_; }

    // The bytes at the end of the input once the last read came short: the
    // whole elements before it still in the ring, then its part.
    std::vector<std::uint8_t> tail() const {
        const std::size_t slots = bytes_.size() / size_;
        const std::size_t whole = static_cast<std::size_t>(std::min<std::uint64_t>(read_ - 1, slots - 1));
        std::vector<std::uint8_t> t;
        t.reserve(whole * size_ + got_);
        std::size_t from = (at_ + bytes_.size() - whole * size_) % bytes_.size();
        for (std::size_t k = 0; k < whole; ++k) {
            t.insert(t.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(from),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(from + size_));
            from = from + size_ == bytes_.size() ? 0 : from + size_;
        }
        t.insert(t.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + got_));
        return t;
    }

private:
    std::size_t size_;
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;      // the slot read last
    std::uint64_t read_ = 0;  // the reads made
    std::size_t got_ = 0;     // the bytes the last read gave
};

// The audit trail: the elements from the input's position on.
class trail_walk {
public:
    trail_walk(dump_input& in, view_options& opt, struct_layouts& layouts, const build_profile& profile,
               dump_sink& sink, walk_result& result)
        : in_(in), opt_(opt), layouts_(layouts), profile_(profile), sink_(sink), result_(result) {}

    void run();

private:
    void handle(const trail_element& e);
    void ended_early(std::uint64_t elements, std::uint32_t declared);
    void look_for_records(const element_ring& ring);
    void notice(const reader_note& n) {
        sink_.note(n);
        result_.notices.push_back(n);
    }

    dump_input& in_;
    view_options& opt_;
    struct_layouts& layouts_;
    const build_profile& profile_;
    dump_sink& sink_;
    walk_result& result_;
    std::uint64_t empty_run_ = 0;
};

void trail_walk::run() {
    sink_.audit_begin();
    const trail_geometry g = make_trail_geometry(layouts_, opt_);
    if (!g.fits()) {
        reader_note n{note_kind::element_too_small};
        n.element_size = g.element_size;
        n.data_offset = g.data_offset;
        sink_.note(n);
        sink_.audit_end();
        return;
    }
    const std::uint32_t count = opt_.audit_element_count;
    // A record file whose header counts 0xFFFF is read to its end, and the
    // records that followed the buffer with it: the last bytes are kept to
    // look at them.
    const bool to_the_end = count == element_count_unbounded;
    element_ring ring(static_cast<std::size_t>(g.element_size), to_the_end && !opt_.binary_file ? records_window : 0);

    std::uint64_t n = 0;  // the elements read whole
    if (ring.read_next(in_)) {
        if (opt_.byte_order == order_auto) {
            opt_.byte_order = detect_byte_order(g, ring.current_view());
            sink_.byte_order(opt_.byte_order);
        }
        sink_.trail_begin(g);
        element_reader reader(g, opt_.byte_order, profile_);

        // The first element, kept from the detection, is the first one shown;
        // with a count of 0 it belongs to the input that follows the trail.
        if (count == 0) in_.unread(ring.current());
        for (; to_the_end || n < count; ++n) {
            if (n > 0 && !ring.read_next(in_)) break;
            handle(reader.read(ring.current_view(), n));
        }
        if (empty_run_ != 0) sink_.empty_run_end(empty_run_);
    }
    // A read error is reported at the end of the walk instead.
    if (!in_.failed()) {
        if (!to_the_end && n < count) ended_early(n, count);
        if (to_the_end && !opt_.binary_file) look_for_records(ring);
    }
    sink_.audit_end();
}

void trail_walk::ended_early(std::uint64_t elements, std::uint32_t declared) {
    reader_note cut{note_kind::audit_cut_short};
    cut.position = in_.position();
    cut.elements = elements;
    cut.declared = declared;
    notice(cut);
}

// The records that stood after the buffer begin where an element did; the
// earliest place from which the rest are records explains the most bytes.
void trail_walk::look_for_records(const element_ring& ring) {
    const std::vector<std::uint8_t> tail = ring.tail();
    const byte_view bytes(tail.data(), tail.size());
    for (std::size_t at = 0; at < tail.size(); at += ring.element_size()) {
        if (!looks_like_records(bytes.from(at))) continue;
        reader_note n{note_kind::records_after_trail};
        n.position = in_.position();
        n.tail_length = tail.size() - at;
        notice(n);
        return;
    }
}

void trail_walk::handle(const trail_element& e) {
    if (e.wrap_marker) sink_.wrap_marker(e.index);
    if (e.empty()) {
        if (++empty_run_ == 1) sink_.empty_run_begin(e.index);
        return;
    }
    if (empty_run_ != 0) {
        sink_.empty_run_end(empty_run_);
        empty_run_ = 0;
    }
    sink_.element(e);
}

// The records of an Audscope record file.
class record_walk {
public:
    record_walk(dump_input& in, view_options& opt, struct_layouts& layouts, const build_profile& profile,
                dump_sink& sink, walk_result& result)
        : in_(in),
          opt_(opt),
          layouts_(layouts),
          profile_(profile),
          sink_(sink),
          result_(result),
          payload_(payload_capacity, 0) {}

    void run();
    // The first record was END or a tag that names no record, and no audit
    // trail followed.
    bool found_no_record() const { return first_unusable_ && !trail_seen_; }

private:
    bool read_u16(std::uint16_t& v) {
        std::uint8_t b[2];
        if (in_.read(b) < 2) return false;
        v = byte_view(b, 2).le16(0);
        return true;
    }
    std::uint16_t payload_u16(std::size_t i) const { return byte_view(payload_.data(), payload_.size()).le16(i); }
    void note(note_kind kind, std::uint16_t tag = 0, std::uint16_t length = 0) {
        reader_note n{kind};
        n.tag = tag;
        n.length = length;
        n.position = in_.position();
        sink_.note(n);
    }
    // The input ended inside a record. A read error is reported once, at the
    // end of the walk, instead.
    void cut_short(note_kind kind = note_kind::record_cut_short) {
        if (!in_.failed()) note(kind);
    }
    // Passes over n bytes; false (reported) when the input ends first.
    bool skip(std::size_t n) {
        if (in_.skip(n) == n) return true;
        cut_short();
        return false;
    }
    bool large_trace(std::uint16_t len);

    dump_input& in_;
    view_options& opt_;
    struct_layouts& layouts_;
    const build_profile& profile_;
    dump_sink& sink_;
    walk_result& result_;
    std::vector<std::uint8_t> payload_;
    bool seen_[tag_rows] = {};
    bool first_unusable_ = false;
    bool trail_seen_ = false;
};

// A trace too large for the payload buffer, handed on in pieces as it is
// read; false when the input ends inside it.
bool record_walk::large_trace(std::uint16_t len) {
    std::array<std::uint8_t, trace_piece_len> piece;
    for (std::size_t left = len; left > 0;) {
        const std::size_t want = std::min(left, piece.size());
        const std::size_t got = in_.read(std::span(piece).first(want));
        left -= got;
        const bool last = left == 0 || got < want;
        sink_.trace(byte_view(piece.data(), got), last ? trace_piece::last_part : trace_piece::part);
        if (got < want) {
            cut_short();
            return false;
        }
    }
    return true;
}

void record_walk::run() {
    for (;;) {
        std::uint16_t tag = 0;
        std::uint16_t len = 0;
        if (!read_u16(tag)) return;
        if (!read_u16(len)) {
            cut_short(note_kind::head_cut_short);
            return;
        }
        const int row = find_tag(tag);
        if (in_.position() == 4 && (row < 0 || tag == tag_end)) first_unusable_ = true;
        if (row < 0 || seen_[row]) {
            note(row < 0 ? note_kind::bad_tag : note_kind::repeated_tag, tag, len);
            if (!skip(len)) return;
            continue;
        }

        // The payload: at most the buffer's capacity is kept, the rest of a
        // larger record is passed over; bytes the input does not hold read as 0.
        std::size_t have = 0;
        bool short_record = false;
        if (tag != tag_msg_audit && !(tag == tag_trace && len >= payload_capacity)) {
            const std::size_t want = std::min<std::size_t>(len, payload_capacity);
            have = in_.read(std::span(payload_).first(want));
            std::fill(payload_.begin() + static_cast<std::ptrdiff_t>(have), payload_.end(), std::uint8_t{0});
            short_record = have < want;
            if (!short_record && len > want && in_.skip(len - want) != len - want) short_record = true;
        }
        if (have < min_payload(tag)) {
            if (short_record) {
                cut_short();
                return;
            }
            note(note_kind::record_too_short, tag, len);
            continue;
        }
        seen_[row] = true;

        switch (tag) {
        case tag_end: return;
        case tag_msg_audit_header:
            opt_.audit_element_count = payload_u16(0);
            opt_.msg_audit_element_size = payload_u16(2);
            opt_.alignment = payload_u16(4);
            sink_.audit_header(opt_.audit_element_count, opt_.msg_audit_element_size, opt_.alignment);
            break;
        case tag_msg_audit:
            if (!seen_[find_tag(tag_msg_audit_header)]) {
                note(note_kind::no_audit_header, tag, len);
                if (!skip(len)) return;
                continue;
            }
            trail_seen_ = true;
            trail_walk(in_, opt_, layouts_, profile_, sink_, result_).run();
            break;
        case tag_trap: sink_.trap(static_cast<std::int16_t>(payload_u16(0))); break;
        case tag_exec: {
            const auto* date = reinterpret_cast<const char*>(payload_.data() + 2);
            sink_.exec(static_cast<std::int16_t>(payload_u16(0)), std::string_view(date, strnlen(date, exec_date_len)));
            break;
        }
        case tag_trace:
            if (len >= payload_capacity) {
                if (!large_trace(len)) return;
            } else {
                sink_.trace(byte_view(payload_.data(), have), trace_piece::whole);
            }
            break;
        case tag_msg_audit_descriptor: note(note_kind::unsupported_record, tag, len); break;
        default: break;
        }
        if (short_record) {
            cut_short();
            return;
        }
    }
}

}  // namespace

const char* dump_tag_name(std::uint16_t tag) { return prim_name(tag, dump_tags); }

const char* note_kind_name(note_kind k) {
    switch (k) {
    case note_kind::bad_tag: return "bad_tag";
    case note_kind::repeated_tag: return "repeated_tag";
    case note_kind::record_too_short: return "record_too_short";
    case note_kind::unsupported_record: return "unsupported_record";
    case note_kind::no_audit_header: return "no_audit_header";
    case note_kind::head_cut_short: return "head_cut_short";
    case note_kind::record_cut_short: return "record_cut_short";
    case note_kind::element_too_small: return "element_too_small";
    case note_kind::read_failed: return "read_failed";
    case note_kind::audit_cut_short: return "audit_cut_short";
    case note_kind::records_after_trail: return "records_after_trail";
    }
    return "";
}

note_level note_level_of(note_kind k) {
    return k == note_kind::repeated_tag || k == note_kind::records_after_trail ? note_level::warning
                                                                               : note_level::error;
}

namespace {

// The head of a record file: an audit header record of 6 bytes with an
// element size, followed by the tag of a known record.
bool starts_like_record_file(dump_input& input) {
    std::uint8_t head[12];
    const std::size_t got = input.read(head);
    input.unread(std::span(head).first(got));
    const byte_view h(head, got);
    return got == sizeof head && h.le16(0) == tag_msg_audit_header && h.le16(2) == 6 && h.le16(6) != 0 &&
           h.le16(10) <= tag_trace;
}

// Whether the input holds a raw element of the settings' size: read on
// from where the walk stopped, up to that size.
bool holds_raw_element(dump_input& input, struct_layouts& layouts, const view_options& opt) {
    const trail_geometry g = make_trail_geometry(layouts, opt);
    const auto size = static_cast<std::uint64_t>(g.element_size);
    if (!g.fits()) return false;
    if (input.position() < size) input.skip(static_cast<std::size_t>(size - input.position()));
    return input.position() >= size;
}

}  // namespace

walk_result walk_dump(dump_input& input, view_options& opt, struct_layouts& layouts, const build_profile& profile,
                      dump_sink& sink) {
    walk_result result;
    if (opt.binary_file) {
        if (starts_like_record_file(input)) result.hint = dump_kind_hint::try_records;
        trail_walk(input, opt, layouts, profile, sink, result).run();
    } else {
        record_walk records(input, opt, layouts, profile, sink, result);
        records.run();
        if (records.found_no_record() && !input.failed() && holds_raw_element(input, layouts, opt))
            result.hint = dump_kind_hint::try_raw;
    }
    // A compressed input is read to its end, past an END record too, so that
    // a stream that is cut or damaged after the last record read is not
    // taken for a whole one: its checksums come last.
    if (input.compressed()) {
        constexpr std::size_t block = 1 << 16;
        while (!input.failed() && input.skip(block) == block) {
        }
    }
    if (!input.failed()) return result;
    reader_note n{note_kind::read_failed};
    n.position = input.position();
    n.reason = input.error();
    sink.note(n);
    result.read_ok = false;
    result.hint = dump_kind_hint::none;
    return result;
}

}  // namespace rova
