#include "tools/call_trail.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>

#include "core/layout.hpp"
#include "tables/general_codes.hpp"
#include "tables/general_prims.hpp"
#include "tools/dump_builder.hpp"

namespace dumpgen {

namespace {

using namespace rova::general_codes::entity_code;

// The directions that record an allocation event or a trap instead of a
// message.
namespace event {
constexpr std::uint8_t alloc_msg = 'A', free_msg = 'F', alloc_buffer = 'a', free_buffer = 'f';
constexpr std::uint8_t it_get_msg = 'G', it_put_msg = 'P', it_get_buffer = 'g', it_put_buffer = 'p';
constexpr std::uint8_t trap = 'T', bad_message = 't';
}  // namespace event

constexpr std::uint8_t message_direction = 'S';
// The time a target stamps on the element where its audit buffer wrapped.
constexpr std::uint32_t wrap_marker_time = 0x3F3F3F3F;
// The alignment of the generated layout, and the bytes between the data
// field and the message's own bytes that it gives in message header mode.
constexpr int alignment = 2;
constexpr std::size_t header_skip = 3;

// An entity code no table of the build names, and a primitive code that the
// data link's table does not hold.
constexpr std::uint8_t unknown_entity = 'o';
constexpr std::uint8_t unknown_primitive = '~';

// Q.931 message types and information elements the workload uses.
namespace q931 {
constexpr std::uint8_t alerting = 0x01, call_proceeding = 0x02, setup = 0x05, connect = 0x07, connect_ack = 0x0f;
constexpr std::uint8_t disconnect = 0x45, release = 0x4d, release_complete = 0x5a, status_enquiry = 0x75, status = 0x7d;
constexpr std::uint8_t bearer = 0x04, cause = 0x08, channel = 0x18, progress = 0x1e, display = 0x28, calling = 0x6c,
                       called = 0x70, call_state = 0x14;
constexpr std::uint8_t normal_clearing = 16, normal_unspecified = 31;
}  // namespace q931

// The pools of the target and its interrupt stacks.
constexpr unsigned message_pool = 200, buffer_pool = 120;
constexpr unsigned static_messages = 3, static_buffers = 1;  // held from before the trail starts
constexpr unsigned it_stack_depth = 8, it_stack_low = 2;
constexpr unsigned leak_target = 60;  // allocations a leak withholds over the trail

// The code of a primitive by the name the viewer gives it, from the build's
// tables: each code is stated once, in those tables.
std::uint8_t code_named(const char* name) {
    namespace t = rova::general_prims;
    for (rova::prim_table table : {t::tbl_NS_to, t::tbl_NS_from, t::tbl_MDL_to, t::tbl_MDL_timer, t::tbl_SM_to,
                                   t::tbl_SM_from, t::tbl_PH_to, t::tbl_ACU_timer, t::tbl_NS_timer})
        for (const rova::prim_entry* r = table; r->code != rova::prim_end; ++r)
            if (std::strcmp(r->text, name) == 0) return static_cast<std::uint8_t>(r->code);
    throw std::logic_error(std::string("no primitive named ") + name);
}

// The primitive codes of the workload.
struct codes {
    std::uint8_t conn_rq = code_named("NS_CONN_RQ"), conn_rs = code_named("NS_CONN_RS");
    std::uint8_t clear_rq = code_named("NS_CLEAR_RQ"), clear_rs = code_named("NS_CLEAR_RS");
    std::uint8_t alert_rq = code_named("NS_ALERT_RQ"), call_proc_rq = code_named("NS_CALL_PROC_RQ");
    std::uint8_t conn_in = code_named("NS_CONN_IN"), conn_co = code_named("NS_CONN_CO");
    std::uint8_t clear_in = code_named("NS_CLEAR_IN"), clear_co = code_named("NS_CLEAR_CO");
    std::uint8_t alert_in = code_named("NS_ALERT_IN"), call_proc_in = code_named("NS_CALL_PROC_IN");
    std::uint8_t ns_err_in = code_named("NS_ERR_IN"), mdl_err_in = code_named("MDL_ERR_IN");
    std::uint8_t est_rq = code_named("DL_EST_RQ"), est_co = code_named("DL_EST_CO"), est_in = code_named("DL_EST_IN");
    std::uint8_t da_rq = code_named("DL_DA_RQ"), da_in = code_named("DL_DA_IN");
    std::uint8_t ph_da_rq = code_named("PH_DA_RQ"), ph_da_in = code_named("PH_DA_IN");
    std::uint8_t ph_act_rq = code_named("PH_ACT_RQ"), ph_act_in = code_named("PH_ACT_IN");
    std::uint8_t config_rq = code_named("SM_CONFIG_RQ"), config_co = code_named("SM_CONFIG_CO");
    std::uint8_t report_in = code_named("SM_REPORT_IN");
    std::uint8_t t200 = code_named("TI_200"), t203 = code_named("TI_203");
    std::uint8_t general_delay = code_named("TI_GENERAL_DLAY");
};
const codes& code() {
    static const codes c;
    return c;
}

// The error codes of NS_ERR_IN that the families use, and the report kinds
// of SM_REPORT_IN.
constexpr std::uint8_t ns_conn_id_busy = 'g', ns_no_context = 'h', ns_unknown_conn_id = 'l';
constexpr std::uint8_t report_status = 's', report_event = 'e';

// clang-format off
constexpr runup_step glare[] = {
    {step_kind::primitive, ACU, NS, "NS_CONN_RQ", 0, 0},
    {step_kind::q931_down, 0, 0, nullptr, q931::setup, 0},
    {step_kind::q931_up, 0, 0, nullptr, q931::setup, 0},
    {step_kind::primitive, NS, ACU, "NS_ERR_IN", 0, ns_conn_id_busy},
};
constexpr runup_step release_race[] = {
    {step_kind::q931_up, 0, 0, nullptr, q931::disconnect, q931::normal_clearing},
    {step_kind::primitive, NS, ACU, "NS_CLEAR_IN", 0, 0},
    {step_kind::primitive, ACU, NS, "NS_CLEAR_RS", 0, 0},
    {step_kind::q931_down, 0, 0, nullptr, q931::release, 0},
    {step_kind::q931_up, 0, 0, nullptr, q931::release, 0},
};
constexpr runup_step status_loop[] = {
    {step_kind::q931_up, 0, 0, nullptr, q931::status, 101},
    {step_kind::q931_down, 0, 0, nullptr, q931::status_enquiry, 0},
    {step_kind::q931_up, 0, 0, nullptr, q931::status, 101},
    {step_kind::primitive, NS, ACU, "NS_ERR_IN", 0, ns_unknown_conn_id},
};
constexpr runup_step link_drop[] = {
    {step_kind::primitive, DL, MDL, "MDL_ERR_IN", 0, 'I'},
    {step_kind::primitive, DL, NS, "DL_REL_IN", 0, 0},
    {step_kind::primitive, NS, DL, "DL_EST_RQ", 0, 0},
    {step_kind::primitive, DL, MDL, "MDL_ERR_IN", 0, 'G'},
};
constexpr runup_step no_context[] = {
    {step_kind::q931_up, 0, 0, nullptr, q931::setup, 0},
    {step_kind::primitive, NS, ACU, "NS_ERR_IN", 0, ns_no_context},
    {step_kind::q931_down, 0, 0, nullptr, q931::release_complete, 47},
};
constexpr runup_step timer_chain[] = {
    {step_kind::q931_down, 0, 0, nullptr, q931::disconnect, q931::normal_clearing},
    {step_kind::q931_down, 0, 0, nullptr, q931::release, 0},
    {step_kind::primitive, NS, ACU, "NS_CLEAR_CO", 0, 0},
    {step_kind::primitive, ACU, NS, "NS_CLEAR_RQ", 0, 0},
};
constexpr fault_family families[] = {
    {"glare",        0x0105, "ns: ctx in use",   NS, glare},
    {"release-race", 0x0105, "ns: ctx in use",   NS, release_race},
    {"status-loop",  0x0105, "ns: ctx in use",   NS, status_loop},
    {"link-drop",    0x0203, "dl: I queue full", DL, link_drop},
    {"no-context",   0x0203, "dl: I queue full", DL, no_context},
    {"timer-chain",  0x0310, "ti: cell chain",   TI, timer_chain},
};
// clang-format on

constexpr unsigned storm_most = 64, run_most = 1000;
// Upper bounds of what scripts queue: an activity with its refill of the
// it_stacks, a fault, the call a run-up may need and one run-up step.
constexpr unsigned long activity_most = 64, run_up_call = 150, run_up_step = 64;
unsigned long script_most(const injected_fault& f) {
    // An empty run may first wait with noise for the element a wrapped file
    // starts with to pass.
    return 64 + (f.kind == fault_kind::storm ? 12ul * f.value : 0) + (f.kind == fault_kind::congestion ? f.value : 0) +
           (f.kind == fault_kind::empty ? 2ul * f.value : 0);
}
// The room of the parts of a trail: the start-up, the faults (their scripts
// after an activity) and the end (the run-up and the call it may need).
unsigned long start_room(const trail_plan& plan) { return 60 + 16ul * plan.links; }
unsigned long fault_room(const trail_plan& plan) {
    unsigned long n = activity_most;
    for (const injected_fault& f : plan.faults) n += script_most(f);
    return n;
}
unsigned long end_room(const trail_plan& plan) {
    return run_up_call + run_up_step * (plan.family ? plan.family->run_up.size() : 0) + 1;
}

// What an element of the queue tells the ground truth.
struct tag {
    enum : std::uint8_t { none, frame, layer3, resent } call_part = none;
    std::uint8_t type = 0;      // Q.931 message type of a call's element
    std::uint8_t cause = 0;     // the cause it carries (0: none)
    std::uint8_t location = 0;  // and its location
    bool from_line = false;     // sent by the line (else by the stack)
    std::int16_t call = -1;     // the call's ground truth record
    std::int16_t fault = -1;    // the open fault record it belongs to
    std::int16_t run = -1;      // the congestion run it belongs to
    bool trap = false;
    bool startup_end = false;
};

// A fault record an element of a call belongs to: its message, and its
// frame too unless the record counts only significant elements.
struct fault_ref {
    int record = -1;
    bool frame = true;
};

tag fault_tag(int record) {
    tag t;
    t.fault = static_cast<std::int16_t>(record);
    return t;
}

struct item {
    element e;
    tag t;
};

struct pool {
    std::uint32_t base = 0, stride = 0;
    unsigned size = 0;
    std::vector<std::uint16_t> free;          // the next slot to allocate last
    std::vector<std::uint16_t> withheld;      // allocated slots whose frees are held back, oldest first
    std::size_t withheld_next = 0;            // the oldest that is still held
    std::vector<unsigned long> allocated_at;  // per slot: the element of its allocation
    // A leak withholds every leak_every-th free for ever; an exhaustion holds
    // back every free until an allocation finds the pool empty.
    bool exhausting = false;
    unsigned leak_every = 0, frees = 0, leaked = 0;
    int leak_record = -1, exhaustion_record = -1;
    bool full_told = false;

