# The main window through its real widgets, on the offscreen platform.
add_executable(main_window_tests ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp)
target_link_libraries(main_window_tests PRIVATE lumitrak_warnings)
target_link_libraries(main_window_tests PRIVATE widget_test_support)
gtest_discover_tests(main_window_tests
    TEST_PREFIX main_window.
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
