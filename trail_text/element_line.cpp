// The viewer's line of one element, with the spans of its columns.
#include "trail_text/element_line.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <type_traits>

#include "core/format.hpp"

namespace rova {

namespace {

// Builds the line of one element in a buffer that is reused for the next, and notes the span of
// each column while writing it. Control starts in element_lines::line: counters if wanted, time
// and direction, then either an event or the data display of a message. The data display leaves
// the primitive column blank, runs the decoder, goes back to fill in the name and ends with the
// bytes the decoder left over. The header functions lay out titles in the same column order, so a
// change to one side needs the same change on the other.
constexpr std::string_view header_rule =
    "===========================================================================================================";
// The rule has one length under all settings; it is not fitted to the header line above it.
static_assert(header_rule.size() == 107);

// The characters written from begin to the line's end so far.
template <class Text>
column_span since(std::size_t begin, const Text& line) {
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(line.size())};
}

column_span since(std::size_t begin, const std::string& line) {
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(line.size())};
}

template <class Text>
void put_padded_name(Text& line, std::string_view name) {
    line.put(name);
    for (std::size_t n = name.size(); n < column_width::entity_name; ++n) line.put(' ');
}

// The columns before the event or the data display are written through a
// cursor, in room that every line has: the counters (32-bit numbers of at
// most 11 characters) and their separators, the pointers (8 hexadecimal
// digits), the time (10 digits, or 7, a point and 3), the direction and
// congestion, and the room of the last number.
constexpr std::size_t prefix_room = 5 * 12 + 2 * 9 + 11 + 9 + number_room(0);

void write_counters(text_cursor& line, const trail_element& e, const line_style& s, line_spans& spans) {
    const char sep = s.graphic ? '-' : ',';
    const char col = s.graphic ? '|' : ',';
    const long counters[] = {s.delta ? long{e.message_alloc} - e.it_messages : long{e.message_alloc},
                             s.delta ? long{e.buffer_alloc} - e.it_buffers : long{e.buffer_alloc},
                             static_cast<std::int32_t>(e.timer_cells), e.it_messages, e.it_buffers};
    const char after[] = {sep, sep, col, sep};
    const std::size_t begin = line.size();
    // The width a constant, so that each counter has a fixed-width writer.
    const auto write = [&](auto width) {
        for (std::size_t i = 0; i < std::size(counters); ++i) {
            if (i > 0) line.put(after[i - 1]);
            line.dec_width(counters[i], width);
        }
    };
    if (s.fixed_counters) write(std::integral_constant<int, column_width::fixed_counter>{});
    else write(std::integral_constant<int, column_width::counter>{});
    spans.counters = since(begin, line);
    line.put(col);
    const std::size_t pointers = line.size();
    line.hex(e.p_msg, column_width::pointer, '0');
    line.put(sep);
    if (e.p_buffer != 0) line.hex(e.p_buffer, column_width::pointer, '0');
    else line.put("        ");
    spans.pointers = since(pointers, line);
    line.put(col);
}

void write_time(text_cursor& line, const trail_element& e, const line_style& s, line_spans& spans) {
    const std::size_t begin = line.size();
    if (s.system_tick != 0) {
        const std::uint32_t v = s.system_tick * e.system_time;  // milliseconds, wrapping in 32 bits
        line.udec_zero(v / 1000, 2);
        line.put('.');
        line.udec_zero(v % 1000, 3);
    } else {
        line.udec_zero(e.system_time % s.time_modulus, column_width::ticks);
    }
    spans.time = since(begin, line);
}

