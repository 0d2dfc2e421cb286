# Turns the report template into a C++ source: the page before its data
# placeholder and the page after it, as two string views.
#   cmake -DPAGE=report.html -DOUT=report_page.cpp -P embed_page.cmake
file(READ "${PAGE}" page)
set(placeholder "/*@TRAIL_DATA@*/")
string(FIND "${page}" "${placeholder}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no ${placeholder}")
endif()
string(LENGTH "${placeholder}" placeholder_length)
string(SUBSTRING "${page}" 0 ${at} head)
math(EXPR after "${at} + ${placeholder_length}")
string(SUBSTRING "${page}" ${after} -1 tail)
string(FIND "${tail}" "${placeholder}" again)
string(FIND "${page}" ")rova_page\"" delimiter)
if(NOT again EQUAL -1 OR NOT delimiter EQUAL -1)
  message(FATAL_ERROR "${PAGE}: one placeholder, and no )rova_page\" in the text")
endif()
file(WRITE "${OUT}" "// Made from export/report/report.html by embed_page.cmake.
#include \"export/report_page.hpp\"

namespace rova {

const std::string_view report_page_head = R\"rova_page(${head})rova_page\";
const std::string_view report_page_tail = R\"rova_page(${tail})rova_page\";

}  // namespace rova
")
