# Runs the bot twice with one seed and compares the tables, wall times
# aside (the only figures that differ from run to run). Also checks the
# table's shape: a header, one line per mission, a summary, and the exit
# code the outcomes call for.
#   cmake -DBOT=... -DCONTENT=... -DMISSIONS=A-B -DLINES=n -DEXIT=code -P same_table.cmake
foreach(run 1 2)
  execute_process(COMMAND ${BOT} bot --content ${CONTENT} --missions ${MISSIONS} --seed 7
                  OUTPUT_VARIABLE out${run} RESULT_VARIABLE code${run})
  if(NOT code${run} EQUAL EXIT)
    message(FATAL_ERROR "run ${run} exited ${code${run}}, expected ${EXIT}:\n${out${run}}")
  endif()
  string(REGEX REPLACE " +[0-9.]+ ms" " <wall>" table${run} "${out${run}}")
  string(REGEX REPLACE "wall time [^\n]*" "<wall>" table${run} "${table${run}}")
endforeach()
if(NOT table1 STREQUAL table2)
  message(FATAL_ERROR "one seed, two tables:\n${out1}\n---\n${out2}")
endif()
string(REPLACE ";" "," plain "${out1}")
string(REGEX MATCHALL "[^\n]+" lines "${plain}")
list(LENGTH lines count)
math(EXPR expected "${LINES} + 2")
if(NOT count EQUAL expected)
  message(FATAL_ERROR "expected ${expected} lines (header, ${LINES} missions, summary):\n${out1}")
endif()
list(GET lines 0 header)
if(NOT header MATCHES "^mission +chapter +level +outcome +time +kills +headshots +cash +wall$")
  message(FATAL_ERROR "unexpected header: ${header}")
endif()
list(GET lines -1 summary)
if(NOT summary MATCHES "^cleared [0-9]+ of ${LINES} missions")
  message(FATAL_ERROR "unexpected summary: ${summary}")
endif()
