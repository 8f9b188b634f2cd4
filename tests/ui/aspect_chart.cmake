# The chart of every aspect, read back with poppler-utils, and the main window's menu that
# saves it, on the offscreen platform.
find_program(LUMITRAK_PDFTOTEXT pdftotext)
find_program(LUMITRAK_PDFTOPPM pdftoppm)
lumitrak_widget_test(aspect_chart_tests PREFIX aspect_chart.
                     SOURCES ${CMAKE_CURRENT_LIST_DIR}/aspect_chart_test.cpp
                     DEFINITIONS LUMITRAK_PDFTOTEXT="${LUMITRAK_PDFTOTEXT}"
                                 LUMITRAK_PDFTOPPM="${LUMITRAK_PDFTOPPM}")

# The table tool's --pdf from the command line: the chart, and the paper exam.
foreach(mode IN ITEMS pdf pdf-unwritable pdf-no-file exam-pdf exam-pdf-unwritable)
    add_test(NAME lumitrak_table.${mode}
             COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:lumitrak-table> -DMODE=${mode}
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/table_cli/${mode}
                     -DPDFTOTEXT=${LUMITRAK_PDFTOTEXT}
                     -P ${PROJECT_SOURCE_DIR}/tests/signal/table_cli_check.cmake)
endforeach()
