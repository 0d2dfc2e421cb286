# Puts the report page together and turns it into a C++ source: the page's
# script gets the trail model module in place of its placeholder, the
# content security policy gets the hash of that script (the only script the
# page may run), and the page before its data placeholder and the page after
# it become two string views.
#   cmake -DPAGE=report.html -DMODEL=trail_model.mjs -DOUT=report_page.cpp -P embed_page.cmake
file(READ "${PAGE}" page)
file(READ "${MODEL}" model)

function(require_once text what where)
  string(FIND "${text}" "${what}" at)
  string(FIND "${text}" "${what}" last REVERSE)
  if(at EQUAL -1 OR NOT at EQUAL last)
    message(FATAL_ERROR "${where} must hold ${what} exactly once")
  endif()
endfunction()

require_once("${page}" "/*@TRAIL_DATA@*/" "${PAGE}")
require_once("${page}" "/*@TRAIL_MODEL@*/" "${PAGE}")
require_once("${page}" "@SCRIPT_HASH@" "${PAGE}")
require_once("${page}" "<script type=\"module\">" "${PAGE}")
string(FIND "${page}${model}" ")rova_page\"" delimiter)
if(NOT delimiter EQUAL -1)
  message(FATAL_ERROR "no )rova_page\" may stand in ${PAGE} or ${MODEL}")
endif()

string(REPLACE "/*@TRAIL_MODEL@*/" "${model}" page "${page}")

# The script: from the module script's opening tag to its closing tag.
set(open "<script type=\"module\">")
string(FIND "${page}" "${open}" script_at)
string(LENGTH "${open}" open_length)
math(EXPR script_at "${script_at} + ${open_length}")
string(SUBSTRING "${page}" ${script_at} -1 script)
string(FIND "${script}" "</script>" script_end)
string(SUBSTRING "${script}" 0 ${script_end} script)

# Its SHA-256 digest in base64, as the policy names it.
string(SHA256 digest "${script}")
set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
set(hash "")
foreach(at RANGE 0 63 6)
  string(SUBSTRING "${digest}" ${at} 6 group)
  string(LENGTH "${group}" group_length)
  if(group_length EQUAL 6)
    math(EXPR value "0x${group}")
    set(sextets 18 12 6 0)
  else()
    math(EXPR value "0x${group} << 8")  # the last two bytes: three digits and one pad
    set(sextets 18 12 6)
  endif()
  foreach(shift ${sextets})
    math(EXPR index "(${value} >> ${shift}) & 63")
    string(SUBSTRING "${alphabet}" ${index} 1 digit)
    string(APPEND hash "${digit}")
  endforeach()
endforeach()
string(APPEND hash "=")
string(REPLACE "@SCRIPT_HASH@" "${hash}" page "${page}")

set(placeholder "/*@TRAIL_DATA@*/")
string(FIND "${page}" "${placeholder}" at)
string(LENGTH "${placeholder}" placeholder_length)
string(SUBSTRING "${page}" 0 ${at} head)
math(EXPR after "${at} + ${placeholder_length}")
string(SUBSTRING "${page}" ${after} -1 tail)
file(WRITE "${OUT}" "// Made from export/html/report/report.html and trail_model.mjs by embed_page.cmake.
#include \"export/html/report_page.hpp\"

namespace rova {

const std::string_view report_page_head = R\"rova_page(${head})rova_page\";
const std::string_view report_page_tail = R\"rova_page(${tail})rova_page\";

}  // namespace rova
")