    pool(std::uint32_t b, std::uint32_t s, unsigned n) : base(b), stride(s), size(n), allocated_at(n, 0) {
        for (unsigned i = n; i-- > 0;) free.push_back(static_cast<std::uint16_t>(i));
    }
    unsigned used() const { return size - static_cast<unsigned>(free.size()); }
    std::uint32_t address(std::uint16_t slot) const { return base + slot * stride; }
};

struct held_frame {
    std::uint16_t msg, buf;
};

struct link_state {
    std::uint8_t nai = 0, tei = 0;
    std::uint8_t vs = 0, vr = 0;  // send and receive state variables, modulo 128
    std::vector<held_frame> outstanding;
    bytes last_frame;             // the last I frame sent, sent again when T200 expires
    std::int16_t last_call = -1;  // the truth record of the call of the last I frame
    std::uint8_t last_type = 0;
};

// The moves of a call: each sends or receives one Q.931 message, with the
// primitive between NS and the application before (a request of the
// application) or after (an indication to it), then waits. Clearing starts
// from the side that clears.
enum call_step : std::uint8_t {
    out_setup,
    out_proceeding,
    out_alerting,
    out_connect,
    out_connect_ack,
    in_setup,
    in_proceeding,
    in_alerting,
    in_connect,
    in_connect_ack,
    clear_start,
    stack_disconnect,
    stack_release,
    stack_complete,
    line_disconnect,
    line_release,
    line_complete,
    call_done,
};

struct call_move {
    call_step step;
    bool stack_sends;
    std::uint8_t type;
    std::uint8_t codes::*primitive;  // with the application; before a message the stack sends
    call_step next;
    unsigned wait, wait_spread;  // activity rounds before the next move
};

// clang-format off
constexpr call_move call_moves[] = {
    {out_setup,        true,  q931::setup,            &codes::conn_rq,      out_proceeding,  0, 4},
    {out_proceeding,   false, q931::call_proceeding,  &codes::call_proc_in, out_alerting,    0, 4},
    {out_alerting,     false, q931::alerting,         &codes::alert_in,     out_connect,     2, 8},
    {out_connect,      false, q931::connect,          &codes::conn_co,      out_connect_ack, 0, 1},
    {out_connect_ack,  true,  q931::connect_ack,      nullptr,              clear_start,     5, 40},
    {in_setup,         false, q931::setup,            &codes::conn_in,      in_proceeding,   0, 4},
    {in_proceeding,    true,  q931::call_proceeding,  &codes::call_proc_rq, in_alerting,     0, 4},
    {in_alerting,      true,  q931::alerting,         &codes::alert_rq,     in_connect,      2, 8},
    {in_connect,       true,  q931::connect,          &codes::conn_rs,      in_connect_ack,  0, 4},
    {in_connect_ack,   false, q931::connect_ack,      &codes::conn_co,      clear_start,     5, 40},
    {stack_disconnect, true,  q931::disconnect,       &codes::clear_rq,     stack_release,   0, 4},
    {stack_release,    false, q931::release,          nullptr,              stack_complete,  0, 1},
    {stack_complete,   true,  q931::release_complete, nullptr,              call_done,       0, 1},
    {line_disconnect,  false, q931::disconnect,       &codes::clear_in,     line_release,    0, 4},
    {line_release,     true,  q931::release,          &codes::clear_rs,     line_complete,   0, 4},
    {line_complete,    false, q931::release_complete, &codes::clear_co,     call_done,       0, 1},
};
// clang-format on

struct call_state {
    bool used = false, outgoing = false, silent = false;
    std::uint8_t link = 0, cr = 0;
    call_step step = out_setup;
    unsigned wait = 0;
    bool timer = false;  // a call timer runs
    bool line_clears = false;
    std::uint8_t cause = q931::normal_clearing, location = 0;
    int cause_record = -1;
    bool cut = false;
    char calling[12] = {}, called[12] = {};
    int record = -1;  // its ground truth record
};

// The ground truth of one call, as the elements that hold it are written.
struct call_truth {
    struct message {
        std::uint8_t type;
        long n, frame;
    };
    bool open = false, outgoing = false, cut = false;
    std::uint8_t nai = 0, cr = 0;
    long first = -1, last = -1, pending_frame = -1;
    const char* state = "setup";
    std::uint8_t cause = 0, location = 0;
    const char* cleared_by = nullptr;
    std::string calling, called;
    std::vector<message> messages;
};

// A fault record that is written once its elements have all been written.
struct fault_truth {
    bool open = false;
    std::string fields;  // its JSON fields after the kind
    const char* kind = "";
    std::vector<long> elements;
    unsigned seen = 0, expected = 0;  // expected 0: written at the end
};

const char* state_after(std::uint8_t type, const char* state) {
    switch (type) {
    case q931::setup: return "setup";
    case q931::call_proceeding: return "proceeding";
    case q931::alerting: return "alerting";
    case q931::connect:
    case q931::connect_ack: return "active";
    case q931::disconnect:
    case q931::release: return "clearing";
    case q931::release_complete: return "cleared";
    default: return state;
    }
}

bool clearing(std::uint8_t type) {
    return type == q931::disconnect || type == q931::release || type == q931::release_complete;
}

// An element number, or null for none.
void number_or_null(rova::writer& out, long n) {
    if (n >= 0) out.printf("%ld", n);
    else out.put("null");
}

// The ground truth, in JSON Lines, written as the elements are.
class truth_log {
public:
    truth_log(rova::writer* out, const trail_plan& plan) : out_(out), plan_(plan) {}

    // The element number of the k-th element written (in time order), or -1
    // when the wrap of the buffer overwrote it.
    long number(unsigned long k) const {
        if (plan_.wrap == 0) return static_cast<long>(k);
        if (k < plan_.wrap) return -1;
        return static_cast<long>(k % plan_.elements);
    }

    std::vector<call_truth> calls;
    std::vector<fault_truth> faults;
    long trap_element = -1, startup_end = -1;
    unsigned long call_count = 0;

    // A record for a new call: one that no element still to be written can
    // name (a call's record closes with its last element, which may be
    // queued after the call's slot has been taken again).
    int open_call() {
        std::size_t i = 0;
        while (i < calls.size() && calls[i].open) ++i;
        if (i == calls.size()) calls.emplace_back();
        calls[i] = call_truth{};
        calls[i].open = true;
        return static_cast<int>(i);
    }

