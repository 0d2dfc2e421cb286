// The signature of a trail from its summary's tail: what the rules pass
// over, collapse, look past and keep, the hash, and the rules file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/signature.hpp"

namespace {

using namespace rova;

// Builds one tail element whose n and last are equal. Each snprintf is bounded by the size of its
// field, so a name too long for it is cut without notice and the expected texts below would no
// longer match. Leave type empty to have the element named by its primitive; a type such as SETUP
// takes the primitive's place in the name.
run_up_entry entry(std::uint64_t n, element_class c, const char* from, const char* to, const char* prim,
                   const char* type = "") {
    run_up_entry x;
    x.n = x.last = n;
    x.category = c;
    std::snprintf(x.from, sizeof x.from, "%s", from);
    std::snprintf(x.to, sizeof x.to, "%s", to);
    std::snprintf(x.primitive, sizeof x.primitive, "%s", prim);
    std::snprintf(x.type, sizeof x.type, "%s", type);
    return x;
}

// Puts the tail, given oldest first, before a trap of the element kind with code 261. The trap
// text holds quotes and a control byte so that the tests also cover escaping.
trail_summary with_trap(std::vector<run_up_entry> tail) {
    trail_summary s;
    s.trap.element = true;
    s.trap.code = 261;
    s.trap.text = "ns: \"ctx\"\x01";
    s.tail = std::move(tail);
    return s;
}

// A parse error is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the test then goes on with whatever r holds.
signature_rules rules_of(const std::string& text) {
    signature_rules r;
    std::string error;
    EXPECT_TRUE(parse_signature_rules(text, r, error)) << error;
    return r;
}

// Flattens the steps to "name action" strings in the order they were taken, which is from the
// element nearest the trap backwards.
std::vector<std::string> actions(const trail_signature& sig) {
    std::vector<std::string> v;
    for (const signature_step& s : sig.steps) v.push_back(s.name + " " + signature_action_name(s.action));
    return v;
}

TEST(Signature, TheTrapAndTheLastElementsInTimeOrderNamedByTheirUnits) {
    const trail_summary s = with_trap({
        entry(1, element_class::primitive, "ACU", "NS", "NS_CONN_RQ"),
        entry(2, element_class::q931_message, "NS", "DL", "DL_DA_RQ", "SETUP"),
        entry(3, element_class::q931_message, "DL", "NS", "DL_DA_IN", "SETUP"),
        entry(4, element_class::q931_message, "DL", "NS", "DL_DA_IN", "SETUP"),  // another call's: a repeat
        entry(5, element_class::error_indication, "NS", "ACU", "NS_ERR_IN"),
    });
    const trail_signature sig = make_signature(s, builtin_signature_rules());
    EXPECT_EQ(sig.trap, "trap 261 \"ns: \\\"ctx\\\"\\x01\"");
    // Length 3 counts kept elements only: the repeated DL>NS:SETUP takes no place, so NS>DL:SETUP
    // still fits as the third. The text is in time order, the reverse of the steps.
    EXPECT_EQ(sig.text, sig.trap + " | NS>DL:SETUP | DL>NS:SETUP | NS>ACU:NS_ERR_IN");
    // The longer form has room for 12 elements, so it also takes in NS_CONN_RQ, the fourth
    // distinct one.
    EXPECT_EQ(sig.proto, sig.trap + " | ACU>NS:NS_CONN_RQ | NS>DL:SETUP | DL>NS:SETUP | NS>ACU:NS_ERR_IN");
    EXPECT_EQ(actions(sig), (std::vector<std::string>{"NS>ACU:NS_ERR_IN kept", "DL>NS:SETUP kept", "DL>NS:SETUP repeat",
                                                      "NS>DL:SETUP kept", "ACU>NS:NS_CONN_RQ proto_only"}));
    // Only the short text is hashed, so an element found in proto alone does not change the hash.
    EXPECT_EQ(sig.hash, signature_hash(sig.text));
}

TEST(Signature, PatternsPassOverAndPrefixesAreLookedPast) {
    const trail_summary s = with_trap({
        entry(1, element_class::primitive, "ACU", "NS", "NS_CONN_RQ"),
        entry(2, element_class::q931_message, "DL", "NS", "DL_DA_IN", "STATUS"),
        entry(3, element_class::primitive, "TI", "ACU", "TI_GENERAL"),
        entry(4, element_class::error_indication, "NS", "ACU", "NS_ERR_IN"),
    });
    const signature_rules r = rules_of("length 1\npass TI>*\nprefix *:NS_ERR_IN\n");
    const trail_signature sig = make_signature(s, r);
    // An element looked past stays in the text but does not use up the length: with length 1,
    // NS_ERR_IN is written and STATUS is still reached and kept. TI_GENERAL, passed over, appears
    // nowhere.
    EXPECT_EQ(sig.text, sig.trap + " | DL>NS:STATUS | NS>ACU:NS_ERR_IN");
    EXPECT_EQ(actions(sig), (std::vector<std::string>{"NS>ACU:NS_ERR_IN looked_past", "TI>ACU:TI_GENERAL passed_over",
                                                      "DL>NS:STATUS kept", "ACU>NS:NS_CONN_RQ proto_only"}));
    EXPECT_EQ(sig.steps[1].rule->text, "TI>*");
    // Without a trap, and without an element before it.
    trail_summary none;
    EXPECT_EQ(make_signature(none, r).text, "no trap");
    // A trap known only from a record is written with its record code and without a quoted text.
    none.trap.record = true;
    none.trap.record_code = -3;
    EXPECT_EQ(make_signature(none, r).text, "trap -3 (record)");
}

// The SHA-256 of "abc" begins ba7816bf8f01cfea (FIPS 180-2).
TEST(Signature, TheHashIsTheBeginningOfTheSha256OfTheText) { EXPECT_EQ(signature_hash("abc"), "ba7816bf8f01cfea"); }

// The built-in rules are version 1 as long as they say what they say: a
// change of the rules must raise the version.
TEST(Signature, TheBuiltInRulesAreTheVersionTheyName) {
    const signature_rules& r = builtin_signature_rules();
    EXPECT_EQ(r.version, builtin_rules_version);
    EXPECT_EQ(r.text(), std::string("version ") + builtin_rules_version +
                            "\nlength 3\nproto-length 12\npass allocation_event timer_message layer1_carriage "
                            "supervisory_frame management_report\nprefix\n");
    // The tail asked for is longer than the signature needs, 12 + 32 = 44 elements with the
    // built-in rules, which leaves room for repeats.
    EXPECT_EQ(r.tail().length, r.proto_length + 32);
    EXPECT_TRUE(r.tail().passes[static_cast<std::size_t>(element_class::supervisory_frame)]);
    EXPECT_FALSE(r.tail().passes[static_cast<std::size_t>(element_class::error_indication)]);
}

TEST(Signature, ARulesFileOverTheBuiltInRules) {
    const signature_rules r = rules_of("# mine\n\nlength 2   # two\n");
    EXPECT_EQ(r.length, 2u);
    // A directive the file does not give keeps its built-in value.
    EXPECT_EQ(r.pass.size(), builtin_signature_rules().pass.size());
    EXPECT_FALSE(r.builtin);
    EXPECT_TRUE(r.version.starts_with("custom-")) << r.version;
    // A file without a version line gets a version that differs with its rules.
    EXPECT_NE(rules_of("length 1\n").version, r.version);
    EXPECT_EQ(rules_of("version 7\npass\n").pass.size(), 0u);
    // The first pass line replaces the built-in list and later ones add to it, hence 2 and not the
    // five built-in categories plus these. A bare pass, as above, empties the list.
    EXPECT_EQ(rules_of("pass timer_message\npass TI>*\n").pass.size(), 2u);

    // Errors start with the line number, except the check of proto-length against length, which
    // compares two settings; there the 3 is the built-in length.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"lenght 3\n", "1: 'lenght' is no directive (version, length, proto-length, pass, prefix)"},
        {"length 0\n", "1: '0' is no number of 1 to 16"},
        {"length 3 4\n", "1: length takes one number"},
        {"\nproto-length 2\n", "proto-length 2 is less than length 3"},
        {"pass trap\n", "1: the trap is no element before it"},
        {"version\n", "1: version takes one word"},
    };
    for (const auto& b : bad) {
        signature_rules r2;
        std::string error;
        EXPECT_FALSE(parse_signature_rules(b.text, r2, error)) << b.text;
        EXPECT_EQ(error, b.error);
    }
    signature_rules r3;
    std::string error;
    EXPECT_FALSE(parse_signature_rules("pass allocation_events\n", r3, error));
    // Only the beginning is compared, so that the rest of the category list can change without
    // breaking the test.
    EXPECT_TRUE(error.starts_with("1: 'allocation_events' is no category (error_indication, allocation_event,"))
        << error;
}

}  // namespace
