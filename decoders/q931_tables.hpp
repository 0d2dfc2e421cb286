// Name tables of the Q.931 decoder: message types, element names, cause
// texts and the field tables of the element decoders. Rows stand in the order
// they are searched; the first row with a code wins, so a repeated code is
// never shown but kept in its place.
#pragma once

#include <cstdint>

#include "core/prim.hpp"

namespace rova::q931 {

// Information element identifiers that the element decoders know, named
// once for the name tables below and for the decoders.
namespace ie {
// Codeset 0.
inline constexpr std::uint8_t bearer_capability = 0x04;
inline constexpr std::uint8_t cause = 0x08;
inline constexpr std::uint8_t channel_id = 0x18;
inline constexpr std::uint8_t progress_indicator = 0x1e;
inline constexpr std::uint8_t display = 0x28;
inline constexpr std::uint8_t spid = 0x3a;
inline constexpr std::uint8_t endpoint_id = 0x3b;
inline constexpr std::uint8_t calling_number = 0x6c;
inline constexpr std::uint8_t called_number = 0x70;
inline constexpr std::uint8_t restart_indicator = 0x79;
// Codeset 6.
inline constexpr std::uint8_t endpoint_id_cs6 = 0x26;
inline constexpr std::uint8_t management = 0x7a;
}  // namespace ie

// Protocol discriminators that choose a message type table.
namespace pd {
inline constexpr std::uint8_t q931 = 0x08;
inline constexpr std::uint8_t service = 0x03;
inline constexpr std::uint8_t service_alt = 0x43;
}  // namespace pd

// Message types of protocol discriminator 8.
// clang-format off
inline constexpr prim_entry q931_msg_types[] = {
    {0x01, "ALERT"},
    {0x02, "CALL-PROC"},
    {0x07, "CONN"},
    {0x0f, "CONN ACK"},
    {0x05, "SETUP"},
    {0x0d, "SETUP-ACK"},
    {0x45, "DISC"},
    {0x4d, "REL"},
    {0x5a, "REL-COMP"},
    {0x7d, "STATUS"},
    {0x46, "RESTART"},
    {0x4e, "RESTART-ACK"},
    {0x03, "PROGRESS"},
    {0x60, "SEGMENT"},
    {0x26, "RES"},
    {0x2e, "RES-ACK"},
    {0x22, "RES-REJ"},
    {0x25, "SUSP"},
    {0x2d, "SUSP-ACK"},
    {0x21, "SUSP-REJ"},
    {0x20, "USER-INFO"},
    {0x7b, "INFO"},
    {0x62, "FAC"},
    {0x6a, "FAC-ACK"},
    {0x72, "FAC-REJ"},
    {0x64, "REG"},
    {0x6c, "REG-ACK"},
    {0x74, "REG-REJ"},
    {0x75, "STATUS-ENQ"},
    {0x6e, "NOTIFY"},
    {0x7b, "INFO"},  // shadowed by an earlier row
    {0x79, "CONG-CTRL"},
    {0x40, "DETACH"},
    {0x61, "REG IND"},
    {0x62, "CANC-IND"},  // shadowed by an earlier row
    {0x66, "CANCEL"},
    {0x6e, "CANC-ACK"},  // shadowed by an earlier row
    {0x67, "CANC-REJ"},
    {0x63, "FAC-STATUS"},
    {0x64, "STATUS-ACK"},  // shadowed by an earlier row
    {0x65, "STATUS-REJ"},
    {0x66, "FAC-INFO"},  // shadowed by an earlier row
    {0x67, "INFO-ACK"},  // shadowed by an earlier row
    {0x68, "INFO-REJ"},
    {0x75, "CLOSE"},  // shadowed by an earlier row
    {0x77, "CLOSE-ACK"},
    {0x90, "CONFERENCE"},
    {0x91, "CONF-ACK"},
    {0x92, "CONF-REJ"},
    {0x93, "TRANSFER"},
    {0x94, "TRANSFER-ACK"},
    {0x95, "TRANSFER-REJ"},
    {0x96, "ASSOC"},
    {0x97, "ASSOC-ACK"},
    {0x98, "DROP"},
    {0x99, "DROP-ACK"},
    {0x9a, "DROP-REJ"},
    {0x24, "HOLD"},
    {0x28, "HOLD-ACK"},
    {0x30, "HOLD-REJ"},
    {0x9b, "HOLD"},
    {0x9c, "HOLD-ACK"},
    {0x9d, "HOLD-REJ"},
    {0x9e, "RECONN"},
    {0x9f, "RECONN-ACK"},
    {0xb0, "RECONN-REJ"},
    {0xf7, "MIM"},
    {prim_end, nullptr},
};
// clang-format on

// Message types of protocol discriminators 3 and 0x43.
// clang-format off
inline constexpr prim_entry service_msg_types[] = {
    {0x0f, "SERVICE"},
    {0x07, "SERVICE_ACK"},
    {prim_end, nullptr},
};
// clang-format on

// Element names of codeset 0.
// clang-format off
inline constexpr prim_entry ie_names_codeset0[] = {
    {ie::bearer_capability, "Bc"},
    {ie::cause, "Cause"},
    {0x0c, "ConnNb"},
    {0x0d, "ExtFac"},
    {0x10, "CallId"},
    {0x14, "CallState"},
    {ie::channel_id, "ChanId"},
    {0x1c, "Fac"},
    {ie::progress_indicator, "ProgInd"},
    {0x20, "SpfFac"},
    {0x24, "TeCap"},
    {0x27, "NotifInd"},
    {ie::display, "Display"},
    {0x29, "DateTime"},
    {0x2c, "Keypad"},
    {0x32, "InfoRq"},
    {0x34, "Signal"},
    {0x36, "Switchhook"},
    {ie::spid, "Spid"},
    {ie::endpoint_id, "EndpointId"},
    {0x38, "FeatureAct"},
    {0x39, "FeatureInd"},
    {ie::calling_number, "CallingNb"},
    {0x6d, "CallingSubAdd"},
    {ie::called_number, "CalledNb"},
    {0x71, "CalledSubAdd"},
    {0x74, "RedirNb"},
    {0x78, "TransitNetSel"},
    {ie::restart_indicator, "RestartInd"},
    {0x7c, "Llc"},
    {0x7d, "Hlc"},
    {0x7e, "Uui"},
    {0x01, "ChangeStatus"},
    {0x73, "OriCalledNb"},
    {0x75, "RedirSubAdd"},
    {0x76, "RedirNb"},
    {prim_end, nullptr},
};
// clang-format on

// Single-octet elements, looked up as codeset 15.
// clang-format off
inline constexpr prim_entry ie_names_single[] = {
    {0xa1, "SendComp"},
    {0x90, "LockShift0"},
    {0x96, "LockShift6"},
    {0x97, "LockShift7"},
    {0x95, "LockShift5"},
    {0x98, "Shift0"},
    {0x9e, "Shift6"},
    {0x9f, "Shift7"},
    {0x9d, "Shift5"},
    {0xa0, "MoreData"},
    {prim_end, nullptr},
};
// clang-format on

// Element names of codesets 1 to 7.
// clang-format off
inline constexpr prim_entry ie_names_other[] = {
    {0x7b, "CallAppear"},
    {0x21, "AssocType"},
    {0x22, "SelCallAppear"},
    {0x23, "OriCallAppear"},
    {0x25, "DestCallAppear"},
    {ie::endpoint_id_cs6, "EndpointId"},
    {0x32, "KeypadCtrl"},
    {0x37, "OtherCallRef"},
    {0x38, "FeatureAct"},
    {0x39, "FeatureInd"},
    {0x3a, "AdjunctCtrl"},
    {0x3b, "DisplayCtrl"},
    {0x3c, "DisplayFld"},
    {ie::management, "MIE"},
    {0x75, "RedirSubAdd"},
    {0x76, "RedirNb"},
    {0x1d, "OsAccess"},
    {0x2a, "DisplayText"},
    {prim_end, nullptr},
};
// clang-format on

// Cause texts, one table per class (the cause value shifted right by four).
// Class 6 names no cause; classes 11 to 14 have no table at all.
// clang-format off
inline constexpr prim_entry cause_class0[] = {
    {0x01, "unassigned number"},
    {0x02, "no route to specified transit number"},
    {0x03, "no route to destination"},
    {0x06, "channel unacceptable"},
    {0x07, "call awarded"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry cause_class1[] = {
    {0x10, "Normal clearing"},
    {0x11, "User busy"},
    {0x12, "No user responding"},
    {0x13, "No answer"},
    {0x15, "Call reject"},
    {0x16, "Number changed"},
    {0x1a, "Non selected user clearing"},
    {0x1b, "Destination out of order"},
    {0x1c, "Invalid nb format"},
    {0x1d, "Facility rejected"},
    {0x1e, "Response to Status-Enquiry"},
    {0x1f, "Normal event, unspecified"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry cause_class2[] = {
    {0x22, "No circuit/channel available"},
    {0x26, "Network out of order"},
    {0x29, "Network temporary failure"},
    {0x2a, "Network congestion"},
    {0x2b, "Access information discarded"},
    {0x2c, "Requested circuit/channel not available"},
    {0x2f, "Resource unavailable, unspecified"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry cause_class3[] = {
    {0x31, "Quality of service not available"},
    {0x32, "Requested facility not subscribed"},
    {0x39, "Bearer capability not authorized"},
    {0x3a, "Bearer capability not presently available"},
    {0x3f, "Service not available, unspecified"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry cause_class4[] = {
    {0x41, "Bearer capability not implemented"},
    {0x42, "Channel type not implemented"},
    {0x45, "Requested facility not implemented"},
    {0x46, "Only restricted digital information bearer is available"},
    {0x4f, "Service not implemented, unspecified"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry cause_class5[] = {
    {0x51, "Invalid Call Reference"},
    {0x52, "Identified channel does not exist"},
    {0x53, "A suspended call exists, but this call identity does not exist"},
    {0x54, "Call Id in use"},
    {0x55, "No call suspended"},
    {0x56, "Call having the requested call identity has been cleared"},
    {0x58, "Incompatible destination"},
    {0x5b, "Invalid transit network selection"},
    {0x5f, "Invalid message, unspecified"},
    {prim_end, nullptr},
};
// clang-format on

inline constexpr prim_entry cause_class6[] = {
    {prim_end, nullptr},
};

inline constexpr prim_entry cause_class7[] = {
    {0x7f, "Interworking, unspecified"},
    {prim_end, nullptr},
};

// clang-format off
inline constexpr prim_entry cause_class8[] = {
    {0x80, "T300"},
    {0x81, "T301"},
    {0x82, "T302"},
    {0x83, "T303"},
    {0x84, "T304"},
    {0x85, "T305"},
    {0x86, "T306"},
    {0x87, "T307"},
    {0x88, "T308"},
    {0x89, "T309"},
    {0x8a, "T310"},
    {0x8b, "T311"},
    {0x8c, "T312"},
    {0x8d, "T313"},
    {prim_end, nullptr},
};
// clang-format on

inline constexpr prim_entry cause_class9[] = {
    {0x91, ""},
    {prim_end, nullptr},
};

inline constexpr prim_entry cause_class10[] = {
    {0xa2, "NA failure"},
    {prim_end, nullptr},
};

// clang-format off
inline constexpr prim_entry cause_class15[] = {
    {0xf0, "ACU: bad context addressing info, or no free context available"},
    {0xf1, "ACU: bad ACU service value"},
    {0xf2, "ACU: incoming call collision"},
    {0xf3, "ACU: Facility request rejected by ACU"},
    {0xff, "ACU: unspecified"},
    {prim_end, nullptr},
};
// clang-format on

// Field tables of the element decoders.
// clang-format off
inline constexpr prim_entry transfer_capability[] = {
    {0x00, "Speech"},
    {0x08, "Unrestricted"},
    {0x09, "Restricted"},
    {0x10, "3.1kHz-Audio"},
    {0x11, "7kHz-Audio"},
    {0x18, "Video"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry transfer_rate[] = {
    {0x10, "64k"},
    {0x11, "2x64k"},
    {0x13, "384k"},
    {0x15, "1536k"},
    {0x17, "1920k"},
    {0x18, "multi-rate"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry layer1_protocol[] = {
    {0x00, "I.412"},
    {0x01, "V.110/X.30"},
    {0x02, "mu-law"},
    {0x03, "A-law"},
    {0x04, "G.721 32k"},
    {0x05, "G.722 7kHz audio"},
    {0x06, "384k video"},
    {0x07, "non-CCITT"},
    {0x08, "V.120"},
    {0x09, "X.31"},
    {0x0a, "G.728"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry channel_selection[] = {
    {0x00, "No-chan"},
    {0x01, "B1"},
    {0x02, "B2"},
    {0x03, "Any-chan"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry number_type[] = {
    {0x00, "unknown"},
    {0x01, "intl"},
    {0x02, "natl"},
    {0x03, "net-spf"},
    {0x04, "subscr"},
    {0x06, "abbrev"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry numbering_plan[] = {
    {0x00, "unknown"},
    {0x01, "ISDN"},
    {0x03, "data"},
    {0x04, "telex"},
    {0x08, "natl"},
    {0x09, "private"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry presentation[] = {
    {0x00, "allowed"},
    {0x01, "restricted"},
    {0x02, "i/w"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry screening[] = {
    {0x00, "user/not screened"},
    {0x01, "user/passed"},
    {0x02, "user/failed"},
    {0x03, "network"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry progress_location[] = {
    {0x00, "user"},
    {0x01, "priv-net-serving-local-user"},
    {0x02, "public-net-serving-local-user"},
    {0x04, "public-net-serving-remote-user"},
    {0x05, "private-net-serving-remote-user"},
    {0x07, "international-Net"},
    {0x0a, "net-beyond-i/w-point"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry progress_description[] = {
    {0x01, "non-end-to-end-ISDN"},
    {0x02, "non-ISDN-dest"},
    {0x03, "non-ISDN-orig"},
    {0x04, "returned-to-ISDN"},
    {0x08, "In-band-info/pattern"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry restart_class[] = {
    {0x00, "Indicated Channels"},
    {0x06, "Single Interface"},
    {0x07, "All Interfaces"},
    {prim_end, nullptr},
};
// clang-format on

// Management element (codeset 6, identifier 0x7a).
// clang-format off
inline constexpr prim_entry mie_operation_class[] = {
    {0x00, "Unconfirmed"},
    {0x01, "Confirmed"},
    {0x02, "Result"},
    {0x03, "ResultCont"},
    {0x04, "Error"},
    {0x05, "Reject"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry mie_operation_type[] = {
    {0x01, "Event"},
    {0x00, "Action"},
    {0x02, "Get"},
    {0x03, "Set"},
    {0x00, "Default"},  // shadowed by an earlier row
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry mie_attribute[] = {
    {0x01, "SPID"},
    {0x02, "EndpointId"},
    {prim_end, nullptr},
};
// clang-format on

// Operation values of the management element, one table per operation type.
// clang-format off
inline constexpr prim_entry mie_value_action[] = {
    {0x03, "ActLoopback"},
    {0x04, "DeaLoopback"},
    {0x08, "Reset"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry mie_value_event[] = {
    {0x01, "InitRq"},
    {0x02, "EndpointServiceStateChange"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
inline constexpr prim_entry mie_value_get[] = {
    {0x00, "ServiceProfileInfo"},
    {0x04, "CallStatusInfo"},
    {0x08, "EquipInfo"},
    {prim_end, nullptr},
};
// clang-format on

inline constexpr prim_entry mie_value_set[] = {
    {0x01, "AddressInfo"},
    {prim_end, nullptr},
};

}  // namespace rova::q931
