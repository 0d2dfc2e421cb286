// What audscope-export tells on standard error while it reads a dump: the
// notes told on the diagnostics writer, kept while the run is configured
// (for the formats that show the configuration's notes), and written as
// lines: a note told aside as "program: text", the others when the rest of
// the diagnostics is not shown.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/notes.hpp"
#include "core/writer.hpp"
#include "export/trail_export.hpp"

namespace rova {

class run_notes final : public note_listener {
public:
    run_notes(writer& err, const char* program, bool show_all) : err_(err), program_(program), show_all_(show_all) {}

    void heard(const told_note& n) override;
    // The notes kept so far; later ones are not kept.
    std::span<const kept_note> stop_keeping() {
        keeping_ = false;
        return kept_;
    }

private:
    writer& err_;
    const char* program_;
    bool show_all_;
    bool keeping_ = true;
    std::vector<kept_note> kept_;
};

}  // namespace rova
