/*
 * Turns descriptions of audit elements into bytes and strings those bytes into dump files.
 * element_encoder puts each field at the offset its layout gives, and dump_file appends record
 * after record to one buffer in the order of the calls, which is the order in the file.
 * write_element_dump joins the two: it builds the record heads in memory, then encodes and writes
 * one element at a time, so its memory use does not grow with the count. Record heads go through
 * le16 and stay little-endian even when the elements are motorola.
 */
#include "tools/dump_builder.hpp"

#include <algorithm>
#include <cstdio>

#include <fstream>

namespace dumpgen {

bytes le16(std::uint16_t v) { return {static_cast<std::uint8_t>(v & 0xff), static_cast<std::uint8_t>(v >> 8)}; }

element message_element(std::uint32_t time, std::uint8_t from, std::uint8_t to, std::uint8_t code, bytes data) {
    element e;
    e.system_time = time;
    e.direction = 'S';
    e.from = from;
    e.to = to;
    e.code = code;
    // Taken before the move on the next line, which gives the bytes away.
    e.data_size = static_cast<std::uint32_t>(data.size());
    e.message = std::move(data);
    return e;
}

element event_element(std::uint32_t time, std::uint8_t direction, std::uint8_t from, std::uint8_t to) {
    element e;
    e.system_time = time;
    e.direction = direction;
    e.from = from;
    e.to = to;
    return e;
}

// Keeps its own copy of the layouts, so field sizes must be set before the encoder is made and the
// default temporary may vanish.
element_encoder::element_encoder(int element_size, int alignment, bool motorola, const rova::struct_layouts& layouts)
    : layouts_(layouts), size_(element_size), motorola_(motorola) {
    layouts_.layout(static_cast<std::int16_t>(alignment));
}

// Writes the low bytes of value that the field has room for: 0x0514 in a two-byte field becomes 14
// 05 in intel order and 05 14 in motorola order.
void element_encoder::put(std::span<std::uint8_t> out, rova::msg_audit_field f, std::uint32_t value) const {
    const rova::field_desc& d = layouts_.msg_audit.fields[f];
    const int n = d.size == 1 ? 1 : d.size == 2 ? 2 : 4;
    for (int i = 0; i < n; ++i) {
        const int shift = motorola_ ? 8 * (n - 1 - i) : 8 * i;
        const std::size_t at = d.offset + static_cast<std::size_t>(i);
        // Bytes past the end of a small element are dropped one by one, so a field across the end
        // is written in part.
        if (at < out.size()) out[at] = static_cast<std::uint8_t>(value >> shift);
    }
}

bytes element_encoder::encode(const element& e) const {
    bytes out(static_cast<std::size_t>(size_), 0);
    encode_into(e, out);
    return out;
}

void element_encoder::encode_into(const element& e, std::span<std::uint8_t> out) const {
    using namespace rova;
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    put(out, ma_system_time, e.system_time);
    put(out, ma_direction, e.direction);
    put(out, ma_from, e.from);
    put(out, ma_to, e.to);
    put(out, ma_code, e.code);
    put(out, ma_nai, e.nai);
    put(out, ma_sapi, e.sapi);
    put(out, ma_add, e.add);
    put(out, ma_congestion_flag, e.congestion_flag);
    put(out, ma_message_alloc, e.message_alloc);
    put(out, ma_buffer_alloc, e.buffer_alloc);
    put(out, ma_timer_cell_alloc, e.timer_cell_alloc);
    put(out, ma_it_message_nb, e.it_message_nb);
    put(out, ma_it_buffer_nb, e.it_buffer_nb);
    put(out, ma_p_msg, e.p_msg);
    put(out, ma_p_buffer, e.p_buffer);
    put(out, ma_data_size, e.data_size);
    if (e.header_fields) {
        put(out, ma_data, e.data);
        put(out, ma_data2, e.data2);
    }
    // Comes last, so message bytes replace data and data2 where they overlap. What passes the end
    // is cut, while data_size keeps the value the caller gave.
    for (std::size_t i = 0; i < e.message.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(data_offset()) + e.data_at + i;
        if (at < out.size()) out[at] = e.message[i];
    }
}

dump_file& dump_file::record(std::uint16_t tag, const bytes& payload) {
    return record_with_length(tag, static_cast<std::uint16_t>(payload.size()), payload);
}

// The length is written as given, unchecked against the payload; audit needs this for its unused
// length field.
dump_file& dump_file::record_with_length(std::uint16_t tag, std::uint16_t length, const bytes& payload) {
    for (auto b : le16(tag)) data_.push_back(b);
    for (auto b : le16(length)) data_.push_back(b);
    data_.insert(data_.end(), payload.begin(), payload.end());
    return *this;
}

dump_file& dump_file::header(std::uint16_t count, std::uint16_t size, std::uint16_t alignment) {
    bytes p;
    // With 0xFFFF, 64 and 2 the whole record is 01 00 06 00 ff ff 40 00 02 00.
    for (std::uint16_t v : {count, size, alignment})
        for (auto b : le16(v)) p.push_back(b);
    return record(1, p);
}

dump_file& dump_file::audit(const std::vector<bytes>& elements, std::uint16_t length_field) {
    bytes all;
    for (const bytes& e : elements) all.insert(all.end(), e.begin(), e.end());
    return record_with_length(2, length_field, all);
}

dump_file& dump_file::trap(std::int16_t code) { return record(3, le16(static_cast<std::uint16_t>(code))); }

dump_file& dump_file::exec(std::int16_t version, const std::string& date) {
    bytes p = le16(static_cast<std::uint16_t>(version));
    p.insert(p.end(), date.begin(), date.end());
    p.push_back(0);
    return record(4, p);
}

dump_file& dump_file::trace(const bytes& payload) { return record(5, payload); }
dump_file& dump_file::end() { return record(0, {}); }

dump_file& dump_file::raw(const bytes& b) {
    data_.insert(data_.end(), b.begin(), b.end());
    return *this;
}

bool dump_file::write_to(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data_.data()), static_cast<std::streamsize>(data_.size()));
    return static_cast<bool>(f);
}

bool write_element_dump(const std::string& path, unsigned long count, const std::function<element()>& next) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    dump_file head;
    // The audit record must be last, since its elements follow the head up to the end of the file.
    // 64 and 2 must match the defaults of the encoder below.
    head.exec(0x0514, "04 dec 2001").header(0xFFFF, 64, 2).audit({});
    bool ok = std::fwrite(head.data().data(), 1, head.data().size(), f) == head.data().size();
    const element_encoder enc;
    for (unsigned long i = 0; ok && i < count; ++i) {
        const bytes e = enc.encode(next());
        ok = std::fwrite(e.data(), 1, e.size(), f) == e.size();
    }
    // fclose stands first so that it runs even after a failed write; it also flushes, so a late
    // write error still gives false.
    return std::fclose(f) == 0 && ok;
}

}  // namespace dumpgen
