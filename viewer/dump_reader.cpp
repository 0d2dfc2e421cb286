// The dump container reader: walks the tagged records of an Audscope record
// file (or takes a raw file as the audit buffer), prints the small records
// and hands the audit buffer to the audit display.
#include <cstdio>
#include <cstring>
#include <vector>

#include "viewer/viewer.hpp"

namespace rova {

namespace {

enum dump_tag : std::uint16_t {
    tag_end = 0,
    tag_msg_audit_header = 1,
    tag_msg_audit = 2,
    tag_trap = 3,
    tag_exec = 4,
    tag_trace = 5,
    tag_msg_audit_descriptor = 18500,
};

// Searched in this order; the position of a row is also its seen flag.
constexpr prim_entry dump_tags[] = {
    {tag_end, "END"},
    {tag_msg_audit_header, "MSG_AUDIT_HEADER"},
    {tag_msg_audit, "MSG_AUDIT"},
    {tag_trap, "TRAP"},
    {tag_exec, "EXEC"},
    {tag_trace, "TRACE"},
    {tag_msg_audit_descriptor, "MSG_AUDIT_DESCRIPTOR"},
    {prim_end, nullptr},
};
constexpr int tag_rows = 7;

// The payload bytes each record needs before it can be acted on.
int min_payload(std::uint16_t tag) {
    switch (tag) {
    case tag_msg_audit_header: return 6;
    case tag_trap:
    case tag_exec: return 2;
    default: return 0;
    }
}

constexpr std::size_t payload_capacity = 20000;

int find_tag(std::uint16_t tag) {
    for (int i = 0; i < tag_rows; ++i)
        if (dump_tags[i].code == tag) return i;
    return -1;
}

struct file_closer {
    std::FILE* f;
    ~file_closer() { std::fclose(f); }
};

void trace_byte(writer& out, std::uint8_t b) {
    out.printf("\n%2x  ", b);
    out.put(b >= 0x20 && b <= 0x7f ? static_cast<char>(b) : '\xfa');
}

class record_reader {
public:
    record_reader(viewer_state& st, std::FILE* f) : st_(st), out_(st.out), f_(f), payload_(payload_capacity, 0) {
        std::fseek(f_, 0, SEEK_END);
        file_size_ = std::ftell(f_);
        std::fseek(f_, 0, SEEK_SET);
    }

    void run();

private:
    bool read_u16(std::uint16_t& v) {
        std::uint8_t b[2];
        if (std::fread(b, 1, 2, f_) < 2) return false;
        v = static_cast<std::uint16_t>(b[0] | b[1] << 8);
        return true;
    }
    // Moves forward by n bytes; false (reported) when that passes the end.
    bool skip(long n) {
        if (std::ftell(f_) + n > file_size_) {
            cut_short();
            return false;
        }
        std::fseek(f_, n, SEEK_CUR);
        return true;
    }
    void cut_short() { out_.put("\n!!! ERROR: Record cut short by the end of the file\n"); }
    std::uint16_t payload_u16(std::size_t i) const {
        return static_cast<std::uint16_t>(payload_[i] | payload_[i + 1] << 8);
    }
    void trace(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) trace_byte(out_, payload_[i]);
        out_.put('\n');
    }
    void stream_trace(std::uint16_t len);

    viewer_state& st_;
    writer& out_;
    std::FILE* f_;
    long file_size_ = 0;
    std::vector<std::uint8_t> payload_;
    bool seen_[tag_rows] = {};
};

// A trace too large for the payload buffer: each byte is shown as a trace
// dump of its own.
void record_reader::stream_trace(std::uint16_t len) {
    for (std::uint16_t i = 0; i < len; ++i) {
        int c = std::fgetc(f_);
        if (c == EOF) {
            out_.put('\n');
            cut_short();
            return;
        }
        trace_byte(out_, static_cast<std::uint8_t>(c));
        out_.put('\n');
    }
    out_.put('\n');
}

void record_reader::run() {
    for (;;) {
        std::uint16_t tag = 0;
        std::uint16_t len = 0;
        if (!read_u16(tag)) return;
        if (!read_u16(len)) {
            out_.put("\n!!! ERROR: Record head cut short by the end of the file\n");
            return;
        }
        const int row = find_tag(tag);
        if (row < 0) {
            out_.printf("\n!!! ERROR: Bad Tag value (%u)\n", tag);
            if (!skip(len)) return;
            continue;
        }
        if (seen_[row]) {
            out_.printf("\n!!! WARNING: Tag already processed (%s)\n", dump_tags[row].text);
            if (!skip(len)) return;
            continue;
        }

        // The payload: at most the buffer's capacity is kept, the rest of a
        // larger record is passed over; bytes the file does not hold read as 0.
        std::size_t have = 0;
        bool short_record = false;
        if (tag != tag_msg_audit && !(tag == tag_trace && len >= payload_capacity)) {
            const std::size_t want = len < payload_capacity ? len : payload_capacity;
            have = std::fread(payload_.data(), 1, want, f_);
            std::memset(payload_.data() + have, 0, payload_capacity - have);
            short_record = have < want;
            if (!short_record && len > want && !skip(len - static_cast<long>(want))) short_record = true;
        }
        if (static_cast<int>(have) < min_payload(tag) && !short_record) {
            out_.printf("\n!!! ERROR: %s record too short (%u bytes)\n", dump_tags[row].text, len);
            continue;
        }
        if (static_cast<int>(have) < min_payload(tag)) {
            cut_short();
            return;
        }
        seen_[row] = true;

        switch (tag) {
        case tag_end: return;
        case tag_msg_audit_header:
            st_.opt.audit_element_count = payload_u16(0);
            st_.opt.msg_audit_element_size = payload_u16(2);
            st_.opt.alignment = payload_u16(4);
            break;
        case tag_msg_audit:
            if (!seen_[find_tag(tag_msg_audit_header)]) {
                out_.put("!!! ERROR: No Msg audit Header field yet");
                if (!skip(len)) return;
                continue;
            }
            show_audit(st_, f_);
            break;
        case tag_trap: out_.printf("\tTrap code : %d", static_cast<std::int16_t>(payload_u16(0))); break;
        case tag_exec: {
            char date[30] = {};
            std::memcpy(date, payload_.data() + 2, 29);
            out_.printf("\tSoftware Version : %x\n", static_cast<unsigned>(static_cast<int>(static_cast<std::int16_t>(payload_u16(0)))));
            out_.printf("\tSoftware Date    : \"%s\"", date);
            break;
        }
        case tag_trace:
            if (len >= payload_capacity) stream_trace(len);
            else trace(have);
            break;
        case tag_msg_audit_descriptor:
            out_.printf("!!! ERROR: bad dump tag (%u) at %ld", tag, std::ftell(f_));
            break;
        default: break;
        }
        out_.put('\n');
        if (short_record) {
            cut_short();
            return;
        }
    }
}

}  // namespace

void read_dump(viewer_state& st) {
    std::FILE* f = std::fopen(st.opt.dump_file_name.c_str(), "rb");
    if (f == nullptr) {
        st.out.put("!!! Error opening dump file\n");
        return;
    }
    file_closer guard{f};
    read_dump_stream(st, f);
}

void read_dump_stream(viewer_state& st, std::FILE* dump) {
    if (st.opt.binary_file) {
        st.out.put("//Reading raw dump\n");
        show_audit(st, dump);
        return;
    }
    st.out.put("//Reading Audscope records\n");
    record_reader(st, dump).run();
}

}  // namespace rova
