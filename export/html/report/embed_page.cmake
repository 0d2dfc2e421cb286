# Puts the report page together and turns it into a C++ source: the page's
# script gets the trail model module in place of its placeholder, the
# content security policy gets the hash of that script (the only script the
# page may run), and the page before its data placeholder and the page after
# it become two string views. Each is written as raw string literals of some
# 32 KB, cut at line ends and joined when compiled: a compiler need not take
# a longer literal.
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
# The text as raw string literals, one after the other, each cut after the
# first line end past 32000 bytes.
function(literals text out)
  set(result "")
  set(done FALSE)
  foreach(_ RANGE 64)
    string(LENGTH "${text}" length)
    set(cut -1)
    if(length GREATER 32000)
      string(SUBSTRING "${text}" 32000 -1 rest)
      string(FIND "${rest}" "\n" cut)
    endif()
    if(cut EQUAL -1)
      string(APPEND result "R\"rova_page(${text})rova_page\"")
      set(done TRUE)
      break()
    endif()
    math(EXPR cut "32000 + ${cut} + 1")
    string(SUBSTRING "${text}" 0 ${cut} piece)
    string(SUBSTRING "${text}" ${cut} -1 text)
    string(APPEND result "R\"rova_page(${piece})rova_page\",\n    ")
  endforeach()
  if(NOT done)
    message(FATAL_ERROR "the page is too long to embed")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
literals("${head}" head_literals)
literals("${tail}" tail_literals)

file(WRITE "${OUT}" "// Made from export/html/report/report.html and trail_model.mjs by embed_page.cmake.
#include \"export/html/report_page.hpp\"

#include <algorithm>
#include <array>
#include <cstddef>

namespace rova {

namespace {

// The pieces' characters, one after the other, without their NULs.
template <std::size_t... N>
constexpr auto joined(const char (&... pieces)[N]) {
    std::array<char, (N + ...) - sizeof...(N)> out{};
    std::size_t at = 0;
    ((std::copy_n(pieces, N - 1, out.begin() + at), at += N - 1), ...);
    return out;
}

constexpr auto head = joined(${head_literals});
constexpr auto tail = joined(${tail_literals});

}  // namespace

const std::string_view report_page_head(head.data(), head.size());
const std::string_view report_page_tail(tail.data(), tail.size());

}  // namespace rova
")
