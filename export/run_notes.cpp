/*
 * Copies notes while keeping is on and, independently of that, writes lines to the diagnostics,
 * prefixing those told aside.
 */
#include "export/run_notes.hpp"

namespace rova {

void run_notes::heard(const told_note& n) {
    if (keeping_) kept_.push_back(kept_note{n.level, std::string(n.kind), std::string(n.text)});
    if (n.aside) {
        err_.put(program_);
        err_.put(": ");
    } else if (!show_all_) {
        return;
    }
    err_.put(n.text);
    err_.put('\n');
}

}  // namespace rova
