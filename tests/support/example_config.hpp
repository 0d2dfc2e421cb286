// The example description of a target that uses every kind of directive
// once, shared by the configuration and viewer tests.
#pragma once

namespace test_support {

// The example description of a target, every kind of directive once.
inline const char* const example_file = R"(// target description for audscope
/* byte order and structure layout */
#motorola
#alignment 4
#msg_audit_element_size 48
#field_size data_size 2
#field_size sapi 2
typedef unsigned char my_id_t;
typedef ent_id_t src_t;
typedef long tick_t;

/* display settings */
#graphic_characters OFF
#system_info ON
#display_delta OFF
#display_alloc ON
#fixed_length_display ON
#message_audit_data_only OFF
#binary_file OFF
#q931_detail_level 1
#system_tick 10
#EQUIPMENT NT2
#V5_INTERF V5_1_2
#release 3
#debug OFF

/* an application entity with its primitives */
#entity APP 'o'
#prim_list APP {
    APP_START_RQ    'a'
    APP_STOP_RQ     'b'
    ERR             0x1f
}
#from_prim_list APP {
    APP_START_CO    'A'
}
#to_prim_list APP {
    APP_START_RQ    'a'
}
#timer_prim_list APP {
    T_GUARD         1
}
#rova_fct APP DL
#entity XYZ 't' alias DL
#entity_order DL XYZ APP
)";

}  // namespace test_support
