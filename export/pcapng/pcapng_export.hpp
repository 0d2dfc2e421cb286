// The trail as a pcapng capture: one packet per element that carries a
// protocol unit the viewer decodes, in a link type that Wireshark reads, and
// with --all every other element and record as a packet of text. Every
// packet of a message names its sender and receiver as IPv4 addresses that a
// name resolution block names after the entities, so Wireshark's Source,
// Destination, Flow Graph and filters see the entities. The trail analysis
// runs on the same walk: each call it follows and each finding it makes
// goes as a packet of its own once complete, holding its JSON Lines record
// for the JSON dissector.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "core/text_buf.hpp"
#include "core/writer.hpp"
#include "export/json.hpp"
#include "export/pcapng/pcapng.hpp"
#include "export/trail_export.hpp"

namespace rova {

// The address of an entity: 198.18.0.code (198.18.0.0/15 is reserved for
// testing).
inline constexpr std::uint32_t entity_address(std::uint8_t code) { return 0xc6120000u | code; }

class pcapng_export : public trail_export, private analysis_listener {
public:
    // opt.start_ms: the time of the trail's time 0; opt.all: also every
    // other element and record, as text.
    pcapng_export(const run_settings& st, const run_channels& channels, writer& out, const export_options& opt);

    // The section header and the interfaces; the configuration's notes are
    // told on the diagnostics only.
    void start(std::span<const kept_note> configuration_notes) override;

    void trap(std::int16_t code) override;
    void exec(std::int16_t version, std::string_view date) override;
    void trace(byte_view bytes, trace_piece piece) override;
    // The calls still open and the findings made at the end.
    void finish() override;

    std::uint64_t written() const override { return file_.packets(); }
    const char* written_unit() const override { return "packets"; }

protected:
    void exported(const exported_element& x) override;
    void wrapped(std::uint64_t index) override;
    void empty_run(std::uint64_t first, std::uint64_t count) override;

private:
    // A packet's two comments: the names (sender, receiver, primitive and
    // element number, or what the packet holds) and an element's other
    // columns, none for a record or a run.
    struct comments {
        std::string_view names;
        std::string_view columns;
    };

    // A packet of text (the text as its Info), stamped with the time of the
    // last element; a message's text packet names its sender and receiver.
    // A text too long for one packet goes in parts, "(part k of n)".
    void text_packet(std::string_view text, comments c, const shown_msg_data* msg = nullptr,
                     const char* protocol = "AUDIT");
    void text_part(std::string_view text, comments c, const shown_msg_data* msg, const char* protocol);
    // A record as the viewer shows it, without the line ends around it.
    void record_packet(std::string_view comment);
    void unit_packet(const exported_element& x, const carried_pdu& pdu, std::string_view columns);
    // Names the sender and receiver in a name resolution block, those that
    // no packet showed yet.
    void name_entities(const entity_pair& pair);
    // Adds the sender's and receiver's addresses (naming them first) to the
    // tags.
    void address(const entity_pair& pair);
    std::uint64_t stamp(std::uint64_t ms) const;
    // A call or a finding of the analysis: its record (in record_) for the
    // JSON dissector, stamped with the time of the last element, and the
    // comment that says what it holds.
    void call_ended(const call_facts& c) override;
    void found(const finding& f) override;
    bool wants_summary() const override { return false; }  // the packets carry the calls and findings alone
    void analysis_packet(std::string_view comment);

    pcapng::file_writer file_;
    pcapng::pdu_tags tags_;
    std::int64_t start_ms_;  // in ms since 1970
    bool all_;
    bool network_side_;  // the configuration's equipment is on the network side
    std::uint64_t last_ms_ = 0;
    bool trace_open_ = false;
    std::bitset<256> named_;
    // An element's two comments, written by the fast writers: the first as
    // long as a comment option can be (a longer one is cut there), the
    // second of at most 183 bytes.
    text_buf comment_{1 << 16};
    std::array<char, 192> columns_;
    std::string text_;
    std::array<std::string, 2> lapd_heads_;  // received, sent
    json::object_line record_;
    text_buf analysis_comment_{1 << 16};
    std::string analysis_tags_;  // the same for every packet of the analysis
};

}  // namespace rova
