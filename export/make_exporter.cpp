// The format an export writes, chosen once, behind the formats' one
// interface.
#include "export/html_export.hpp"
#include "export/jsonl_export.hpp"
#include "export/pcapng_export.hpp"
#include "export/trail_export.hpp"

namespace rova {

std::unique_ptr<trail_export> make_exporter(run_state& st, writer& out, const export_options& opt) {
    switch (opt.format) {
    case export_format::jsonl: return std::make_unique<jsonl_export>(st, out, opt);
    case export_format::html: return std::make_unique<html_export>(st, out, opt);
    case export_format::pcapng: break;
    }
    return std::make_unique<pcapng_export>(st, out, opt);
}

}  // namespace rova