void write_direction(text_cursor& line, const trail_element& e, const line_style& s, line_spans& spans) {
    line.put(s.graphic ? '-' : ',');
    const std::size_t letter = line.size();
    line.put(static_cast<char>(e.direction));
    spans.direction = since(letter, line);
    if (s.graphic) {
        const std::size_t mark = line.size();
        if (e.congestion != 0) line.put("*CONG*");
        spans.congestion = since(mark, line);
        if (e.congestion == 0) line.put('|');
    } else {
        line.put(',');
        const std::size_t mark = line.size();
        line.put(e.congestion != 0 ? 'C' : ' ');
        spans.congestion = since(mark, line);
        line.put(',');
    }
}

// An allocation event's name; a trap's also its code and text.
void write_event(text_buf& line, const trail_element& e, const line_style& s, line_spans& spans) {
    const std::size_t begin = line.size();
    line.put(e.event);
    // A trap reads as its name followed by (code,"text"), all within the event span.
    if (e.trap()) {
        const trap_info trap = trap_of(e, s.byte_order);
        line.put('(');
        line.dec(trap.code);
        line.put(",\"");
        line.put(trap.text);
        line.put("\")");
    }
    spans.event = since(begin, line);
}

void set_empty_message_spans(line_spans& spans, std::size_t at) {
    // All six message columns become empty at the end of the line, a valid position, so a caller
    // can take the text of one without first asking whether the line shows an event.
    const column_span none{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(at)};
    spans.from = spans.to = spans.primitive = spans.fields = spans.text = spans.tail = none;
}

// Writes the from and to names (d's, read once) and a blank primitive
// column (which the primitive's name fills in once the decoder has run),
// then the nai, sapi, add, storage and size fields, up to the ':' before the
// decoder's text.
template <class Text>
void put_element_columns(Text& line, std::string_view from, std::string_view to, const audit_elem& elem,
                         const element_display& d, const view_options& opt, const build_profile& profile,
                         line_spans& spans) {
    const bool graphic = opt.graphic_characters;
    const char sep = graphic ? '-' : ',';
    const char col = graphic ? '|' : ',';
    const char colon = graphic ? ':' : ',';

    std::size_t at = line.size();
    put_padded_name(line, from);
    spans.from = since(at, line);
    line.put(sep);
    at = line.size();
    put_padded_name(line, to);
    spans.to = since(at, line);
    line.put(col);
    at = line.size();
    line.put("               ");
    spans.primitive = since(at, line);
    line.put(col);

    at = line.size();
    line.hex(elem.nai, 4, ' ');
    line.put(colon);
    line.hex(profile.wide_sapi ? elem.sapi : elem.sapi & 0xffu, profile.wide_sapi ? 4 : 2, ' ');
    line.put(colon);
    line.hex(elem.add, 4, ' ');
    if (graphic) {
        line.put(elem.buffer ? '#' : '|');
    } else {
        line.put(',');
        line.put(elem.buffer ? 'B' : 'm');
        line.put(',');
    }
    line.dec(d.size);
    spans.fields = since(at, line);
    line.put(':');
}

// The room of put_element_columns beyond the names: their padding, the
// separators, the primitive column, the fields (16-bit numbers: at most 4
// hexadecimal and 5 decimal digits) with the storage mark, the ':', and the
// room of the last number.
constexpr std::size_t columns_room =
    2 * column_width::entity_name + 3 + column_width::primitive + 3 * 4 + 2 + 3 + 5 + 1 + number_room(0);

// Writes the primitive's name over the blank primitive column, and the
// column separator after it.
void put_prim_column(text_buf& line, column_span column, const element_display& d, char separator) {
    // The name's first characters, as many as the column takes.
    line.overwrite(column.begin, d.prim_name().substr(0, column_width::primitive));
    line.overwrite(column.begin + column_width::primitive, std::string_view(&separator, 1));
}

}  // namespace

std::string_view empty_run_text(char (&buf)[64], std::uint64_t count) {
    // "[UNDECODABLE AUDIT DATA - %llu %s]", without printf, which a run of
    // empty elements would otherwise bring into the hot loop.
    char* p = std::copy(empty_run_head.begin(), empty_run_head.end(), buf);
    p = std::copy_n(" - ", 3, p);
    p = std::to_chars(p, buf + sizeof buf, count).ptr;
    const std::string_view unit = count == 1 ? " line]" : " lines]";
    p = std::copy(unit.begin(), unit.end(), p);
    return {buf, static_cast<std::size_t>(p - buf)};
}

