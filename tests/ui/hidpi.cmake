# The windows on a screen scaled by 2, on the offscreen platform.
add_executable(hidpi_tests ${CMAKE_CURRENT_LIST_DIR}/hidpi_test.cpp)
target_link_libraries(hidpi_tests PRIVATE lumitrak_warnings)
target_link_libraries(hidpi_tests PRIVATE lumitrak_ui Qt6::Test GTest::gtest)
gtest_discover_tests(hidpi_tests
    TEST_PREFIX hidpi.
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2"
)
