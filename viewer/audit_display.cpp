// The audit display: one line per recorded message, with the allocation and
// system columns, the time stamp, the direction and the data display.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/data_display.hpp"
#include "viewer/viewer.hpp"

namespace rova {

namespace {

// Directions that record an allocation event instead of a message.
constexpr prim_entry event_names[] = {
    {'A', "alloc_msg"},    {'F', "free_msg"},   {'a', "alloc_buffer"}, {'f', "free_buffer"},
    {'G', "It_get_msg"},   {'P', "It_put_msg"}, {'g', "It_get_buffer"}, {'p', "It_put_buffer"},
    {'T', "Trap"},         {'t', "Bad message"}, {prim_end, nullptr},
};

constexpr std::uint32_t wrap_marker_time = 0x3F3F3F3F;

// Reads the fields of one element at their configured offsets; bytes beyond
// the element read as zero.
class element_fields {
public:
    element_fields(const struct_layouts& layouts, std::uint8_t order) : fields_(layouts.msg_audit.fields.data()), order_(order) {}

    void set(byte_view element) { element_ = element; }

    std::uint32_t operator()(msg_audit_field f) const {
        const field_desc& d = fields_[f];
        switch (d.size) {
        case 1: return element_.u8(d.offset);
        case 2: return dump_u16(order_, element_.le16(d.offset));
        default: return dump_u32(order_, element_.le32(d.offset));
        }
    }
    void set_order(std::uint8_t order) { order_ = order; }

private:
    const field_desc* fields_;
    std::uint8_t order_;
    byte_view element_;
};

void print_column_header(const viewer_state& st) {
    const view_options& o = st.opt;
    writer& out = st.out;
    const bool g = o.graphic_characters;
    if (o.system_info) {
        if (o.display_delta)
            out.put(g ? (o.fixed_length_display ? " dM, dB- TC| iM- iB" : "dM-dB-TC|iM-iB")
                      : (o.fixed_length_display ? " dM, dB, TC, iM, iB" : "dM,dB,TC,iM,iB"));
        else
            out.put(g ? (o.fixed_length_display ? " M - B - TC| iM- iB" : " M- B-TC|iM-iB")
                      : (o.fixed_length_display ? " M , B , TC, iM, iB" : " M, B,TC,iM,iB"));
        out.put(g ? "| p_msg  -p_buffer|" : ", p_msg  ,p_buffer,");
    }
    out.put(o.system_tick != 0 ? " s.ms " : "tick");
    out.put(g ? "-D|from-to|     code      |" : ",D,from,to,     code      ,");
    const char sep = g ? ':' : ',';
    out.put(" nai");
    out.put(sep);
    out.put(st.profile.wide_sapi ? "sapi" : "sp");
    out.put(sep);
    out.put(" add");
    out.put(o.column_separator);
    out.put("size:\n");
    out.put(std::string(107, '='));
    out.put('\n');
}

void close_undecodable_run(writer& out, std::uint16_t& count) {
    if (count == 0) return;
    out.printf(count == 1 ? " - %d line" : " - %d lines", count);
    out.put("]\n");
    count = 0;
}

}  // namespace

void show_audit(viewer_state& st, std::FILE* dump) {
    echo_options(st);
    view_options& o = st.opt;
    writer& out = st.out;
    const long start = std::ftell(dump);

    // Layout, derived lengths and buffers, once for the whole display.
    st.layouts.layout(static_cast<std::int16_t>(o.alignment));
    const auto& ma = st.layouts.msg_audit.fields;
    const auto& mf = st.layouts.message.fields;
    const int element_size = o.msg_audit_element_size;
    const int data_off = ma[ma_data].offset;
    if (element_size == 0 || element_size < data_off) {
        out.printf("!!! ERROR: msg_audit element size %d does not reach its data field (offset %d)\n", element_size,
                   data_off);
        return;
    }
    const int data_area_len = element_size - data_off;
    const int header_gap = mf[mf_first_data].offset - mf[mf_data_offset].offset - 1;
    const int header_skip = o.alignment < 2 ? 2 : o.alignment == 2 ? 3 : 5;
    const auto area = static_cast<std::size_t>(data_area_len);
    const std::size_t room = 1000 + 3 * area;

    std::vector<std::uint8_t> element(static_cast<std::size_t>(element_size));
    std::vector<std::uint8_t> elem_area(area);
    std::vector<std::uint8_t> view_area(area);
    // Room for the prefix, the data display and decoder texts, which can run
    // to several lines per message byte.
    text_buf line(256 + room + 48 * area);

    audit_elem elem;
    elem.data = elem_area;
    buffer_view bview;
    bview.data = view_area;

    auto read_element = [&]() {
        return std::fread(element.data(), 1, element.size(), dump) == element.size();
    };

    if (!read_element()) return;
    element_fields field(st.layouts, order_motorola);
    field.set(byte_view(element.data(), element.size()));
    if (o.byte_order == order_auto) {
        auto plausible = [](std::uint16_t v) { return (v >> 8) != 0 && (v >> 8) >= (v & 0xff); };
        const auto a = static_cast<std::uint16_t>(field(ma_message_alloc));
        const auto b = static_cast<std::uint16_t>(field(ma_buffer_alloc));
        o.byte_order = plausible(a) && plausible(b) ? order_intel : order_motorola;
        out.printf("#%s //-%c [autodetected]\n", o.byte_order == order_intel ? "intel" : "motorola",
                   o.byte_order == order_intel ? 'I' : 'M');
    }
    field.set_order(o.byte_order);
    std::fseek(dump, start, SEEK_SET);
    print_column_header(st);

    decode_ctx ctx;
    ctx.opt = &o;
    ctx.reg = &st.reg;
    ctx.nai_size = ma[ma_nai].size;

    const bool graphic = o.graphic_characters;
    const char sep = graphic ? '-' : ',';
    const char col = graphic ? '|' : ',';
    const int counter_width = o.fixed_length_display ? 3 : 2;
    std::uint16_t undecodable = 0;

    for (std::uint32_t n = 0; o.audit_element_count == 0xFFFF || n < o.audit_element_count; ++n) {
        if (!read_element()) break;
        elem.clear_head();
        bview.data_offset = buffer_view_head;
        bview.data_size = 0;

        std::uint32_t system_time = field(ma_system_time);
        const auto direction = static_cast<std::uint8_t>(field(ma_direction));
        elem.from = static_cast<std::uint8_t>(field(ma_from));
        elem.to = static_cast<std::uint8_t>(field(ma_to));
        elem.code = static_cast<std::uint8_t>(field(ma_code));
        elem.nai = static_cast<std::uint16_t>(field(ma_nai));
        elem.sapi = static_cast<std::uint16_t>(st.profile.wide_sapi ? field(ma_sapi) & 0xffff : field(ma_sapi) & 0xff);
        elem.add = static_cast<std::uint16_t>(field(ma_add));
        const auto congestion = static_cast<std::uint8_t>(field(ma_congestion_flag));
        const auto message_alloc = static_cast<std::uint16_t>(field(ma_message_alloc));
        const auto buffer_alloc = static_cast<std::uint16_t>(field(ma_buffer_alloc));
        std::uint32_t timer_cells = field(ma_timer_cell_alloc);
        if (st.profile.narrow_timer_cells) timer_cells &= 0xffff;
        const auto it_messages = static_cast<std::uint16_t>(field(ma_it_message_nb));
        const auto it_buffers = static_cast<std::uint16_t>(field(ma_it_buffer_nb));
        const std::uint32_t p_msg = field(ma_p_msg);
        const std::uint32_t p_buffer = field(ma_p_buffer);
        const auto data_size = static_cast<std::uint16_t>(field(ma_data_size));
        ctx.cur_message_alloc = message_alloc;
        ctx.cur_buffer_alloc = buffer_alloc;

        if (system_time == wrap_marker_time) {
            out.put(std::string(75, '-'));
            out.put('\n');
            system_time = 9999;
        }
        if (elem.from == 0 && elem.to == 0) {
            if (++undecodable == 1) out.put("[UNDECODABLE AUDIT DATA");
            continue;
        }
        close_undecodable_run(out, undecodable);

        // Message data: where it was copied from and how much of it is there.
        // (std::copy_n, unlike memcpy, accepts the empty data area of an
        // element that ends at its data field.)
        const std::uint8_t* data_field = element.data() + data_off;
        int lead;
        int copied;  // bytes copied at or after the first message data byte
        std::span<std::uint8_t> copy_area;
        if (p_buffer != 0) {
            bview.data_size = data_size;
            elem.buffer = &bview;
            std::copy_n(data_field, area, view_area.begin());
            lead = -header_gap;
            copied = data_area_len;
            copy_area = view_area;
        } else if (o.message_audit_data_only) {
            elem.data_offset = audit_elem_head;
            elem.data_size = static_cast<std::uint8_t>(data_size);
            std::copy_n(data_field, area, elem_area.begin());
            lead = 0;
            copied = data_area_len;
            copy_area = elem_area;
        } else {
            elem.data_offset = static_cast<std::uint8_t>(field(ma_data) + audit_elem_head - mf[mf_first_data].offset);
            elem.data_size = static_cast<std::uint8_t>(field(ma_data2));
            const int n_copy = std::max(0, data_area_len - header_skip);
            const auto rest = std::copy_n(data_field + (data_area_len - n_copy), n_copy, elem_area.begin());
            std::fill(rest, elem_area.end(), std::uint8_t{0});
            lead = elem.data_offset - audit_elem_head;
            // A message that starts before its first data field (in the
            // target's header) has none of its bytes in the element.
            copied = lead < 0 ? 0 : n_copy - lead;
            copy_area = elem_area;
        }
        int present = std::min<int>(data_size, data_area_len - (((lead + header_gap) % 65536 + 65536) % 65536));
        present = std::clamp(present, 0, std::max(copied, 0));

        line.clear();
        if (o.system_info) {
            const bool delta = o.display_delta;
            const long m = delta ? long{message_alloc} - it_messages : long{message_alloc};
            const long b = delta ? long{buffer_alloc} - it_buffers : long{buffer_alloc};
            line.dec_width(m, counter_width);
            line.put(sep);
            line.dec_width(b, counter_width);
            line.put(sep);
            line.dec_width(static_cast<std::int32_t>(timer_cells), counter_width);
            line.put(col);
            line.dec_width(it_messages, counter_width);
            line.put(sep);
            line.dec_width(it_buffers, counter_width);
            line.put(graphic ? '|' : ',');
            line.hex(p_msg, 8, '0');
            line.put(sep);
            if (p_buffer != 0) line.hex(p_buffer, 8, '0');
            else line.put("        ");
            line.put(col);
        }
        if (o.system_tick != 0) {
            const std::uint32_t v = o.system_tick * system_time;
            line.udec_zero(v / 1000, 2);
            line.put('.');
            line.udec_zero(v % 1000, 3);
        } else {
            line.udec_zero(system_time % o.time_modulus, 4);
        }
        line.put(sep);
        line.put(static_cast<char>(direction));
        if (congestion != 0) line.put(graphic ? "*CONG*" : ",C,");
        else line.put(graphic ? "|" : ", ,");

        const char* event = prim_name(static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(direction))), event_names);
        if (event != prim_default_text) {
            line.put(event);
            if (direction == 'T') {
                byte_view copy(copy_area.data(), copy_area.size());
                line.put('(');
                line.dec(dump_u16(o.byte_order, copy.le16(0)));
                line.put(",\"");
                for (std::size_t i = 2; i < copy.size() && copy.u8(i) != 0; ++i) line.put(static_cast<char>(copy.u8(i)));
                line.put("\")");
            }
        } else {
            show_msg_data(elem, line, line.size(), room, static_cast<std::uint16_t>(present), ctx, st.profile);
        }
        out.put(line.view());
        out.put('\n');
    }
    close_undecodable_run(out, undecodable);
}

}  // namespace rova