line_spans column_header(std::string& out, const view_options& o, const build_profile& profile) {
    const bool g = o.graphic_characters;
    const char sep = g ? '-' : ',';
    const char col = g ? '|' : ',';
    const char colon = g ? ':' : ',';
    line_spans spans;
    out.clear();
    // An empty title still sets its span, marking where the column would stand.
    const auto title = [&out](column_span& span, std::string_view text) {
        const std::size_t at = out.size();
        out += text;
        span = since(at, out);
    };
    if (o.system_info) {
        // By deltas, graphic characters and fixed widths.
        static constexpr std::string_view counters[2][2][2] = {
            {{" M, B,TC,iM,iB", " M , B , TC, iM, iB"}, {" M- B-TC|iM-iB", " M - B - TC| iM- iB"}},
            {{"dM,dB,TC,iM,iB", " dM, dB, TC, iM, iB"}, {"dM-dB-TC|iM-iB", " dM, dB- TC| iM- iB"}},
        };
        // Each title set is as wide as the five counters with their separators: 14 characters at
        // width 2, 19 at width 3.
        title(spans.counters, counters[o.display_delta][g][o.fixed_length_display]);
        out += col;
        title(spans.pointers, g ? " p_msg  -p_buffer" : " p_msg  ,p_buffer");
        out += col;
    }
    // Six characters match a time such as 03.450, four match the least width of ticks.
    title(spans.time, o.system_tick != 0 ? " s.ms " : "tick");
    out += sep;
    title(spans.direction, "D");
    title(spans.congestion, "");
    out += col;
    title(spans.from, "from");
    out += sep;
    title(spans.to, "to");
    out += col;
    title(spans.primitive, "     code      ");
    out += col;
    const std::size_t fields = out.size();
    out += " nai";
    out += colon;
    out += profile.wide_sapi ? "sapi" : "sp";
    out += colon;
    out += " add";
    out += o.column_separator;
    out += "size";
    spans.fields = since(fields, out);
    out += ':';
    title(spans.text, "");
    spans.event = spans.tail = spans.text;
    return spans;
}

void write_column_header(writer& out, const view_options& o, const build_profile& profile) {
    std::string header;
    column_header(header, o, profile);
    out.put(header);
    out.put('\n');
    out.put(header_rule);
    out.put('\n');
}

line_style line_style::of(const view_options& o) {
    return {o.system_info, o.graphic_characters, o.display_delta, o.fixed_length_display,
            o.system_tick, o.time_modulus,       o.byte_order};
}

void put_hex_tail(text_buf& line, std::size_t text_start, std::size_t room, byte_view data, std::uint16_t size,
                  std::uint16_t present, const decode_result& result) {
    const long consumed = result.consumed;
    long used = static_cast<long>(line.size() - text_start);
    // The least of three limits wins: the room at three characters a byte, the bytes of the
    // message not consumed, and those of them captured. With room 1060, used 1050, size 10,
    // present 8 and consumed 4 these are 3, 6 and 4, so 3 bytes are shown. The sums are signed
    // because the decoder's text can outgrow the room; a negative result just means no bytes.
    const long shown = std::min({(static_cast<long>(room) - 1 - used) / 3, static_cast<long>(size) - consumed,
                                 static_cast<long>(present) - consumed});
    if (shown > 0) {
        // Skips the blank in front of the first byte.
        const std::size_t first_digit = line.size() + 1;
        hex_bytes(line, " ", data.from(static_cast<std::size_t>(consumed)), static_cast<std::size_t>(shown), '\0');
        const shown_byte& b = result.changed;
        // One byte may be shown with a value other than the one in data, which itself is left
        // alone. Its offset counts from the start of the message: offset 6 with 4 consumed is the
        // third byte shown, six characters after first_digit. Outside the bytes shown it is
        // ignored.
        if (b.set && b.offset >= consumed && b.offset < consumed + shown) {
            const char digits[2] = {hex_digits[b.value >> 4], hex_digits[b.value & 15]};
            line.overwrite(first_digit + 3 * static_cast<std::size_t>(b.offset - consumed),
                           std::string_view(digits, 2));
        }
    }
    used = static_cast<long>(line.size() - text_start);
    // The dots tell of bytes that were not captured; a tail cut short by the room alone gets none.
    if (present < size && used + 4 < static_cast<long>(room)) line.put("...");
}

