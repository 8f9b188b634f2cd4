add_executable(main_window_tests ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp)
target_link_libraries(main_window_tests PRIVATE lumitrak_warnings)
target_link_libraries(main_window_tests PRIVATE lumitrak_ui Qt6::Test GTest::gtest offscreen_test_main)
gtest_discover_tests(main_window_tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
