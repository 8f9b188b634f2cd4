# The chart of every aspect, read back with poppler-utils, and the main window's menu that
# saves it, on the offscreen platform.
find_program(LUMITRAK_PDFTOTEXT pdftotext)
find_program(LUMITRAK_PDFTOPPM pdftoppm)
add_executable(aspect_chart_tests ${CMAKE_CURRENT_LIST_DIR}/aspect_chart_test.cpp)
target_link_libraries(aspect_chart_tests PRIVATE lumitrak_warnings)
target_link_libraries(aspect_chart_tests PRIVATE widget_test_support)
target_compile_definitions(aspect_chart_tests PRIVATE
    LUMITRAK_PDFTOTEXT="${LUMITRAK_PDFTOTEXT}"
    LUMITRAK_PDFTOPPM="${LUMITRAK_PDFTOPPM}"
)
gtest_discover_tests(aspect_chart_tests
    TEST_PREFIX aspect_chart.
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
)

# The table tool's --pdf from the command line.
foreach(mode IN ITEMS pdf pdf-unwritable pdf-no-file)
    add_test(NAME lumitrak_table.${mode}
             COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:lumitrak-table> -DMODE=${mode}
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/table_cli/${mode}
                     -P ${PROJECT_SOURCE_DIR}/tests/signal/table_cli_check.cmake)
endforeach()
