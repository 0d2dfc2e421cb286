// One pass over a dump, front to back: the records of an Audscope record file
// (or a raw dump taken whole as the audit buffer) and the elements of its
// audit trail, handed in file order to a dump_sink. The walk prints nothing:
// the text display is one sink, another output format is another.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/byte_view.hpp"
#include "core/layout.hpp"
#include "core/notes.hpp"
#include "core/profile.hpp"
#include "core/view_options.hpp"
#include "reader/audit_trail.hpp"
#include "reader/dump_input.hpp"

namespace rova {

// The reader's messages about the dump itself.
enum class note_kind : std::uint8_t {
    bad_tag,             // a tag that names no record (tag); skipped by its length
    repeated_tag,        // a record seen before (tag); skipped by its length
    record_too_short,    // a record shorter than its fields (tag, length); ignored
    unsupported_record,  // a MSG_AUDIT_DESCRIPTOR (tag; position after its payload)
    no_audit_header,     // a MSG_AUDIT before any MSG_AUDIT_HEADER; skipped by its length
    head_cut_short,      // the input ends inside a record head; the walk ends
    record_cut_short,    // the input ends inside a record; the walk ends
    element_too_small,   // the element does not reach its data field (element_size, data_offset)
    read_failed,         // the input could not be read (reason); the walk ends
    // The two below are not printed among the viewer's output: the programs
    // tell them on standard error (walk_result::notices).
    audit_cut_short,      // the input ends before the elements the audit header declares (elements, declared)
    records_after_trail,  // the count 0xFFFF read the records after the buffer as elements (tail_length)
};

// The short name and the level of a reader's note, for scripts.
const char* note_kind_name(note_kind k);
note_level note_level_of(note_kind k);

struct reader_note {
    note_kind kind;
    std::uint16_t tag = 0;
    std::uint16_t length = 0;
    std::uint64_t position = 0;
    int element_size = 0;
    int data_offset = 0;
    std::string_view reason = {};   // read_failed: the system's or the decompressor's text
    std::uint64_t elements = 0;     // audit_cut_short: the elements the input holds
    std::uint32_t declared = 0;     // audit_cut_short: the count of the audit header
    std::uint64_t tail_length = 0;  // records_after_trail: the last bytes of the input, which look like records
};

// The name of a record tag ("TRAP"), or prim_default_text for a tag that
// names none.
const char* dump_tag_name(std::uint16_t tag);

// How a TRACE record arrives: whole, or (when it is too large for the payload
// buffer) in pieces read in passing, the last one marked.
enum class trace_piece : std::uint8_t { whole, part, last_part };

// What a walk finds, in file order. Every function does nothing by default.
class dump_sink {
public:
    virtual ~dump_sink() = default;

    // Records of an Audscope record file. The audit header has already been
    // applied to the settings when audit_header is called.
    virtual void audit_header(std::uint16_t /*count*/, std::uint16_t /*element_size*/, std::uint16_t /*alignment*/) {}
    virtual void trap(std::int16_t /*code*/) {}
    virtual void exec(std::int16_t /*version*/, std::string_view /*date*/) {}
    virtual void trace(byte_view /*bytes*/, trace_piece /*piece*/) {}
    virtual void note(const reader_note& /*n*/) {}

    // The audit trail (a MSG_AUDIT record, or a whole raw dump):
    // audit_begin, then, when the input holds a first element, byte_order
    // (only when the order was automatic; the settings then hold it) and
    // trail_begin, the elements with the runs of empty elements and the wrap
    // markers among them, and audit_end.
    virtual void audit_begin() {}
    virtual void byte_order(std::uint8_t /*detected*/) {}
    virtual void trail_begin(const trail_geometry& /*g*/) {}
    // An element that is not empty. The value belongs to the walk and holds
    // until the next call.
    virtual void element(const trail_element& /*e*/) {}
    // A wrap marker was read in the element at index: called before that
    // element is handed on (as an element or as part of a run of empty
    // elements).
    virtual void wrap_marker(std::uint64_t /*index*/) {}
    // The first element of a run of empty elements (at index), and the run's
    // end (at the next element that is not empty, or at the end of the trail).
    virtual void empty_run_begin(std::uint64_t /*index*/) {}
    virtual void empty_run_end(std::uint64_t /*count*/) {}
    virtual void audit_end() {}
};

// A sign that the dump was read as the wrong kind, for a hint to the user.
enum class dump_kind_hint : std::uint8_t {
    none,
    // Read as a record file, its first record is END or a tag that names no
    // record, no audit trail was found, and it holds at least one element of
    // the settings' size: it is likely a raw dump.
    try_raw,
    // Read as a raw dump, it begins with a well-formed audit header record
    // followed by a known tag: it is likely a record file.
    try_records,
};

struct walk_result {
    bool read_ok = true;  // false: the input could not be read (reported to the sink as read_failed)
    dump_kind_hint hint = dump_kind_hint::none;
    // The notes that the sink heard and the programs tell on standard error
    // (audit_cut_short, records_after_trail), in the order heard.
    std::vector<reader_note> notices;
};

// Walks the dump in input with the settings of opt (a raw dump when
// binary_file is on), laying out the target structures when the trail
// begins. The dump's audit header and a detected byte order are written into
// opt.
walk_result walk_dump(dump_input& input, view_options& opt, struct_layouts& layouts, const build_profile& profile,
                      dump_sink& sink);

}  // namespace rova
