#include "reader/audit_trail.hpp"

#include <algorithm>
#include <iterator>

#include "core/prim.hpp"

namespace rova {

namespace {

// Directions that record an allocation event instead of a message.
// clang-format off
constexpr prim_entry event_names[] = {
    {'A', "alloc_msg"},    {'F', "free_msg"},   {'a', "alloc_buffer"}, {'f', "free_buffer"},
    {'G', "It_get_msg"},   {'P', "It_put_msg"}, {'g', "It_get_buffer"}, {'p', "It_put_buffer"},
    {trap_direction, "Trap"}, {'t', "Bad message"}, {prim_end, nullptr},
};
// clang-format on
constexpr prim_index event_index{event_names};
static_assert(std::size(event_names) == trail_event_count);

// The time stamp of the element the target writes where its trail wraps.
constexpr std::uint32_t wrap_marker_time = 0x3F3F3F3F;
constexpr std::uint32_t wrap_marker_shown_time = 9999;

// Copies the first bytes of from into to and clears the rest of to.
void copy_area(byte_view from, std::span<std::uint8_t> to) {
    const std::size_t n = std::min(from.size(), to.size());
    const auto rest = std::copy_n(from.data(), n, to.begin());
    std::fill(rest, to.end(), std::uint8_t{0});
}

// A field of an element at its offset; bytes beyond the element read as 0.
[[gnu::always_inline]] inline std::uint32_t read_field(byte_view element, const field_desc& d, std::uint8_t order) {
    switch (d.size) {
    case 1: return element.u8(d.offset);
    case 2: return dump_u16(order, element.le16(d.offset));
    default: return dump_u32(order, element.le32(d.offset));
    }
}

}  // namespace

trail_event event_of(const trail_element& e) {
    if (e.event == nullptr) return trail_event::none;
    for (std::size_t i = 0; event_names[i].text != nullptr; ++i)
        if (event_names[i].text == e.event) return static_cast<trail_event>(i + 1);
    return trail_event::none;
}

const char* trail_event_name(trail_event k) {
    return k == trail_event::none ? "" : event_names[static_cast<std::size_t>(k) - 1].text;
}

trap_info trap_of(const trail_element& e, std::uint8_t byte_order) {
    const byte_view area(e.area.data(), e.area.size());
    const std::size_t begin = std::min<std::size_t>(2, area.size());
    std::size_t end = begin;
    while (end < area.size() && area.u8(end) != 0) ++end;
    return {dump_u16(byte_order, area.le16(0)),
            std::string_view(reinterpret_cast<const char*>(e.area.data()) + begin, end - begin)};
}

trail_geometry make_trail_geometry(struct_layouts& layouts, const view_options& opt) {
    layouts.layout(static_cast<std::int16_t>(opt.alignment));
    trail_geometry g;
    std::copy_n(layouts.msg_audit.fields.begin(), g.fields.size(), g.fields.begin());
    const auto& mf = layouts.message.fields;
    g.element_size = opt.msg_audit_element_size;
    g.data_offset = g.fields[ma_data].offset;
    g.data_area_len = std::max(0, g.element_size - g.data_offset);
    g.first_data_offset = mf[mf_first_data].offset;
    g.header_gap = mf[mf_first_data].offset - mf[mf_data_offset].offset - 1;
    g.header_skip = opt.alignment < 2 ? 2 : opt.alignment == 2 ? 3 : 5;
    g.data_only = opt.message_audit_data_only;
    return g;
}

std::uint8_t detect_byte_order(const trail_geometry& g, byte_view first_element) {
    auto plausible = [](std::uint16_t v) { return (v >> 8) != 0 && (v >> 8) >= (v & 0xff); };
    const auto a = static_cast<std::uint16_t>(read_field(first_element, g.fields[ma_message_alloc], order_motorola));
    const auto b = static_cast<std::uint16_t>(read_field(first_element, g.fields[ma_buffer_alloc], order_motorola));
    return plausible(a) && plausible(b) ? order_intel : order_motorola;
}

int present_count(int data_size, int data_area_len, int lead, int header_gap, int copied) {
    const int skipped = ((lead + header_gap) % 65536 + 65536) % 65536;
    return std::clamp(std::min(data_size, data_area_len - skipped), 0, std::max(copied, 0));
}

element_reader::element_reader(const trail_geometry& g, std::uint8_t byte_order, const build_profile& profile)
    : g_(g),
      order_(byte_order),
      wide_sapi_(profile.wide_sapi),
      narrow_timer_cells_(profile.narrow_timer_cells),
      elem_area_(static_cast<std::size_t>(g.data_area_len)),
      view_area_(static_cast<std::size_t>(g.data_area_len)) {
    e_.elem.data = elem_area_;
    view_.data = view_area_;
}

std::uint32_t element_reader::field(msg_audit_field f) const { return read_field(bytes_, g_.fields[f], order_); }

const trail_element& element_reader::read(byte_view bytes, std::uint64_t index) {
    bytes_ = bytes;
    trail_element& e = e_;
    e.index = index;
    e.elem.clear_head();
    view_.data_offset = buffer_view_head;
    view_.data_size = 0;

    // The sixteen head fields, each read inline as field() reads it.
    const auto field = [this](msg_audit_field f) { return read_field(bytes_, g_.fields[f], order_); };
    e.system_time = field(ma_system_time);
    e.wrap_marker = e.system_time == wrap_marker_time;
    if (e.wrap_marker) e.system_time = wrap_marker_shown_time;
    e.direction = static_cast<std::uint8_t>(field(ma_direction));
    e.elem.from = static_cast<std::uint8_t>(field(ma_from));
    e.elem.to = static_cast<std::uint8_t>(field(ma_to));
    e.elem.code = static_cast<std::uint8_t>(field(ma_code));
    e.elem.nai = static_cast<std::uint16_t>(field(ma_nai));
    e.elem.sapi = static_cast<std::uint16_t>(field(ma_sapi) & (wide_sapi_ ? 0xffffu : 0xffu));
    e.elem.add = static_cast<std::uint16_t>(field(ma_add));
    e.congestion = static_cast<std::uint8_t>(field(ma_congestion_flag));
    e.message_alloc = static_cast<std::uint16_t>(field(ma_message_alloc));
    e.buffer_alloc = static_cast<std::uint16_t>(field(ma_buffer_alloc));
    e.timer_cells = field(ma_timer_cell_alloc);
    if (narrow_timer_cells_) e.timer_cells &= 0xffff;
    e.it_messages = static_cast<std::uint16_t>(field(ma_it_message_nb));
    e.it_buffers = static_cast<std::uint16_t>(field(ma_it_buffer_nb));
    e.p_msg = field(ma_p_msg);
    e.p_buffer = field(ma_p_buffer);
    e.data_size = static_cast<std::uint16_t>(field(ma_data_size));
    if (e.empty()) {
        e.event = nullptr;
        e.message = {};
        e.area = {};
        return e;
    }
    // The direction byte is looked up as a signed code, as the target keeps it.
    const char* event = event_index(static_cast<std::uint16_t>(static_cast<std::int8_t>(e.direction))).data();
    e.event = event != prim_default_text ? event : nullptr;
    locate_data();
    return e;
}

// Copies the message data out of the element, in one of three modes, and
// counts the bytes of it that the element really holds.
void element_reader::locate_data() {
    trail_element& e = e_;
    const byte_view data_field = bytes_.from(static_cast<std::size_t>(g_.data_offset));
    int lead;    // the first message byte's place relative to the data area
    int copied;  // copied bytes at or after the first message byte
    if (e.p_buffer != 0) {
        // The element refers to a message buffer: the data lie in the buffer view.
        view_.data_size = e.data_size;
        e.elem.buffer = &view_;
        copy_area(data_field, view_area_);
        lead = -g_.header_gap;
        copied = g_.data_area_len;
        e.area = view_area_;
    } else if (g_.data_only) {
        e.elem.data_offset = audit_elem_head;
        e.elem.data_size = static_cast<std::uint8_t>(e.data_size);
        copy_area(data_field, elem_area_);
        lead = 0;
        copied = g_.data_area_len;
        e.area = elem_area_;
    } else {
        // The element holds the target message's data_offset (field data),
        // its data_size (data2) and its bytes from first_data on, header_skip
        // bytes after the data field.
        e.elem.data_offset = static_cast<std::uint8_t>(field(ma_data) + audit_elem_head - g_.first_data_offset);
        e.elem.data_size = static_cast<std::uint8_t>(field(ma_data2));
        const int n_copy = std::max(0, g_.data_area_len - g_.header_skip);
        copy_area(data_field.from(static_cast<std::size_t>(g_.data_area_len - n_copy)),
                  std::span(elem_area_).first(static_cast<std::size_t>(n_copy)));
        std::fill(elem_area_.begin() + n_copy, elem_area_.end(), std::uint8_t{0});
        lead = e.elem.data_offset - audit_elem_head;
        // A message that starts before its first data field (in the target's
        // header) has none of its bytes in the element.
        copied = lead < 0 ? 0 : n_copy - lead;
        e.area = elem_area_;
    }
    const int present = present_count(e.data_size, g_.data_area_len, lead, g_.header_gap, copied);
    e.message = message_of(e.elem, static_cast<std::uint16_t>(present));
}

}  // namespace rova
