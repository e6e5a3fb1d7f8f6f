# Writes the manual page of a program from its own --help, so that the two cannot drift:
#   cmake -DPROGRAM=path -DNAME=quolm -DSUMMARY="..." -DVERSION=1.7 -DOUT=quolm.1 -P MakeManPage.cmake
# The help's usage lines are the synopsis; the rest, as it stands, the description.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()

# Roff: a backslash is written \e, a minus \-, and a line must not begin with a dot or an
# apostrophe, which start requests.
function(roff text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The synopsis: "Usage: ..." and the lines under it that begin with spaces (more forms).
string(REGEX MATCH "^Usage:[^\n]*(\n +[^ \n][^\n]*)*" usage "${help}")
string(LENGTH "${usage}" skip)
string(SUBSTRING "${help}" ${skip} -1 rest)
string(REGEX REPLACE "^Usage: *" "" usage "${usage}")
string(REGEX REPLACE "\n +" "\n" usage "${usage}")
string(REGEX REPLACE "^\n+" "" rest "${rest}")
string(REGEX REPLACE "\n+$" "" rest "${rest}")
roff("${usage}" usage)
roff("${rest}" rest)
roff("${SUMMARY}" summary)
string(TOUPPER "${NAME}" title)

file(WRITE ${OUT}
".TH ${title} 1 \"\" \"Quolm ${VERSION}\" \"User Commands\"
.SH NAME
${NAME} \\- ${summary}
.SH SYNOPSIS
.nf
${usage}
.fi
.SH DESCRIPTION
.nf
${rest}
.fi
.SH SEE ALSO
.BR quolm (1),
.BR quolm\\-cli (1),
.BR fennick (1)
")