void show_msg_data(element_display& d, const audit_elem& elem, text_buf& line, std::size_t text_start, std::size_t room,
                   decode_ctx& ctx, const build_profile& profile, line_spans& spans) {
    resolve_element(d, elem, ctx);
    // Through a cursor when the line has room for the columns with the
    // names and the numbers' room beyond them.
    const std::string_view from = d.pair.from_name(), to = d.pair.to_name();
    if (char* at = line.room_for(from.size() + to.size() + columns_room)) {
        text_cursor columns(line, at);
        put_element_columns(columns, from, to, elem, d, *ctx.opt, profile, spans);
        line.commit(columns.size() - line.size());
    } else {
        put_element_columns(line, from, to, elem, d, *ctx.opt, profile, spans);
    }
    const std::size_t text = line.size();
    decode_element(d, elem, line, ctx, profile);
    spans.text = since(text, line);
    put_prim_column(line, spans.primitive, d, ctx.opt->column_separator);
    const std::size_t tail = line.size();
    put_hex_tail(line, text_start, room, ctx.msg, d.size, ctx.audit_data_len, d.result);
    spans.tail = since(tail, line);
}

// Every line has room for its prefix: its capacity begins with 256.
static_assert(prefix_room <= 256);

// The room of the data display, and of the whole line: the prefix, the data
// display and decoder texts, which can run to several lines per message byte.
element_lines::element_lines(const run_settings& st, const trail_geometry& g)
    : profile_(st.profile),
      style_(line_style::of(st.opt)),
      room_(1000 + 3 * static_cast<std::size_t>(g.data_area_len)),
      line_(256 + room_ + 48 * static_cast<std::size_t>(g.data_area_len)) {
    run_.opt = &st.opt;
    run_.reg = &st.reg;
    run_.nai_size = g.fields[ma_nai].size;
}

const text_buf& element_lines::line(const trail_element& e) {
    text_buf& line = line_;
    line_spans& spans = spans_;
    line.clear();
    spans = line_spans{};
    text_cursor prefix(line, line.room_for(prefix_room));
    if (style_.system_info) write_counters(prefix, e, style_, spans);
    write_time(prefix, e, style_, spans);
    write_direction(prefix, e, style_, spans);
    line.commit(prefix.size());
    if (e.event != nullptr) {
        write_event(line, e, style_, spans);
        set_empty_message_spans(spans, line.size());
    } else {
        spans.event = since(line.size(), line);
        decode_ctx ctx = decode_ctx::for_element(run_, e.message, e.message_alloc, e.buffer_alloc);
        show_msg_data(message_.d, e.elem, line, line.size(), room_, ctx, profile_, spans);
        message_.text = spans.text;
    }
    return line;
}

const text_buf& element_lines::decoder_text(const trail_element& e) {
    text_buf& text = line_;
    text.clear();
    decode_ctx ctx = decode_ctx::for_element(run_, e.message, e.message_alloc, e.buffer_alloc);
    describe_element(message_.d, e.elem, text, ctx, profile_);
    message_.text = since(0, text);
    return text;
}

}  // namespace rova
