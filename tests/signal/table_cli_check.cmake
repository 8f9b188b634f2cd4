# Runs lumitrak-table once and checks its exit code and output.
#   cmake -DTOOL=<path of lumitrak-table> -DMODE=help|unknown|csv|markdown -P table_cli_check.cmake
# The chart's modes write their files in a folder of their own, emptied first:
#   ... -DMODE=pdf|pdf-unwritable|pdf-no-file|pdf-no-windows -DWORK=<folder> ...
# A line of signals: -DMODE=trat-csv|trat-markdown|trat-refused
# The paper exam: -DMODE=exam-csv|exam-markdown|exam-refused, and in a folder of its own
#   -DMODE=exam-pdf|exam-pdf-unwritable -DWORK=<folder> [-DPDFTOTEXT=<path of pdftotext>]
function(expect_run condition_text)
    if(${ARGN})
    else()
        message(FATAL_ERROR "${MODE} (${run_args}): expected ${condition_text}\n"
                            "exit code: ${rc}\nstdout:\n${out}\nstderr:\n${err}")
    endif()
endfunction()

# Runs the tool with the arguments given, into rc, out and err in the caller's scope.
macro(run_tool)
    set(run_args "${ARGN}")
    execute_process(COMMAND "${TOOL}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    string(LENGTH "${out}" out_length)
    string(LENGTH "${err}" err_length)
    string(REGEX MATCHALL "\n" err_newlines "${err}")
    list(LENGTH err_newlines err_lines)
endmacro()

if(MODE STREQUAL "trat-csv")
    # The scene of an entry onto a side track, by its name and by its address written out.
    set(expected
        "place,aspect,lamps\n"
        "Pr,bliká pomalu: Žlutá,p1:slow\n"
        "L,Rychlost 40 km/h a výstraha,s1:steady s5:steady\n"
        "S3,Stůj,s3:steady\n")
    string(CONCAT expected ${expected})
    foreach(address IN ITEMS vjezd-odbocka-40 "#trat=Pr,L:40,S3:stuj&vlak=1" "Pr,L:40,S3:stuj")
        run_tool(--trat "${address}" --csv)
        expect_run("exit code 0" rc EQUAL 0)
        expect_run("empty stderr" err_length EQUAL 0)
        expect_run("the line's table" out STREQUAL expected)
    endforeach()
    # A dark signal counts as "Stůj" for the one before it, and its lamps are none.
    run_tool(--trat "1:100,2:tma" --csv)
    expect_run("the dark signal's row"
               out STREQUAL "place,aspect,lamps\n1,Rychlost 100 km/h a výstraha,s1:steady s5:steady s7:steady s8:steady\n2,Návěstidlo nesvítí,\n")
    return()
elseif(MODE STREQUAL "trat-markdown")
    run_tool(--trat prujezd-odbocka-60)
    expect_run("exit code 0" rc EQUAL 0)
    expect_run("empty stderr" err_length EQUAL 0)
    set(expected
        "| Place | Aspect | Lamps |\n"
        "|---|---|---|\n"
        "| Pr | bliká rychle: Žlutá | p1:fast |\n"
        "| L | Rychlost 60 km/h a očekávejte 60 km/h | s1:fast s5:steady s6:steady |\n"
        "| S2 | Rychlost 60 km/h a volno | s2:steady s5:steady s6:steady |\n"
        "| 1 | Volno | s2:steady |\n")
    string(CONCAT expected ${expected})
    expect_run("the line's table" out STREQUAL expected)
    return()
elseif(MODE STREQUAL "trat-refused")
    # Each: the arguments (commas for spaces) and what the one line on stderr names.
    set(cases
        "--trat|--trat needs"
        "--trat,L:zelena|stav „zelena“ návěstidla „L“"
        "--trat,nic|trať ani scénu „nic“"
        "--trat,L:volno&vlak=5|vlak „5“"
        "--trat,vjezd-hlavni,--pdf,x.pdf|--trat goes with --csv alone"
        "--trat,vjezd-hlavni,--exam,7|--trat goes with --csv alone")
    foreach(case IN LISTS cases)
        string(REPLACE "|" ";" parts "${case}")
        list(GET parts 0 joined)
        list(GET parts 1 named)
        string(REPLACE "," ";" arguments "${joined}")
        run_tool(${arguments})
        expect_run("exit code 2" rc EQUAL 2)
        expect_run("empty stdout" out_length EQUAL 0)
        expect_run("one line on stderr" err_lines EQUAL 1 AND err MATCHES "\n$")
        string(FIND "${err}" "${named}" at)
        expect_run("'${named}' named on stderr" at GREATER_EQUAL 0)
    endforeach()
    return()
elseif(MODE STREQUAL "exam-csv")
    # A header, one row per question numbered in order, of a known kind; the same seed gives
    # the same bytes and another seed another exam; 50 questions unless asked otherwise.
    run_tool(--exam 7 --questions 12 --csv)
    expect_run("exit code 0" rc EQUAL 0)
    expect_run("empty stderr" err_length EQUAL 0)
    string(REGEX REPLACE "\n$" "" body "${out}")
    # The texts' semicolons kept out of CMake's lists.
    string(REPLACE ";" "," body "${body}")
    string(REPLACE "\n" ";" lines "${body}")
    list(LENGTH lines count)
    expect_run("a header and 12 rows" count EQUAL 13)
    list(POP_FRONT lines header)
    expect_run("the CSV header" header STREQUAL "number,kind,lamps,prompt,options,answer")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        expect_run("row ${number} numbered and of a known kind: ${line}"
                   line MATCHES "^${number},(name|meaning|build|side|sequence),")
        # The kinds in turn: every fifth about signals in sequence, with the lamps of the
        # signal it shows.
        math(EXPR fifth "${number} % 5")
        if(fifth EQUAL 0)
            expect_run("row ${number} of signals in sequence, a signal shown: ${line}"
                       line MATCHES "^${number},sequence,s[1-8]:")
        endif()
    endforeach()
    set(first "${out}")
    run_tool(--exam 7 --questions 12 --csv)
    expect_run("the same bytes for the same seed" out STREQUAL first)
    run_tool(--exam 8 --questions 12 --csv)
    expect_run("exit code 0" rc EQUAL 0)
    expect_run("another exam for another seed" NOT out STREQUAL first)
    run_tool(--exam 18446744073709551615 --csv)
    expect_run("exit code 0" rc EQUAL 0)
    string(REGEX MATCHALL "\n" newlines "${out}")
    list(LENGTH newlines count)
    expect_run("a header and 50 rows by default" count EQUAL 51)
    return()
elseif(MODE STREQUAL "exam-markdown")
    run_tool(--exam 7 --questions 4)
    expect_run("exit code 0" rc EQUAL 0)
    expect_run("empty stderr" err_length EQUAL 0)
    expect_run("the title with the seed" out MATCHES "^# [^\n]*test č\\. 7\n")
    expect_run("four questions, then the key of four"
               out MATCHES "\n4\\. [^\n]*\n.*\n## Klíč [^\n]*\n\n1\\. .*\n4\\. [^\n]*\n$")
    return()
elseif(MODE STREQUAL "exam-refused")
    # Each: the arguments (commas for spaces) and the option the one line on stderr names.
    set(cases
        "--exam|--exam"
        "--exam,seven|--exam"
        "--exam,0|--exam"
        "--exam,-1|--exam"
        "--exam,+1|--exam"
        "--exam,18446744073709551616|--exam"
        "--exam,7,--questions|--questions"
        "--exam,7,--questions,0|--questions"
        "--exam,7,--questions,501|--questions"
        "--exam,7,--questions,1x|--questions"
        "--questions,5|--questions"
        "--exam,7,--csv,--pdf,x.pdf|--csv and --pdf")
    foreach(case IN LISTS cases)
        string(REPLACE "|" ";" parts "${case}")
        list(GET parts 0 joined)
        list(GET parts 1 named)
        string(REPLACE "," ";" arguments "${joined}")
        run_tool(${arguments})
        expect_run("exit code 2" rc EQUAL 2)
        expect_run("empty stdout" out_length EQUAL 0)
        expect_run("one line on stderr" err_lines EQUAL 1 AND err MATCHES "\n$")
        string(FIND "${err}" "${named}" at)
        expect_run("'${named}' named on stderr" at GREATER_EQUAL 0)
    endforeach()
    return()
elseif(MODE MATCHES "^exam-pdf")
    file(REMOVE_RECURSE "${WORK}")
    file(MAKE_DIRECTORY "${WORK}/runtime")
    file(CHMOD "${WORK}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(exam "${WORK}/exam.pdf")
    if(MODE STREQUAL "exam-pdf-unwritable")
        file(WRITE "${WORK}/file.txt" "")
        set(exam "${WORK}/file.txt/exam.pdf")
    endif()
    set(run_args --exam 7 --questions 12 --pdf "${exam}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=QT_QPA_PLATFORM
                            "XDG_RUNTIME_DIR=${WORK}/runtime" "${TOOL}" ${run_args}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(LENGTH "${out}" out_length)
    string(LENGTH "${err}" err_length)
    expect_run("empty stdout" out_length EQUAL 0)
    if(MODE STREQUAL "exam-pdf-unwritable")
        expect_run("exit code 1" rc EQUAL 1)
        string(FIND "${err}" "Zkoušku nelze uložit do souboru „${exam}“: " at)
        expect_run("the sentence naming the file on stderr" at EQUAL 0)
        file(GLOB left RELATIVE "${WORK}" "${WORK}/*")
        list(SORT left)
        string(JOIN "," left ${left})
        expect_run("no file written" left STREQUAL "file.txt,runtime")
        return()
    endif()
    expect_run("exit code 0" rc EQUAL 0)
    expect_run("empty stderr" err_length EQUAL 0)
    file(READ "${exam}" head LIMIT 5)
    expect_run("a PDF file" head MATCHES "^%PDF-")
    if(PDFTOTEXT)
        # The test with the seed and its twelve questions, then the key on pages of its own.
        execute_process(COMMAND "${PDFTOTEXT}" -layout "${exam}" - OUTPUT_VARIABLE text
                        RESULT_VARIABLE text_rc)
        expect_run("pdftotext reads it" text_rc EQUAL 0)
        # Every answer of the CSV with that seed stands in the key after its number and letter
        # (a build question's answer is the lamps to draw, which the key draws instead).
        string(FIND "${text}" "Klíč správných odpovědí" key_at)
        string(SUBSTRING "${text}" ${key_at} -1 key_text)
        string(REGEX REPLACE "[ \n]+" " " key_text "${key_text}")
        execute_process(COMMAND "${TOOL}" --exam 7 --questions 12 --csv OUTPUT_VARIABLE csv)
        string(REPLACE ";" "<semicolon>" csv "${csv}")
        string(REGEX REPLACE "\n$" "" csv "${csv}")
        string(REPLACE "\n" ";" rows "${csv}")
        list(POP_FRONT rows)
        set(letters a b c)
        foreach(row IN LISTS rows)
            string(REPLACE "<semicolon>" ";" row "${row}")
            if(NOT row MATCHES "^([0-9]+),([a-z]+),")
                message(FATAL_ERROR "exam-pdf: a CSV row without number and kind: ${row}")
            endif()
            set(number "${CMAKE_MATCH_1}")
            if(CMAKE_MATCH_2 STREQUAL "build")
                continue()
            endif()
            # The last two fields, the options and the answer, each quoted or not.
            set(field "(\"([^\"]|\"\")*\"|[^,\"]*)")
            if(NOT row MATCHES ",${field},${field}$")
                message(FATAL_ERROR "exam-pdf: no options and answer in: ${row}")
            endif()
            set(options "${CMAKE_MATCH_1}")
            set(answer "${CMAKE_MATCH_3}")
            foreach(name IN ITEMS options answer)
                string(REGEX REPLACE "^\"(.*)\"$" "\\1" ${name} "${${name}}")
                string(REPLACE "\"\"" "\"" ${name} "${${name}}")
                string(REPLACE ";" "<semicolon>" ${name} "${${name}}")
            endforeach()
            string(REPLACE " | " ";" options "${options}")
            list(FIND options "${answer}" index)
            string(REPLACE "<semicolon>" ";" answer "${answer}")
            set(run_args "question ${number}")
            expect_run("the answer among the options" index GREATER_EQUAL 0)
            list(GET letters ${index} letter)
            string(FIND "${key_text}" " ${number}. ${letter}) ${answer}" at)
            expect_run("'${number}. ${letter}) ${answer}' in the key" at GREATER_EQUAL 0)
        endforeach()
        string(FIND "${text}" "Test č. 7 · 12 otázek" test_at)
        string(FIND "${text}" "Klíč správných odpovědí" key_at)
        string(FIND "${text}" "12." last_at REVERSE)
        expect_run("the test's heading" test_at GREATER_EQUAL 0)
        expect_run("the key after the test" key_at GREATER test_at)
        expect_run("question 12 in the key" last_at GREATER key_at)
        string(ASCII 12 form_feed)
        string(SUBSTRING "${text}" 0 ${key_at} before_key)
        string(FIND "${before_key}" "${form_feed}" page_break REVERSE)
        expect_run("a page before the key" page_break GREATER 0)
        math(EXPR page_start "${page_break} + 1")
        string(SUBSTRING "${before_key}" ${page_start} -1 above_key)
        expect_run("the key at the top of a page of its own" above_key MATCHES "^[ \n]*$")
    endif()
    return()
endif()

if(MODE STREQUAL "help")
    set(args --help)
elseif(MODE STREQUAL "unknown")
    set(args --bogus)
elseif(MODE STREQUAL "csv")
    set(args --csv)
elseif(MODE STREQUAL "markdown")
    set(args)
elseif(MODE MATCHES "^pdf")
    file(REMOVE_RECURSE "${WORK}")
    file(MAKE_DIRECTORY "${WORK}/runtime")
    # Qt's runtime folder, private as Qt wants it, so that no notice about it is printed.
    file(CHMOD "${WORK}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(chart "${WORK}/chart.pdf")
    if(MODE STREQUAL "pdf-unwritable")
        # Below a regular file nothing can be written, not even by root.
        file(WRITE "${WORK}/file.txt" "")
        set(chart "${WORK}/file.txt/chart.pdf")
    endif()
    set(args --pdf "${chart}")
    if(MODE STREQUAL "pdf-no-file")
        set(args --pdf)
    endif()
else()
    message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()

if(MODE MATCHES "^pdf")
    # With the tool's own choice of platform.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=QT_QPA_PLATFORM
                            "XDG_RUNTIME_DIR=${WORK}/runtime" "${TOOL}" ${args}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
    execute_process(COMMAND "${TOOL}" ${args}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()

function(expect condition_text)
    if(NOT ${ARGN})
        message(FATAL_ERROR "${MODE}: expected ${condition_text}\n"
                            "exit code: ${rc}\nstdout:\n${out}\nstderr:\n${err}")
    endif()
endfunction()

function(first_line text result)
    string(FIND "${text}" "\n" end)
    string(SUBSTRING "${text}" 0 ${end} line)
    set(${result} "${line}" PARENT_SCOPE)
endfunction()

# The names in the chart's folder, sorted, separated by commas.
function(files_in_work result)
    file(GLOB names RELATIVE "${WORK}" "${WORK}/*")
    list(SORT names)
    string(JOIN "," joined ${names})
    set(${result} "${joined}" PARENT_SCOPE)
endfunction()

string(REGEX MATCHALL "\n" newlines "${out}")
list(LENGTH newlines out_lines)
string(LENGTH "${out}" out_length)
string(LENGTH "${err}" err_length)

string(REGEX MATCHALL "\n" err_newlines "${err}")
list(LENGTH err_newlines err_lines)

if(MODE STREQUAL "help")
    expect("exit code 0" rc EQUAL 0)
    expect("usage on stdout" out MATCHES "^Usage: lumitrak-table")
    expect("--pdf in the usage" out MATCHES "\n  --pdf FILE ")
    expect("--trat in the usage" out MATCHES "\n       lumitrak-table --trat ADDRESS \\[--csv\\]")
    expect("--exam in the usage" out MATCHES "\n       lumitrak-table --exam SEED \\[--questions N\\]")
    expect("empty stderr" err_length EQUAL 0)
elseif(MODE STREQUAL "pdf")
    expect("exit code 0" rc EQUAL 0)
    expect("empty stdout" out_length EQUAL 0)
    expect("empty stderr" err_length EQUAL 0)
    expect("the chart written" EXISTS "${chart}")
    file(READ "${chart}" head LIMIT 5)
    expect("a PDF file" head MATCHES "^%PDF-")
    files_in_work(left)
    expect("no other file" left STREQUAL "chart.pdf,runtime")
elseif(MODE STREQUAL "pdf-unwritable")
    expect("exit code 1" rc EQUAL 1)
    expect("empty stdout" out_length EQUAL 0)
    expect("one line on stderr" err_lines EQUAL 1 AND err MATCHES "\n$")
    string(FIND "${err}" "Přehled návěstí nelze uložit do souboru „${chart}“: " at)
    expect("the sentence naming the file on stderr" at EQUAL 0)
    files_in_work(left)
    expect("no file written" left STREQUAL "file.txt,runtime")
elseif(MODE MATCHES "^pdf-no-")
    # No file name, or a build without the windows: a usage error, and nothing written.
    expect("exit code 2" rc EQUAL 2)
    expect("empty stdout" out_length EQUAL 0)
    expect("one line on stderr" err_lines EQUAL 1 AND err MATCHES "\n$")
    if(MODE STREQUAL "pdf-no-windows")
        expect("the windows named on stderr" err MATCHES "--pdf needs the windows")
    else()
        expect("the option named on stderr" err MATCHES "--pdf")
    endif()
    files_in_work(left)
    expect("no file written" left STREQUAL "runtime")
elseif(MODE STREQUAL "unknown")
    expect("exit code 2" rc EQUAL 2)
    expect("empty stdout" out_length EQUAL 0)
    expect("one line on stderr" err_lines EQUAL 1 AND err MATCHES "\n$")
    expect("the option named on stderr" err MATCHES "--bogus")
else()
    # A header line, then one line per reachable state.
    expect("exit code 0" rc EQUAL 0)
    expect("empty stderr" err_length EQUAL 0)
    first_line("${out}" header)
    if(MODE STREQUAL "csv")
        expect("the CSV header" header STREQUAL "row,ticked,c3,c6,main,enabled,distant,repeater,label6,aspect")
        expect("47 lines" out_lines EQUAL 47)
    else()
        expect("a Markdown header" header MATCHES "^\\| Row \\| Ticked \\|")
        expect("48 lines" out_lines EQUAL 48)
    endif()
endif()
