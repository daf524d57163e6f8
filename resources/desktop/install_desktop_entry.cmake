# Part of `cmake --install`: writes the desktop entry with the installed
# program's full path and installs it into share/applications.
# In: ORVALO_DESKTOP_TEMPLATE (the entry with @ORVALO_EXEC@ and
# @ORVALO_TRY_EXEC@), ORVALO_DESKTOP_OUTPUT (where the written entry goes).

set(program "${CMAKE_INSTALL_PREFIX}/bin/orvalo2")

# Exec is a command line: a path with a space or another reserved character
# is quoted, and inside the quotes ", `, $ and \ take a backslash. A percent
# sign would start a field code, so it is doubled.
set(exec "${program}")
if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")

# Both are string values of the entry, where a backslash is written twice.
string(REPLACE "\\" "\\\\" ORVALO_EXEC "${exec}")
string(REPLACE "\\" "\\\\" ORVALO_TRY_EXEC "${program}")

configure_file("${ORVALO_DESKTOP_TEMPLATE}" "${ORVALO_DESKTOP_OUTPUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${ORVALO_DESKTOP_OUTPUT}")
