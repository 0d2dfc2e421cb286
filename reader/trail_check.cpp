#include "reader/trail_check.hpp"

#include <algorithm>

namespace rova {

namespace {

// Below these counts the check doubts nothing: a short trail says too little.
constexpr std::uint64_t least_messages = 4;
constexpr std::uint64_t least_values = 16;

}  // namespace

// The other build's registry and a data display of its own.
struct trail_check::other_reading {
    registry reg;
    decode_run run;
    element_display d;
    text_buf text{4096};
};

trail_check::trail_check(const run_settings& st) : st_(st) {}

trail_check::~trail_check() = default;

void trail_check::trail_begin(const trail_geometry& g) {
    if (st_.profile.other == nullptr) return;
    reading_ = std::make_unique<other_reading>();
    writer quiet;
    reading_->reg.build(st_.profile.other().entities, false, quiet);
    reading_->run.opt = &st_.opt;
    reading_->run.reg = &reading_->reg;
    reading_->run.nai_size = g.fields[ma_nai].size;
}

void trail_check::element(const trail_element& e, const element_display* d) {
    if (elements_ < sample) {
        ++elements_;
        value(e.message_alloc);
        value(e.buffer_alloc);
        if (d != nullptr) value(e.data_size);
    }
    if (d == nullptr || d_.messages >= sample || reading_ == nullptr) return;
    ++d_.messages;
    d_.named += d->named();
    d_.units += d->unit.kind != carried_unit::none;
    other_reading& o = *reading_;
    decode_ctx ctx = decode_ctx::for_element(o.run, e.message, e.message_alloc, e.buffer_alloc);
    o.text.clear();
    describe_element(o.d, e.elem, o.text, ctx, st_.profile.other());
    d_.other_named += o.d.named();
    d_.other_units += o.d.unit.kind != carried_unit::none;
}

read_doubts trail_check::doubts() const {
    read_doubts d = d_;
    // The other build reads clearly more of the messages: by two of them at
    // least, and by an eighth of them.
    const std::uint64_t fit = d.named + d.units, other_fit = d.other_named + d.other_units;
    const std::uint64_t margin = std::max<std::uint64_t>(2, d.messages / 8);
    d.other_build = d.messages >= least_messages && other_fit >= fit + margin;
    // Three quarters of the values multiples of 256, which a right reading
    // gives almost never.
    d.other_byte_order = d.values >= least_values && 4 * d.swapped > 3 * d.values;
    return d;
}

std::string other_build_text(const read_doubts& d) {
    if (!d.other_build) return {};
    const auto n = [](std::uint64_t v) { return std::to_string(v); };
    return "of the first " + n(d.messages) + " messages this build names " + n(d.named) + " and decodes " + n(d.units) +
           ", the other build names " + n(d.other_named) + " and decodes " + n(d.other_units);
}

std::string other_byte_order_text(const read_doubts& d) {
    if (!d.other_byte_order) return {};
    return std::to_string(d.swapped) + " of " + std::to_string(d.values) +
           " counters and sizes read as multiples of 256, as swapped bytes do";
}

const char* other_byte_order_option(std::uint8_t byte_order) { return byte_order == order_intel ? "-M" : "-I"; }

void tell_read_doubts(const run_settings& st, const run_channels& ch, const read_doubts& d,
                      std::string_view other_build) {
    if (d.other_build) tell(ch, st.opt.dump_file_name, other_build_text(d) + ": try " + std::string(other_build));
    if (d.other_byte_order) {
        tell(ch, st.opt.dump_file_name,
             other_byte_order_text(d) + ": try " + other_byte_order_option(st.opt.byte_order));
    }
}

}  // namespace rova