    int open_fault(const char* kind, std::string fields, unsigned expected) {
        std::size_t i = 0;
        while (i < faults.size() && faults[i].open) ++i;
        if (i == faults.size()) faults.emplace_back();
        fault_truth& f = faults[i];
        f.open = true;
        f.kind = kind;
        f.fields = std::move(fields);
        f.elements.clear();
        f.seen = 0;
        f.expected = expected;
        return static_cast<int>(i);
    }
    void add_to_fault(int i, long n) {
        fault_truth& f = faults[static_cast<std::size_t>(i)];
        ++f.seen;
        if (n >= 0) f.elements.push_back(n);
        if (f.expected != 0 && f.seen == f.expected) write_fault(f);
    }
    void write_fault(fault_truth& f) {
        f.open = false;
        if (f.seen > 0 && f.elements.empty()) return;  // all its elements were overwritten
        out_->printf("{\"type\":\"fault\",\"kind\":\"%s\"%s,\"elements\":[", f.kind, f.fields.c_str());
        for (std::size_t i = 0; i < f.elements.size(); ++i) out_->printf(i ? ",%ld" : "%ld", f.elements[i]);
        out_->put("]}\n");
    }
    void write_call(call_truth& c) {
        c.open = false;
        if (c.first < 0) return;
        ++call_count;
        out_->printf(
            "{\"type\":\"call\",\"nai\":%u,\"call_reference\":%u,\"flag\":%d,\"direction\":\"%s\",\"first\":%ld,"
            "\"last\":%ld,\"state\":\"%s\",",
            c.nai, c.cr, c.outgoing ? 0 : 1, c.outgoing ? "outgoing" : "incoming", c.first, c.last, c.state);
        if (c.cause != 0) out_->printf("\"cause\":%u,\"location\":%u,", c.cause, c.location);
        else out_->put("\"cause\":null,\"location\":null,");
        if (c.cleared_by) out_->printf("\"cleared_by\":\"%s\",", c.cleared_by);
        else out_->put("\"cleared_by\":null,");
        out_->printf("\"calling\":\"%s\",\"called\":\"%s\",\"cut\":%s,\"messages\":[", c.calling.c_str(),
                     c.called.c_str(), c.cut ? "true" : "false");
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            const call_truth::message& m = c.messages[i];
            out_->printf("%s{\"type\":%u,\"n\":%ld,\"frame\":", i ? "," : "", m.type, m.n);
            number_or_null(*out_, m.frame);
            out_->put('}');
        }
        out_->put("]}\n");
    }

    // What the k-th element tells.
    void heard(unsigned long k, const tag& t) {
        const long n = number(k);
        if (t.call >= 0) heard_call(calls[static_cast<std::size_t>(t.call)], n, t);
        if (t.fault >= 0) add_to_fault(t.fault, n);
        if (t.run >= 0) add_to_fault(t.run, n);
        if (t.trap) trap_element = n;
        if (t.startup_end) startup_end = n;
    }

private:
    void heard_call(call_truth& c, long n, const tag& t) {
        if (n >= 0) {
            if (c.first < 0) c.first = n;
            c.last = n;
        }
        if (t.call_part == tag::frame) {
            // A message from the line comes in its frame first; the stack's
            // frame follows the message it carries.
            if (t.from_line) {
                c.pending_frame = n;
            } else {
                if (!c.messages.empty() && c.messages.back().type == t.type && c.messages.back().frame < 0)
                    c.messages.back().frame = n;
                if (t.type == q931::release_complete) write_call(c);
            }
            return;
        }
        if (t.call_part != tag::layer3) return;
        if (n >= 0) c.messages.push_back({t.type, n, t.from_line ? c.pending_frame : -1});
        c.pending_frame = -1;
        c.state = state_after(t.type, c.state);
        if (clearing(t.type) && c.cleared_by == nullptr) c.cleared_by = t.from_line ? "line" : "stack";
        if (t.cause != 0 && c.cause == 0 && n >= 0) {
            c.cause = t.cause;
            c.location = t.location;
        }
        if (t.type == q931::release_complete && t.from_line) write_call(c);
    }

    rova::writer* out_;
    const trail_plan& plan_;
};

// The target's workload, element by element in the order it wrote them.
// Activities are built into a queue as whole scripts (a call's move, an
// acknowledgement, a fault) with the state as it is then, and a new one is
// built when the queue is empty; near the end the rest of the trail is
// built at once. A copy carries on exactly as the original would (the wrap
// of the buffer writes part of the trail twice; the end is tried on one),
// without the ground truth.
class trail_generator {
public:
    trail_generator(const trail_plan& plan, truth_log* truth);

    const element& next();
    void finish();  // the ground truth's last records
    void forget_truth() { truth_ = nullptr; }
    const std::vector<link_state>& links() const { return links_; }

private:
    unsigned pick(unsigned n) {
        if (n == 0) return 0;
        return static_cast<unsigned>((padding_ ? pad_rng_() : rng_()) % n);
    }
    unsigned long next_index() const { return emitted_ + queued_ - head_; }
    long remaining() const { return static_cast<long>(total_) - static_cast<long>(next_index()); }

    item& push(const element& proto, const tag& t = {});
    element base(std::uint8_t from, std::uint8_t to, std::uint8_t code, std::uint8_t nai = 0);
    void stamp(element& e);
    void put16(bytes& b, unsigned v) const;
    void in_message(element& e) const;
    void in_buffer(element& e, std::uint32_t buffer) const;
    void counters(element& e) const;

    // Pools and their events.
    std::uint16_t alloc(pool& p, std::uint8_t direction, std::uint8_t nai);
    void release(pool& p, std::uint16_t slot, std::uint8_t direction, std::uint8_t nai, bool forced = false);
    void it_get(std::uint16_t& msg, std::uint16_t* buf, std::uint8_t nai);
    void refill_it_stacks();

    // Frames and messages.
    void frame_down(link_state& l, const bytes& frame, std::uint32_t msg, std::uint32_t buf, tag t);
    void frame_up(link_state& l, const bytes& frame, std::uint32_t msg, std::uint32_t buf, tag t);
    bytes q931_message(const call_state& c, bool from_line, std::uint8_t type, std::uint8_t cause,
                       std::uint8_t location);
    void send_q931(int call, std::uint8_t type, std::uint8_t cause = 0, std::uint8_t location = 0, fault_ref f = {});
    void receive_q931(int call, std::uint8_t type, std::uint8_t cause = 0, std::uint8_t location = 0, fault_ref f = {});
    void carry(int call, bool from_line, const bytes& message, std::uint8_t type, std::uint8_t cause,
               std::uint8_t location, int fault, bool fault_frame);
    void acu(int call, std::uint8_t code);
    void acknowledge(link_state& l, bool final_bit);
    void t200_expiry(link_state& l);
    void supervise(link_state& l);
    void acknowledged(link_state& l);
    void set_up_link(link_state& l);
    void establish(link_state& l, std::uint8_t told, const tag& sabme, const tag& told_tag);

    // Calls.
    int new_call(bool outgoing, int link = -1);
    void advance(int call);
    void call_timer(call_state& c, bool run);

    // Activities.
    void start_up();
    void activity();
    void noise();
    void fault(const injected_fault& f);
    void storm(unsigned count);
    void end_phase();
    void activity_and_refill();
    void finish_trail();
    template <class Build>
    long probe(Build build);
    void runup_step_of(const runup_step& s, int call, int record);
    int runup_call();
    void trap_element(int record);

    int open_fault(fault_kind k, std::string fields, unsigned expected) {
        return open_record(info_of(k).truth, std::move(fields), expected);
    }
    int open_record(const char* kind, std::string fields, unsigned expected) {
        return truth_ ? truth_->open_fault(kind, std::move(fields), expected) : -1;
    }

