# The manual page documents every option the program takes: each option "tessaform --help"
# names must be a tagged paragraph of packaging/tessaform.1's OPTIONS. Run by CTest:
#   cmake -DTESSAFORM=... -DMANUAL=... -P tests/manual_options.cmake
execute_process(COMMAND ${TESSAFORM} --help OUTPUT_VARIABLE help RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "tessaform --help failed (${code})")
endif()
file(READ ${MANUAL} manual)
# An option begins a word: "tessaform --check", "[--pack", "zenutils|stock" are split first.
string(REGEX REPLACE "[][|\n,]" " " help " ${help}")
string(REGEX MATCHALL " --?[a-z][a-z-]*" options "${help}")
list(TRANSFORM options STRIP)
list(REMOVE_DUPLICATES options)
list(LENGTH options count)
if(count LESS 8)
  message(FATAL_ERROR "tessaform --help names only ${count} options: ${options}")
endif()
set(missing)
foreach(option IN LISTS options)
  # In the page's source a minus is "\-"; an option's paragraph begins with it after .TP.
  string(REPLACE "-" "\\\\-" escaped "${option}")
  if(NOT manual MATCHES "\n\\.TP\n\\.B[IR]? +([^\n]* )?${escaped}([ \"\n]|$)")
    list(APPEND missing ${option})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "packaging/tessaform.1 has no paragraph for: ${missing}")
endif()
message(STATUS "the manual documents all ${count} options: ${options}")
