// The trail as a pcapng capture: one packet per element that carries a
// protocol unit the viewer decodes, in a link type that Wireshark reads, and
// with --all every other element and record as a packet of text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/writer.hpp"
#include "export/pcapng.hpp"
#include "export/trail_export.hpp"

namespace rova {

struct pcapng_settings {
    std::int64_t start_ms = 0;  // time of the trail's time 0, in ms since 1970
    bool all = false;           // also every other element and record, as text
};

class pcapng_export : public trail_export {
public:
    pcapng_export(viewer_state& st, writer& out, const pcapng_settings& settings);

    // The section header and the interfaces.
    void start();

    void trap(std::int16_t code) override;
    void exec(std::int16_t version, std::string_view date) override;
    void trace(byte_view bytes, trace_piece piece) override;

    std::uint64_t written() const override { return file_.packets(); }
    const char* written_unit() const override { return "packets"; }

protected:
    void exported(const exported_element& x) override;
    void wrapped(std::uint64_t index) override;
    void empty_run(std::uint64_t first, std::uint64_t count) override;

private:
    // A packet of text, stamped with the time of the last element.
    void text_packet(std::string_view text, std::string_view comment);
    std::uint64_t stamp(std::uint64_t ms) const;

    pcapng::file_writer file_;
    pcapng_settings settings_;
    std::uint64_t last_ms_ = 0;
    bool trace_open_ = false;
    std::string comment_;
    std::string text_;
    std::array<std::string, 2> lapd_heads_;  // received, sent
    std::array<std::string, 8> pdu_heads_;  // by carried_unit
};

}  // namespace rova