    const trail_plan* plan_;
    truth_log* truth_;
    std::mt19937 rng_;
    const codes* c_;
    std::uint32_t first_data_offset_ = 0;
    int data_area_ = 0;
    unsigned long total_ = 0, emitted_ = 0, queued_ = 0, head_ = 0;
    unsigned long end_bound_ = 0;
    std::vector<item> queue_;
    std::uint32_t time_ = 0;
    pool msgs_, bufs_;
    std::vector<std::uint16_t> it_msgs_, it_bufs_;
    std::uint32_t timer_cells_ = 2;
    std::vector<link_state> links_;
    std::vector<call_state> calls_;
    std::vector<injected_fault> faults_;  // not yet placed, by element
    unsigned congested_left_ = 0;
    int congestion_record_ = -1;
    bool started_ = false, ended_ = false;
    // Padding before the end draws from numbers of its own.
    bool padding_ = false;
    std::mt19937 pad_rng_;
    std::uint16_t seq_ = 0;
};

trail_generator::trail_generator(const trail_plan& plan, truth_log* truth)
    : plan_(&plan),
      truth_(truth),
      rng_(plan.seed),
      c_(&code()),
      total_(plan.elements + plan.wrap),
      msgs_(0x02000000u, 0x40, message_pool),
      bufs_(0x02400000u, 0x100, buffer_pool) {
    rova::struct_layouts layouts;
    layouts.layout(alignment);
    first_data_offset_ = layouts.message.fields[rova::mf_first_data].offset;
    data_area_ = plan.element_size - layouts.msg_audit.fields[rova::ma_data].offset;
    for (unsigned i = 0; i < static_messages; ++i) msgs_.free.pop_back();
    for (unsigned i = 0; i < static_buffers; ++i) bufs_.free.pop_back();
    for (unsigned i = 0; i < plan.links; ++i) {
        link_state l;
        l.nai = static_cast<std::uint8_t>(i);
        l.tei = static_cast<std::uint8_t>(64 + pick(63));
        links_.push_back(std::move(l));
    }
    calls_.resize(plan.calls + 4);
    pad_rng_.seed(plan.seed ^ 0x5a5a5a5au);
    end_bound_ = end_room(plan);
    faults_ = plan.faults;
    // Faults are placed after the start-up (and what the wrap overwrote),
    // with room for their scripts before the end; those the plan does not
    // place are spread, an exhaustion over the last sixth.
    const unsigned long begin = start_room(plan) + plan.wrap;
    const unsigned long room = end_bound_ + fault_room(plan);
    const unsigned long end = total_ > room + begin ? total_ - room : begin;
    for (std::size_t i = 0; i < faults_.size(); ++i) {
        injected_fault& f = faults_[i];
        if (f.at == 0)
            f.at = f.kind == fault_kind::exhaustion ? end - (end - begin) / 6
                   : f.kind == fault_kind::leak     ? begin
                                                    : begin + (i + 1) * (end - begin) / (faults_.size() + 1);
        f.at = std::clamp(f.at, begin, end);
    }
    std::stable_sort(faults_.begin(), faults_.end(),
                     [](const injected_fault& a, const injected_fault& b) { return a.at > b.at; });
}

void trail_generator::put16(bytes& b, unsigned v) const {
    const auto hi = static_cast<std::uint8_t>(v >> 8), lo = static_cast<std::uint8_t>(v);
    b.push_back(plan_->motorola ? hi : lo);
    b.push_back(plan_->motorola ? lo : hi);
}

void trail_generator::counters(element& e) const {
    e.counters(msgs_.used(), bufs_.used(), timer_cells_);
    e.it_message_nb = static_cast<std::uint32_t>(it_msgs_.size());
    e.it_buffer_nb = static_cast<std::uint32_t>(it_bufs_.size());
}

// The time and counters of an element as it is built.
void trail_generator::stamp(element& e) {
    time_ += pick(3);
    if (time_ == wrap_marker_time) ++time_;
    e.system_time = time_;
    counters(e);
}

element trail_generator::base(std::uint8_t from, std::uint8_t to, std::uint8_t code, std::uint8_t nai) {
    element e;
    e.direction = message_direction;
    e.from = from;
    e.to = to;
    e.code = code;
    e.nai = nai;
    e.p_msg = msgs_.address(static_cast<std::uint16_t>(pick(static_messages)));
    return e;
}

// The message data lie in the message itself: the element records the
// message's data offset and size, and its bytes from the first data field on.
void trail_generator::in_message(element& e) const {
    e.p_buffer = 0;
    e.data_size = static_cast<std::uint32_t>(e.message.size());
    e.header_fields = true;
    e.data = first_data_offset_;
    e.data2 = e.data_size;
    e.data_at = header_skip;
}

void trail_generator::in_buffer(element& e, std::uint32_t buffer) const {
    e.p_buffer = buffer;
    e.data_size = static_cast<std::uint32_t>(e.message.size());
    e.header_fields = false;
    e.data_at = 0;
}

// Queues an element, stamped with the time and the counters as they are
// now (the copy reuses the item's storage).
item& trail_generator::push(const element& proto, const tag& t) {
    const std::size_t at = static_cast<std::size_t>(queued_);
    if (at == queue_.size()) queue_.emplace_back();
    item& it = queue_[at];
    it.e = proto;
    it.t = t;
    ++queued_;
    if (proto.from != 0 || proto.to != 0) {
        stamp(it.e);
        if (congested_left_ > 0) {
            --congested_left_;
            it.e.congestion_flag = 1;
            it.t.run = static_cast<std::int16_t>(congestion_record_);
        }
    } else {
        time_ += pick(2);
    }
    return it;
}

std::uint16_t trail_generator::alloc(pool& p, std::uint8_t direction, std::uint8_t nai) {
    const bool is_msg = &p == &msgs_;
    if (p.free.empty() && p.withheld_next < p.withheld.size()) {
        // The pool is empty: the oldest message held back is freed first.
        const std::uint16_t slot = p.withheld[p.withheld_next++];
        release(p, slot, is_msg ? event::free_msg : event::free_buffer, nai, true);
    }
    if (p.free.empty()) throw std::logic_error("pool empty");
    const std::uint16_t slot = p.free.back();
    p.free.pop_back();
    element e = base(NS, DL, 0, nai);
    e.direction = direction;
    if (!is_msg) e.p_buffer = p.address(slot);
    if (is_msg) e.p_msg = p.address(slot);
    tag t;
    if (p.exhausting && p.free.empty() && !p.full_told) {
        p.full_told = true;
        t.fault = static_cast<std::int16_t>(p.exhaustion_record);
    }
    push(e, t);
    p.allocated_at[slot] = next_index() - 1;
    return slot;
}

// Frees a slot, or holds the free back (an exhaustion) or drops it (a
// leak). The event shows the counters after the free, as an allocation's
// does.
void trail_generator::release(pool& p, std::uint16_t slot, std::uint8_t direction, std::uint8_t nai, bool forced) {
    if (p.exhausting && !forced) {
        p.withheld.push_back(slot);
        return;
    }
    if (!forced && p.leak_every != 0 && ++p.frees % p.leak_every == 0 && p.leaked < leak_target) {
        ++p.leaked;
        if (truth_) truth_->add_to_fault(p.leak_record, truth_->number(p.allocated_at[slot]));
        return;
    }
    p.free.push_back(slot);
    element e = base(NS, DL, 0, nai);
    e.direction = direction;
    if (&p == &msgs_) e.p_msg = p.address(slot);
    else e.p_buffer = p.address(slot);
    push(e);
}

// A frame comes in: the interrupt takes a message (and for an I frame a
// buffer) from the it_stacks.
void trail_generator::it_get(std::uint16_t& msg, std::uint16_t* buf, std::uint8_t nai) {
    if (it_msgs_.empty()) refill_it_stacks();
    msg = it_msgs_.back();
    it_msgs_.pop_back();
    element e = base(PHD, DL, 0, nai);
    e.direction = event::it_get_msg;
    e.p_msg = msgs_.address(msg);
    push(e);
    if (buf) {
        if (it_bufs_.empty()) refill_it_stacks();
        *buf = it_bufs_.back();
        it_bufs_.pop_back();
        element b = base(PHD, DL, 0, nai);
        b.direction = event::it_get_buffer;
        b.p_msg = msgs_.address(msg);
        push(b);
    }
}

// Fills the it_stacks: to their depth at start, later to a level between
// the low mark and the depth.
void trail_generator::refill_it_stacks() {
    const unsigned level = started_ ? it_stack_low + 2 + pick(it_stack_depth - it_stack_low - 1) : it_stack_depth;
    while (it_msgs_.size() < level) {
        const std::uint16_t m = alloc(msgs_, event::alloc_msg, 0);
        it_msgs_.push_back(m);
        element e = base(PHD, DL, 0);
        e.direction = event::it_put_msg;
        e.p_msg = msgs_.address(m);
        push(e);
    }
    while (it_bufs_.size() < level) {
        const std::uint16_t b = alloc(bufs_, event::alloc_buffer, 0);
        it_bufs_.push_back(b);
        element e = base(PHD, DL, 0);
        e.direction = event::it_put_buffer;
        e.p_buffer = bufs_.address(b);
        push(e);
    }
}

void trail_generator::frame_down(link_state& l, const bytes& frame, std::uint32_t msg, std::uint32_t buf, tag t) {
    element e = base(DL, PHD, c_->ph_da_rq, l.nai);
    e.message = frame;
    e.p_msg = msg;
    if (buf) in_buffer(e, buf);
    else in_message(e);
    push(e, t);
}

void trail_generator::frame_up(link_state& l, const bytes& frame, std::uint32_t msg, std::uint32_t buf, tag t) {
    element e = base(PHD, DL, c_->ph_da_in, l.nai);
    e.message = frame;
    e.p_msg = msg;
    if (buf) in_buffer(e, buf);
    else in_message(e);
    push(e, t);
}

// Commands the stack (the user side) sends and responses it receives have
// the C/R bit clear; the line's commands and the stack's responses have it
// set.
namespace lapd {
constexpr std::uint8_t user_command = 0x00, user_response = 0x02, net_command = 0x02, net_response = 0x00;
constexpr std::uint8_t rr = 0x01, sabme = 0x7f, ua = 0x73, ui = 0x03;
constexpr std::uint8_t tei_management = 0xfc, tei_management_net = 0xfe, group_tei = 0xff;
std::uint8_t tei_byte(std::uint8_t tei) { return static_cast<std::uint8_t>(tei << 1 | 1); }
}  // namespace lapd

// The line acknowledges every I frame the stack sent: a RR response.
void trail_generator::acknowledge(link_state& l, bool final_bit) {
    std::uint16_t m = 0;
    it_get(m, nullptr, l.nai);
    frame_up(l, {lapd::net_response, lapd::tei_byte(l.tei), lapd::rr, static_cast<std::uint8_t>(l.vs << 1 | final_bit)},
             msgs_.address(m), 0, {});
    release(msgs_, m, event::free_msg, l.nai);
    acknowledged(l);
}

// The line has acknowledged every I frame the stack sent: DL frees them, and
// T200 stops.
void trail_generator::acknowledged(link_state& l) {
    if (l.outstanding.empty()) return;
    for (const held_frame& h : l.outstanding) {
        release(msgs_, h.msg, event::free_msg, l.nai);
        release(bufs_, h.buf, event::free_buffer, l.nai);
    }
    l.outstanding.clear();
    --timer_cells_;
}

// T200 expires before the line acknowledged: the last I frame goes again,
// with the poll bit, and the line answers with the final bit.
void trail_generator::t200_expiry(link_state& l) {
    char fields[64];
    std::snprintf(fields, sizeof fields, ",\"nai\":%u,\"tei\":%u", l.nai, l.tei);
    const int record = open_record("retransmission", fields, 2);
    element e = base(TI, DL, c_->t200, l.nai);
    put16(e.message, seq_++);
    in_message(e);
    --timer_cells_;
    tag timer;
    timer.fault = static_cast<std::int16_t>(record);
    push(e, timer);
    bytes again = l.last_frame;
    again[3] |= 1;
    const held_frame& h = l.outstanding.back();
    tag t;
    t.call_part = tag::resent;
    t.call = l.last_call;
    t.type = l.last_type;
    t.fault = static_cast<std::int16_t>(record);
    ++timer_cells_;
    frame_down(l, again, msgs_.address(h.msg), bufs_.address(h.buf), t);
    acknowledge(l, true);
}

// T203 finds the link idle: a RR command with the poll bit, answered.
void trail_generator::supervise(link_state& l) {
    element e = base(TI, DL, c_->t203, l.nai);
    put16(e.message, seq_++);
    in_message(e);
    push(e);
    frame_down(l, {lapd::user_command, lapd::tei_byte(l.tei), lapd::rr, static_cast<std::uint8_t>(l.vr << 1 | 1)},
               msgs_.address(1), 0, {});
    ++timer_cells_;
    std::uint16_t m = 0;
    it_get(m, nullptr, l.nai);
    frame_up(l, {lapd::net_response, lapd::tei_byte(l.tei), lapd::rr, static_cast<std::uint8_t>(l.vs << 1 | 1)},
             msgs_.address(m), 0, {});
    --timer_cells_;
    release(msgs_, m, event::free_msg, l.nai);
}

// PH activation and TEI assignment (TEI management on SAPI 63), then NS
// asks for the link.
void trail_generator::set_up_link(link_state& l) {
    push(base(DL, PHD, c_->ph_act_rq, l.nai));
    push(base(PHD, DL, c_->ph_act_in, l.nai));
    const std::uint8_t ri_lo = static_cast<std::uint8_t>(pick(256)), ri_hi = static_cast<std::uint8_t>(pick(256));
    frame_down(l, {lapd::tei_management, lapd::group_tei, lapd::ui, 0x0f, ri_lo, ri_hi, 0x01, lapd::group_tei},
               msgs_.address(1), 0, {});
    std::uint16_t m = 0;
    it_get(m, nullptr, l.nai);
    frame_up(l, {lapd::tei_management_net, lapd::group_tei, lapd::ui, 0x0f, ri_lo, ri_hi, 0x02, lapd::tei_byte(l.tei)},
             msgs_.address(m), 0, {});
    release(msgs_, m, event::free_msg, l.nai);
    element est = base(NS, DL, c_->est_rq, l.nai);
    est.add = 1;
    push(est);
}

// The multiple-frame establishment: SABME and UA, T200 running between
// them, then DL tells NS (DL_EST_CO when NS asked, DL_EST_IN otherwise).
// The state variables start again at 0.
void trail_generator::establish(link_state& l, std::uint8_t told, const tag& sabme, const tag& told_tag) {
    frame_down(l, {lapd::user_command, lapd::tei_byte(l.tei), lapd::sabme}, msgs_.address(1), 0, sabme);
    ++timer_cells_;
    std::uint16_t m = 0;
    it_get(m, nullptr, l.nai);
    frame_up(l, {lapd::net_response, lapd::tei_byte(l.tei), lapd::ua}, msgs_.address(m), 0, {});
    --timer_cells_;
    release(msgs_, m, event::free_msg, l.nai);
    element e = base(DL, NS, told, l.nai);
    e.add = 1;
    push(e, told_tag);
    l.vs = l.vr = 0;
}

// Q.931 messages: protocol discriminator 8, a one-byte call reference whose
// flag is set in the messages of the side that did not originate the call.
bytes trail_generator::q931_message(const call_state& c, bool from_line, std::uint8_t type, std::uint8_t cause,
                                    std::uint8_t location) {
    const bool flag = c.outgoing == from_line;
    bytes m{0x08, 0x01, static_cast<std::uint8_t>(c.cr | (flag ? 0x80 : 0)), type};
    auto number = [&m](std::uint8_t id, std::initializer_list<std::uint8_t> head, const char* digits) {
        m.push_back(id);
        m.push_back(static_cast<std::uint8_t>(head.size() + std::strlen(digits)));
        m.insert(m.end(), head);
        m.insert(m.end(), digits, digits + std::strlen(digits));
    };
    switch (type) {
    case q931::setup:
        m.insert(m.end(), {q931::bearer, 0x03, 0x80, 0x90, 0xa3, q931::channel, 0x01,
                           static_cast<std::uint8_t>(0x89 + pick(2))});
        if (c.cut) {
            // A display long enough that the element holds the called
            // number's first two digits only: 28 bytes of the message come
            // before its digits besides the display's contents.
            const int len = std::clamp(data_area_ - 30, 4, 255);
            m.push_back(q931::display);
            m.push_back(static_cast<std::uint8_t>(len));
            for (int i = 0; i < len; ++i) m.push_back(static_cast<std::uint8_t>('A' + i % 26));
        }
        number(q931::calling, {0x21, 0x80}, c.calling);
        number(q931::called, {0x81}, c.called);
        break;
    case q931::call_proceeding: m.insert(m.end(), {q931::channel, 0x01, 0x89}); break;
    case q931::alerting:
        if (from_line && pick(2)) m.insert(m.end(), {q931::progress, 0x02, 0x81, 0x88});
        break;
    case q931::status:
        m.insert(m.end(),
                 {q931::cause, 0x02, 0x80, static_cast<std::uint8_t>(0x80 | cause), q931::call_state, 0x01, 0x0a});
        cause = 0;
        break;
    default: break;
    }
    if (cause != 0)
        m.insert(m.end(), {q931::cause, 0x02, static_cast<std::uint8_t>(0x80 | location),
                           static_cast<std::uint8_t>(0x80 | cause)});
    return m;
}

void trail_generator::call_timer(call_state& c, bool run) {
    if (c.timer == run) return;
    c.timer = run;
    if (run) ++timer_cells_;
    else --timer_cells_;
}

// A message of a call between NS and DL, and the I frame that carries it
// between DL and the physical layer: down, NS allocates the message and its
// buffer, and DL holds them until the line acknowledges the frame; up, the
// interrupt takes them from the it_stacks, DL acknowledges, and NS frees
// them once handled.
void trail_generator::carry(int call, bool from_line, const bytes& message, std::uint8_t type, std::uint8_t cause,
                            std::uint8_t location, int fault, bool fault_frame) {
    call_state& c = calls_[static_cast<std::size_t>(call)];
    link_state& l = links_[c.link];
    tag l3;
    l3.call_part = tag::layer3;
    l3.call = static_cast<std::int16_t>(c.record);
    l3.type = type;
    l3.cause = cause;
    l3.location = location;
    l3.from_line = from_line;
    l3.fault = static_cast<std::int16_t>(fault);
    tag t = l3;
    t.call_part = tag::frame;
    t.cause = 0;
    t.fault = static_cast<std::int16_t>(fault_frame ? fault : -1);
    if (!from_line) {
        const std::uint16_t m = alloc(msgs_, event::alloc_msg, l.nai);
        const std::uint16_t b = alloc(bufs_, event::alloc_buffer, l.nai);
        element e = base(NS, DL, c_->da_rq, l.nai);
        e.add = 1;
        e.message = message;
        e.p_msg = msgs_.address(m);
        in_buffer(e, bufs_.address(b));
        push(e, l3);
        bytes frame{lapd::user_command, lapd::tei_byte(l.tei), static_cast<std::uint8_t>(l.vs << 1),
                    static_cast<std::uint8_t>(l.vr << 1)};
        frame.insert(frame.end(), message.begin(), message.end());
        l.vs = static_cast<std::uint8_t>((l.vs + 1) & 0x7f);
        if (l.outstanding.empty()) ++timer_cells_;  // T200 starts
        l.outstanding.push_back({m, b});
        l.last_frame = frame;
        l.last_call = static_cast<std::int16_t>(c.record);
        l.last_type = type;
        frame_down(l, frame, msgs_.address(m), bufs_.address(b), t);
        return;
    }
    std::uint16_t m = 0, b = 0;
    it_get(m, &b, l.nai);
    bytes frame{lapd::net_command, lapd::tei_byte(l.tei), static_cast<std::uint8_t>(l.vr << 1),
                static_cast<std::uint8_t>(l.vs << 1)};
    frame.insert(frame.end(), message.begin(), message.end());
    frame_up(l, frame, msgs_.address(m), bufs_.address(b), t);
    l.vr = static_cast<std::uint8_t>((l.vr + 1) & 0x7f);
    acknowledged(l);  // by its N(R)
    element e = base(DL, NS, c_->da_in, l.nai);
    e.add = 1;
    e.message = message;
    e.p_msg = msgs_.address(m);
    in_buffer(e, bufs_.address(b));
    push(e, l3);
    frame_down(l, {lapd::user_response, lapd::tei_byte(l.tei), lapd::rr, static_cast<std::uint8_t>(l.vr << 1)},
               msgs_.address(m), 0, {});
    release(msgs_, m, event::free_msg, l.nai);
    release(bufs_, b, event::free_buffer, l.nai);
}

void trail_generator::send_q931(int call, std::uint8_t type, std::uint8_t cause, std::uint8_t location, fault_ref f) {
    call_state& c = calls_[static_cast<std::size_t>(call)];
    carry(call, false, q931_message(c, false, type, cause, location), type, type == q931::status ? 0 : cause, location,
          f.record, f.frame);
    if (type == q931::setup || type == q931::disconnect || type == q931::release || type == q931::connect)
        call_timer(c, true);
    if (type == q931::release_complete) call_timer(c, false);
}

void trail_generator::receive_q931(int call, std::uint8_t type, std::uint8_t cause, std::uint8_t location,
                                   fault_ref f) {
    call_state& c = calls_[static_cast<std::size_t>(call)];
    call_timer(c, false);
    carry(call, true, q931_message(c, true, type, cause, location), type, type == q931::status ? 0 : cause, location,
          f.record, f.frame);
    if (type == q931::call_proceeding) call_timer(c, true);
}

// A primitive between NS and the call control of the application.
void trail_generator::acu(int call, std::uint8_t code) {
    const call_state& c = calls_[static_cast<std::size_t>(call)];
    const bool down = code == c_->conn_rq || code == c_->conn_rs || code == c_->clear_rq || code == c_->clear_rs ||
                      code == c_->alert_rq || code == c_->call_proc_rq;
    element e = base(down ? ACU : NS, down ? NS : ACU, code, links_[c.link].nai);
    e.message = {'V', c.cr};
    in_message(e);
    push(e);
}

int trail_generator::new_call(bool outgoing, int link) {
    std::size_t i = 0;
    while (i < calls_.size() && calls_[i].used) ++i;
    if (i == calls_.size()) calls_.emplace_back();
    call_state& c = calls_[i];
    c = call_state{};
    c.used = true;
    c.outgoing = outgoing;
    c.link = static_cast<std::uint8_t>(link >= 0 ? link : static_cast<int>(pick(plan_->links)));
    // A call reference that no call of the same side uses on that nai.
    for (;;) {
        c.cr = static_cast<std::uint8_t>(1 + pick(127));
        bool taken = false;
        for (std::size_t j = 0; j < calls_.size(); ++j)
            if (j != i && calls_[j].used && calls_[j].link == c.link && calls_[j].outgoing == outgoing &&
                calls_[j].cr == c.cr)
                taken = true;
        if (!taken) break;
    }
    c.step = outgoing ? out_setup : in_setup;
    std::snprintf(c.calling, sizeof c.calling, "%u%06u", outgoing ? 5u : 1u + pick(8),
                  outgoing ? 551000u + c.link : pick(1000000));
    const unsigned digits = 4 + pick(6);
    for (unsigned d = 0; d < digits; ++d) c.called[d] = static_cast<char>('0' + pick(10));
    c.called[digits] = 0;
    c.line_clears = pick(2);
    c.cause = pick(4) == 0 ? q931::normal_unspecified : q931::normal_clearing;
    c.location = c.line_clears ? 2 : 0;
    if (truth_) {
        c.record = truth_->open_call();
        call_truth& t = truth_->calls[static_cast<std::size_t>(c.record)];
        t.outgoing = outgoing;
        t.nai = links_[c.link].nai;
        t.cr = c.cr;
        t.calling = c.calling;
        t.called = c.called;
    }
    return static_cast<int>(i);
}

// One move of a call's script, then a wait before the next.
void trail_generator::advance(int call) {
    call_state& c = calls_[static_cast<std::size_t>(call)];
    if (c.step == clear_start) c.step = c.line_clears ? line_disconnect : stack_disconnect;
    const call_move* m = nullptr;
    for (const call_move& move : call_moves)
        if (move.step == c.step) m = &move;
    const std::uint8_t cause = m->type == q931::disconnect ? c.cause : 0;
    const std::uint8_t primitive = m->primitive ? c_->*(m->primitive) : 0;
    if (m->stack_sends) {
        if (primitive) acu(call, primitive);
        send_q931(call, m->type, cause, c.location);
    } else {
        receive_q931(call, m->type, cause, c.location, {cause ? c.cause_record : -1});
        if (primitive) acu(call, primitive);
    }
    // The application hears that the call it cleared is gone.
    if (m->step == stack_complete) acu(call, c_->clear_co);
    c.step = m->next;
    c.wait = m->wait + pick(m->wait_spread);
    if (c.step == call_done) c.used = false;
}

void trail_generator::start_up() {
    for (std::uint8_t entity : {MDL, NS, ACU}) {
        element rq = base(SM, entity, c_->config_rq);
        rq.message = {0x01, 0x00};
        in_message(rq);
        push(rq);
        element co = base(entity, SM, c_->config_co);
        co.message = {0x02, 0x00, 0x00};
        in_message(co);
        push(co);
    }
    refill_it_stacks();
    for (link_state& l : links_) set_up_link(l);
    tag last;
    last.startup_end = true;
    for (std::size_t i = 0; i < links_.size(); ++i)
        establish(links_[i], c_->est_co, {}, i + 1 == links_.size() ? last : tag{});
    started_ = true;
}

// One element that carries nothing the run-up or a call depends on: a
// management report or a timer message.
void trail_generator::noise() {
    switch (pick(4)) {
    case 0: {
        element e = base(NS, SM, c_->report_in);
        e.message = {NS, report_status, 0x00, static_cast<std::uint8_t>(pick(4))};
        in_message(e);
        push(e);
        break;
    }
    case 1: {
        element e = base(MDL, SM, c_->report_in);
        e.message = {DL, report_event, static_cast<std::uint8_t>(pick(plan_->links)), 0x00};
        in_message(e);
        push(e);
        break;
    }
    case 2: {
        element e = base(TI, DL, c_->t203, links_[pick(plan_->links)].nai);
        put16(e.message, seq_++);
        in_message(e);
        push(e);
        break;
    }
    default: {
        element e = base(TI, ACU, c_->general_delay);
        put16(e.message, seq_++);
        in_message(e);
        push(e);
        break;
    }
    }
}

void trail_generator::storm(unsigned count) {
    link_state& l = links_[pick(plan_->links)];
    if (!l.outstanding.empty()) acknowledge(l, false);
    char fields[64];
    std::snprintf(fields, sizeof fields, ",\"nai\":%u,\"tei\":%u", l.nai, l.tei);
    const int record = open_fault(fault_kind::storm, fields, count);
    const unsigned window = 10000 / std::max(1u, plan_->tick_ms);
    const unsigned gap = std::max(1u, window / (2 * count));
    for (unsigned i = 0; i < count; ++i) {
        time_ += gap;
        establish(l, c_->est_in, fault_tag(record), {});
    }
}

void trail_generator::fault(const injected_fault& f) {
    char fields[96] = "";
    switch (f.kind) {
    case fault_kind::leak:
    case fault_kind::exhaustion: {
        pool& p = f.value ? bufs_ : msgs_;
        std::snprintf(fields, sizeof fields, ",\"pool\":\"%s\",\"start\":%ld", f.value ? "buffer" : "message",
                      truth_ ? truth_->number(next_index()) : 0L);
        if (f.kind == fault_kind::leak) {
            p.leak_record = open_fault(f.kind, fields, 0);
            // About eight elements per allocation: spread leak_target leaks
            // over what is left of the trail.
            p.leak_every = static_cast<unsigned>(std::max(2l, remaining() / 8 / leak_target));
        } else {
            std::snprintf(fields + std::strlen(fields), sizeof fields - std::strlen(fields), ",\"max\":%u", p.size);
            p.exhaustion_record = open_fault(f.kind, fields, 1);
            p.exhausting = true;
        }
        break;
    }
    case fault_kind::storm: storm(f.value); break;
    case fault_kind::unanswered: {
        const int call = new_call(true);
        calls_[static_cast<std::size_t>(call)].silent = true;
        const int record = open_fault(f.kind, "", 2);
        acu(call, c_->conn_rq);
        send_q931(call, q931::setup, 0, 0, {record});
        break;
    }
    case fault_kind::cause: {
        // The line refuses an outgoing call once it is proceeding.
        const int call = new_call(true);
        call_state& c = calls_[static_cast<std::size_t>(call)];
        std::snprintf(fields, sizeof fields, ",\"cause\":%u,\"location\":%u", f.value, f.value2);
        c.cause_record = open_fault(f.kind, fields, 2);
        c.line_clears = true;
        c.cause = static_cast<std::uint8_t>(f.value);
        c.location = static_cast<std::uint8_t>(f.value2);
        advance(call);
        advance(call);
        c.step = clear_start;
        c.wait = pick(3);
        break;
    }
    case fault_kind::congestion:
        congestion_record_ = open_fault(f.kind, "", f.value);
        congested_left_ = f.value;
        break;
    case fault_kind::errors: {
        const int record = open_fault(f.kind, "", 3);
        element mdl = base(DL, MDL, c_->mdl_err_in);
        mdl.message = {0x00, 'r', PHD, c_->ph_da_in, 'C'};
        in_message(mdl);
        push(mdl, fault_tag(record));
        noise();
        element ns = base(NS, ACU, c_->ns_err_in);
        put16(ns.message, ns_unknown_conn_id);
        put16(ns.message, 0);
        in_message(ns);
        push(ns, fault_tag(record));
        element bad = base(DL, NS, 0);
        bad.direction = event::bad_message;
        push(bad, fault_tag(record));
        break;
    }
    case fault_kind::unknown: {
        const int record = open_fault(f.kind, "", 2);
        element who = base(unknown_entity, NS, c_->conn_rq);
        who.message = {0x01, 0x02};
        in_message(who);
        push(who, fault_tag(record));
        element what = base(DL, NS, unknown_primitive);
        what.message = {0x00, 0x00};
        in_message(what);
        push(what, fault_tag(record));
        break;
    }
    case fault_kind::cut: {
        const int call = new_call(false);
        calls_[static_cast<std::size_t>(call)].cut = true;
        if (truth_) truth_->calls[static_cast<std::size_t>(calls_[static_cast<std::size_t>(call)].record)].cut = true;
        const int record = open_fault(f.kind, "", 2);
        receive_q931(call, q931::setup, 0, 0, {record});
        acu(call, c_->conn_in);
        calls_[static_cast<std::size_t>(call)].step = in_proceeding;  // the SETUP is in
        break;
    }
    case fault_kind::empty: {
        // Never over the element the file starts with after a wrap: its
        // counters tell the viewer the byte order.
        const unsigned long first_in_file = plan_->wrap ? plan_->elements : 0;
        while (next_index() <= first_in_file && first_in_file < next_index() + f.value) noise();
        const int record = open_fault(f.kind, "", f.value);
        element empty;
        empty.direction = 0;
        for (unsigned i = 0; i < f.value; ++i) push(empty, fault_tag(record));
        break;
    }
    }
}

void trail_generator::activity() {
    if (!faults_.empty() && faults_.back().at <= next_index()) {
        const injected_fault f = faults_.back();
        faults_.pop_back();
        fault(f);
        if (queued_ > 0) return;
    }
    const unsigned r = pick(100);
    unsigned active = 0;
    for (const call_state& c : calls_)
        if (c.used && !c.silent) ++active;
    if (r < 50) {  // a call moves on, or waits
        unsigned k = pick(active);
        for (std::size_t i = 0; i < calls_.size() && active > 0; ++i) {
            call_state& c = calls_[i];
            if (!c.used || c.silent || k-- != 0) continue;
            if (c.wait > 0) --c.wait;
            else advance(static_cast<int>(i));
            break;
        }
    } else if (r < 75) {  // the line acknowledges, or T200 expires first
        link_state& l = links_[pick(plan_->links)];
        if (!l.outstanding.empty()) {
            if (pick(25) == 0) t200_expiry(l);
            else acknowledge(l, false);
        }
    } else if (r < 88) {
        if (active < plan_->calls) advance(new_call(pick(2)));
    } else if (r < 90) {
        link_state& l = links_[pick(plan_->links)];
        if (l.outstanding.empty()) supervise(l);
    } else if (r < 94) {
        noise();
    }
}

// The call a run-up's messages belong to: a new one when the run-up begins
// with a SETUP, else an active call, set up first when there is none.
int trail_generator::runup_call() {
    const runup_step* first = nullptr;
    for (const runup_step& s : plan_->family->run_up)
        if (s.kind != step_kind::primitive) {
            first = &s;
            break;
        }
    if (first == nullptr) return -1;
    if (first->type == q931::setup) {
        const int call = new_call(first->kind == step_kind::q931_down);
        calls_[static_cast<std::size_t>(call)].silent = true;
        return call;
    }
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].used && !calls_[i].silent && calls_[i].step == clear_start) {
            calls_[i].silent = true;
            return static_cast<int>(i);
        }
    const int call = new_call(true);
    while (calls_[static_cast<std::size_t>(call)].step != clear_start) advance(call);
    calls_[static_cast<std::size_t>(call)].silent = true;
    return call;
}

