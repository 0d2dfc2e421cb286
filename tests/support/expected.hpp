// Texts that many viewer tests expect verbatim.
#pragma once

#include <string>

namespace test_support {

inline const std::string banner = ">AUDSCOPE v5.14a (04 dec 2001)\n";

// Adjacent literals join into one string, each line carrying its own line end. Spacing, capitals
// and the parenthesis left open on the -R line belong to the expected output and must not be
// tidied.
inline const std::string usage_lines =
    ">AUDSCOPE: Usage: AUDSCOPE [options] filename\n"
    ">AUDSCOPE: Options:\n"
    ">AUDSCOPE: -R   : Raw binary input file (does not contain the Audscope Header\n"
    ">AUDSCOPE: -Cconfig_file: configuration file; uses audscope.cfg if not specified\n"
    ">AUDSCOPE: v4.x options (still available):\n"
    ">AUDSCOPE: -D   : Display Delta between alloc counters and it_stacks\n"
    ">AUDSCOPE: -F   : Fixed length display for the Audit buffer\n"
    ">AUDSCOPE: -G-  : do not use Graphic characters in the result\n"
    ">AUDSCOPE: -I   : Intel-type source file (default)\n"
    ">AUDSCOPE: -M   : Motorola-type source file (default is Intel-type)\n"
    ">AUDSCOPE: -N   : No System Info (only messages are dumped)\n"
    ">AUDSCOPE: -O   : MESSAGE_AUDIT_DATA_ONLY is ON in serv_par\n"
    ">AUDSCOPE: -Qn  : Detail level for Q.931 decoding (0-2, default is 2)\n"
    ">AUDSCOPE: -Tnn : system Tick value in milliseconds\n"
    ">AUDSCOPE: -!   : enable DEBUG mode\n";
// The settings echo with the defaults, changed where the arguments say.
inline std::string settings_echo(bool raw = false, int element_size = 64, int alignment = 2,
                                 const std::string& order = "#motorola //-M\n") {
    // The first operand is made a std::string because two literals cannot be added with +. The
    // order argument is a whole line with its line end, inserted as it stands. For example,
    // settings_echo(true, 48, 4) gives binary_file ON, an element size of 48 and an alignment of
    // 4, and keeps the motorola line.
    return std::string("//Audscope options:\n") +
           (raw ? "#binary_file             ON //-R\n" : "#binary_file             OFF //-R-\n") +
           "#system_info             ON //-N-\n" + order + "#msg_audit_element_size  " + std::to_string(element_size) +
           "\n#alignment               " + std::to_string(alignment) +
           "\n"
           "#display_delta           OFF //-D-\n"
           "#fixed_length_display    OFF //-F-\n"
           "#graphic_characters      ON //-G\n"
           "#message_audit_data_only OFF //-O-\n"
           "#q931_detail_level       2 //-Q2\n"
           "#system_tick             0 //-T0\n"
           "#debug                   OFF //-!-\n"
           "\n";
}

// The column line has 82 characters and the rule under it 107. The from-to, code and nai:sp: add
// columns are as wide as those that head() writes: 7, 15 and 12 characters.
inline const std::string column_header =
    " M- B-TC|iM-iB| p_msg  -p_buffer|tick-D|from-to|     code      | nai:sp: add|size:\n" + std::string(107, '=') +
    "\n";

}  // namespace test_support
