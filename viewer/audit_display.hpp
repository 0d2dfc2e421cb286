// The text of the audit trail: the settings echo, the byte order line, the
// column header and the viewer's line of every element (element_line), with
// the texts of the runs of empty elements and of the wrap markers.
#pragma once

#include <cstdint>
#include <memory>

#include "reader/audit_trail.hpp"
#include "reader/trail_check.hpp"
#include "reader/run_state.hpp"
#include "trail_text/element_line.hpp"

namespace rova {

class audit_text {
public:
    explicit audit_text(run_state& st) : st_(st), check_(st) {}

    void begin();  // the settings echo
    void byte_order(std::uint8_t detected);
    void trail_begin(const trail_geometry& g);  // the column header
    void element(const trail_element& e);
    void wrap_marker();
    void empty_run_begin(std::uint64_t index);
    void empty_run_end(std::uint64_t count);
    // What the elements shown make doubtful about the reading.
    read_doubts doubts() const { return check_.doubts(); }

private:
    run_state& st_;
    std::unique_ptr<element_lines> lines_;
    trail_check check_;
};

}  // namespace rova
