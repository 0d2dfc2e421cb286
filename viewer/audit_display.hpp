// The text of the audit trail: the settings echo, the byte order line, the
// column header and the viewer's line of every element (element_line), with
// the texts of the runs of empty elements and of the wrap markers.
#pragma once

#include <cstdint>
#include <memory>

#include "core/writer.hpp"
#include "viewer/audit_trail.hpp"
#include "viewer/element_line.hpp"
#include "viewer/viewer.hpp"

namespace rova {

// The line that reports a detected byte order.
void write_byte_order_line(writer& out, std::uint8_t detected);

class audit_text {
public:
    explicit audit_text(viewer_state& st) : st_(st) {}

    void begin();                          // the settings echo
    void byte_order(std::uint8_t detected);
    void trail_begin(const trail_geometry& g);  // the column header
    void element(trail_element& e);
    void wrap_marker();
    void empty_run_begin(std::uint64_t index);
    void empty_run_end(std::uint64_t count);

private:
    viewer_state& st_;
    std::unique_ptr<element_lines> lines_;
};

}  // namespace rova
