// The report page's template, around the place where its data goes.
#pragma once

#include <string_view>

namespace rova {

extern const std::string_view report_page_head;
extern const std::string_view report_page_tail;

}  // namespace rova
