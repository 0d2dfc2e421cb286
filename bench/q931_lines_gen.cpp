// Writes a sigpeek input file of Q.931 messages, one a line, as a basic-rate
// or primary-rate access would carry them: call set-up with bearer
// capability, channel, numbers and progress; call progress, alerting,
// connect, information with keypad digits, clearing with causes, status and
// restart. Deterministic for a given count.
//
// Usage: q931_lines_gen FILE [COUNT]   (COUNT defaults to 1000000)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using msg = std::vector<std::uint8_t>;

// Every choice is drawn from one random stream with a fixed seed, so adding, removing or
// reordering a draw changes the messages after it. A shorter file is a prefix of a longer one made
// by the same program.
class generator {
public:
    msg next() {
        msg m;
        const unsigned cr = dist(rng_) & 0x7fff;
        const bool primary = dist(rng_) % 4 == 0;
        // The call reference has 15 bits, and the top bit of its first octet is a separately drawn
        // flag: 0x1234 with the flag set gives 92 34.
        m = {0x08, 0x02, static_cast<std::uint8_t>((cr >> 8) | (dist(rng_) & 0x80)), static_cast<std::uint8_t>(cr)};
        // Two labels on one body double its share: SETUP and the DISC/REL pair each get about a
        // fifth of the messages, the other kinds a tenth.
        switch (dist(rng_) % 10) {
        case 0:
        case 1:  // SETUP
            m.push_back(0x05);
            // An identifier with its top bit set is a whole element in one octet, so it is pushed
            // directly and not through ie, which would add a length.
            if (dist(rng_) % 2) m.push_back(0xa1);
            ie(m, 0x04, {0x80, 0x90, 0xa3});
            chanid(m, primary);
            if (dist(rng_) % 3 == 0) ie(m, 0x1e, {0x82, 0x83});
            number(m, 0x6c, {0x21, 0x80});
            number(m, 0x70, {0x81});
            if (dist(rng_) % 4 == 0) ie(m, 0x7d, {0x91, 0x81});
            break;
        case 2:  // CALL-PROC
            m.push_back(0x02);
            chanid(m, primary);
            break;
        case 3:  // ALERT
            m.push_back(0x01);
            if (dist(rng_) % 2) ie(m, 0x1e, {0x81, 0x88});
            break;
        case 4:  // CONN, CONN ACK
            m.push_back(dist(rng_) % 2 ? 0x07 : 0x0f);
            break;
        case 5:  // INFO with keypad digits
            m.push_back(0x7b);
            number(m, 0x70, {0x81});
            break;
        case 6:  // DISC
        case 7:  // REL
            // The type is drawn here, not taken from the case number, so either case can give
            // either message.
            m.push_back(dist(rng_) % 2 ? 0x45 : 0x4d);
            // The table holds the cause values without the top bit, which marks the last octet of
            // a group: 0x10 is written as 90.
            ie(m, 0x08, {0x80, static_cast<std::uint8_t>(0x80 | causes[dist(rng_) % std::size(causes)])});
            break;
        case 8:  // REL-COMP
            m.push_back(0x5a);
            if (dist(rng_) % 2) ie(m, 0x08, {0x82, 0x90});
            break;
        default:  // STATUS, RESTART with the national management elements
            if (dist(rng_) % 2) {
                m.push_back(0x7d);
                ie(m, 0x08, {0x80, 0xe5});
                ie(m, 0x14, {0x0a});
            } else {
                // A call reference of length 0 has no octets, so the two already in m are dropped
                // before the type goes in, giving 08 00 46.
                m[1] = 0x00;
                m.resize(2);
                m.push_back(0x46);
                chanid(m, primary);
                ie(m, 0x79, {0x86});
                // This one-octet shift applies only to the element right after it, so nothing may
                // come between it and 7a.
                m.push_back(0x9e);
                ie(m, 0x7a, {0x00, 0x00, 0x22, 0x08, 0x02, 0x00, 0x05, 0x01});
            }
            break;
        }
        return m;
    }

private:
    static void ie(msg& m, std::uint8_t id, std::initializer_list<std::uint8_t> contents) {
        m.push_back(id);
        m.push_back(static_cast<std::uint8_t>(contents.size()));
        m.insert(m.end(), contents);
    }
    // The primary form ends in 81 to 9e, channel 1 to 30 with the top bit set; the basic form is
    // the single octet 89 or 8a.
    void chanid(msg& m, bool primary) {
        if (primary) {
            ie(m, 0x18, {0xa9, 0x83, static_cast<std::uint8_t>(0x81 + dist(rng_) % 30)});
        } else {
            ie(m, 0x18, {static_cast<std::uint8_t>(0x89 + dist(rng_) % 2)});
        }
    }
    void number(msg& m, std::uint8_t id, std::initializer_list<std::uint8_t> head) {
        m.push_back(id);
        // The length is known only once the digits are drawn, so a zero holds its place. It counts
        // the head and the digits but not itself: a head of two octets and four digits give 6.
        const std::size_t len_at = m.size();
        m.push_back(0);
        m.insert(m.end(), head);
        const unsigned digits = 4 + dist(rng_) % 9;
        for (unsigned i = 0; i < digits; ++i) m.push_back(static_cast<std::uint8_t>('0' + dist(rng_) % 10));
        m[len_at] = static_cast<std::uint8_t>(m.size() - len_at - 1);
    }

    static constexpr std::uint8_t causes[] = {0x10, 0x10, 0x10, 0x11, 0x12, 0x13, 0x15, 0x1f, 0x22, 0x2c, 0x66};
    std::mt19937 rng_{931};
    std::uniform_int_distribution<unsigned> dist{0, 0xffff};
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: q931_lines_gen FILE [COUNT]\n");
        return 2;
    }
    const unsigned long count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000UL;
    std::FILE* f = std::fopen(argv[1], "w");
    if (f == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    generator gen;
    for (unsigned long i = 0; i < count; ++i) {
        const msg m = gen.next();
        for (std::size_t j = 0; j < m.size(); ++j) std::fprintf(f, j ? " %02x" : "%02x", m[j]);
        std::fputc('\n', f);
    }
    // Buffered output may reach the file only at the close, so a failure there, such as a full
    // disk, ends the program with status 1.
    return std::fclose(f) == 0 ? 0 : 1;
}