void trail_generator::runup_step_of(const runup_step& s, int call, int record) {
    switch (s.kind) {
    case step_kind::q931_down: send_q931(call, s.type, s.arg, 0, {record, false}); break;
    case step_kind::q931_up: receive_q931(call, s.type, s.arg, 2, {record, false}); break;
    case step_kind::primitive: {
        const std::uint8_t code = code_named(s.primitive);
        const std::uint8_t nai = call >= 0 ? links_[calls_[static_cast<std::size_t>(call)].link].nai : 0;
        element e = base(s.from, s.to, code, nai);
        if (code == c_->ns_err_in) {
            put16(e.message, s.arg);
            put16(e.message, 0);
        } else if (code == c_->mdl_err_in) {
            e.message = {0x00, 'r', PHD, c_->ph_da_in, s.arg};
        } else {
            e.message = {'V', call >= 0 ? calls_[static_cast<std::size_t>(call)].cr : std::uint8_t{0}};
        }
        in_message(e);
        push(e, fault_tag(record));
        break;
    }
    }
}

void trail_generator::trap_element(int record) {
    const std::uint8_t entity = plan_->family ? plan_->family->trap_entity : SM;
    element e = base(entity, SM, 0);
    e.direction = event::trap;
    const std::uint16_t code = plan_->family ? plan_->family->trap_code : plan_->trap_code;
    const std::string text = plan_->family ? plan_->family->trap_text : plan_->trap_text;
    put16(e.message, code);
    e.message.insert(e.message.end(), text.begin(), text.end());
    e.message.push_back(0);
    in_message(e);
    e.header_fields = false;
    tag t = fault_tag(record);
    t.trap = true;
    push(e, t);
}

