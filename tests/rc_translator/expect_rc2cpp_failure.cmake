# Runs rc2cpp on a script it must refuse. Passes when rc2cpp exits nonzero, names the
# file and line on stderr, and removes a stale output so the build cannot use it.
#   cmake -DRC2CPP=<exe> -DSCRIPT=<rc> -DOUTPUT=<cpp> -DEXPECTED=<text> -P expect_rc2cpp_failure.cmake
file(WRITE ${OUTPUT} "// a translation from an earlier, good script\n")
execute_process(
    COMMAND ${RC2CPP} ${SCRIPT} ${OUTPUT} BadResources
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)

if(result EQUAL 0)
    message(FATAL_ERROR "rc2cpp accepted ${SCRIPT}")
endif()
string(FIND "${errors}" "${EXPECTED}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "rc2cpp's message lacks \"${EXPECTED}\":\n${errors}")
endif()
if(EXISTS ${OUTPUT})
    message(FATAL_ERROR "rc2cpp left ${OUTPUT} behind")
endif()
