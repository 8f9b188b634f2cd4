# The windows on a screen scaled by 2, on the offscreen platform.
add_executable(hidpi_tests ${CMAKE_CURRENT_LIST_DIR}/hidpi_test.cpp)
target_link_libraries(hidpi_tests PRIVATE lumitrak_warnings)
target_link_libraries(hidpi_tests PRIVATE widget_test_support)
# One variable per property: the discovered tests' properties are passed on as one list, in
# which an ENVIRONMENT of two variables would lose its second.
gtest_discover_tests(hidpi_tests
    TEST_PREFIX hidpi.
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
               ENVIRONMENT_MODIFICATION QT_SCALE_FACTOR=set:2
)