// The last part of the trail: the family's run-up among noise, then the
// trap.
void trail_generator::end_phase() {
    const bool trap_in_element = plan_->trap == trap_mode::both || plan_->trap == trap_mode::element;
    // A SETUP still waiting is answered first: only the fault leaves one
    // unanswered at the trap.
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].used && !calls_[i].silent &&
            (calls_[i].step == out_proceeding || calls_[i].step == in_proceeding))
            advance(static_cast<int>(i));
    int record = -1;
    if (plan_->family) {
        const unsigned steps = static_cast<unsigned>(plan_->family->run_up.size()) + (trap_in_element ? 1 : 0);
        char fields[160];
        std::snprintf(fields, sizeof fields, ",\"family\":\"%s\",\"trap_code\":%u,\"trap_text\":\"%s\"",
                      plan_->family->name, plan_->family->trap_code, plan_->family->trap_text);
        record = open_record("family", fields, steps);
        const int call = runup_call();
        for (const runup_step& s : plan_->family->run_up) {
            for (unsigned n = pick(3); n > 0; --n) noise();
            if (call >= 0 && pick(2)) {
                link_state& l = links_[calls_[static_cast<std::size_t>(call)].link];
                if (!l.outstanding.empty()) acknowledge(l, false);
            }
            if (it_msgs_.size() <= it_stack_low || it_bufs_.size() <= it_stack_low) refill_it_stacks();
            runup_step_of(s, call, record);
        }
    }
    if (trap_in_element) trap_element(record);
}

// The number of elements a build queues, tried on a copy of the generator
// without the ground truth: the copy draws the same numbers as this one.
template <class Build>
long trail_generator::probe(Build build) {
    std::vector<item> queue = std::move(queue_);
    queue_.clear();
    trail_generator copy = *this;
    queue_ = std::move(queue);
    copy.truth_ = nullptr;
    copy.emitted_ = next_index();
    copy.queued_ = copy.head_ = 0;
    build(copy);
    return static_cast<long>(copy.queued_);
}

void trail_generator::activity_and_refill() {
    activity();
    if (it_msgs_.size() <= it_stack_low || it_bufs_.size() <= it_stack_low) refill_it_stacks();
}

// The rest of the trail at once: activities while the end still fits after
// them (the end as it comes out from here fits: it was tried), then noise drawn from numbers of its own (so that the
// end comes out as tried), then the run-up and the trap.
void trail_generator::finish_trail() {
    for (;;) {
        // An activity that queues nothing still draws numbers, and so changes
        // the end: each is tried with the end after it.
        const long total = probe([](trail_generator& g) {
            g.activity_and_refill();
            g.end_phase();
        });
        if (remaining() < total) break;
        activity_and_refill();
    }
    const long end = probe([](trail_generator& g) { g.end_phase(); });
    if (remaining() < end) throw std::logic_error("the run-up overran the trail");
    if (!faults_.empty()) throw std::logic_error("a fault found no room");
    padding_ = true;
    while (remaining() > end) noise();
    padding_ = false;
    end_phase();
    ended_ = true;
}

const element& trail_generator::next() {
    if (head_ == queued_) {
        head_ = 0;
        queued_ = 0;
        while (queued_ == 0) {
            if (!started_) start_up();
            else if (ended_) noise();  // only a plan too short for its start-up gets here
            else if (remaining() > static_cast<long>(end_bound_ + activity_most)) activity_and_refill();
            else finish_trail();
        }
    }
    item& it = queue_[static_cast<std::size_t>(head_++)];
    if (truth_ && emitted_ < total_) truth_->heard(emitted_, it.t);
    ++emitted_;
    return it.e;
}

void trail_generator::finish() {
    if (!truth_) return;
    for (call_truth& c : truth_->calls)
        if (c.open) truth_->write_call(c);
    for (fault_truth& f : truth_->faults)
        if (f.open) truth_->write_fault(f);
}

}  // namespace

const fault_kind_info& info_of(fault_kind k) {
    for (const fault_kind_info& i : fault_kinds)
        if (i.kind == k) return i;
    return fault_kinds[0];
}

bool parse_fault(std::string_view text, injected_fault& out) {
    injected_fault f;
    const std::size_t at = text.find('@');
    if (at != std::string_view::npos) {
        const std::string n(text.substr(at + 1));
        char* end = nullptr;
        f.at = std::strtoul(n.c_str(), &end, 10);
        if (n.empty() || *end != 0 || f.at == 0) return false;
        text = text.substr(0, at);
    }
    const std::size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    const fault_kind_info* info = nullptr;
    for (const fault_kind_info& i : fault_kinds)
        if (name == i.name) info = &i;
    if (info == nullptr) return false;
    f.kind = info->kind;
    f.value = info->value;
    f.value2 = info->value2;
    if (colon != std::string_view::npos) {
        std::string_view rest = text.substr(colon + 1);
        const std::size_t second = rest.find(':');
        const std::string v1(rest.substr(0, second));
        if (f.kind == fault_kind::leak || f.kind == fault_kind::exhaustion) {
            if (v1 != "message" && v1 != "buffer") return false;
            f.value = v1 == "buffer";
            if (second != std::string_view::npos) return false;
        } else {
            char* end = nullptr;
            f.value = static_cast<unsigned>(std::strtoul(v1.c_str(), &end, 10));
            if (v1.empty() || *end != 0) return false;
            if (second != std::string_view::npos) {
                if (f.kind != fault_kind::cause) return false;
                const std::string v2(rest.substr(second + 1));
                f.value2 = static_cast<unsigned>(std::strtoul(v2.c_str(), &end, 10));
                if (v2.empty() || *end != 0) return false;
            }
        }
    }
    out = f;
    return true;
}

std::span<const fault_family> fault_families() { return families; }

const fault_family* family_named(std::string_view name) {
    for (const fault_family& f : families)
        if (name == f.name) return &f;
    return nullptr;
}

unsigned long smallest_trail(const trail_plan& plan) {
    return start_room(plan) + fault_room(plan) + end_room(plan) + 200;
}

namespace {

std::string problem(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string problem(const char* fmt, ...) {
    char buf[160];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

}  // namespace

std::string plan_problem(const trail_plan& plan) {
    if (plan.links < 1 || plan.links > 16) return problem("%u links: not 1 to 16", plan.links);
    if (plan.calls < 1 || plan.calls > 64) return problem("%u calls: not 1 to 64", plan.calls);
    if (plan.element_size < 64 || plan.element_size > 1024)
        return problem("element size %d: not 64 to 1024 bytes", plan.element_size);
    if (plan.tick_ms > 65535) return problem("tick %u: not 0 to 65535 ms", plan.tick_ms);
    if (plan.elements < smallest_trail(plan))
        return problem("%lu elements: this plan needs at least %lu", plan.elements, smallest_trail(plan));
    if (plan.wrap >= plan.elements)
        return problem("a wrap of %lu: not below the %lu elements", plan.wrap, plan.elements);
    if (plan.date.size() > 29) return "the software date: more than 29 characters";
    for (char ch : plan.date)
        if (ch < 0x20 || ch > 0x7e || ch == '"' || ch == '\\')
            return "the software date: only printable characters other than \" and \\";
    const std::string& text = plan.family ? std::string(plan.family->trap_text) : plan.trap_text;
    for (char ch : text)
        if (ch < 0x20 || ch > 0x7e || ch == '"' || ch == '\\')
            return "the trap text: only printable characters other than \" and \\";
    rova::struct_layouts layouts;
    layouts.layout(alignment);
    const int room =
        plan.element_size - layouts.msg_audit.fields[rova::ma_data].offset - static_cast<int>(header_skip) - 3;
    if (static_cast<int>(text.size()) > room)
        return problem("the trap text: more than the %d characters an element holds", room);
    for (const injected_fault& f : plan.faults) {
        const unsigned v = f.value;
        if (f.kind == fault_kind::storm && (v < 1 || v > storm_most))
            return problem("storm:%u: not 1 to %u", v, storm_most);
        if ((f.kind == fault_kind::congestion || f.kind == fault_kind::empty) && (v < 1 || v > run_most))
            return problem("%s:%u: not 1 to %u", info_of(f.kind).name, v, run_most);
        if (f.kind == fault_kind::cause && (v < 1 || v > 127 || f.value2 > 15))
            return problem("cause:%u:%u: a cause of 1 to 127 and a location of 0 to 15", v, f.value2);
        if (f.at != 0 && f.at >= plan.elements + plan.wrap) return problem("@%lu: past the trail", f.at);
    }
    return {};
}

std::string trail_config(const trail_plan& plan) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "// The layout and settings of a generated trail.\n#%s\n#alignment %d\n"
                  "#msg_audit_element_size %d\n#system_tick %u\n#binary_file %s\n",
                  plan.motorola ? "motorola" : "intel", alignment, plan.element_size, plan.tick_ms,
                  plan.raw ? "ON" : "OFF");
    return buf;
}

void write_trail(const trail_plan& plan, rova::writer& out, rova::writer* truth_out) {
    truth_log truth(truth_out, plan);
    trail_generator gen(plan, truth_out ? &truth : nullptr);
    const element_encoder enc(plan.element_size, alignment, plan.motorola);
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(plan.element_size));
    auto put = [&out, &buf, &enc](const element& e) {
        enc.encode_into(e, buf);
        out.put(std::string_view(reinterpret_cast<const char*>(buf.data()), buf.size()));
    };
    const bool small = plan.elements < 0xFFFF;
    const bool trap_record = !plan.raw && (plan.trap == trap_mode::both || plan.trap == trap_mode::record);
    const std::uint16_t trap_code = plan.family ? plan.family->trap_code : plan.trap_code;
    auto records = [&out](const dump_file& d) {
        out.put(std::string_view(reinterpret_cast<const char*>(d.data().data()), d.data().size()));
    };
    if (truth_out) {
        truth_out->printf(
            "{\"type\":\"dump\",\"elements\":%lu,\"written\":%lu,\"seed\":%u,\"byte_order\":\"%s\","
            "\"element_size\":%d,\"system_tick\":%u,\"raw\":%s,\"software\":\"%x\",\"date\":\"%s\",\"family\":",
            plan.elements, plan.elements + plan.wrap, plan.seed, plan.motorola ? "motorola" : "intel",
            plan.element_size, plan.tick_ms, plan.raw ? "true" : "false",
            static_cast<unsigned>(static_cast<std::int32_t>(plan.software)), plan.date.c_str());
        if (plan.family) truth_out->printf("\"%s\",\"links\":[", plan.family->name);
        else truth_out->printf("null,\"links\":[");
        const char* sep = "";
        for (const link_state& l : gen.links()) {
            truth_out->printf("%s{\"nai\":%u,\"tei\":%u}", sep, l.nai, l.tei);
            sep = ",";
        }
        truth_out->printf("]}\n");
    }
    if (!plan.raw) {
        dump_file head;
        if (small) {
            head.header(static_cast<std::uint16_t>(plan.elements), static_cast<std::uint16_t>(plan.element_size),
                        alignment);
        } else {
            head.exec(plan.software, plan.date)
                .header(0xFFFF, static_cast<std::uint16_t>(plan.element_size), alignment);
            if (trap_record) head.trap(static_cast<std::int16_t>(trap_code));
        }
        head.audit({});
        records(head);
    }
    if (plan.wrap == 0) {
        for (unsigned long k = 0; k < plan.elements; ++k) put(gen.next());
    } else {
        // The target's ring buffer: the elements written past its end lie at
        // its start, and the next place to write holds the wrap marker. The
        // file holds the newest elements first, so the part after them is
        // written again from a copy of the generator.
        for (unsigned long k = 0; k < plan.wrap; ++k) gen.next();
        trail_generator again = gen;
        again.forget_truth();
        for (unsigned long k = plan.wrap; k < plan.elements; ++k) gen.next();
        for (unsigned long k = 0; k < plan.wrap; ++k) put(gen.next());
        for (unsigned long k = plan.wrap; k < plan.elements; ++k) {
            element e = again.next();
            if (k == plan.wrap) e.system_time = wrap_marker_time;
            put(e);
        }
    }
    gen.finish();
    if (!plan.raw && small) {
        dump_file tail;
        if (trap_record) tail.trap(static_cast<std::int16_t>(trap_code));
        tail.exec(plan.software, plan.date).end();
        records(tail);
    }
    if (truth_out) {
        truth_out->put("{\"type\":\"end\",\"startup_end\":");
        number_or_null(*truth_out, truth.startup_end);
        truth_out->printf(",\"calls\":%lu,\"trap\":{\"element\":", truth.call_count);
        number_or_null(*truth_out, truth.trap_element);
        truth_out->printf(",\"code\":%u,\"text\":\"%s\",\"record\":%s},\"wrap\":", trap_code,
                          plan.family ? plan.family->trap_text : plan.trap_text.c_str(),
                          trap_record ? "true" : "false");
        if (plan.wrap) truth_out->printf("{\"marker\":%lu,\"newest\":%lu}", plan.wrap, plan.wrap - 1);
        else truth_out->printf("null");
        truth_out->printf("}\n");
    }
}

}  // namespace dumpgen
